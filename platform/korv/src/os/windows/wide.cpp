#include "os/windows/wide.h"

#include <sddl.h>

#include <algorithm>
#include <memory>

#include "korv/file_errors.h"
#include "korv/unicode.h"
#include "os/file_system.h"

namespace Zanth::Os {

std::optional<std::wstring> Wide(std::string_view text) {
  if (!Unicode::IsValid(text)) return std::nullopt;
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

namespace {

bool SameLetters(std::string_view text, std::string_view upper) {
  return text.size() == upper.size() && std::ranges::equal(text, upper, [](char a, char b) {
           return Unicode::AsciiToUpper(a) == b;
         });
}

/// Whether the system takes a component for a device wherever it stands: by its name up to the
/// first dot or colon, less the blanks at its end, so "nul.txt" and "Com1 .log" are devices too.
/// The superscript digits one to three count as a port's number ("COM¹"), and the console's two
/// sides are devices by their names.
bool IsDeviceName(std::string_view component) {
  std::string_view name = component.substr(0, component.find_first_of(".:"));
  while (name.ends_with(' ')) name.remove_suffix(1);
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (SameLetters(name, device)) return true;
  }
  if (name.size() < 4) return false;
  const std::string_view port = name.substr(0, 3);
  if (!SameLetters(port, "COM") && !SameLetters(port, "LPT")) return false;
  const std::string_view number = name.substr(3);
  const bool digit = number.size() == 1 && number[0] >= '1' && number[0] <= '9';
  return digit || number == "¹" || number == "²" || number == "³";
}

bool IsDelimiter(char c) { return c == '/' || c == '\\'; }

/// How much of a path is its drive ("C:"): 2 or 0.
std::size_t DriveLength(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && Unicode::IsAsciiLetter(path[0]) ? 2 : 0;
}

/// The mark of the system's own prefix that a path starts with, "\\?\" or "\\.\" in either
/// delimiter, also without the last one: '?' or '.'; none otherwise.
char SystemPrefixOf(std::string_view path) {
  const bool prefixed = path.size() >= 3 && IsDelimiter(path[0]) && IsDelimiter(path[1]) &&
                        (path[2] == '?' || path[2] == '.') &&
                        (path.size() == 3 || IsDelimiter(path[3]));
  return prefixed ? path[2] : '\0';
}

/// Whether a path starts with "\??\" in either delimiter, which the system hands to its own
/// namespace unchanged, as it does "\\?\".
bool StartsWithObjectPrefix(std::string_view path) {
  return path.size() >= 4 && IsDelimiter(path[0]) && path[1] == '?' && path[2] == '?' &&
         IsDelimiter(path[3]);
}

/// Whether what follows "\\?\" names a file: a drive, a share ("UNC\") or a volume, each with a
/// delimiter after it; anything else is in the system's namespace of devices and pipes. Without
/// the delimiter, "\\?\C:" and "\\?\Volume{...}" are the volume itself, and "\\?\UNC" the
/// redirector of the network.
bool IsFileAfterLongPrefix(std::string_view path) {
  const std::size_t delimiter = path.find_first_of("/\\");
  if (delimiter == std::string_view::npos) return false;
  const std::string_view first = path.substr(0, delimiter);
  constexpr std::string_view kVolume = "VOLUME{";
  return (first.size() == 2 && DriveLength(first) == 2) || SameLetters(first, "UNC") ||
         (first.size() > kVolume.size() && SameLetters(first.substr(0, kVolume.size()), kVolume));
}

/// Whether a share's name is one by which the system reaches the named pipes or the mail slots of
/// a computer ("\\server\pipe\name") rather than its files. `path` follows the two delimiters
/// of a share's name.
bool IsShareOfPipes(std::string_view path) {
  const std::size_t server = path.find_first_of("/\\");
  if (server == std::string_view::npos) return false;
  path.remove_prefix(server + 1);
  const std::string_view share = path.substr(0, path.find_first_of("/\\"));
  return SameLetters(share, "PIPE") || SameLetters(share, "MAILSLOT");
}

}  // namespace

std::string_view RefusalOf(std::string_view path) {
  if (!Unicode::IsValid(path)) return "the name is not valid UTF-8";
  const char prefix = SystemPrefixOf(path);
  if (prefix != '\0') path.remove_prefix(std::min<std::size_t>(path.size(), 4));
  if (prefix == '.' || (prefix == '?' && !IsFileAfterLongPrefix(path)) ||
      StartsWithObjectPrefix(path)) {
    return "the name is in the system's namespace of devices";
  }
  // A share's name: "\\server\share", or the same behind "\\?\UNC\".
  const bool longShare = prefix == '?' && path.size() > 3 &&
                         SameLetters(path.substr(0, 3), "UNC") && IsDelimiter(path[3]);
  const bool share =
      prefix == '\0' && path.size() > 2 && IsDelimiter(path[0]) && IsDelimiter(path[1]);
  if ((longShare || share) && IsShareOfPipes(path.substr(longShare ? 4 : 2))) {
    return "the name is in the system's namespace of devices";
  }
  // A drive is no component: "C:" stays, and so does what follows it in "C:name".
  path.remove_prefix(DriveLength(path));
  for (std::size_t start = 0; start < path.size();) {
    const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
    const std::string_view component = path.substr(start, end - start);
    start = end + 1;
    if (component.empty() || component == "." || component == "..") continue;
    if (component.ends_with('.') || component.ends_with(' ')) {
      return "a component of the name ends in a dot or a blank, which Windows would drop";
    }
    if (IsDeviceName(component)) return "a component of the name is that of a device";
    if (component.find(':') != std::string_view::npos) {
      return "a component of the name holds a colon, which Windows takes for a stream of a file";
    }
  }
  return {};
}

std::wstring DriveFolder(wchar_t drive) {
  const wchar_t name[] = {drive, L':', L'\0'};
  return Grown([&name](wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(name, size, buffer, nullptr);
  });
}

int WidePath(std::string_view path, std::wstring& result) {
  if (!RefusalOf(path).empty()) return CFI_ERROR_BAD_NAME;
  std::wstring wide = *Wide(path);
  if (IsDriveRelative(path)) {
    std::wstring folder = DriveFolder(wide[0]);
    if (folder.empty()) return LastErrorCode(CFI_ERROR_NO_DIRECTORY);
    if (!folder.ends_with(L'\\')) folder += L'\\';
    wide = folder + wide.substr(2);
  }
  std::ranges::replace(wide, L'/', L'\\');
  // The system's usual calls take paths up to MAX_PATH, less room for a file name in a new
  // directory; a longer one goes in its full form behind the prefix that lifts the limit.
  constexpr std::size_t kLongest = MAX_PATH - 12;
  if (wide.size() >= kLongest && !wide.starts_with(L"\\\\?\\")) {
    const std::wstring full = Grown([&wide](wchar_t* buffer, DWORD size) {
      return GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
    });
    if (!full.empty()) {
      wide = full.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
    }
  }
  result = std::move(wide);
  return 0;
}

std::size_t RootLength(std::wstring_view path) {
  constexpr std::wstring_view kLongUnc = L"\\\\?\\UNC\\";
  constexpr std::wstring_view kLong = L"\\\\?\\";
  std::size_t start = 0;
  if (path.starts_with(kLongUnc)) {
    start = kLongUnc.size();
  } else if (path.starts_with(kLong)) {
    path.remove_prefix(kLong.size());
    return kLong.size() + RootLength(path);
  } else if (path.starts_with(L"\\\\")) {
    start = 2;
  } else if (path.size() >= 2 && path[1] == L':') {
    return path.size() > 2 && path[2] == L'\\' ? 3 : 2;
  } else {
    return path.starts_with(L"\\") ? 1 : 0;
  }
  // A share: its server and its name.
  std::size_t end = path.find(L'\\', start);
  if (end != std::wstring_view::npos) end = path.find(L'\\', end + 1);
  return end == std::wstring_view::npos ? path.size() : end + 1;
}

std::string LibraryPath(std::wstring_view path) {
  constexpr std::wstring_view kLongUnc = L"\\\\?\\UNC\\";
  constexpr std::wstring_view kLong = L"\\\\?\\";
  std::wstring plain;
  if (path.starts_with(kLongUnc)) {
    plain = L"\\\\" + std::wstring(path.substr(kLongUnc.size()));
  } else {
    plain = path.starts_with(kLong) ? path.substr(kLong.size()) : path;
  }
  std::string narrow = Narrow(plain);
  std::ranges::replace(narrow, '\\', '/');
  return narrow;
}

int CodeOfSystemError(DWORD error, int otherwise) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return CFI_ERROR_NO_FILE;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return CFI_ERROR_NO_DIRECTORY;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
      return CFI_ERROR_ACCESS_DENIED;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return CFI_ERROR_EXISTS;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return CFI_ERROR_NAME_TOO_LONG;
    case ERROR_DIR_NOT_EMPTY:
      return CFI_ERROR_NOT_EMPTY;
    case ERROR_TOO_MANY_OPEN_FILES:
      return CFI_ERROR_TOO_MANY_OPEN;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return CFI_ERROR_DEVICE_FULL;
    default:
      return otherwise;
  }
}

