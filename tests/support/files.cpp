#include "support/files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace test {

std::string Utf8(const std::filesystem::path& path) {
  // With '/' between the names, as the library answers them.
  const std::u8string text = path.generic_u8string();
  return {text.begin(), text.end()};
}

std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

namespace {

// The test's temporary folder without the closing separator that Windows gives it.
std::filesystem::path TempFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace

std::string SystemPath(std::string path) {
#if defined(_WIN32)
  std::ranges::replace(path, '/', '\\');
#endif
  return path;
}

std::string TempPath(std::string_view name) {
  static const std::filesystem::path folder = TempFolder();
  return Utf8(name.empty() ? folder : folder / PathOf(name));
}

std::string WriteTempFile(std::string_view name, std::string_view contents) {
  const std::filesystem::path path = PathOf(TempPath(name));
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << contents;
  return Utf8(path);
}

std::string ReadFile(const std::string& path) {
  std::ostringstream contents;
  contents << std::ifstream(PathOf(path), std::ios::binary).rdbuf();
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
  return Utf8(PathOf(QELUTILS_SOURCE_DIR) / PathOf(relative));
}

std::string LibraryFolder() { return QELUTILS_LIBRARY_DIR; }

std::string PluginPath(std::string_view name, std::string_view folder) {
  const std::string in = folder.empty() ? "" : "/" + std::string(folder);
  return LibraryFolder() + in + "/lib" + std::string(name) + QELUTILS_PLUGIN_SUFFIX;
}

std::string SharedLibraryPath(std::string_view name) {
  return QELUTILS_SHARED_LIBRARY_DIR "/lib" + std::string(name) + QELUTILS_SHARED_LIBRARY_SUFFIX;
}

std::vector<std::string> BundledLibraries() {
  std::vector<std::string> paths;
  std::istringstream list(QELUTILS_BUNDLED_LIBRARIES);
  for (std::string name; std::getline(list, name, ',');) {
    paths.push_back(LibraryFolder() + "/" + name);
  }
  return paths;
}

std::string ProgramPath(std::string_view name) {
  return QELUTILS_PROGRAM_DIR "/" + std::string(name) + QELUTILS_PROGRAM_SUFFIX;
}

}  // namespace test
