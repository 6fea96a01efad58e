#include "korv/file_system.h"

#include <algorithm>

#include "files/names.h"
#include "korv/environment.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/storage.h"
#include "os/file.h"
#include "os/file_system.h"

using Zanth::UString;
using Zanth::Os::FileKind;
using namespace Zanth::Files;

namespace {

constexpr int kNoAccess = 0;

FileKind KindOf(const char* name, int type) {
  UString path;
  if (ResolveName(name, type, kNoAccess, &path) != 0) return FileKind::Missing;
  return Zanth::Os::KindOf(path.c_str());
}

struct Selection {
  UString directory;
  UString prefix;
};

Selection ParseSelection(const UString& path) {
  if (!path.ends_with("*")) return {path, ""};
  std::string_view leaf = LeafOf(path);
  // On Windows "C:a*" selects in the current folder of drive C:.
  if (leaf.size() == path.size() && Zanth::Os::IsDriveRelative(leaf)) leaf.remove_prefix(2);
  const UString directory = CFI_normalize_path(path.substr(0, path.size() - leaf.size()));
  return {directory.empty() ? "." : directory, UString(leaf.substr(0, leaf.size() - 1))};
}

}  // namespace

int CFI_ask_file_exist(const char* name) {
  return KindOf(name, CFI_TYPE_UNKNOWN) != FileKind::Missing ? 0 : CFI_ERROR_NO_FILE;
}

int CFI_ask_directory_exist(const char* name) {
  return KindOf(name, CFI_TYPE_DIRECTORY) == FileKind::Directory ? 0 : CFI_ERROR_NO_DIRECTORY;
}

bool CFI_is_file(const char* name) {
  const FileKind kind = KindOf(name, CFI_TYPE_UNKNOWN);
  return kind != FileKind::Missing && kind != FileKind::Directory;
}

int CFI_delete_file(const char* name, int type) {
  UString path;
  if (const int code = ResolveName(name, type, kNoAccess, &path)) return code;
  return Zanth::Os::RemoveFile(path.c_str());
}

int CFI_rename_file(const char* from, const char* to, int type) {
  UString oldPath;
  UString newPath;
  if (const int code = ResolveName(from, type, kNoAccess, &oldPath)) return code;
  if (const int code = ResolveName(to, type, kNoAccess, &newPath)) return code;
  return Zanth::Os::RenameFile(oldPath.c_str(), newPath.c_str());
}

int CFI_create_directory(const char* name) {
  UString path;
  if (const int code = ResolveName(name, CFI_TYPE_DIRECTORY, kNoAccess, &path)) return code;
  return Zanth::Os::MakeDirectories(path.c_str());
}

int CFI_delete_directory(const char* name) {
  UString path;
  if (const int code = ResolveName(name, CFI_TYPE_DIRECTORY, kNoAccess, &path)) return code;
  return Zanth::Os::RemoveDirectory(path.c_str());
}

int CFI_delete_tree(const char* name,
                    const std::function<void(const UString& path, bool directory)>& deleted) {
  UString path;
  if (const int code = ResolveName(name, CFI_TYPE_DIRECTORY, kNoAccess, &path)) return code;
  return Zanth::Os::RemoveTreeBelow(path.c_str(), [&](const std::string& entry, bool directory) {
    if (deleted) deleted(UString(entry), directory);
  });
}

bool CFI_is_symbolic_link(const char* name) {
  UString path;
  return ResolveName(name, CFI_TYPE_UNKNOWN, kNoAccess, &path) == 0 &&
         Zanth::Os::IsSymbolicLink(path.c_str());
}

int CFI_set_working_directory(const char* name) {
  UString path;
  if (const int code = ResolveName(name, CFI_TYPE_DIRECTORY, kNoAccess, &path)) return code;
  return Zanth::Os::ChangeWorkingDirectory(path.c_str());
}

