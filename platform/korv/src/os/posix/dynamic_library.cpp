#include "os/dynamic_library.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace Zanth::Os {
namespace {

const link_map* MapOf(void* library) {
  link_map* map = nullptr;
  return dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

std::string FindOwnFile() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&FindOwnFile), &info) == 0) return {};
  std::error_code ignored;
  return std::filesystem::canonical(info.dli_fname, ignored);
}

const std::string& OwnLibraryFile() {
  static const auto* file = new std::string(FindOwnFile());
  return *file;
}

// Asked at load: the library's name may be relative to a working directory that changes later.
[[maybe_unused]] const std::string& kFileAtLoad = OwnLibraryFile();

}  // namespace

// The dynamic linker's own lock orders its writes to a library's map before another thread's read
// of that map, but no tool that checks threads sees it: loading and reading the name take this one.
static std::mutex& MapLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

namespace {

/// The folders in which the dynamic linker seeks a bare name that this library loads, in its
/// order: those of LD_LIBRARY_PATH as the program started with it, this library's own and the
/// system's. None when it cannot say.
std::vector<std::string> LinkerFolders() {
  void* self = OwnLibraryFile().empty() ? nullptr
                                        : dlopen(OwnLibraryFile().c_str(), RTLD_LAZY | RTLD_NOLOAD);
  // The program's own list differs only by this library's own folders.
  if (self == nullptr) self = dlopen(nullptr, RTLD_LAZY);
  if (self == nullptr) return {};
  std::vector<std::string> folders;
  Dl_serinfo size{};
  if (dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0) {
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* list = reinterpret_cast<Dl_serinfo*>(buffer.data());
    *list = size;
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, list) == 0 && dlinfo(self, RTLD_DI_SERINFO, list) == 0) {
      for (unsigned int i = 0; i < list->dls_cnt; ++i) {
        folders.emplace_back(list->dls_serpath[i].dls_name);
      }
    }
  }
  dlclose(self);
  return folders;
}

/// The path by which to load a bare name so that it never comes from the working directory. The
/// dynamic linker takes an empty or relative folder of LD_LIBRARY_PATH from there; when it has
/// one, the name is sought in its absolute folders here, and loaded by its path. A name in none of
/// them is left to the linker, which goes on to its cache of the system's libraries, as long as no
/// relative folder holds it. Empty when one does.
std::string BarePathOf(const char* file) {
  const std::vector<std::string> folders = LinkerFolders();
  if (std::ranges::all_of(folders, [](const std::string& f) { return f.starts_with('/'); })) {
    return file;  // the linker's own search, with its cache of the system's libraries
  }
  for (const std::string& folder : folders) {
    if (!folder.starts_with('/')) continue;
    const std::string path = folder + "/" + file;
    if (access(path.c_str(), F_OK) == 0) return path;
  }
  for (const std::string& folder : folders) {
    if (folder.starts_with('/')) continue;
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + file;
    if (access(path.c_str(), F_OK) == 0) return {};
  }
  return file;
}

}  // namespace

void* OpenLibrary(const char* file, std::string& error) {
  const std::lock_guard guard(MapLock());
  const std::string path = std::strchr(file, '/') != nullptr ? file : BarePathOf(file);
  if (path.empty()) {
    error = std::string(file) + ": found only in a relative folder of the dynamic linker's search";
    return nullptr;
  }
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
  static const auto* folder =
      new std::string(std::filesystem::path(OwnLibraryFile()).parent_path().string());
  return *folder;
}

}  // namespace Zanth::Os
