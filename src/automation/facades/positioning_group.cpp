#include "korv/error.h"
#include "qelutils/automation/service_factory.h"

namespace Zanth::DataManagement::Application {

namespace {
IPositioningGroupService* g_instance = nullptr;
}

void RegisterPositioningGroupService(IPositioningGroupService* instance) {
  Error::Check(g_instance == nullptr, "instance == 0");
  g_instance = instance;
}

IPositioningGroupService* GetPositioningGroupService() {
  Error::Check(g_instance != nullptr, "instance != 0");
  return g_instance;
}

}  // namespace Zanth::DataManagement::Application