int CFI_list_directory(const char* specification, std::vector<UString>* paths) {
  paths->clear();
  UString path;
  if (const int code = ResolveName(specification, CFI_TYPE_DIRECTORY, kNoAccess, &path))
    return code;
  const Selection selection = ParseSelection(path);
  std::vector<std::string> names;
  if (const int code = Zanth::Os::ReadDirectory(selection.directory.c_str(), names)) return code;
  std::ranges::sort(names);
  const UString head = CFI_append_delimiter(selection.directory);
  for (const std::string& name : names) {
    if (!name.starts_with(selection.prefix.view()) || name.find('\\') != name.npos) continue;
    paths->push_back(CFI_normalize_path(head + name));
  }
  return 0;
}

bool CFI_ask_directory_empty(const char* directory) {
  std::vector<UString> entries;
  return CFI_list_directory(directory, &entries) != 0 || entries.empty();
}

int QAF_does_folder_exist(const char* folder, const char* item, int* found, int* is_folder) {
  UString path;
  if (const int code = ResolveName(folder, CFI_TYPE_DIRECTORY, kNoAccess, &path)) return code;
  std::vector<std::string> names;
  if (const int code = Zanth::Os::ReadDirectory(path.c_str(), names)) return code;
  // Only an entry of the folder itself counts: an item with a path could name anything.
  const std::string_view wanted = item != nullptr ? item : "";
  const bool present = std::ranges::find(names, wanted) != names.end();
  *found = present ? 1 : 0;
  *is_folder = present && CFI_ask_directory_exist(
                              (CFI_append_delimiter(path) + UString(wanted)).c_str()) == 0
                   ? 1
                   : 0;
  return 0;
}

int CFI_ask_temporary_directory(UString* directory) {
  UString parent = ENV_translate_variable("TMPDIR");
  if (parent.empty()) parent = Zanth::Os::DefaultTemporaryFolder();
  if (const int code = CFI_expand_filename(parent.c_str(), &parent)) {
    return code;
  }
  std::string path;
  if (const int code = Zanth::Os::PrivateDirectoryIn(parent.str(), path)) return code;
  return Deliver(CFI_normalize_path(path), directory);
}

int CFI_get_default_directory(int kind, char** directory) {
  *directory = nullptr;
  if (kind != CFI_DEFAULT_DIRECTORY_WORKING) return CFI_ERROR_NO_DIRECTORY;
  std::string working;
  if (const int code = Zanth::Os::WorkingDirectory(working)) return code;
  *directory = SM_string_copy(CFI_normalize_path(working).c_str());
  return 0;
}

bool CFI_is_access_permitted(const char* name, int kind, int* status) {
  UString path;
  int code = ResolveName(name, CFI_TYPE_UNKNOWN, kNoAccess, &path);
  if (code == 0) {
    code = Zanth::Os::CheckAccess(path.c_str(), (kind & CFI_PERMIT_READ) != 0,
                                  (kind & CFI_PERMIT_WRITE) != 0);
  }
  if (status != nullptr) *status = code;
  return code == 0;
}

int CFI_ask_real_path(const char* name, UString* path) {
  UString resolved;
  if (const int code = ResolveName(name, CFI_TYPE_UNKNOWN, kNoAccess, &resolved)) return code;
  std::string real;
  if (const int code = Zanth::Os::RealPath(resolved.c_str(), real)) return code;
  *path = UString(std::move(real));
  return 0;
}

int CFI_read_file(const char* name, std::string* bytes) {
  bytes->clear();
  UString path;
  if (const int code = ResolveName(name, CFI_TYPE_UNKNOWN, CFI_ACCESS_READ, &path)) return code;
  Zanth::Os::File file;
  if (const int code = file.Open(path.c_str(), Zanth::Os::File::Mode::Read)) return code;
  return file.ReadRest(*bytes);
}

int CFI_write_file(const char* name, std::string_view bytes) {
  UString path;
  if (const int code = ResolveName(name, CFI_TYPE_UNKNOWN, CFI_ACCESS_REPLACE, &path)) return code;
  return Zanth::Os::ReplaceContents(path.c_str(), bytes);
}
