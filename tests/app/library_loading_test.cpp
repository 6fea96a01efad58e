// The library as a host loads it at run time: what its loading registers, and a clean end of the
// process. Each case runs a program that links only the platform (fixtures/app/library_loader).
#include <gmock/gmock.h>

#include <map>
#include <sstream>
#include <string>

#include "korv/file_system.h"
#include "support/files.h"

namespace {

struct Loaded {
  bool ran = false;
  std::string facts;
};

/// Runs the loader on the library with `start` ("start" or "load") and `unload` ("unload" or
/// "keep"), and answers whether the process ended with 0 and what it wrote.
Loaded Load(const char* start, const char* unload) {
  const std::string facts = test::TempPath("loaded.txt");
  const std::string loader = test::LibraryFolder() + "/../bin/library_loader";
  const int status = CFI_spawn(
      loader.c_str(), {test::LibraryFolder() + "/libqelutils.so", start, unload, facts.c_str()});
  return {status == 0, test::ReadFile(facts)};
}

TEST(LibraryLoading, RegistersItsClassesItsTenJournalClassesAndItsCatalogue) {
  const Loaded loaded = Load("load", "keep");
  ASSERT_TRUE(loaded.ran);
  EXPECT_THAT(loaded.facts,
              testing::StartsWith("journalled 10\ncatalogue unregistered then registered\n"));

  // Persistent and transient classes by the namespace that holds them.
  std::map<std::string, std::pair<int, int>> counts;
  std::istringstream lines(loaded.facts);
  for (std::string word, name, kind; lines >> word;) {
    if (word != "class") continue;
    lines >> name >> kind;
    const std::string space = name.substr(0, name.rfind("::") + 2);
    auto& [persistent, transient] = counts[space == "Zanth::" ? name : space];
    ++(kind == "persistent" ? persistent : transient);
  }
  // 71 in all: 46 persistent, 25 transient.
  const std::map<std::string, std::pair<int, int>> expected = {
      {"Zanth::BaseTypes::", {27, 0}},  {"Zanth::Attr::", {0, 4}},
      {"Zanth::Part::Unit::", {16, 5}}, {"Zanth::State::", {0, 6}},
      {"Zanth::System::", {3, 0}},      {"Zanth::Vaziver::", {0, 6}},
      {"Zanth::VECHASH_elem", {0, 1}},  {"Zanth::VECHASH_hashhead", {0, 1}},
      {"Zanth::VECHASH_table", {0, 1}}, {"Zanth::QEL_TRCOL", {0, 1}},
  };
  EXPECT_EQ(counts, expected) << loaded.facts;
}

TEST(LibraryLoading, TheProcessEndsCleanlyWhetherOrNotTheLibraryWasStarted) {
  for (const char* start : {"load", "start"}) {
    for (const char* unload : {"keep", "unload"}) {
      const Loaded loaded = Load(start, unload);
      EXPECT_TRUE(loaded.ran) << start << " and " << unload;
      EXPECT_EQ(loaded.facts.ends_with("started\n"), start == std::string("start"));
    }
  }
}

}  // namespace
