#include "facades/service_loading.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/automation/service_factory.h"

namespace Zanth::DataManagement::Services {

namespace Lumbra {

IServiceFactory* ServiceFactory::m_serviceFactory = nullptr;

void ServiceFactory::Initialize() {
  if (m_serviceFactory != nullptr) return;
  LoadLumbraService();
  if (m_serviceFactory == nullptr) RaiseNullServiceFactory();
}

void ServiceFactory::LoadLumbraService() {
  m_serviceFactory = static_cast<IServiceFactory*>(
      LoadServiceLibrary({}, "liblumbraservices", "LUMBRA_SERVICES_init_module"));
}

IServiceFactory* ServiceFactory::GetFactory() {
  if (m_serviceFactory == nullptr) Initialize();
  return m_serviceFactory;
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

void ServiceFactory::Initialize() {
  if (m_serviceFactory != nullptr) return;
  LoadJwzService();
  if (m_serviceFactory == nullptr) RaiseNullServiceFactory();
}

void ServiceFactory::LoadJwzService() {
  m_serviceFactory = static_cast<IServiceFactory*>(
      LoadServiceLibrary({}, "libjwzservices", "JWZ_SERVICES_init_module"));
}

IServiceFactory* ServiceFactory::GetFactory() {
  if (m_serviceFactory == nullptr) Initialize();
  return m_serviceFactory;
}

IStructureService* ServiceFactory::GetStructureService() {
  return RTENV_ask_qelmanager_active() ? GetFactory()->GetStructureService() : nullptr;
}

}  // namespace JWZ

}  // namespace Zanth::DataManagement::Services
