// Opens a library file as the system's own loader does, for the fixtures and tests that must
// bypass the platform's loader. It needs no other part of the tests' support.
#pragma once

#include <string>

#if defined(_WIN32)
#include "support/windows_text.h"
#else
#include <dlfcn.h>
#endif

namespace test {

#if defined(_WIN32)

inline std::wstring WideLibraryPath(const char* path) {
  std::wstring wide = Wide(path);
  for (wchar_t& c : wide) {
    if (c == L'/') c = L'\\';
  }
  return wide;
}

/// The library, loaded with what it needs; null when it cannot be.
inline void* OpenLibrary(const char* path) {
  return LoadLibraryExW(WideLibraryPath(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
inline void* FindSymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
/// True when it is closed.
inline bool CloseLibrary(void* library) { return FreeLibrary(static_cast<HMODULE>(library)) != 0; }
/// Whether the process has the library loaded.
inline bool IsLibraryLoaded(const char* path) {
  return GetModuleHandleW(WideLibraryPath(path).c_str()) != nullptr;
}
/// Why the last of these failed.
inline std::string LibraryError() { return "error " + std::to_string(GetLastError()); }

#else

inline void* OpenLibrary(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
inline void* FindSymbol(void* library, const char* name) { return dlsym(library, name); }
inline bool CloseLibrary(void* library) { return dlclose(library) == 0; }
inline bool IsLibraryLoaded(const char* path) {
  void* library = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (library != nullptr) dlclose(library);
  return library != nullptr;
}
inline std::string LibraryError() {
  const char* error = dlerror();
  return error != nullptr ? error : "";
}

#endif

}  // namespace test
