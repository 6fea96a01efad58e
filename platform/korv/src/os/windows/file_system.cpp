#include "os/file_system.h"

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <mutex>
#include <random>

#include "korv/file_errors.h"
#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

int Result(BOOL succeeded, int otherwise = CFI_ERROR_SYSTEM) {
  return succeeded ? 0 : LastErrorCode(otherwise);
}

/// Where a missing directory is the failure, every "not found" says so.
int DirectoryResult(BOOL succeeded) {
  if (succeeded) return 0;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND) return CFI_ERROR_NO_DIRECTORY;
  return CodeOfSystemError(error, CFI_ERROR_SYSTEM);
}

bool IsLink(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

/// Seconds since 1970 of a time in the system's 100 ns steps since 1601.
long long UnixSeconds(const FILETIME& time) {
  constexpr long long kStepsPerSecond = 10'000'000;
  constexpr long long kStepsTo1970 = 116'444'736'000'000'000;
  const long long steps = static_cast<long long>(
      (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  return (steps - kStepsTo1970) / kStepsPerSecond;
}

std::string AccountName(PSID sid) {
  wchar_t name[256];
  wchar_t domain[256];
  DWORD nameSize = std::size(name);
  DWORD domainSize = std::size(domain);
  SID_NAME_USE use{};
  if (LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use)) {
    return Narrow(name);
  }
  wchar_t* text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return {};
  const std::unique_ptr<wchar_t, decltype(&LocalFree)> owned(text, &LocalFree);
  return Narrow(text);
}

std::string OwnerOf(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return {};
  }
  const std::unique_ptr<void, decltype(&LocalFree)> owned(descriptor, &LocalFree);
  return AccountName(owner);
}

/// Whether an entry of a directory's rights admits someone other than `user`: the system itself
/// and its administrators count as no one else, as they may reach everything anyway.
bool AdmitsOthers(void* entry, PSID user) {
  const auto* header = static_cast<ACE_HEADER*>(entry);
  if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) return false;
  auto* sid = reinterpret_cast<PSID>(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart);
  return !EqualSid(sid, user) && !IsWellKnownSid(sid, WinLocalSystemSid) &&
         !IsWellKnownSid(sid, WinBuiltinAdministratorsSid);
}

/// Only the user of this process may use the directory, and it owns it.
bool IsPrivateDirectory(const std::wstring& path, const std::wstring& user) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || IsLink(attributes) ||
      (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return false;
  }
  PSID owner = nullptr;
  PACL access = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                            &access, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const std::unique_ptr<void, decltype(&LocalFree)> owned(descriptor, &LocalFree);
  PSID userSid = nullptr;
  // Without a list of rights everyone may use it.
  if (access == nullptr || !ConvertStringSidToSidW(user.c_str(), &userSid)) return false;
  const std::unique_ptr<void, decltype(&LocalFree)> ownedSid(userSid, &LocalFree);
  if (!EqualSid(owner, userSid)) return false;
  for (DWORD i = 0; i < access->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(access, i, &entry) || AdmitsOthers(entry, userSid)) return false;
  }
  return true;
}

}  // namespace

std::string WithDriveFolder(std::string_view path) {
  if (!IsDriveRelative(path)) return std::string(path);
  const std::wstring folder = DriveFolder(static_cast<wchar_t>(path[0]));
  if (folder.empty()) return std::string(path);
  std::string full = LibraryPath(folder);
  if (!full.ends_with('/')) full += '/';
  return full.append(path.substr(2));
}

int FactsOf(const char* path, FileFacts& facts) {
  std::wstring wide;
  if (const int code = WidePath(path, wide)) return code;
  const Handle file(OpenForFacts(wide, READ_CONTROL));
  const Handle plain(file.valid() ? INVALID_HANDLE_VALUE : OpenForFacts(wide));
  const HANDLE opened = file.valid() ? file.get() : plain.get();
  BY_HANDLE_FILE_INFORMATION information{};
  if (opened == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(opened, &information)) {
    return LastErrorCode(CFI_ERROR_NO_FILE);
  }
  facts.length =
      static_cast<long long>((static_cast<unsigned long long>(information.nFileSizeHigh) << 32) |
                             information.nFileSizeLow);
  facts.created = UnixSeconds(information.ftCreationTime);
  facts.modified = UnixSeconds(information.ftLastWriteTime);
  facts.accessed = UnixSeconds(information.ftLastAccessTime);
  facts.write_protected = (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  facts.owner = file.valid() ? OwnerOf(file.get()) : "";
  return 0;
}

FileKind KindOf(const char* path) {
  std::wstring wide;
  if (WidePath(path, wide) != 0) return FileKind::Missing;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Missing;
  if (!IsLink(attributes)) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::Directory;
    return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? FileKind::Other : FileKind::Regular;
  }
  // A link: what it leads to.
  const Handle file(OpenForFacts(wide));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!file.valid() || !GetFileInformationByHandle(file.get(), &information)) {
    return FileKind::Missing;
  }
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileKind::Directory;
  return GetFileType(file.get()) == FILE_TYPE_DISK ? FileKind::Regular : FileKind::Other;
}

