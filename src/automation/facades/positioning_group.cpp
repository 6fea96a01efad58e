#include "korv/error.h"
#include "qelutils/automation/service_factory.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "DataManagement_Application_IPositioningGroupService";

namespace Zanth::DataManagement::Application {

namespace {
IPositioningGroupService* g_instance = nullptr;
}

void RegisterPositioningGroupService(IPositioningGroupService* instance) {
  Error::Check(g_instance == nullptr, "instance == 0", kSourceName, __LINE__);
  g_instance = instance;
}

IPositioningGroupService* GetPositioningGroupService() {
  Error::Check(g_instance != nullptr, "instance != 0", kSourceName, __LINE__);
  return g_instance;
}

}  // namespace Zanth::DataManagement::Application
