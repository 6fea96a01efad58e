// The cloud variant of the data-management system: whether the session runs in cloud mode, the
// two gates through which it reaches the cloud services, and the facade over the cloud services
// library "libvostrel".
//
//   using namespace Zanth::DataManagement::Services::Cloud;
//   if (auto* core = ServiceFactory::GetCoreService()) {   // null while both gates are closed
//     const bool there = Utils::DoesFileExistInCloudDir("/cloud/Project A/bracket.prt");
//   }
//
// Cloud mode is decided once per run, at the first question. At most one gate is open: file
// collaboration while the toggle Cloud_PartsControlToggle is off, the cloud vaziver while it is
// on. Each gate notices once that the server has stopped answering: it logs that, calls the
// callback reason "Cloud: On Server Disconnection" and stays closed for the rest of the run.
// Everything here belongs to the application's main thread.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::Pellow {

/// The session of the Pellow application, which "libpellow" offers by name when it runs.
class ISessionInit {
 public:
  /// The type in the key of its registration, as "libpellow" spells it.
  static constexpr const char* kTypeName = "class Zanth::Pellow::ISessionInit";

  virtual void ReservedOperation0() = 0;
  /// 0 when the session runs in Pellow mode.
  virtual int GetSessionKind() = 0;

 protected:
  ~ISessionInit() = default;
};

}  // namespace Zanth::Pellow

namespace Zanth::Attr {
class IDescriptionDepository;
}  // namespace Zanth::Attr

namespace Zanth::DataManagement::Services::Cloud {

class IBasicPartService;
class IDebugService;
class IExternalChangesService;
class IRelationService;
class IReservationService;
class ISaveService;
class ISearchService;

/// A cloud project or library of the user.
class ICloudProject {
 public:
  virtual ~ICloudProject() = default;
  virtual void ReservedOperation1() = 0;
  virtual UString GetName() const = 0;
  virtual void ReservedOperation3() = 0;
  virtual UString GetFolder() const = 0;
};

using CloudProjects = std::vector<std::shared_ptr<ICloudProject>>;

/// The cloud session. The unnamed operations are the cloud library's own.
class ISessionService {
 public:
  virtual void ReservedOperation0() = 0;
  virtual void ReservedOperation1() = 0;
  virtual void ReservedOperation2() = 0;
  /// 0 to 3; 3 is connected, and 0 and 2 count as offline.
  virtual int GetConnectionStatus() = 0;
  virtual void ReservedOperation4() = 0;
  virtual void ReservedOperation5() = 0;
  virtual void ReservedOperation6() = 0;
  virtual void ReservedOperation7() = 0;
  virtual void ReservedOperation8() = 0;
  virtual void ReservedOperation9() = 0;
  /// The user's cloud projects and libraries.
  virtual CloudProjects GetProjectsAndLibraries() = 0;
  virtual void ReservedOperation11() = 0;
  /// Fills `projects` with the user's cloud projects.
  virtual void GetProjects(CloudProjects& projects) = 0;
  virtual void ReservedOperation13() = 0;
  virtual void ReservedOperation14() = 0;
  /// Whether the server still answers requests.
  virtual bool IsServerResponding() = 0;
  virtual void ReservedOperation16() = 0;
  virtual void ReservedOperation17() = 0;
  virtual void ReservedOperation18() = 0;
  virtual void ReservedOperation19() = 0;
  virtual void ReservedOperation20() = 0;
  virtual void ReservedOperation21() = 0;
  virtual void ReservedOperation22() = 0;
  virtual void ReservedOperation23() = 0;
  virtual void ReservedOperation24() = 0;
  /// Non-zero while the session is closing; the gates are closed then.
  virtual int AskClosing() = 0;

 protected:
  ~ISessionService() = default;
};

/// Files in the cloud folder.
class ICoreService {
 public:
  virtual bool DoesFileExist(const UString& path) = 0;
  /// Answers whether `canWrite` is valid.
  virtual bool AskWriteAccess(const UString& path, int mode, bool& canWrite) = 0;
  virtual bool IsPathFromRootDir(const UString& path) = 0;

 protected:
  ~ICoreService() = default;
};

/// Operations on cloud files.
class IOperationService {
 public:
  virtual void ReservedOperation0() = 0;
  virtual void ReservedOperation1() = 0;
  virtual void ReservedOperation2() = 0;
  /// Answers whether `kind` is valid; kDuplicateName marks a name already taken.
  virtual bool CheckFileName(const UString& name, int& kind) = 0;
  static constexpr int kDuplicateName = 2;

