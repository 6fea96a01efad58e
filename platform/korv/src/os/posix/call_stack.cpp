/*
 * Walks the current stack, names single addresses, and lists the address ranges of loaded
 * libraries by index. Addresses are resolved by dladdr, while the ranges come from the program
 * headers that dl_iterate_phdr reports.
 */
#include "korv/call_stack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korv/log.h"
#include "korv/text.h"

namespace {

std::string Demangled(const char* symbol) {
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr), &std::free);
  // A name that is not a mangled C++ one, such as "main", makes the demangler answer null and is
  // returned unchanged.
  return name ? name.get() : symbol;
}

int Distance(const void* from, const void* to) {
  return static_cast<int>(static_cast<const char*>(to) - static_cast<const char*>(from));
}

}  // namespace

void ERROR_get_stack_fast(std::FILE* log, int capacity, int* count, void** frames) {
  *count = capacity > 0 ? backtrace(frames, capacity) : 0;
  if (capacity > 0 && *count == 0 && log != nullptr) {
    Zanth::System::KORV_fprintf(log, "The call stack cannot be walked\n");
  }
}

void ERROR_wnt_get_symbol_info(const void* frame, int path_size, char* path, int module_size,
                               char* module, int symbol_size, char* symbol, int*, int* offset) {
  Dl_info info = {};
  std::string file;
  std::string name;
  *offset = 0;
  if (dladdr(frame, &info) != 0) {
    if (info.dli_fname != nullptr) file = info.dli_fname;
    if (info.dli_sname != nullptr) {
      name = Demangled(info.dli_sname);
      *offset = Distance(info.dli_saddr, frame);
    } else {
      // The name then carries the distance from the library's base, and offset stays 0.
      name = Zanth::Format("0x%x", Distance(info.dli_fbase, frame));
    }
  }
  STR_copy(file.c_str(), path_size, path);
  // Without a slash, rfind gives npos, and adding 1 wraps to 0, which keeps the whole text.
  STR_copy(file.substr(file.rfind('/') + 1).c_str(), module_size, module);
  STR_copy(name.c_str(), symbol_size, symbol);
}

namespace {

struct LoadedLibrary {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  std::string path;
};

/// Every loaded library that lives in a file: the program, whose name is empty, and the kernel's
/// virtual library, which has no file, are left out.
std::vector<LoadedLibrary> LoadedLibraries() {
  std::vector<LoadedLibrary> libraries;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') return 0;
        const std::unique_ptr<char, decltype(&std::free)> resolved(
            realpath(info->dlpi_name, nullptr), &std::free);
        // A name that leads to no file is skipped. The callback answers 0 here too, because any
        // other value would end the walk.
        if (!resolved) return 0;
        // Starting from the largest start and the smallest end lets the first loadable segment set
        // both.
        LoadedLibrary library{UINTPTR_MAX, 0, resolved.get()};
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& header = info->dlpi_phdr[i];
          if (header.p_type != PT_LOAD) continue;
          const std::uintptr_t first = info->dlpi_addr + header.p_vaddr;
          library.start = std::min<std::uintptr_t>(library.start, first);
          // The end is one past the last byte. Segments at offsets 0 and 0x2000, with sizes 0x1000
          // and 0x800, give a range from the load address to 0x2800 above it; the gap between them
          // is included.
          library.end = std::max<std::uintptr_t>(library.end, first + header.p_memsz);
        }
        // With no loadable segment the range becomes 0 to 0 instead of starting at UINTPTR_MAX.
        if (library.end == 0) library.start = 0;
        static_cast<std::vector<LoadedLibrary>*>(data)->push_back(std::move(library));
        return 0;
      },
      &libraries);
  return libraries;
}

}  // namespace

bool ERROR_get_shared_library_range(int index, void** start, void** end, char* path,
                                    int path_size) {
  // Indices count from 1, so a caller can go up until the answer is false. The list is built anew
  // on each call, so a library loaded or unloaded in between can shift the indices.
  if (index < 1) return false;
  const std::vector<LoadedLibrary> libraries = LoadedLibraries();
  if (static_cast<std::size_t>(index) > libraries.size()) return false;
  const LoadedLibrary& library = libraries[index - 1];
  if (start != nullptr) *start = reinterpret_cast<void*>(library.start);
  if (end != nullptr) *end = reinterpret_cast<void*>(library.end);
  if (path != nullptr && path_size > 0) STR_copy(library.path.c_str(), path_size, path);
  return true;
}
