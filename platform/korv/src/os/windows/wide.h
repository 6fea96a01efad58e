// What the Windows side of the system layer shares: the system's wide texts, its error numbers and
// its paths, converted at this seam to and from the library's UTF-8 and its file layer's codes.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// The system's header names its calls for their narrow or wide form; this layer has a function of
// that name of its own, and calls the wide form by its full name.
#undef RemoveDirectory

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Zanth::Os {

/// The system's form of a text; none when the text is not valid UTF-8, which the system would take
/// with its invalid bytes replaced, so that two different texts would come to the same.
std::optional<std::wstring> Wide(std::string_view text);
std::string Narrow(std::wstring_view text);

/// A path for the system: both delimiters become its own, and a name relative to a drive's
/// current folder ("C:name") is written out from that folder. Answers 0, or CFI_ERROR_BAD_NAME,
/// leaving `wide` alone, for a name that RefusalOf refuses. Every name of a file, folder or library
/// goes to the system through here.
[[nodiscard]] int WidePath(std::string_view path, std::wstring& wide);
/// The current folder of a drive, as the system keeps it ("C:\work" for 'C'); empty when the
/// system cannot say.
std::wstring DriveFolder(wchar_t drive);
/// How much of a path for the system names its drive or share, with the delimiter after it: none
/// of that can be made or removed.
std::size_t RootLength(std::wstring_view path);
/// A path from the system for the library: its own prefix for long names goes, "\" becomes "/".
std::string LibraryPath(std::wstring_view path);

/// The file layer's code for a system error number; `otherwise` when it has none of its own.
int CodeOfSystemError(DWORD error, int otherwise);
/// The same for GetLastError().
int LastErrorCode(int otherwise);
/// The system's own message for an error number, without its closing line end.
std::string SystemMessage(DWORD error);

/// Closes a handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle) : m_handle(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) CloseHandle(m_handle);
  }
  bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
  HANDLE get() const { return m_handle; }
  HANDLE release() { return std::exchange(m_handle, INVALID_HANDLE_VALUE); }

 private:
  HANDLE m_handle;
};

/// Closes a key of the registry when it goes out of scope.
class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey() {
    if (m_key != nullptr) RegCloseKey(m_key);
  }
  HKEY* put() { return &m_key; }
  HKEY get() const { return m_key; }

 private:
  HKEY m_key = nullptr;
};

/// The module that holds an address, without counting a use of it; null when none does.
HMODULE ModuleOf(const void* address);
/// The file that a module was loaded from, in the library's form.
std::string FileOf(HMODULE module);

/// Opens a file or directory for its attributes only, following links.
HANDLE OpenForFacts(const std::wstring& path, DWORD access = 0);

/// A text of any length that a system call writes into a buffer of a size it is given, and
/// answers how many characters it wrote, or a larger number when the buffer is too small.
template <class Call>
std::wstring Grown(Call call) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      return buffer;
    }
    buffer.resize(std::max<std::size_t>(length + 1, buffer.size() * 2));
  }
}

/// The security identifier of the user that runs this process, in its text form; empty when it
/// cannot be asked.
std::wstring UserSid();

/// Makes a directory that only `user` (a text form of UserSid) may use; false with the system's
/// error when it cannot.
bool MakePrivateDirectory(const std::wstring& path, const std::wstring& user);
/// Makes a new file, which must not exist yet, that only this process's user may use.
HANDLE CreatePrivateFile(const std::wstring& path, DWORD access);

}  // namespace Zanth::Os
