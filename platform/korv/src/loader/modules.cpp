#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <set>
#include <string>

#include "korv/loader.h"
#include "loader/last_error.h"
#include "loader/search_path.h"
#include "os/dynamic_library.h"
#include "os/file_system.h"

using Zanth::Format;
using Zanth::UString;
using namespace Zanth::Loader;

struct LDR_module_s {
  UString path;
  std::atomic<void*> library = nullptr;  ///< Null once it is unloaded.
  int uses = 0;
  std::set<UString> names;
};

namespace {

/// The system's loader is never called under the table's lock: it runs a library's constructors and
/// destructors, which may load others.
class ModuleTable {
 public:
  static ModuleTable& Get() {
    static auto* table = new ModuleTable;
    return *table;
  }

  LDR_module_s* AddUse(void* library, const UString& path, const UString& name) {
    const std::lock_guard lock(m_mutex);
    const auto found = std::ranges::find(m_modules, path, &LDR_module_s::path);
    LDR_module_s& module = found != m_modules.end() ? *found : m_modules.emplace_back(path);
    module.library = library;
    module.names.insert(name);
    ++module.uses;
    return &module;
  }

  /// The library to close once; null when the module has no use left.
  void* EndUse(LDR_module_s& module) {
    const std::lock_guard lock(m_mutex);
    if (module.uses == 0) return nullptr;
    return --module.uses == 0 ? module.library.exchange(nullptr) : module.library.load();
  }

  LDR_module_s* FindLoaded(const UString& name) {
    const std::lock_guard lock(m_mutex);
    const auto found = std::ranges::find_if(m_modules, [&](const LDR_module_s& module) {
      return module.uses > 0 && module.names.contains(name);
    });
    return found != m_modules.end() ? &*found : nullptr;
  }

 private:
  std::mutex m_mutex;
  std::deque<LDR_module_s> m_modules;
};

/// When no candidate loads, `error` tells why the first did not.
void* OpenFirst(const std::vector<UString>& files, std::string& error) {
  for (const UString& file : files) {
    std::string reason;
    if (void* library = Zanth::Os::OpenLibrary(file.c_str(), reason)) return library;
    if (&file == &files.front()) error = reason;
  }
  return nullptr;
}

}  // namespace

LDR_module_s* LDR_LoadModule(const char* name, const char* folder, int flags) {
  const std::string_view refused = Zanth::Os::RefusalOf(name != nullptr ? name : "");
  std::string error = refused.empty() ? "no such file" : std::string(refused);
  void* library = OpenFirst(CandidateFiles(name, folder), error);
  if (library == nullptr) {
    SetLastError(LDR_ERROR_LOAD_FAILED, Format("Failed to load library %s: %s", name, error));
    if ((flags & LDR_RAISE_ON_FAILURE) != 0) RaiseLastError();
    return nullptr;
  }
  ClearLastError();
  return ModuleTable::Get().AddUse(library, Zanth::Os::LibraryPath(library), name);
}

LDR_module_s* LDR_load_image(const char* name, int flags) {
  return LDR_LoadModule(name, nullptr, flags);
}

void* LDR_load_module(const char* name, const char* init_entry, int version) {
  auto* initialise = LDR_find_function<void*(int)>(LDR_load_image(name, 0), init_entry);
  return initialise != nullptr ? initialise(version) : nullptr;
}

int LDR_UnloadModule(LDR_module_s* module) {
  void* library = module != nullptr ? ModuleTable::Get().EndUse(*module) : nullptr;
  if (library == nullptr) {
    SetLastError(LDR_ERROR_NOT_LOADED, "The library to unload is not loaded");
    return LDR_ERROR_NOT_LOADED;
  }
  Zanth::Os::CloseLibrary(library);
  ClearLastError();
  return 0;
}

int ldr_unload_module(const char* name) {
  return LDR_UnloadModule(ModuleTable::Get().FindLoaded(name));
}

void* LDR_find_symbol_tol(LDR_module_s* module, const char* name) {
  void* library = module != nullptr ? module->library.load() : nullptr;
  if (library != nullptr && name != nullptr) {
    if (void* address = Zanth::Os::FindOwnSymbol(library, name)) {
      ClearLastError();
      return address;
    }
  }
  if (module != nullptr || LDR_AskErrorCode() != LDR_ERROR_LOAD_FAILED) {
    const UString where = library != nullptr ? module->path : "a library that is not loaded";
    SetLastError(LDR_ERROR_NO_SYMBOL, Format("Failed to find symbol %s in %s", name, where));
  }
  return nullptr;
}

void* LDR_FindSymbol(LDR_module_s* module, const char* name, int /*flags*/) {
  return LDR_find_symbol_tol(module, name);
}

void* LDR_find_symbol(LDR_module_s* module, const char* name) {
  ClearLastError();
  void* address = LDR_find_symbol_tol(module, name);
  if (address == nullptr) RaiseLastError();
  return address;
}

UString LDR_ask_module_path(const LDR_module_s* module) {
  return module != nullptr ? module->path : UString();
}
