#include "facades/service_loading.h"

#include "korv/error.h"
#include "korv/loader.h"
#include "korv/log.h"

namespace Zanth::DataManagement::Services {

namespace {

LDR_module_s* LoadAnnounced(const char* library) {
  ERROR_lprintf("Attempting to load module %s\n", library);
  return LDR_LoadModule(library, nullptr, kServiceLoadFlags);
}

void LogFailedLoad(const char* library, int code) {
  ERROR_lprintf("Failed to load module %s: %s\n", library, ERROR_ask_fail_message(code).c_str());
}

}  // namespace

void* LoadServiceLibrary(std::initializer_list<const char*> prerequisites, const char* library,
                         const char* entry) {
  const char* loading = library;
  try {
    for (const char* prerequisite : prerequisites) {
      loading = prerequisite;
      LoadAnnounced(prerequisite);
    }
    loading = library;
    LDR_module_s* module = LoadAnnounced(library);
    using InitEntry = void*(int* word);
    auto* init = reinterpret_cast<InitEntry*>(LDR_FindSymbol(module, entry, kLookupFlags));
    // A library without its entry is logged as a failed load and answers no factory, which the
    // facade reports as kNullServiceFactory; calling through null would end the process.
    if (init == nullptr) {
      LogFailedLoad(library, LDR_ERROR_NO_SYMBOL);
      return nullptr;
    }
    int word = 0;
    return init(&word);
  } catch (const std::exception& caught) {
    const Error::Exception error = Error::Capture(caught, KORV_HERE);
    LogFailedLoad(loading, error.GetCode());
    error.Rethrow();
  }
}

void RaiseNullServiceFactory() {
  ERROR_raise(KORV_HERE, kNullServiceFactory, "NULL ServiceFactory");
}

}  // namespace Zanth::DataManagement::Services
