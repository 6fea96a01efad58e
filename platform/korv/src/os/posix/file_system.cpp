#include "os/file_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "korv/file_errors.h"

namespace Zanth::Os {
namespace {

int CodeOf(int result) { return result == 0 ? 0 : CodeOfErrno(errno, CFI_ERROR_SYSTEM); }

int DirectoryCodeOf(const std::error_code& error) {
  if (error.value() == ENOENT) return CFI_ERROR_NO_DIRECTORY;
  return error ? CodeOfErrno(error.value(), CFI_ERROR_SYSTEM) : 0;
}

bool IsPrivateDirectory(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

int FactsOf(const char* path, FileFacts& facts) {
  struct stat status {};
  if (stat(path, &status) != 0) return CodeOfErrno(errno, CFI_ERROR_NO_FILE);
  facts.length = static_cast<long long>(status.st_size);
  facts.created = static_cast<long long>(status.st_ctime);
  facts.modified = static_cast<long long>(status.st_mtime);
  facts.accessed = static_cast<long long>(status.st_atime);
  facts.write_protected = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
  passwd entry{}, *found = nullptr;
  char buffer[1024];
  facts.owner = getpwuid_r(status.st_uid, &entry, buffer, sizeof buffer, &found) == 0 && found
                    ? found->pw_name
                    : std::to_string(status.st_uid);
  return 0;
}

std::string WithDriveFolder(std::string_view path) { return std::string(path); }

std::string_view RefusalOf(std::string_view /*path*/) { return {}; }

FileKind KindOf(const char* path) {
  struct stat status {};
  if (stat(path, &status) != 0) return FileKind::Missing;
  if (S_ISDIR(status.st_mode)) return FileKind::Directory;
  return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
}

std::string RunnableFile(const char* path) {
  return KindOf(path) == FileKind::Regular && access(path, X_OK) == 0 ? path : "";
}

int CheckAccess(const char* path, bool read, bool write) {
  const int mode = (read ? R_OK : 0) | (write ? W_OK : 0);
  return CodeOf(access(path, mode == 0 ? F_OK : mode));
}

int RealPath(const char* path, std::string& real) {
  std::error_code error;
  real = std::filesystem::canonical(path, error).string();
  return DirectoryCodeOf(error);
}

int RemoveFile(const char* path) { return CodeOf(unlink(path)); }

int RemoveDirectory(const char* path) {
  if (IsSymbolicLink(path)) return CFI_ERROR_NO_DIRECTORY;
  return CodeOf(rmdir(path));
}

int EntryKind(const char* path, FileKind& kind, int otherwise) {
  struct stat status {};
  if (lstat(path, &status) != 0) return CodeOfErrno(errno, otherwise);
  kind = S_ISDIR(status.st_mode)   ? FileKind::Directory
         : S_ISREG(status.st_mode) ? FileKind::Regular
                                   : FileKind::Other;
  return 0;
}

bool IsSymbolicLink(const char* path) {
  struct stat status {};
  return lstat(path, &status) == 0 && S_ISLNK(status.st_mode);
}

int ChangeWorkingDirectory(const char* path) {
  if (chdir(path) == 0) return 0;
  return errno == ENOENT ? CFI_ERROR_NO_DIRECTORY : CodeOfErrno(errno, CFI_ERROR_SYSTEM);
}

int RenameFile(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return CodeOfErrno(errno, CFI_ERROR_SYSTEM);
  // Some file systems cannot refuse by themselves.
  struct stat status {};
  return lstat(to, &status) == 0 ? CFI_ERROR_EXISTS : CodeOf(std::rename(from, to));
}

int MakeDirectories(const char* path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return DirectoryCodeOf(error);
}

int ReadDirectory(const char* path, std::vector<std::string>& names) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  return DirectoryCodeOf(error);
}

int WorkingDirectory(std::string& path) {
  std::error_code error;
  path = std::filesystem::current_path(error);
  return DirectoryCodeOf(error);
}

std::string DefaultTemporaryFolder() { return "/tmp"; }

int PrivateDirectoryIn(const std::string& parent, std::string& path) {
  const std::string usual = parent + "/qelutils-" + std::to_string(geteuid());
  mkdir(usual.c_str(), S_IRWXU);
  path = usual;
  if (IsPrivateDirectory(path)) return 0;

  // Someone else got at the usual name first; this run takes one that cannot be guessed.
  static constinit std::mutex mutex;
  static auto* substitute = new std::string;
  const std::lock_guard lock(mutex);
  if (!substitute->starts_with(usual) || !IsPrivateDirectory(*substitute)) {
    std::string pattern = usual + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      return DirectoryCodeOf({errno, std::generic_category()});
    *substitute = pattern;
  }
  path = *substitute;
  return 0;
}

}  // namespace Zanth::Os