int LastErrorCode(int otherwise) { return CodeOfSystemError(GetLastError(), otherwise); }

std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
  std::wstring_view message(text != nullptr ? text : L"", length);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.remove_suffix(1);
  }
  if (message.empty()) return "system error " + std::to_string(error);
  return Narrow(message);
}

HMODULE ModuleOf(const void* address) {
  HMODULE module = nullptr;
  const DWORD flags =
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
  return GetModuleHandleExW(flags, static_cast<LPCWSTR>(address), &module) ? module : nullptr;
}

std::string FileOf(HMODULE module) {
  return LibraryPath(Grown([module](wchar_t* buffer, DWORD size) {
    const DWORD length = GetModuleFileNameW(module, buffer, size);
    return length == size ? size + 1 : length;  // a full buffer may hold a cut name
  }));
}

HANDLE OpenForFacts(const std::wstring& path, DWORD access) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::wstring UserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  const Handle owned(token);
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::unique_ptr<BYTE[]> buffer(new BYTE[size]);
  wchar_t* text = nullptr;
  if (!GetTokenInformation(token, TokenUser, buffer.get(), size, &size) ||
      !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &text)) {
    return {};
  }
  const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned_text(text, &LocalFree);
  return text;
}

namespace {

/// Security rules that give only `user` access, for a new file or directory.
class PrivateRules {
 public:
  explicit PrivateRules(const std::wstring& user) {
    const std::wstring rules = L"D:P(A;OICI;FA;;;" + user + L")";
    ConvertStringSecurityDescriptorToSecurityDescriptorW(
        rules.c_str(), SDDL_REVISION_1, &m_attributes.lpSecurityDescriptor, nullptr);
  }
  PrivateRules(const PrivateRules&) = delete;
  PrivateRules& operator=(const PrivateRules&) = delete;
  ~PrivateRules() { LocalFree(m_attributes.lpSecurityDescriptor); }
  SECURITY_ATTRIBUTES* get() {
    return m_attributes.lpSecurityDescriptor != nullptr ? &m_attributes : nullptr;
  }

 private:
  SECURITY_ATTRIBUTES m_attributes{sizeof m_attributes, nullptr, FALSE};
};

}  // namespace

bool MakePrivateDirectory(const std::wstring& path, const std::wstring& user) {
  PrivateRules rules(user);
  if (rules.get() == nullptr) return false;
  return CreateDirectoryW(path.c_str(), rules.get()) != 0;
}

HANDLE CreatePrivateFile(const std::wstring& path, DWORD access) {
  PrivateRules rules(UserSid());
  if (rules.get() == nullptr) return INVALID_HANDLE_VALUE;
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     rules.get(), CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace Zanth::Os
