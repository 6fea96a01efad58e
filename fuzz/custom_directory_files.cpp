// Custom directory files on any bytes. Include names are kept inside the private temporary
// folder, so that a run reads no other file; directory lines only test for existence.
#include <set>
#include <string>

#include "fuzz.h"
#include "korv/error.h"
#include "korv/file_system.h"
#include "korv/text.h"
#include "qelutils/automation/directories.h"
#include "support/files.h"

namespace {

using fuzz::Require;

// Each "#include NAME" becomes "#include <private folder>/NAME", and a NAME that could leave that
// folder becomes "included.txt".
std::string Confined(std::string_view input) {
  std::string output;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    std::string line(input.substr(0, end));
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    const std::size_t include = line.find("#include");
    if (include != std::string::npos) {
      std::string name = line.substr(include + 8);
      name.erase(0, name.find_first_not_of(" \t"));
      if (name.find_first_of("$%~\\") != std::string::npos ||
          name.find("..") != std::string::npos) {
        name = "included.txt";
      }
      line = line.substr(0, include + 8) + " " + test::TempPath() + "/" + name;
    }
    output += line + "\n";
  }
  return output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string included(input.Until('\0'));
  test::WriteTempFile("included.txt", Confined(included));
  const std::string file = test::WriteTempFile("dirs.txt", Confined(input.Rest()));
  setenv("RIZED_CUSTOM_DIRECTORY_FILE", file.c_str(), 1);
  int count = 0;
  char** directories = nullptr;
  try {
    QELOPEN_ask_directories_in_custom_file(&count, &directories);
  } catch (const Zanth::Error::Exception& error) {
    const int code = error.GetCode();
    Require(code == 1035000 || code == 1035004 || code == 1035005, "only the reader's errors");
    return 0;
  }
  std::set<std::string> seen;
  for (int i = 0; i < count; ++i) {
    Require(CFI_ask_directory_exist(directories[i]) == 0, "every directory exists");
    for (const std::string& other : seen) {
      Require(STR_compare_i(other.c_str(), directories[i]) != 0, "no directory twice");
    }
    seen.insert(directories[i]);
  }
  return 0;
}
