#include "facades/service_loading.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/automation/service_factory.h"

namespace Zanth::DataManagement::Services {

namespace Lumbra {

IServiceFactory* ServiceFactory::m_serviceFactory = nullptr;

void ServiceFactory::Initialize() { InitializeFactory(m_serviceFactory, &LoadLumbraService); }

void ServiceFactory::LoadLumbraService() {
  m_serviceFactory = static_cast<IServiceFactory*>(
      LoadServiceLibrary({}, "liblumbraservices", "LUMBRA_SERVICES_init_module"));
}

IServiceFactory* ServiceFactory::GetFactory() {
  return LoadedFactory(m_serviceFactory, &Initialize);
}

IConnectionService* ServiceFactory::GetConnectionService() {
  return GetFactory()->GetConnectionService();
}

IUtilityService* ServiceFactory::GetUtilityService() { return GetFactory()->GetUtilityService(); }

ICurlDataTransferProtocol::ICurlDataTransferProtocol() = default;
ICurlDataTransferProtocol::~ICurlDataTransferProtocol() = default;

}  // namespace Lumbra

namespace JWZ {

IServiceFactory* ServiceFactory::m_serviceFactory = nullptr;

void ServiceFactory::Initialize() { InitializeFactory(m_serviceFactory, &LoadJwzService); }

void ServiceFactory::LoadJwzService() {
  m_serviceFactory = static_cast<IServiceFactory*>(
      LoadServiceLibrary({}, "libjwzservices", "JWZ_SERVICES_init_module"));
}

IServiceFactory* ServiceFactory::GetFactory() {
  return LoadedFactory(m_serviceFactory, &Initialize);
}

IStructureService* ServiceFactory::GetStructureService() {
  return RTENV_ask_qelmanager_active() ? GetFactory()->GetStructureService() : nullptr;
}

}  // namespace JWZ

}  // namespace Zanth::DataManagement::Services