 protected:
  ~IOperationService() = default;
};

/// What the init entry "VOSTREL_init_module" of libvostrel answers.
class IServiceFactory {
 public:
  virtual void* ReservedSlot0() = 0;
  virtual IBasicPartService* GetBasicPartService() = 0;
  virtual ICoreService* GetCoreService() = 0;
  virtual IDebugService* GetDebugService() = 0;
  virtual IExternalChangesService* GetExternalChangesService() = 0;
  virtual IOperationService* GetOperationService() = 0;
  virtual IRelationService* GetRelationService() = 0;
  virtual IReservationService* GetReservationService() = 0;
  virtual ISaveService* GetSaveService() = 0;
  virtual ISearchService* GetSearchService() = 0;
  virtual ISessionService* GetSessionService() = 0;

 protected:
  ~IServiceFactory() = default;
};

/// The facade over libvostrel. Each getter answers null, without loading, while its gate is
/// closed; the first open one loads the library. A failed load raises as the other facades do.
class QELUTILS_API ServiceFactory {
 public:
  /// Open with either gate.
  static IBasicPartService* GetBasicPartService();
  static ICoreService* GetCoreService();
  static IDebugService* GetDebugService();
  static IExternalChangesService* GetExternalChangesService();
  static IReservationService* GetReservationService();
  /// Open with the cloud vaziver gate.
  static IOperationService* GetOperationService();
  static IRelationService* GetRelationService();
  static ISearchService* GetSearchService();
  /// Open in cloud mode.
  static ISaveService* GetSaveService();
  static ISessionService* GetSessionService();

  static IServiceFactory* m_serviceFactory;

 private:
  static void Initialize();
  static IServiceFactory* GetFactory();
  static void LoadCloudService();
};

class QELUTILS_API Utils {
 public:
  /// Decided at the first call: never in managed mode; in Pellow mode, the toggle
  /// Cloud_PartsControlToggle; else never without the preference "Vyrn_AmbrionShareEnable"; in a
  /// replayed automatic test, RIZED_CLOUDCONNECTOR_AUTOTEST_MODE or
  /// RIZED_CLOUDDM_INTEGRATION_TEST_MODE; else whether the cloud connector is installed.
  static bool IsCloudModeEnabled();
  static bool IsFileCollaborationEnabled();
  static bool IsConnectedWithCloudVaziver();
  static bool UseCloudModeFileNewUi();
  /// True when both gates are closed, or the session is offline or reconnecting.
  static bool IsOffline();
  /// Whether "libpellow" reports Pellow mode, or ForcePellowMode was called.
  static bool IsRunningInPellowMode();
  /// Whether the machine registry has the connector's "INSTALLDIR".
  static bool IsVarnockInstalled();
  static bool IsImportOperationInProgress();
  static bool ShouldUploadFilesDuringImport();
  static bool GetCloudTemplatesFound();

  /// 0 for status 3, 4521009 for 2, 4521006 for 1, and 4524999 otherwise and without a
  /// session. It asks the session whatever the gates say.
  static int CheckConnectionStatus();
  static UString GetCloudConnectorName();
  /// The folder of the cloud project or library that the customer default "QEL_CloudTemplates"
  /// names, in persistent storage; asked once in the run, as soon as the cloud vaziver gate is
  /// open. Null otherwise.
  static char* GetTemplateDir();

  /// True without a core service, or without a valid answer.
  static bool AskCloudWriteAccess(const UString& path, int mode);
  static bool CheckDuplicateFileName(const UString& name);
  static bool DoesFileExistInCloudDir(const UString& path);
  static bool IsPathFromCloudRootDir(const char* path);
  /// No capability is enabled by anything yet.
  static bool IsCapabilityEnabled(const char* name);

  static void ForcePellowMode();
  static void SetImportOperationInProgress(bool inProgress, bool uploadFiles);
  static void SetCloudTemplatesFound(bool found);

  /// The last blank-separated word of `text`, where double quotes group words and a doubled
  /// double quote stands for one; `"C:\My Parts\a.prt"` answers the path without its quotes.
  static UString RemoveQuotesIfAny(const UString& text);

  static bool m_isCloudMode;
  static bool m_isCloudModeChecked;
  static bool m_forcedPellowMode;
  static bool m_isImportOperationInProgress;
  static bool m_uploadFilesDuringImport;
  static bool m_cloudTemplatesFound;
  static std::unordered_set<UString> m_enabledCapabilities;
};

class QELUTILS_API PartOperationUtils {
 public:
  /// The folder of the user's project of that name; the default directory of new parts when there
  /// is none.
  static UString GetCloudProjectFolder(const UString& name);
  /// The project whose folder holds `path`, ignoring letter case; the localised "No Project"
  /// for a path outside the cloud folder or any project.
  static UString GetCloudProjectName(const UString& path);
  /// The depository of the project, folder and file name that a new part in the cloud gets,
  /// made with its three descriptions on the first call. The answer rolls back with undo, and the
  /// depository belongs to the attribute service.
  static Attr::IDescriptionDepository* GetPartOperationDepository();
};

}  // namespace Zanth::DataManagement::Services::Cloud
