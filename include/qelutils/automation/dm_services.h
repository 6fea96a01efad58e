// The data-management services that this library calls itself. The service libraries implement
// them; the factories of qelutils/automation/service_factory.h hand them out.
#pragma once

#include "qelutils/automation/service_factory.h"

namespace Zanth::DataManagement::Services {

class ITypeService;

/// The data-management session.
class ISessionService {
 public:
  /// The classification of data-management type names.
  virtual ITypeService* GetTypeService() = 0;

 protected:
  ~ISessionService() = default;
};

namespace Core {

/// The connections of the collaborative design data model.
class IConnectivityService {
 public:
  /// Whether the data-management system routes the connections of that data model.
  virtual bool IsRoutingSupported() = 0;

 protected:
  ~IConnectivityService() = default;
};

}  // namespace Core

}  // namespace Zanth::DataManagement::Services
