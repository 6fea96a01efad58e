#include "qelutils/automation/service_factory.h"

#include "facades/service_loading.h"
#include "korv/error.h"
#include "korv/loader.h"
#include "qelutils/app/rtenv.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "DataManagement_Services_ServiceFactory";

namespace Zanth::DataManagement::Services {

IServiceFactory* ServiceFactory::m_serviceFactory = nullptr;

namespace {

constexpr int kNotImplemented = 1;

enum class Gate { Open, Managed, ImportLoad };

// Asks libqelmr, which is loaded for the question, whether a part is being imported.
bool IsImportLoadInProgress() {
  LDR_module_s* qelmr = LDR_LoadModule("libqelmr", nullptr, kServiceLoadFlags);
  auto* ask = LDR_find_function<bool()>(qelmr, "QELMGR_is_import_load_in_progress");
  return ask != nullptr && ask();
}

bool IsOpen(Gate gate) {
  switch (gate) {
    case Gate::Open:
      return true;
    case Gate::Managed:
      return RTENV_ask_qelmanager_active();
    case Gate::ImportLoad:
      return RTENV_ask_qelmanager_active() || IsImportLoadInProgress();
  }
  return false;
}

}  // namespace

void ServiceFactory::Initialize(bool native) {
  if (m_serviceFactory != nullptr) return;
  if (native) LoadNativeService();
  LoadPdmService();
  if (m_serviceFactory == nullptr) RaiseNullServiceFactory();
}

void ServiceFactory::LoadNativeService() {
  ERROR_raise(kSourceName, __LINE__, kNotImplemented,
              "ServiceFactory::LoadNativeService not implemented");
}

void ServiceFactory::LoadPdmService() {
  m_serviceFactory = nullptr;
  m_serviceFactory = static_cast<IServiceFactory*>(
      LoadServiceLibrary({"libsorrant"}, "libquarnel", "QUARNEL_init_module"));
}

IServiceFactory* ServiceFactory::GetFactory() {
  if (m_serviceFactory == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kNullServiceFactory,
                "NULL ServiceFactory. DataManagement::ServiceFactory::Initialize() hasn't "
                "occurred. Ensure that the initialization happened.");
  }
  return m_serviceFactory;
}

#define QEL_DM_RESERVED_SLOT(slot)
#define QEL_DM_SERVICE_SLOT(slot, getter, interface, gate)        \
  interface* ServiceFactory::getter() {                           \
    return IsOpen(Gate::gate) ? GetFactory()->getter() : nullptr; \
  }
#include "qelutils/automation/service_slots.inc"
#undef QEL_DM_RESERVED_SLOT
#undef QEL_DM_SERVICE_SLOT

}  // namespace Zanth::DataManagement::Services
