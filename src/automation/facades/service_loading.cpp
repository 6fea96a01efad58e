#include "facades/service_loading.h"

#include "korv/error.h"
#include "korv/loader.h"
#include "korv/log.h"

namespace Zanth::DataManagement::Services {

namespace {

// Flags of the loader: the first raises when the library cannot be loaded; the lookup flags ask
// for nothing more than the symbol.
constexpr int kLoadFlags = 21;
constexpr int kLookupFlags = 4;

LDR_module_s* LoadAnnounced(const char* library) {
  ERROR_lprintf("Attempting to load module %s\n", library);
  return LDR_LoadModule(library, nullptr, kLoadFlags);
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
    // A library without its entry is as unusable as a missing one; calling through null would
    // end the process.
    if (init == nullptr) {
      ERROR_exception(KORV_HERE, LDR_ERROR_NO_SYMBOL, "%s", LDR_AskErrorMessage().c_str());
    }
    int word = 0;
    return init(&word);
  } catch (const std::exception& caught) {
    const Error::Exception error = Error::Capture(caught, KORV_HERE);
    ERROR_lprintf("Failed to load module %s: %s\n", loading,
                  ERROR_ask_fail_message(error.GetCode()).c_str());
    error.Rethrow();
  }
}

void RaiseNullServiceFactory() { ERROR_raise(KORV_HERE, 68, "NULL ServiceFactory"); }

}  // namespace Zanth::DataManagement::Services
