#include "support/sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace test {
namespace {

// A new folder of a name that no other process takes.
std::filesystem::path MakeFolder() {
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  for (;;) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("qelutils-test-" + std::to_string(random() % 1000000000000ULL));
    if (std::filesystem::create_directory(folder)) {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
      return folder;
    }
  }
}

// Removes what it can of a tree, deepest first, and each name once. On Windows a file that the
// test left open is only marked for deletion: it stays listed until the process ends, its folder
// cannot go before it, and remove_all would walk that folder again without end.
void RemoveTree(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::vector<std::filesystem::path> names;
  for (std::filesystem::recursive_directory_iterator entry(folder, ignored), end; entry != end;
       entry.increment(ignored)) {
    names.push_back(entry->path());
  }
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    std::filesystem::remove(*name, ignored);
  }
  std::filesystem::remove(folder, ignored);
}

}  // namespace

Sandbox::Sandbox() {
  // A child run of the test works in the folder of the test's own process, which it was given.
  if (IsChildRun()) {
    const char* folder = std::getenv("TMPDIR");
    SetUserRegistry(Utf8(std::filesystem::path(folder != nullptr ? folder : "").filename()), true);
    return;
  }
  const std::filesystem::path folder = MakeFolder();
  m_folder = Utf8(folder);
  SetUserRegistry(Utf8(folder.filename()), true);
  // The first is the library's own setting; the system takes its temporary folder from the
  // others on Windows.
  for (const char* name : {"TMPDIR", "TMP", "TEMP"}) SetVariable(name, m_folder.c_str());
  SetVariable("XDG_CONFIG_HOME", TempPath("config").c_str());
  SetVariable("APPDATA", TempPath("config").c_str());
  UnsetVariable("RIZED_USER_PROFILE_DIR");
}

Sandbox::~Sandbox() {
  if (m_folder.empty()) return;
  SetUserRegistry(Utf8(PathOf(m_folder).filename()), false);
  RemoveTree(PathOf(m_folder));
}

}  // namespace test
