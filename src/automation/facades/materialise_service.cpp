#include "qelutils/automation/materialise_service.h"

#include <string>

#include "facades/service_loading.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/file_types.h"
#include "korv/loader.h"
#include "korv/search_services.h"

namespace Zanth {

namespace {

constexpr const char* kSourceName = "Materialise_Service";

constexpr const char* kKernel = "mtlskernel";
constexpr int kLoadFlags = 17;

// Called by the kernel. A missing folder, or a file that does not reach the disk whole, is a
// failure: the kernel must not believe that its journal was kept.
bool WriteJournalingFile(const char* name, const void* data, std::size_t size, const char* folder) {
  if (folder == nullptr || name == nullptr) return false;
  const std::string path = std::string(folder) + CFI_DELIMITER + name + ".bin";
  int channel = 0;
  if (CFI_open_file(path.c_str(), CFI_ACCESS_REPLACE, CFI_TYPE_UNKNOWN, CFI_FORMAT_BINARY,
                    &channel) != 0) {
    return false;
  }
  const bool written = CFI_write_bytes(channel, data, size) == 0;
  return CFI_close_file(&channel, CFI_CLOSE_KEEP) == 0 && written;
}

template <class Function>
std::function<Function> Bound(LDR_module_s* module, const char* name) {
  auto* entry = reinterpret_cast<Function*>(
      LDR_FindSymbol(module, name, DataManagement::Services::kLookupFlags));
  return entry != nullptr ? std::function<Function>(entry) : std::function<Function>();
}

}  // namespace

// Defined here as well, so that the DLL exports it for programs that take its address.
constexpr int MaterialiseService::kKernelUnavailable;

MaterialiseService::MaterialiseService() = default;
MaterialiseService::MaterialiseService(const MaterialiseService& other) = default;
MaterialiseService& MaterialiseService::operator=(const MaterialiseService& other) = default;
MaterialiseService::~MaterialiseService() = default;

void MaterialiseService::RegisterPlugin() {}

void MaterialiseService::EnableJournaling(MTLS_Context* context) { m_activate(context, true); }

void MaterialiseService::DisableJournaling(MTLS_Context* context) { m_activate(context, false); }

void MaterialiseService::SetJournalingFolder(MTLS_Context* context, const char* name) {
  m_setOptions(context, {ENV_translate_variable(name), &WriteJournalingFile});
}

System::Loader::Module* MaterialiseService::LoadLibrary() {
  LDR_module_s* module = nullptr;
  try {
    const UString path = System::SearchServices::LocateLibrary(kKernel);
    if (!Error::Always(!path.empty(), "!libName.empty()", kSourceName, __LINE__)) {
      ERROR_raise(kSourceName, __LINE__, kKernelUnavailable,
                  "Cannot find the folder of mtlskernel.dll\n.");
    }
    module = LDR_load_image(path.c_str(), kLoadFlags);
    if (module != nullptr) {
      m_activate = Bound<void(MTLS_Context*, bool)>(module, "MTLS_ActivateJournaling");
      m_setOptions =
          Bound<void(MTLS_Context*, MTLS_JournalingOptions)>(module, "MTLS_SetJournalingOptions");
    }
  } catch (const std::exception& caught) {
    Error::Exception error = Error::Capture(caught, kSourceName, __LINE__);
    if (error.askCode() < LDR_ERROR_FIRST || error.askCode() > LDR_ERROR_LAST) error.Rethrow();
    error.MarkHandled();
    ERROR_note(kSourceName, __LINE__, "Cannot load library %s\n", kKernel);
    ERROR_raise(kSourceName, __LINE__, kKernelUnavailable,
                "Materialise Kernel library could not be loaded.");
  }
  Error::Check(module != nullptr, "mtlsModule != nullptr", kSourceName, __LINE__);
  return module;
}

}  // namespace Zanth