int EntryKind(const char* path, FileKind& kind, int otherwise) {
  std::wstring wide;
  if (const int code = WidePath(path, wide)) return code;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrorCode(otherwise);
  if (IsLink(attributes)) {
    kind = FileKind::Other;
  } else {
    kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Directory : FileKind::Regular;
  }
  return 0;
}

std::string RunnableFile(const char* path) {
  // The system runs a file by its extension: those that the shell lists as programs.
  std::wstring extensions = L".COM;.EXE;.BAT;.CMD";
  if (const DWORD size = GetEnvironmentVariableW(L"PATHEXT", nullptr, 0); size > 0) {
    extensions.resize(size);
    extensions.resize(GetEnvironmentVariableW(L"PATHEXT", extensions.data(), size));
  }
  std::wstring wide;
  if (WidePath(path, wide) != 0) return {};
  const std::size_t leaf = wide.find_last_of(L"\\:") + 1;  // npos + 1 is 0
  const std::size_t dot = wide.rfind(L'.');
  const bool hasExtension = dot != std::wstring::npos && dot > leaf;
  for (std::size_t start = 0; start <= extensions.size();) {
    const std::size_t end = std::min(extensions.find(L';', start), extensions.size());
    const std::wstring listed = extensions.substr(start, end - start);
    start = end + 1;
    if (listed.empty()) continue;
    const std::wstring candidate = hasExtension ? wide : wide + listed;
    const std::wstring extension = candidate.substr(candidate.rfind(L'.'));
    if (CompareStringOrdinal(listed.c_str(), -1, extension.c_str(), -1, TRUE) == CSTR_EQUAL &&
        KindOf(Narrow(candidate).c_str()) == FileKind::Regular) {
      return hasExtension ? path : path + Narrow(listed);
    }
  }
  return {};
}

int CheckAccess(const char* path, bool read, bool write) {
  std::wstring wide;
  if (const int code = WidePath(path, wide)) return code;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrorCode(CFI_ERROR_SYSTEM);
  const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  DWORD wanted = 0;
  if (read) wanted |= directory ? FILE_LIST_DIRECTORY : GENERIC_READ;
  if (write) wanted |= directory ? FILE_ADD_FILE : GENERIC_WRITE;
  if (wanted == 0) return 0;
  const Handle file(OpenForFacts(wide, wanted));
  // Another program that holds the file open does not take away the right to use it.
  if (file.valid() || GetLastError() == ERROR_SHARING_VIOLATION) return 0;
  return LastErrorCode(CFI_ERROR_SYSTEM);
}

int RealPath(const char* path, std::string& real) {
  std::wstring wide;
  if (const int code = WidePath(path, wide)) return code;
  const Handle file(OpenForFacts(wide));
  if (!file.valid()) return DirectoryResult(FALSE);
  std::wstring resolved = Grown([&](wchar_t* buffer, DWORD size) {
    return GetFinalPathNameByHandleW(file.get(), buffer, size, FILE_NAME_NORMALIZED);
  });
  // Some systems cannot name a long path from its handle: its full form then stands, with "." and
  // ".." resolved though not its links.
  if (resolved.empty() && GetLastError() == ERROR_MORE_DATA) {
    resolved = Grown([&](wchar_t* buffer, DWORD size) {
      return GetFullPathNameW(wide.c_str(), size, buffer, nullptr);
    });
  }
  if (resolved.empty()) return LastErrorCode(CFI_ERROR_SYSTEM);
  real = LibraryPath(resolved);
  return 0;
}

