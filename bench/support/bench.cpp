/*
 * Keeps the lists of benchmark rows and fresh-start samples, and times a sample in a process of
 * its own. Rows and samples add themselves when constructed. Time starts the program given to
 * SetProgram, which must be set first, with the sample's name and a report path; RunSample takes
 * these two, runs the sample and writes the seconds that Time reads back.
 */
#include "bench.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

#include "korv/file_system.h"

namespace bench {

namespace {

// "1234567" as "1,234,567", as the row names write their sizes.
std::string WithThousands(std::size_t number) {
  std::string digits = std::to_string(number);
  // Works from the right, so a comma never shifts a place still to come: 1234567 gets them at 4,
  // then 1. The index is signed since a short number such as 50 starts at -1.
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

// Made on first use, so static objects of other files can register in whatever order they are
// constructed.
std::map<std::string, std::function<bool()>>& FreshStarts() {
  static std::map<std::string, std::function<bool()>> starts;
  return starts;
}

std::string& Program() {
  static std::string program;
  return program;
}

}  // namespace

FreshStart::FreshStart(std::string name, std::function<bool()> run) : m_name(std::move(name)) {
  // Of two samples with the same name, emplace keeps the first.
  FreshStarts().emplace(m_name, std::move(run));
}

void FreshStart::SetProgram(std::string program) { Program() = std::move(program); }

void FreshStart::Time(Timer& timer) const {
  // The row's process has a temporary folder of its own, which the started program shares.
  const std::filesystem::path report = std::filesystem::temp_directory_path() / "fresh-start-time";
  // An old report must not pass for this run's time.
  std::filesystem::remove(report);
  const bool ran = !Program().empty() &&
                   CFI_spawn(Program().c_str(), {"--fresh-start", m_name, report.string()}) == 0;
  Require(ran, "the sample's process runs and succeeds");
  // Stays -1 if the report is missing or empty.
  double seconds = -1;
  std::ifstream(report) >> seconds;
  Require(seconds >= 0, "the sample's process reports its time");
  timer.Set(Timer::Seconds(seconds));
}

int FreshStart::RunSample(const std::string& name, const std::string& report) {
  const auto sample = FreshStarts().find(name);
  if (sample == FreshStarts().end()) {
    std::fprintf(stderr, "No sample is named \"%s\".\n", name.c_str());
    return EXIT_FAILURE;
  }
  const auto begin = std::chrono::steady_clock::now();
  const bool done = sample->second();
  const Timer::Seconds seconds = std::chrono::steady_clock::now() - begin;
  if (!done) return EXIT_FAILURE;
  std::ofstream file(report);
  // 17 significant digits bring a double back exactly.
  file.precision(17);
  file << seconds.count() << '\n';
  // Closing flushes, so that a failed write shows in the exit code.
  file.close();
  return file ? EXIT_SUCCESS : EXIT_FAILURE;
}

const char* AreaName(Area area) {
  static constexpr std::array kNames = {
      "Base services",
      "Objects, undo and parts",
      "Pools and containers",
      "Patterns, spatial search, solvers",
      "Start-up, events and UI hooks",
      "Units and conversion",
      "Custom units and exchange",
      "Documents and listings",
      "Tree and list model",
      "User attributes",
      "State tables and versioning",
      "Automation directories",
      "Journalled automation",
      "Toolbars and run-time services",
      "Notifications, search, templates",
      "Discovery content and rules",
      "Cutter-location files",
  };
  // Checks the number of names, not their order, and relies on kClFiles being the last area.
  static_assert(kNames.size() == static_cast<std::size_t>(Area::kClFiles) + 1);
  return kNames[static_cast<std::size_t>(area)];
}

void Require(bool holds, const char* what) {
  if (!holds) throw std::runtime_error(std::string("expected: ") + what);
}

Row::Row(Definition definition) { All().push_back(std::move(definition)); }

std::vector<Row::Definition>& Row::All() {
  static std::vector<Definition> rows;
  return rows;
}

// The lambdas copy `growth` because they outlive the constructor's argument. A size of 5,000 makes
// the larger run 50,000 and the peer's name "5,000 to 50,000".
GrowthRow::GrowthRow(const Definition& growth)
    : Row({.area = growth.area,
           .name = growth.name,
           .ours = [growth](Timer& timer) { growth.run(timer, 10 * growth.size); },
           .peer_name = WithThousands(growth.size) + " to " + WithThousands(10 * growth.size),
           .peer = [growth](Timer& timer) { growth.run(timer, growth.size); },
           .limit = growth.limit,
           .growth = true}) {}

}  // namespace bench
