#include "support/files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

std::string TempPath(std::string_view name) {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path();
  return name.empty() ? folder : folder / name;
}

std::string WriteTempFile(std::string_view name, std::string_view contents) {
  const std::filesystem::path path = TempPath(name);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << contents;
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ostringstream contents;
  contents << std::ifstream(path, std::ios::binary).rdbuf();
  return contents.str();
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

std::string SourcePath(std::string_view relative) {
  return std::filesystem::path(QELUTILS_SOURCE_DIR) / relative;
}

std::string LibraryFolder() { return QELUTILS_BINARY_DIR "/lib"; }

}  // namespace test
