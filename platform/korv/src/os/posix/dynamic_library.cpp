#include "os/dynamic_library.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <mutex>

namespace Zanth::Os {
namespace {

const link_map* MapOf(void* library) {
  link_map* map = nullptr;
  return dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

std::string FindOwnFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&FindOwnFolder), &info) == 0) return {};
  std::error_code ignored;
  return std::filesystem::canonical(info.dli_fname, ignored).parent_path();
}

// Asked at load: the library's name may be relative to a working directory that changes later.
[[maybe_unused]] const std::string& kFolderAtLoad = OwnLibraryFolder();

}  // namespace

// The dynamic linker's own lock orders its writes to a library's map before another thread's read
// of that map, but no tool that checks threads sees it: loading and reading the name take this one.
static std::mutex& MapLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

void* OpenLibrary(const char* file, std::string& error) {
  const std::lock_guard guard(MapLock());
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    error = reason != nullptr ? reason : file;
  }
  return library;
}

void CloseLibrary(void* library) { dlclose(library); }

void* FindOwnSymbol(void* library, const char* name) {
  void* address = dlsym(library, name);
  Dl_info info{};
  void* owner = nullptr;
  if (address == nullptr || dladdr1(address, &info, &owner, RTLD_DL_LINKMAP) == 0) return nullptr;
  return owner == MapOf(library) ? address : nullptr;
}

std::string LibraryPath(void* library) {
  const std::lock_guard guard(MapLock());
  const link_map* map = MapOf(library);
  return map != nullptr ? map->l_name : "";
}

const std::string& OwnLibraryFolder() {
  static const auto* folder = new std::string(FindOwnFolder());
  return *folder;
}

}  // namespace Zanth::Os