int RemoveFile(const char* path) {
  std::wstring wide;
  if (const int code = WidePath(path, wide)) return code;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // A link to a directory is removed as a directory is; what it leads to stays.
  if (IsLink(attributes) && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Result(RemoveDirectoryW(wide.c_str()));
  }
  return Result(DeleteFileW(wide.c_str()));
}

int RemoveDirectory(const char* path) {
  std::wstring wide;
  if (const int code = WidePath(path, wide)) return code;
  if (IsLink(GetFileAttributesW(wide.c_str()))) return CFI_ERROR_NO_DIRECTORY;
  return Result(RemoveDirectoryW(wide.c_str()));
}

bool IsSymbolicLink(const char* path) {
  std::wstring wide;
  return WidePath(path, wide) == 0 && IsLink(GetFileAttributesW(wide.c_str()));
}

int ChangeWorkingDirectory(const char* path) {
  std::wstring wide;
  if (const int code = WidePath(path, wide)) return code;
  return DirectoryResult(SetCurrentDirectoryW(wide.c_str()));
}

int RenameFile(const char* from, const char* to) {
  std::wstring wideFrom;
  std::wstring wideTo;
  if (const int code = WidePath(from, wideFrom)) return code;
  if (const int code = WidePath(to, wideTo)) return code;
  return Result(MoveFileExW(wideFrom.c_str(), wideTo.c_str(), 0));
}

int MakeDirectories(const char* path) {
  std::wstring wide;
  if (const int code = WidePath(path, wide)) return code;
  for (std::size_t end = RootLength(wide); end <= wide.size(); ++end) {
    if (end != wide.size() && wide[end] != L'\\') continue;
    const std::wstring part = wide.substr(0, end);
    if (part.empty() || part.ends_with(L'\\') || CreateDirectoryW(part.c_str(), nullptr)) continue;
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(part.c_str());
    if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      continue;
    }
    if (error == ERROR_ALREADY_EXISTS) return CFI_ERROR_EXISTS;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return CFI_ERROR_NO_DIRECTORY;
    }
    return CodeOfSystemError(error, CFI_ERROR_SYSTEM);
  }
  return 0;
}

int ReadDirectory(const char* path, std::vector<std::string>& names) {
  WIN32_FIND_DATAW entry{};
  std::wstring pattern;
  if (const int code = WidePath(path, pattern)) return code;
  if (!pattern.ends_with(L'\\')) pattern += L'\\';
  pattern += L'*';
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return DirectoryResult(FALSE);
  do {
    const std::wstring_view name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(Narrow(name));
  } while (FindNextFileW(search, &entry));
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES ? 0 : CodeOfSystemError(error, CFI_ERROR_SYSTEM);
}

int WorkingDirectory(std::string& path) {
  const std::wstring working =
      Grown([](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); });
  if (working.empty()) return DirectoryResult(FALSE);
  path = LibraryPath(working);
  return 0;
}

std::string DefaultTemporaryFolder() {
  std::string folder =
      LibraryPath(Grown([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); }));
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

int PrivateDirectoryIn(const std::string& parent, std::string& path) {
  const std::wstring user = UserSid();
  if (user.empty()) return LastErrorCode(CFI_ERROR_SYSTEM);
  const std::string usual = parent + "/qelutils-" + Narrow(user);
  std::wstring wideUsual;
  if (const int code = WidePath(usual, wideUsual)) return code;
  MakePrivateDirectory(wideUsual, user);
  path = usual;
  if (IsPrivateDirectory(wideUsual, user)) return 0;

  // Someone else got at the usual name first; this run takes one that cannot be guessed.
  static std::mutex mutex;
  static auto* substitute = new std::string;
  const std::lock_guard lock(mutex);
  if (!substitute->starts_with(usual) ||
      !IsPrivateDirectory(wideUsual + Wide(substitute->substr(usual.size())).value_or(L""), user)) {
    std::random_device random;
    for (;;) {
      const std::string candidate = usual + "-" + std::to_string(random());
      if (MakePrivateDirectory(wideUsual + *Wide(candidate.substr(usual.size())), user)) {
        *substitute = candidate;
        break;
      }
      if (GetLastError() != ERROR_ALREADY_EXISTS) return DirectoryResult(FALSE);
    }
  }
  path = *substitute;
  return 0;
}

}  // namespace Zanth::Os
