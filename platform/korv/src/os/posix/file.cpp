/*
 * Opens, positions and replaces files through POSIX calls. Open makes the descriptor itself, for
 * flags that fopen lacks, and then wraps it in a stream. ReplaceContents writes a temporary file,
 * syncs it and renames it over the target; what is not a regular file is written in place.
 */
#include "os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "korv/file_errors.h"
#include "korv/format.h"
#include "os/file_system.h"

namespace Zanth::Os {
namespace {

constexpr mode_t kNewFilePermissions = 0666;  // narrowed by the user's mask
constexpr mode_t kPermissionBits = 0777;

int FlagsOf(File::Mode mode) {
  switch (mode) {
    case File::Mode::CreateNew:
      return O_WRONLY | O_CREAT | O_EXCL;
    case File::Mode::Replace:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case File::Mode::Append:
      return O_WRONLY | O_CREAT | O_APPEND;
    case File::Mode::Read:
      break;
  }
  return O_RDONLY;
}

/// When a file is being made, what does not exist is its directory.
int CreationFailure() {
  return errno == ENOENT ? CFI_ERROR_NO_DIRECTORY : CodeOfErrno(errno, CFI_ERROR_WRITE);
}

int WriteDirectly(const char* path, std::string_view bytes) {
  File file;
  if (const int code = file.Open(path, File::Mode::Replace)) return code;
  // On this early return the destructor closes the file.
  if (const int code = file.Write(bytes)) return code;
  return file.Close();
}

int WriteToDisk(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return CodeOfErrno(errno, CFI_ERROR_WRITE);
    // One write may take only part: 4096 of 10000 bytes leave 5904 for the next round. An
    // interrupted call took nothing and is simply repeated.
    if (written > 0) bytes.remove_prefix(written);
  }
  // Synced before the caller renames, so that a crash cannot leave the new name on a file whose
  // contents never reached the disk.
  return fsync(descriptor) == 0 ? 0 : CodeOfErrno(errno, CFI_ERROR_WRITE);
}

/// Opens a new file in the directory of `target`, and sets `path` to its name.
int CreateBeside(const std::filesystem::path& target, mode_t permissions, std::string& path) {
  static constinit std::atomic<unsigned> serial = 0;
  for (;;) {
    path = target.parent_path() / Format(".qelutils-%d-%u.tmp", getpid(), ++serial);
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    // A name left behind by an earlier process with the same id gives EEXIST, and the next serial
    // number is tried.
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
}

}  // namespace

int File::Open(const char* path, Mode mode) {
  const bool reading = mode == Mode::Read;
  m_unflushed = false;
  // Opening a directory for reading would succeed, and fail only at the first read.
  if (KindOf(path) == FileKind::Directory) return CFI_ERROR_IS_DIRECTORY;
  const int descriptor = open(path, FlagsOf(mode) | O_CLOEXEC | O_NOCTTY, kNewFilePermissions);
  if (descriptor < 0) return reading ? CodeOfErrno(errno, CFI_ERROR_READ) : CreationFailure();
  m_stream = fdopen(descriptor, reading ? "r" : mode == Mode::Append ? "a" : "w");
  if (m_stream != nullptr) return 0;
  // A failed fdopen does not take over the descriptor.
  close(descriptor);
  return CFI_ERROR_SYSTEM;
}

int File::ReadLine(std::string_view& line) {
  const ssize_t size = getline(&m_line, &m_lineCapacity, m_stream);
  // At the end of the file getline answers -1, which ReadFailure tells apart from an error.
  if (size < 0 || std::ferror(m_stream) != 0) return ReadFailure();
  line = {m_line, static_cast<std::size_t>(size)};
  return 0;
}

int File::Tell(std::int64_t& position) {
  position = ftello(m_stream);
  return position >= 0 ? 0 : CFI_ERROR_POSITION;
}

int File::Seek(std::int64_t position) {
  return fseeko(m_stream, position, SEEK_SET) == 0 ? 0 : CFI_ERROR_POSITION;
}

int File::SeekToEnd() {
  // Pipes and terminals have no position, and their ESPIPE counts as success.
  return fseeko(m_stream, 0, SEEK_END) == 0 || errno == ESPIPE ? 0 : CFI_ERROR_POSITION;
}

int ReplaceContents(const char* path, std::string_view bytes) {
  struct stat old {};
  const bool exists = stat(path, &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return WriteDirectly(path, bytes);
  // Renaming needs write permission on the directory only, so without this check a write-protected
  // file would be replaced.
  if (exists && access(path, W_OK) != 0) return CodeOfErrno(errno, CFI_ERROR_WRITE);

  // Through a symbolic link it is the file that is replaced, not the link.
  std::error_code error;
  const std::filesystem::path target = exists ? std::filesystem::canonical(path, error) : path;
  if (error) return CodeOfErrno(error.value(), CFI_ERROR_WRITE);

  const mode_t permissions = exists ? old.st_mode & kPermissionBits : kNewFilePermissions;
  std::string temporary;
  // In the target's own directory the rename stays within one file system, where it swaps the
  // files in a single step.
  const int descriptor = CreateBeside(target, permissions, temporary);
  if (descriptor < 0) return CreationFailure();
  // An old file with 0664 would come out as 0644 under a mask of 022; this restores 0664.
  if (exists) fchmod(descriptor, permissions);  // the user's mask is for new files only
  int code = bytes.empty() ? 0 : WriteFault();
  if (code == 0) code = WriteToDisk(descriptor, bytes);
  const bool closed = close(descriptor) == 0;
  // The rename runs only after writing, syncing and closing have all succeeded; until then the old
  // file is untouched.
  if (code == 0 && (!closed || rename(temporary.c_str(), target.c_str()) != 0)) {
    code = CodeOfErrno(errno, CFI_ERROR_WRITE);
  }
  if (code != 0) unlink(temporary.c_str());
  return code;
}

}  // namespace Zanth::Os
