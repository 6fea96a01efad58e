// Facades over the data-management service libraries, which the application loads by name.
//
//   using Zanth::DataManagement::Services::ServiceFactory;
//   ServiceFactory::Initialize(false);                     // loads libsorrant, then libquarnel
//   auto* session = ServiceFactory::GetSessionService();   // may be null
//
// Each facade keeps the factory interface that its library's init entry answers, from the first
// successful load to the end of the run; the libraries are never unloaded. A failed load leaves
// the facade unloaded, logs "Failed to load module ...", and passes the loader's or the entry's
// error on, so that the next call tries again. The main factory loads only through Initialize;
// the Lumbra and JWZ families load on their first getter.
//
// An init entry has the form `void* entry(int* word)` and answers its family's IServiceFactory.
// The facades take no locks: they belong to the application's main thread.
#pragma once

#include "korv/memory.h"
#include "qelutils/export.h"

namespace Zanth::DataManagement::Services {

// The service interfaces belong to the service libraries. Those that this library calls are
// defined in qelutils/automation/dm_services.h.
class IAppearanceDataService;
class IAttributeMappingService;
class IBasicPartService;
class ICadBomAlignmentService;
class ICollaborativeDesignService;
class ICoreService;
class ICreateOperationService;
class IDebugService;
class IExtApplicationService;
class IExternalChangesService;
class IExtraInfoService;
class IJwzService;
class ILogicalObjectService;
class IMeasurableAttributeService;
class IModelEntityService;
class IOperationService;
class IPreferenceService;
class IProfileService;
class IPropertyPolicyManager;
class IReservationService;
class ISessionService;
class ISmartSaveOperationService;
class IStartupService;
class IStructureManagementSaveService;
class IStructureManagementSaveServiceCore;
class ITemplateService;
class ITestService;
class ITransformCompareService;
class ITrovNavigatorService;
class IUpdateService;
class IWebAppService;
class IWorkflowService;
namespace AM {
class IStorageManagementService;
}
namespace Assemblies {
class INavigatorService;
}
namespace Browse {
class IAspectService;
class IPartitionService;
}  // namespace Browse
namespace CAE {
class ICoreService;
class IStorageManagementService;
}  // namespace CAE
namespace CAM {
class IResourceService;
class IStorageManagementService;
class IStructureService;
}  // namespace CAM
namespace ChangeManagement {
class IChangeManagementService;
}
namespace Classification {
class IClassificationService;
class ICstClassificationService;
}  // namespace Classification
namespace Core {
class IBomWindowService;
class ICadSessionService;
class IConfigurationService;
class IConnectivityService;
class IExternalFileService;
class IFileService;
class INavPagingUtility;
class IProjectService;
class IPropertyDefinitionsUtility;
class IRelationService;
class ISubsetService;
class ITableRowPropertyService;
class IThreadedFileDownloaderService;
}  // namespace Core
namespace DiagrammingServices {
class IDiagrammingQueryService;
class IPortConnectivityService;
}  // namespace DiagrammingServices
namespace Drafting {
class IDrawingBookletService;
}
namespace IAEB {
class IEventService;
}
namespace IssueManagement {
class IIssueManagementService;
}
namespace LibraryManagement {
class ILibraryManagementService;
}
namespace Load {
class IStructureExpansionService;
class IStructureProviderService;
class ISubsetExpansionService;
}  // namespace Load
namespace Mechatronics {
class IMechatronicsService;
}
namespace MLP {
class IStorageManagementService;
}
namespace RelationsBrowser {
class IFeatureQueryService;
}
namespace RequirementManagement {
class IRequirementManagementService;
}
namespace Save {
class ICadSessionSaveService;
class ICloneService;
class IMdoSaveService;
class IPartFamilyService;
class IPdmCopyOrEditService;
class ISaveService;
}  // namespace Save
namespace Search {
class ICollaborativeSearchService;
class ISavedQueryService;
class IStructureSearchService;
}  // namespace Search
namespace ShipDesign {
class IShipDesignService;
}
namespace Test {
class IAutotestValidationService;
}
namespace Tooling {
class IReuseLibraryNavigatorService;
}
namespace Translation {
class ITranslationService;
}
namespace Validation {
class IValidationService;
}
namespace Vaziver {
class ICondFormatService;
}
namespace VisualReport {
class IReportManagementService;
class IStorageManagementService;
}  // namespace VisualReport
namespace WeldManagement {
class IWeldManagementService;
}

/// What the init entry of libquarnel answers. Each operation answers its service, or null.
class IServiceFactory {
 public:
#define QEL_DM_RESERVED_SLOT(slot) virtual void* ReservedSlot##slot() = 0;
#define QEL_DM_SERVICE_SLOT(slot, getter, interface, gate) virtual interface* getter() = 0;
#include "qelutils/automation/service_slots.inc"
#undef QEL_DM_RESERVED_SLOT
#undef QEL_DM_SERVICE_SLOT

