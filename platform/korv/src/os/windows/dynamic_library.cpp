#include "os/dynamic_library.h"

#include "os/file_system.h"
#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

std::string FindOwnFolder() {
  const std::string path = FileOf(ModuleOf(reinterpret_cast<void*>(&FindOwnFolder)));
  const std::size_t end = path.rfind('/');
  return end == std::string::npos ? "" : path.substr(0, end);
}

/// The path that a library is loaded by: a name with a folder that is not absolute names it from
/// the working directory, and becomes absolute here, since the system seeks a library's own folder
/// first only for an absolute path. A bare name stays as it is.
std::wstring LoadPathOf(const std::wstring& file) {
  const bool absolute =
      file.starts_with(L"\\\\") || (file.size() > 2 && file[1] == L':' && file[2] == L'\\');
  if (absolute || file.find(L'\\') == std::wstring::npos) return file;
  const DWORD size = GetFullPathNameW(file.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size == 0 ? 0 : GetFullPathNameW(file.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return file;
  full.resize(length);
  return full;
}

/// Where the system seeks a library and those that it needs: the program's folder and the
/// system's, never the working directory, which the system's usual order holds. That order is the
/// only one with the folders of PATH, so those are left out too. A library named by its path is
/// sought in its own folder first.
DWORD SearchOf(const std::wstring& path) {
  constexpr DWORD kSafe = LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
  return path.find(L'\\') != std::wstring::npos ? kSafe | LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR : kSafe;
}

}  // namespace

void* OpenLibrary(const char* file, std::string& error) {
  std::wstring wide;
  if (WidePath(file, wide) != 0) {
    error = std::string(file) + ": " + std::string(RefusalOf(file));
    return nullptr;
  }
  const std::wstring path = LoadPathOf(wide);
  const HMODULE library = LoadLibraryExW(path.c_str(), nullptr, SearchOf(path));
  if (library == nullptr) error = std::string(file) + ": " + SystemMessage(GetLastError());
  return library;
}

void CloseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

void* FindOwnSymbol(void* library, const char* name) {
  const auto module = static_cast<HMODULE>(library);
  void* address = reinterpret_cast<void*>(GetProcAddress(module, name));
  // An entry that the library forwards to another is not its own.
  return address != nullptr && ModuleOf(address) == module ? address : nullptr;
}

std::string LibraryPath(void* library) { return FileOf(static_cast<HMODULE>(library)); }

const std::string& OwnLibraryFolder() {
  static const auto* folder = new std::string(FindOwnFolder());
  return *folder;
}

}  // namespace Zanth::Os
