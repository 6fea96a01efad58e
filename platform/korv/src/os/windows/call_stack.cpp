#include "korv/call_stack.h"

#include <cxxabi.h>

#include "os/windows/wide.h"
// After the system's own headers, which it needs.
#include <psapi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korv/log.h"
#include "korv/text.h"

using Zanth::Os::FileOf;
using Zanth::Os::ModuleOf;

namespace {

std::string Demangled(const char* symbol) {
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr), &std::free);
  return name ? name.get() : symbol;
}

struct NearestExport {
  const char* name = nullptr;
  std::uintptr_t offset = 0;  ///< Of the exported entry in its module.
};

/// The entry that the module exports at or last before `offset`, as its export table holds it.
NearestExport FindNearestExport(HMODULE module, std::uintptr_t offset) {
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& table =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  NearestExport nearest;
  if (table.VirtualAddress == 0 || table.Size == 0) return nearest;
  const auto* exports =
      reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + table.VirtualAddress);
  const auto* entries = reinterpret_cast<const DWORD*>(base + exports->AddressOfFunctions);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  const auto* indices = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    const DWORD entry = entries[indices[i]];
    const bool forwarded =
        entry >= table.VirtualAddress && entry < table.VirtualAddress + table.Size;
    if (forwarded || entry > offset || (nearest.name != nullptr && entry <= nearest.offset))
      continue;
    nearest = {reinterpret_cast<const char*>(base + names[i]), entry};
  }
  return nearest;
}

int Distance(std::uintptr_t from, std::uintptr_t to) { return static_cast<int>(to - from); }

}  // namespace

void ERROR_get_stack_fast(std::FILE* log, int capacity, int* count, void** frames) {
  *count =
      capacity > 0 ? RtlCaptureStackBackTrace(0, static_cast<DWORD>(capacity), frames, nullptr) : 0;
  if (capacity > 0 && *count == 0 && log != nullptr) {
    Zanth::System::KORV_fprintf(log, "The call stack cannot be walked\n");
  }
}

void ERROR_wnt_get_symbol_info(const void* frame, int path_size, char* path, int module_size,
                               char* module, int symbol_size, char* symbol, int*, int* offset) {
  std::string file;
  std::string name;
  *offset = 0;
  if (const HMODULE owner = ModuleOf(frame)) {
    file = FileOf(owner);
    const auto at =
        reinterpret_cast<std::uintptr_t>(frame) - reinterpret_cast<std::uintptr_t>(owner);
    if (const NearestExport nearest = FindNearestExport(owner, at); nearest.name != nullptr) {
      name = Demangled(nearest.name);
      *offset = Distance(nearest.offset, at);
    } else {
      name = Zanth::Format("0x%x", Distance(0, at));
    }
  }
  STR_copy(file.c_str(), path_size, path);
  STR_copy(file.substr(file.rfind('/') + 1).c_str(), module_size, module);
  STR_copy(name.c_str(), symbol_size, symbol);
}

bool ERROR_get_shared_library_range(int index, void** start, void** end, char* path,
                                    int path_size) {
  if (index < 1) return false;
  // Every loaded library, in the order of loading; the program itself is left out.
  std::vector<HMODULE> modules(256);
  DWORD bytes = 0;
  for (;;) {
    const auto room = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(), room, &bytes)) return false;
    if (bytes <= room) break;
    modules.resize(bytes / sizeof(HMODULE));
  }
  modules.resize(bytes / sizeof(HMODULE));
  std::erase(modules, GetModuleHandleW(nullptr));
  if (static_cast<std::size_t>(index) > modules.size()) return false;
  const HMODULE library = modules[index - 1];
  MODULEINFO information{};
  if (!GetModuleInformation(GetCurrentProcess(), library, &information, sizeof information)) {
    return false;
  }
  auto* first = static_cast<char*>(information.lpBaseOfDll);
  if (start != nullptr) *start = first;
  if (end != nullptr) *end = first + information.SizeOfImage;
  if (path != nullptr && path_size > 0) STR_copy(FileOf(library).c_str(), path_size, path);
  return true;
}