 protected:
  ~IServiceFactory() = default;
};

/// The main factory. Each getter asks the loaded factory anew; those whose gate is Managed answer
/// null outside managed mode without touching the factory. Before Initialize, every other getter
/// raises 68 "NULL ServiceFactory. DataManagement::ServiceFactory::Initialize() hasn't occurred.
/// ...".
class QELUTILS_API ServiceFactory {
 public:
  /// Loads libsorrant and then libquarnel, once. `native` asks for a service without those
  /// libraries, which does not exist: it raises 1. An init entry that answers null raises 68.
  static void Initialize(bool native);

#define QEL_DM_RESERVED_SLOT(slot)
#define QEL_DM_SERVICE_SLOT(slot, getter, interface, gate) static interface* getter();
#include "qelutils/automation/service_slots.inc"
#undef QEL_DM_RESERVED_SLOT
#undef QEL_DM_SERVICE_SLOT
  // GetExternalFileService answers null outside managed mode unless libqelmr reports an import
  // load in progress; outside managed mode it loads libqelmr, and raises when that is missing.

  /// Null until a load has succeeded.
  static IServiceFactory* m_serviceFactory;

 private:
  static IServiceFactory* GetFactory();
  static void LoadPdmService();
  [[noreturn]] static void LoadNativeService();
};

namespace Lumbra {

class IConnectionService;
class IUtilityService;

/// What the init entry of liblumbraservices answers.
class IServiceFactory {
 public:
  virtual void* ReservedSlot0() = 0;
  virtual IConnectionService* GetConnectionService() = 0;
  virtual IUtilityService* GetUtilityService() = 0;

 protected:
  ~IServiceFactory() = default;
};

/// Loads liblumbraservices on the first getter. Neither getter is gated.
class QELUTILS_API ServiceFactory {
 public:
  /// Loads the library unless it is loaded; raises 68 "NULL ServiceFactory" when the init entry
  /// answers null.
  static void Initialize();
  static IConnectionService* GetConnectionService();
  static IUtilityService* GetUtilityService();

  static IServiceFactory* m_serviceFactory;

 private:
  static IServiceFactory* GetFactory();
  static void LoadLumbraService();
};

/// A transfer protocol that a service library implements. Its objects live in the class layer's
/// memory, so either side may delete one.
class QELUTILS_API ICurlDataTransferProtocol : public Zanth::Memory::Allocated {
 public:
  ICurlDataTransferProtocol();
  ICurlDataTransferProtocol(const ICurlDataTransferProtocol&) = delete;
  ICurlDataTransferProtocol& operator=(const ICurlDataTransferProtocol&) = delete;
  virtual ~ICurlDataTransferProtocol();
  virtual int Transfer() = 0;
};

}  // namespace Lumbra

namespace JWZ {

class IStructureService;

/// What the init entry of libjwzservices answers.
class IServiceFactory {
 public:
  virtual void* ReservedSlot0() = 0;
  virtual IStructureService* GetStructureService() = 0;

 protected:
  ~IServiceFactory() = default;
};

/// Loads libjwzservices on the first getter that needs it.
class QELUTILS_API ServiceFactory {
 public:
  static void Initialize();
  /// Null outside managed mode, without loading.
  static IStructureService* GetStructureService();

  static IServiceFactory* m_serviceFactory;

 private:
  static IServiceFactory* GetFactory();
  static void LoadJwzService();
};

}  // namespace JWZ

}  // namespace Zanth::DataManagement::Services

namespace Zanth::DataManagement::Application {

/// The positioning groups of another library, which registers its one instance. This library
/// tells it when a dimension system of the constraint manager comes or goes.
class IPositioningGroupService {
 public:
  virtual void ReservedOperation0() = 0;
  virtual void ReservedOperation1() = 0;
  virtual void ReservedOperation2() = 0;
  virtual void ReservedOperation3() = 0;
  virtual void ReservedOperation4() = 0;
  virtual void ReservedOperation5() = 0;
  virtual void OnDimensionSystemCreated() = 0;
  virtual void OnDimensionSystemDeleted() = 0;
  virtual void ReservedOperation8() = 0;
  virtual ~IPositioningGroupService() = default;
};

/// Stores `instance`, which replaces any earlier one; a checking run reports the replacement.
QELUTILS_API void RegisterPositioningGroupService(IPositioningGroupService* instance);
/// The registered instance, or null; a checking run reports its absence.
QELUTILS_API IPositioningGroupService* GetPositioningGroupService();

}  // namespace Zanth::DataManagement::Application
