#include "files/names.h"

#include <algorithm>
#include <string>

#include "korv/file_names.h"
#include "korv/text.h"
#include "korv/unicode.h"
#include "os/file_system.h"
#include "os/platform.h"

using Zanth::UString;
using namespace Zanth::Files;

namespace {

constexpr std::string_view kDelimiters = "/\\";

bool IsDelimiter(char c) { return kDelimiters.find(c) != std::string_view::npos; }

bool StartsWithDrive(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const bool letter = Zanth::Unicode::IsAsciiLetter(path[0]);
  return letter && (path.size() == 2 || IsDelimiter(path[2]));
}

std::string_view RootOf(std::string_view path) {
  const std::size_t first = path.find_first_not_of(kDelimiters);
  if (path.empty() || first == 0) return "";
  return first == 2 ? "//" : "/";
}

/// Whether a normalised path is a drive or a volume behind the prefix for long names, and nothing
/// more: "//?/C:", "//?/Volume{...}".
bool IsLongRoot(std::string_view path) {
  if (!path.starts_with("//?/")) return false;
  path.remove_prefix(4);
  if (path.find('/') != std::string_view::npos) return false;
  constexpr std::string_view kVolume = "volume{";
  const bool volume =
      path.size() > kVolume.size() &&
      std::ranges::equal(path.substr(0, kVolume.size()), kVolume,
                         [](char a, char b) { return Zanth::Unicode::AsciiToLower(a) == b; });
  return volume || (path.size() == 2 && path[1] == ':' && Zanth::Unicode::IsAsciiLetter(path[0]));
}

bool IsForbidden(char c) { return static_cast<unsigned char>(c) < ' ' || c == '*' || c == '?'; }

}  // namespace

namespace Zanth::Files {

int CheckName(const char* name) {
  if (name == nullptr || *name == '\0') return CFI_ERROR_BAD_NAME;
  return CFI_is_name_length_valid(name) ? 0 : CFI_ERROR_NAME_TOO_LONG;
}

std::string_view LeafOf(std::string_view path) {
  return path.substr(path.rfind(CFI_DELIMITER) + 1);  // npos + 1 is 0
}

int Deliver(UString path, UString* result) {
  if (!CFI_is_name_length_valid(path.c_str())) return CFI_ERROR_NAME_TOO_LONG;
  if (result != nullptr) *result = std::move(path);
  return 0;
}

}  // namespace Zanth::Files

bool CFI_is_name_length_valid(const char* name, int max_bytes, int max_chars) {
  return !STR_exceeds_limits(name, std::max(max_bytes, 0), std::max(max_chars, 0));
}

UString CFI_normalize_path(std::string_view path) {
  std::string result(RootOf(path));
  std::size_t start = 0;
  // On Windows "\\.\" leads into the system's namespace of devices, where the dot is no folder:
  // without it the name would be that of a computer on the network.
  if (Zanth::Os::kWindows && result == "//") {
    const std::size_t first = path.find_first_not_of(kDelimiters);
    if (path[first] == '.' && (first + 1 == path.size() || IsDelimiter(path[first + 1]))) {
      result += '.';
      start = first + 1;
    }
  }
  while (start < path.size()) {
    const std::size_t end = std::min(path.find_first_of(kDelimiters, start), path.size());
    const std::string_view component = path.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == ".") continue;
    if (!result.empty() && result.back() != CFI_DELIMITER) result += CFI_DELIMITER;
    result += component;
  }
  if (result == "//") return "/";
  // A drive's root keeps its delimiter: "C:" alone is the working directory on that drive.
  if (result.size() == 2 && path.size() > 2 && StartsWithDrive(path)) result += CFI_DELIMITER;
  // So does a root behind the prefix for long names: "\\?\C:\" is the drive's root folder, and
  // "\\?\C:" the volume itself.
  if (Zanth::Os::kWindows && IsLongRoot(result) && path.size() > 4 &&
      path.find_first_of(kDelimiters, 4) != std::string_view::npos) {
    result += CFI_DELIMITER;
  }
  return result.empty() && !path.empty() ? "." : result;
}

UString CFI_fold_path(std::string_view path) {
  UString folded = CFI_normalize_path(path);
  return Zanth::Os::kWindows ? folded.to_lower() : folded;
}

