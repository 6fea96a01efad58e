#include "os/file.h"

#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "korv/file_errors.h"
#include "os/file_system.h"
#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

// As elsewhere, an open file does not keep others from reading, replacing or removing it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct OpenRule {
  DWORD access;
  DWORD disposition;
  int descriptorFlags;
  const char* streamMode;
};

OpenRule RuleOf(File::Mode mode) {
  switch (mode) {
    case File::Mode::CreateNew:
      return {GENERIC_WRITE, CREATE_NEW, 0, "wb"};
    case File::Mode::Replace:
      return {GENERIC_WRITE, CREATE_ALWAYS, 0, "wb"};
    case File::Mode::Append:
      return {FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS, _O_APPEND, "ab"};
    case File::Mode::Read:
      break;
  }
  return {GENERIC_READ, OPEN_EXISTING, _O_RDONLY, "rb"};
}

/// When a file is being made, what does not exist is its directory.
int CreationFailure() {
  const DWORD error = GetLastError();
  if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND) return CFI_ERROR_NO_DIRECTORY;
  return CodeOfSystemError(error, CFI_ERROR_WRITE);
}

int WriteDirectly(const char* path, std::string_view bytes) {
  File file;
  if (const int code = file.Open(path, File::Mode::Replace)) return code;
  if (const int code = file.Write(bytes)) return code;
  return file.Close();
}

int WriteToDisk(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    constexpr std::size_t kLargestWrite = 1 << 30;
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), kLargestWrite)),
                   &written, nullptr)) {
      return LastErrorCode(CFI_ERROR_WRITE);
    }
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(file) ? 0 : LastErrorCode(CFI_ERROR_WRITE);
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t end = path.rfind(L'\\');
  return end == std::wstring::npos ? L"." : path.substr(0, end);
}

/// Opens a new file in the directory of `target`, and sets `path` to its name.
HANDLE CreateBeside(const std::wstring& target, std::wstring& path) {
  static constinit std::atomic<unsigned> serial = 0;
  for (;;) {
    path = FolderOf(target) + L"\\.qelutils-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++serial) + L".tmp";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
}

}  // namespace

int File::Open(const char* path, Mode mode) {
  const bool reading = mode == Mode::Read;
  m_unflushed = false;
  if (KindOf(path) == FileKind::Directory) return CFI_ERROR_IS_DIRECTORY;
  OpenRule rule = RuleOf(mode);
  std::wstring name;
  // The console is two devices, its input and its output, each opened as it exists.
  if (std::string_view(path) == kTerminalName) {
    name = reading ? L"CONIN$" : L"CONOUT$";
    rule.access = reading ? GENERIC_READ : GENERIC_WRITE;
    rule.disposition = OPEN_EXISTING;
  } else if (const int code = WidePath(path, name)) {
    return code;
  }
  Handle file(CreateFileW(name.c_str(), rule.access, kShareAll, nullptr, rule.disposition,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return reading ? LastErrorCode(CFI_ERROR_READ) : CreationFailure();
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file.get()),
                                         rule.descriptorFlags | _O_BINARY | _O_NOINHERIT);
  if (descriptor < 0) return CFI_ERROR_SYSTEM;
  file.release();  // the descriptor owns it now
  m_stream = _fdopen(descriptor, rule.streamMode);
  if (m_stream != nullptr) return 0;
  _close(descriptor);
  return CFI_ERROR_SYSTEM;
}

int File::ReadLine(std::string_view& line) {
  std::size_t size = 0;
  for (int c = std::getc(m_stream); c != EOF; c = std::getc(m_stream)) {
    if (size + 1 >= m_lineCapacity) {
      const std::size_t capacity = std::max<std::size_t>(128, m_lineCapacity * 2);
      char* grown = static_cast<char*>(std::realloc(m_line, capacity));
      if (grown == nullptr) return CFI_ERROR_READ;
      m_line = grown;
      m_lineCapacity = capacity;
    }
    m_line[size++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (size == 0 || std::ferror(m_stream) != 0) return ReadFailure();
  m_line[size] = '\0';
  line = {m_line, size};
  return 0;
}

int File::Tell(std::int64_t& position) {
  position = _ftelli64(m_stream);
  return position >= 0 ? 0 : CFI_ERROR_POSITION;
}

int File::Seek(std::int64_t position) {
  return _fseeki64(m_stream, position, SEEK_SET) == 0 ? 0 : CFI_ERROR_POSITION;
}

int File::SeekToEnd() {
  // A pipe or a console has no end to go to, and needs none.
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_stream)))) != FILE_TYPE_DISK) {
    return 0;
  }
  return _fseeki64(m_stream, 0, SEEK_END) == 0 ? 0 : CFI_ERROR_POSITION;
}

int ReplaceContents(const char* path, std::string_view bytes) {
  const FileKind kind = KindOf(path);
  const bool exists = kind != FileKind::Missing;
  if (exists && kind != FileKind::Regular) return WriteDirectly(path, bytes);
  if (exists) {
    if (const int code = CheckAccess(path, false, true)) return code;
  }

  // Through a symbolic link it is the file that is replaced, not the link.
  std::string resolved = path;
  if (exists && IsSymbolicLink(path)) {
    if (const int code = RealPath(path, resolved)) return code;
  }
  std::wstring target;
  if (const int code = WidePath(resolved, target)) return code;
  std::wstring temporary;
  Handle file(CreateBeside(target, temporary));
  if (!file.valid()) return CreationFailure();
  int code = bytes.empty() ? 0 : WriteFault();
  if (code == 0) code = WriteToDisk(file.get(), bytes);
  CloseHandle(file.release());
  // Replacing keeps the old file's rights and attributes, as a new file would not.
  if (code == 0 && !(exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                            : MoveFileExW(temporary.c_str(), target.c_str(),
                                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))) {
    code = LastErrorCode(CFI_ERROR_WRITE);
  }
  if (code != 0) DeleteFileW(temporary.c_str());
  return code;
}

}  // namespace Zanth::Os
