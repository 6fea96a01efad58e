// The rewriting of a packaged application's menu file, on any bytes. The input is the
// application's name (only letters, digits and '_' are kept; a '.' may end it), a NUL, and the
// menu file. The package is a directory that "cp" copies into the fresh directory, so the run
// starts no archiver.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz.h"
#include "korv/file_system.h"
#include "qelutils/automation/directories.h"
#include "qelutils/automation/packages.h"
#include "support/files.h"
#include "yoxt/preferences.h"

namespace {

using fuzz::Require;

std::string ApplicationName(std::string_view raw) {
  std::string name;
  for (const char c : raw.substr(0, 24)) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') name += c;
  }
  if (name.empty()) name = "App";
  if (raw.ends_with('.')) name += '.';
  return name;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A line stays, or gains "<name>." after "ACTIONS" and the character after it, before a part
// that names a ".dfa" file.
bool IsPrefixedLine(std::string_view before, std::string_view after, const std::string& name) {
  if (before == after) return true;
  const std::string inserted = name + ".";
  const std::size_t actions = before.find("ACTIONS");
  if (actions == std::string_view::npos || after.size() != before.size() + inserted.size()) {
    return false;
  }
  for (std::size_t at = actions + 8; at <= before.size(); ++at) {
    if (after.substr(0, at) == before.substr(0, at) &&
        after.substr(at, inserted.size()) == inserted &&
        after.substr(at + inserted.size()) == before.substr(at) &&
        before.substr(at).find(".dfa") != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

void SetUpOnce() {
  static const bool done = [] {
    YOXT_set_string("QEL_kf_ApplicationPackageExtension", "pkg");
    YOXT_set_string("QEL_kf_ApplicationPackageExtractor", "cp -r -t .");
    setenv("RIZED_TMP_DIR", test::TempPath("unpacked").c_str(), 1);
    setenv("RIZED_CUSTOM_DIRECTORY_FILE",
           test::WriteTempFile("dirs.txt", test::TempPath("packages") + "\n").c_str(), 1);
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  fuzz::Input input(data, size);
  const std::string name = ApplicationName(input.Until('\0'));
  const std::string menu(input.Rest());
  CFI_delete_tree(test::TempPath("packages").c_str());
  const std::string package = name + ".pkg";
  test::WriteTempFile("packages/" + package + "/menus/main.men", menu);
  QELOPEN_reset_directories();
  QELOPEN_process_sub_directory("menus", [](char*) { return false; });
  std::vector<Zanth::UString> entries;
  QELOPEN_get_all_directories(entries);
  Require(entries.size() == 1, "the package takes the list's one entry");
  const std::string menus = entries[0].str() + "/" + package + "/menus/";
  const std::string prefix = name.ends_with('.') ? name : name + ".";
  Require(CFI_ask_file_exist((menus + "main.men").c_str()) != 0, "the old menu file is gone");
  const std::string rewritten = test::ReadFile(menus + prefix + "main.men");
  const std::vector<std::string_view> before = Lines(menu), after = Lines(rewritten);
  Require(before.size() == after.size(), "every line is kept");
  for (std::size_t i = 0; i < before.size(); ++i) {
    Require(IsPrefixedLine(before[i], after[i], name), "a line only gains the name");
  }
  QELOPEN_shutdown();
  Require(CFI_ask_file_exist(entries[0].c_str()) != 0, "shutdown removes the application");
  return 0;
}
