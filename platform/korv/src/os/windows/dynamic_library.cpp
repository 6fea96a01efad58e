#include "os/dynamic_library.h"

#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

std::string FindOwnFolder() {
  const std::string path = FileOf(ModuleOf(reinterpret_cast<void*>(&FindOwnFolder)));
  const std::size_t end = path.rfind('/');
  return end == std::string::npos ? "" : path.substr(0, end);
}

/// Where the system seeks a library and those that it needs: the program's folder and the
/// system's, never the working directory, which the system's usual order holds. That order is the
/// only one with the folders of PATH, so those are left out too.
DWORD SearchOf(const std::wstring& file) {
  constexpr DWORD kSafe = LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
  const bool absolute =
      file.starts_with(L"\\\\") || (file.size() > 2 && file[1] == L':' && file[2] == L'\\');
  if (absolute) return kSafe | LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR;  // its own folder first
  // A relative path: the system takes its folder only in this older way.
  return file.find(L'\\') != std::wstring::npos ? LOAD_WITH_ALTERED_SEARCH_PATH : kSafe;
}

}  // namespace

void* OpenLibrary(const char* file, std::string& error) {
  const std::wstring wide = WidePath(file);
  const HMODULE library = LoadLibraryExW(wide.c_str(), nullptr, SearchOf(wide));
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