bool CFI_is_same_path(std::string_view path, std::string_view other) {
  return CFI_fold_path(path) == CFI_fold_path(other);
}

UString CFI_system_path(std::string_view path) {
  std::string spelt(path);
  if constexpr (Zanth::Os::kWindows) std::ranges::replace(spelt, '/', '\\');
  return spelt;
}

bool CFI_is_absolute_path(std::string_view path) {
  return !RootOf(path).empty() || StartsWithDrive(path);
}

UString CFI_append_delimiter(std::string_view path) {
  UString result = CFI_normalize_path(path);
  // On Windows "C:" is the current folder of drive C:, and "C:/" its root: "C:" + name is in the
  // folder.
  if (result.size() == 2 && Zanth::Os::IsDriveRelative(result.view())) return result;
  if (!result.empty() && result.view().back() != CFI_DELIMITER) result += CFI_DELIMITER;
  return result;
}

std::vector<UString> CFI_ask_tokens_in_path(const char* list) {
  std::vector<UString> tokens = UString(list).split({&CFI_LIST_SEPARATOR, 1});
  std::erase(tokens, UString());
  return tokens;
}

int CFI_merge_filespec(const char* directory, const char* name, int type, UString* path) {
  UString merged = CFI_append_delimiter(UString(directory));
  std::string_view below = name != nullptr ? name : "";
  while (!merged.empty() && !below.empty() && IsDelimiter(below.front())) below.remove_prefix(1);
  merged += below;
  return CFI_add_extension(merged.c_str(), below.empty() ? CFI_TYPE_DIRECTORY : type, path);
}

int CFI_split_filespec(const char* path, int type, UString* directory, UString* name) {
  if (const int code = CheckName(path)) return code;
  const UString whole = CFI_normalize_path(path);
  UString leaf(LeafOf(whole));
  // On Windows the folder of "C:name" is "C:", the current folder of drive C:.
  if (Zanth::Os::IsDriveRelative(leaf.view())) leaf = leaf.substr(2);
  if (leaf.empty()) return CFI_ERROR_BAD_NAME;
  UString parent = CFI_normalize_path(whole.substr(0, whole.size() - leaf.size()));
  if (type != CFI_TYPE_ANY) CFI_remove_extension(leaf.c_str(), type, &leaf);
  if (directory != nullptr) *directory = std::move(parent);
  if (name != nullptr) *name = std::move(leaf);
  return 0;
}

int CFI_ask_directory(const char* path, UString* directory) {
  return CFI_split_filespec(path, CFI_TYPE_ANY, directory, nullptr);
}

int CFI_get_simple_name(const char* path, UString* name) {
  return CFI_split_filespec(path, CFI_TYPE_ANY, nullptr, name);
}

int CFI_ask_os_leaf(const char* path, UString* name) { return CFI_get_simple_name(path, name); }

int CFI_expand_filename(const char* path, UString* full_path) {
  if (const int code = CheckName(path)) return code;
  // On Windows "C:name" is below the current folder of drive C:, which only the system knows.
  const std::string spelled = Zanth::Os::WithDriveFolder(path);
  if (Zanth::Os::IsDriveRelative(spelled)) return CFI_ERROR_NO_DIRECTORY;
  if (CFI_is_absolute_path(spelled)) return Deliver(CFI_normalize_path(spelled), full_path);
  std::string working;
  if (const int code = Zanth::Os::WorkingDirectory(working)) return code;
  return CFI_merge_filespec(working.c_str(), path, CFI_TYPE_ANY, full_path);
}

int CFI_validate_directory_specification(const char* path, int /*type*/) {
  if (const int code = CheckName(path)) return code;
  return std::ranges::any_of(std::string_view(path), IsForbidden) ? CFI_ERROR_BAD_NAME : 0;
}

int CFI_validate_file_specification(const char* path) {
  if (const int code = CFI_validate_directory_specification(path)) return code;
  const std::string_view text = path;
  const std::string_view leaf = text.substr(text.find_last_of(kDelimiters) + 1);
  return leaf.empty() || leaf == "." || leaf == ".." ? CFI_ERROR_BAD_NAME : 0;
}
