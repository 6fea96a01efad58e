/*
 * Collects the return addresses of the current stack with backtrace, and describes one such
 * address through dladdr by library path, file name and symbol. An address that dladdr cannot
 * place gives empty texts and offset 0.
 */
#include "korv/call_stack.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "korv/log.h"
#include "korv/text.h"

namespace {

std::string Demangled(const char* symbol) {
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr), &std::free);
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
      // Without a symbol the name is the distance from the library's base, so a frame 0x1a2b bytes
      // in is called "0x1a2b" while offset stays 0.
      name = Zanth::Format("0x%x", Distance(info.dli_fbase, frame));
    }
  }
  STR_copy(file.c_str(), path_size, path);
  // In "/usr/lib/libm.so" the last slash is at 8, so the name starts at 9; without a slash, npos +
  // 1 wraps to 0 and keeps the whole text.
  STR_copy(file.substr(file.rfind('/') + 1).c_str(), module_size, module);
  STR_copy(name.c_str(), symbol_size, symbol);
}
