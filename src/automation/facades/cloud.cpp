#include "qelutils/automation/cloud.h"

#include <utility>

#include "facades/service_loading.h"
#include "kog/session.h"
#include "korv/callback.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/file_names.h"
#include "korv/file_system.h"
#include "korv/l10n.h"
#include "korv/library_callbacks.h"
#include "korv/log.h"
#include "korv/om/undo.h"
#include "korv/registry.h"
#include "korv/storage.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/app/toggles.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/descriptions.h"
#include "yoxt/preferences.h"

namespace Zanth::DataManagement::Services::Cloud {

using System::EnvironmentVariable;
using Toggles::Cloud_PartsControlToggle;

IServiceFactory* ServiceFactory::m_serviceFactory = nullptr;

bool Utils::m_isCloudMode = false;
bool Utils::m_isCloudModeChecked = false;
bool Utils::m_forcedPellowMode = false;
bool Utils::m_isImportOperationInProgress = false;
bool Utils::m_uploadFilesDuringImport = false;
bool Utils::m_cloudTemplatesFound = false;
std::unordered_set<UString> Utils::m_enabledCapabilities;

namespace {

constexpr const char* kBanner = "\n=========================================================\n";
constexpr const char* kConnectorKey = "HKEY_LOCAL_MACHINE\\Software\\Halvex\\Connector";
constexpr const char* kDisconnectionReason = "Cloud: On Server Disconnection";
constexpr const char* kCategory = "File->New";
// The catalogue of the part operations' texts.
constexpr const char* kTextSource = "DataManagement_Services_Cloud_PartOperationUtils";
// The control key under which the data-management system requires a new part's file name.
constexpr int kFileNameControlKey = 2;

constexpr int kConnected = 0;
constexpr int kStillConnecting = 4521006;
constexpr int kReconnecting = 4521009;
constexpr int kNoConnection = 4524999;

// Each gate's view of the server; it only ever goes from alive to lost.
bool g_vazAlive = true;
bool g_fileCollaborationAlive = true;
bool g_templatesSearched = false;
bool g_connectorCheckLogged = false;
bool g_capabilitiesLogged = false;

bool IsEnabled(const char* variable) { return EnvironmentVariable(variable).IsEnabled(); }

bool DecideCloudMode() {
  if (RTENV_ask_qelmanager_active()) return false;
  if (Utils::IsRunningInPellowMode()) return Cloud_PartsControlToggle::IsEnabled();
  if (!YOXT_ask_logical("Vyrn_AmbrionShareEnable")) return false;
  if (ATEST_is_autotest_play()) {
    static const bool autotest = IsEnabled("RIZED_CLOUDCONNECTOR_AUTOTEST_MODE") ||
                                 IsEnabled("RIZED_CLOUDDM_INTEGRATION_TEST_MODE");
    return autotest;
  }
  return Utils::IsVarnockInstalled();
}

// Asks the session whether the server still answers, while `alive` says it did, and reports the
// first silence. Answers whether the gate is open.
bool WatchServer(bool& alive) {
  ISessionService* session = ServiceFactory::GetSessionService();
  if (session == nullptr) return alive;
  if (alive && !session->IsServerResponding()) {
    ERROR_lprintf("%s", kBanner);
    ERROR_lprintf("+++ %s has stopped responding to requests",
                  Utils::GetCloudConnectorName().c_str());
    ERROR_lprintf("%s", kBanner);
    alive = false;
    if (const int reason = CALLBACK_ask_reason_number(kDisconnectionReason); reason > 0) {
      CALLBACK_call_list(reason, nullptr);
    }
  }
  if (session->AskClosing() != 0) return false;
  return alive;
}

CloudProjects SessionProjects() {
  CloudProjects projects;
  if (ISessionService* session = ServiceFactory::GetSessionService())
    session->GetProjects(projects);
  return projects;
}

UString NoProject() {
  return System::L10N::Localize(kTextSource, "PartOperationNoProject", "No Project", kCategory);
}

// Paths from the cloud library or a caller may still use either delimiter.
bool IsDelimiter(char c) { return c == CFI_DELIMITER || c == '\\'; }

// Whether `folder` holds `path`: a folder "/cloud/A" holds "/cloud/A/x" but not "/cloud/AB".
bool Holds(const UString& folder, const UString& path) {
  const UString lowerFolder = folder.to_lower();
  const UString lowerPath = path.to_lower();
  if (lowerFolder.empty() || !lowerPath.starts_with(lowerFolder.str())) return false;
  return lowerPath.size() == lowerFolder.size() || IsDelimiter(lowerFolder.str().back()) ||
         IsDelimiter(lowerPath[lowerFolder.size()]);
}

}  // namespace

// The facade. Gates first, so that a closed one never loads the library.

void ServiceFactory::Initialize() { InitializeFactory(m_serviceFactory, &LoadCloudService); }

void ServiceFactory::LoadCloudService() {
  m_serviceFactory =
      static_cast<IServiceFactory*>(LoadServiceLibrary({}, "libvostrel", "VOSTREL_init_module"));
}

IServiceFactory* ServiceFactory::GetFactory() {
  return LoadedFactory(m_serviceFactory, &Initialize);
}

namespace {
bool EitherGate() {
  return Utils::IsFileCollaborationEnabled() || Utils::IsConnectedWithCloudVaziver();
}
}  // namespace

IBasicPartService* ServiceFactory::GetBasicPartService() {
  return EitherGate() ? GetFactory()->GetBasicPartService() : nullptr;
}
ICoreService* ServiceFactory::GetCoreService() {
  return EitherGate() ? GetFactory()->GetCoreService() : nullptr;
}
IDebugService* ServiceFactory::GetDebugService() {
  return EitherGate() ? GetFactory()->GetDebugService() : nullptr;
}
IExternalChangesService* ServiceFactory::GetExternalChangesService() {
  return EitherGate() ? GetFactory()->GetExternalChangesService() : nullptr;
}
IOperationService* ServiceFactory::GetOperationService() {
  return Utils::IsConnectedWithCloudVaziver() ? GetFactory()->GetOperationService() : nullptr;
}
IRelationService* ServiceFactory::GetRelationService() {
  return Utils::IsConnectedWithCloudVaziver() ? GetFactory()->GetRelationService() : nullptr;
}
IReservationService* ServiceFactory::GetReservationService() {
  return EitherGate() ? GetFactory()->GetReservationService() : nullptr;
}
ISaveService* ServiceFactory::GetSaveService() {
  return Utils::IsCloudModeEnabled() ? GetFactory()->GetSaveService() : nullptr;
}
ISearchService* ServiceFactory::GetSearchService() {
  return Utils::IsConnectedWithCloudVaziver() ? GetFactory()->GetSearchService() : nullptr;
}
ISessionService* ServiceFactory::GetSessionService() {
  return Utils::IsCloudModeEnabled() ? GetFactory()->GetSessionService() : nullptr;
}

// The mode and the gates.

bool Utils::IsCloudModeEnabled() {
  if (m_isCloudModeChecked) return m_isCloudMode;
  m_isCloudMode = DecideCloudMode();
  m_isCloudModeChecked = true;
  if (m_isCloudMode) ERROR_lprintf("Cloud mode is enabled for Vyrn session\n");
  return m_isCloudMode;
}

bool Utils::IsRunningInPellowMode() {
  const std::string key = System::LibraryCallbackRegistrant::MakeKey(
      "libpellow", System::LibraryCallbackRegistrant::TypeKey<Pellow::ISessionInit>());
  auto* session = static_cast<Pellow::ISessionInit*>(
      System::LibraryCallbackRegistrant::GetInterfaceInternal(key));
  if (session != nullptr && session->GetSessionKind() == 0) return true;
  return m_forcedPellowMode;
}

void Utils::ForcePellowMode() { m_forcedPellowMode = true; }

bool Utils::IsVarnockInstalled() {
  char* folder = nullptr;
  const int status = REG_ask_string(kConnectorKey, "INSTALLDIR", &folder, "", nullptr);
  SM_free(folder);
  const bool installed = status == 0;
  if (!std::exchange(g_connectorCheckLogged, true) && Error::IsChecking()) {
    ERROR_lprintf(installed
                      ? "Cloud::SessionStartup Connector installation registry entry is found.\n"
                      : "Cloud::SessionStartup Connector installation registry entry is not "
                        "found.\n");
  }
  return installed;
}

bool Utils::IsConnectedWithCloudVaziver() {
  if (!IsCloudModeEnabled()) return false;
  if (IsRunningInPellowMode()) return true;
  if (!Cloud_PartsControlToggle::IsEnabled()) return false;
  return WatchServer(g_vazAlive);
}

bool Utils::UseCloudModeFileNewUi() { return IsConnectedWithCloudVaziver(); }

bool Utils::IsFileCollaborationEnabled() {
  if (!IsCloudModeEnabled() || Cloud_PartsControlToggle::IsEnabled()) return false;
  if (IsRunningInPellowMode()) return false;
  return WatchServer(g_fileCollaborationAlive);
}

bool Utils::IsOffline() {
  if (!EitherGate()) return true;
  ISessionService* session = ServiceFactory::GetSessionService();
  if (session == nullptr) return true;
  const int status = session->GetConnectionStatus();
  return status == 0 || status == 2;
}

int Utils::CheckConnectionStatus() {
  ISessionService* session = ServiceFactory::GetSessionService();
  switch (session != nullptr ? session->GetConnectionStatus() : -1) {
    case 3:
      return kConnected;
    case 2:
      return kReconnecting;
    case 1:
      return kStillConnecting;
    default:
      return kNoConnection;
  }
}

UString Utils::GetCloudConnectorName() {
  static const UString name = "Connector";
  return name;
}

char* Utils::GetTemplateDir() {
  if (IsRunningInPellowMode() || g_templatesSearched || !IsConnectedWithCloudVaziver()) {
    return nullptr;
  }
  g_templatesSearched = true;
  ISessionService* session = ServiceFactory::GetSessionService();
  const CloudProjects projects =
      session != nullptr ? session->GetProjectsAndLibraries() : CloudProjects{};
  const UString wanted = YOXT_get_string("QEL_CloudTemplates");
  for (const auto& project : projects) {
    if (project != nullptr && project->GetName() == wanted) {
      return SM_string_copy_persistent(project->GetFolder().c_str());
    }
  }
  ERROR_lprintf(
      "Cloud Integration: No Cloud Project or Library found by name as specified in customer "
      "default QEL_CloudTemplatesContainer.\n");
  return nullptr;
}

// Questions about files.

bool Utils::AskCloudWriteAccess(const UString& path, int mode) {
  ICoreService* core = ServiceFactory::GetCoreService();
  bool canWrite = true;
  if (core == nullptr || !core->AskWriteAccess(path, mode, canWrite)) return true;
  return canWrite;
}

bool Utils::CheckDuplicateFileName(const UString& name) {
  IOperationService* operations = ServiceFactory::GetOperationService();
  int kind = 0;
  if (operations == nullptr || !operations->CheckFileName(name, kind)) return false;
  return kind == IOperationService::kDuplicateName;
}

bool Utils::DoesFileExistInCloudDir(const UString& path) {
  ICoreService* core = ServiceFactory::GetCoreService();
  return core != nullptr && core->DoesFileExist(path);
}

bool Utils::IsPathFromCloudRootDir(const char* path) {
  ICoreService* core = ServiceFactory::GetCoreService();
  return core != nullptr && core->IsPathFromRootDir(UString(path));
}

bool Utils::IsCapabilityEnabled(const char* name) {
  if (!std::exchange(g_capabilitiesLogged, true)) {
    ERROR_lprintf("%s", kBanner);
    ERROR_lprintf("Enabled following cloud capabilities: ");
    for (const UString& capability : m_enabledCapabilities) {
      ERROR_lprintf("%s, ", capability.c_str());
    }
    ERROR_lprintf("%s", kBanner);
  }
  return name != nullptr && m_enabledCapabilities.contains(UString(name));
}

// Flags of the run.

bool Utils::IsImportOperationInProgress() {
  static const EnvironmentVariable forced("RIZED_CLOUD_ForceSaveAll_For_Import");
  return forced.IsEnabled() || m_isImportOperationInProgress;
}

void Utils::SetImportOperationInProgress(bool inProgress, bool uploadFiles) {
  m_isImportOperationInProgress = inProgress;
  m_uploadFilesDuringImport = uploadFiles;
}

bool Utils::ShouldUploadFilesDuringImport() { return m_uploadFilesDuringImport; }

void Utils::SetCloudTemplatesFound(bool found) { m_cloudTemplatesFound = found; }

bool Utils::GetCloudTemplatesFound() { return m_cloudTemplatesFound; }

// Reads `text` token by token and answers the last token; see the header for the idea. A
// double quote that ends an unquoted text makes the whole text stand as it is.
UString Utils::RemoveQuotesIfAny(const UString& text) {
  const std::string& in = text.str();
  std::string token;
  std::size_t at = 0;
  while (true) {
    token.clear();
    std::size_t quotes = 0;
    for (; at < in.size() && in[at] == '"'; ++at) ++quotes;
    token.append(quotes / 2, '"');
    const bool quoted = quotes % 2 == 1;
    bool tokenEnded = false;
    while (!tokenEnded) {
      if (at == in.size()) return UString(token);
      const char c = in[at];
      if (c != '"') {
        ++at;
        if (c == ' ' && !quoted) {
          tokenEnded = true;
        } else {
          token += c;
        }
      } else if (at + 1 == in.size()) {
        return quoted ? UString(token) : text;
      } else {
        if (in[at + 1] == '"') token += '"';
        tokenEnded = in[at + 1] != '"';
        at += 2;
      }
    }
  }
}

// Projects.

UString PartOperationUtils::GetCloudProjectFolder(const UString& name) {
  for (const auto& project : SessionProjects()) {
    if (project != nullptr && project->GetName() == name) return project->GetFolder();
  }
  char* folder = nullptr;
  CFI_get_default_directory(CFI_DEFAULT_DIRECTORY_WORKING, &folder);
  UString answer(folder);
  SM_free(folder);
  return answer;
}

UString PartOperationUtils::GetCloudProjectName(const UString& path) {
  if (!Utils::IsPathFromCloudRootDir(path.c_str())) return NoProject();
  for (const auto& project : SessionProjects()) {
    if (project != nullptr && Holds(project->GetFolder(), path)) return project->GetName();
  }
  return NoProject();
}

namespace {

UString Localized(const char* key, const char* text) {
  return System::L10N::Localize(kTextSource, key, text, kCategory);
}

// A description of the "Location and Filename" category, found by the title and named by the
// localised text of `aliasKey`.
Attr::Desc LocationDescription(const char* title, const char* aliasKey, const char* alias,
                               int dialogOrder) {
  Attr::Desc desc(title, Attr::String);
  desc.SetAlias(alias);
  desc.SetLocalizedAlias(Localized(aliasKey, alias));
  desc.SetCategory("Location and Filename");
  desc.SetCategoryLocalizedAlias(Localized("PART_OPERATION_ALIAS", "Location and Filename"));
  desc.SetPdmBased(true);
  desc.SetDeletionDisallowed(true);
  desc.SetPrimaryDialogOrder(dialogOrder);
  return desc;
}

void AddPartOperationDescriptions(Attr::IDescriptionDepository* depository) {
  Attr::Desc project =
      LocationDescription("PART_OPERATION_PROJECT", "PartOperationProject", "Project", 1);
  project.SetHasEnforcedConstraints(true);
  for (const auto& each : SessionProjects()) {
    if (each != nullptr) project.AddValueListItem(Attr::Attr(each->GetName()));
  }
  project.AddValueListItem(Attr::Attr(NoProject()));
  project.SetLockedOnSave(true);
  Attr::CreateDescription(project, depository);

  Attr::Desc folder =
      LocationDescription("PART_OPERATION_FOLDER", "PartOperationFolder", "Folder", 2);
  folder.SetUIComponent("Zanth::CloudDM::UI::SelectNativeDirectory");
  Attr::CreateDescription(folder, depository);

  Attr::Desc file =
      LocationDescription("PART_OPERATION_FILENAME", "PartOperationFilename", "Filename", 3);
  file.SetAutoAssignByPdm(true);
  file.AddRequiredWithKey(kFileNameControlKey);
  Attr::CreateDescription(file, depository);
}

Attr::IDescriptionDepository* g_partOperationDepository = nullptr;

}  // namespace

Attr::IDescriptionDepository* PartOperationUtils::GetPartOperationDepository() {
  if (g_partOperationDepository != nullptr) return g_partOperationDepository;
  UNDO_save_bytes(&g_partOperationDepository, sizeof g_partOperationDepository);
  static const Attr::TypeKey key("CloudAttributeDepository", "PartOperation");
  g_partOperationDepository =
      Attr::TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(key);
  if (g_partOperationDepository == nullptr) {
    g_partOperationDepository = Attr::CreateAttributeDescriptionDepository(key, false);
    AddPartOperationDescriptions(g_partOperationDepository);
  }
  return g_partOperationDepository;
}

}  // namespace Zanth::DataManagement::Services::Cloud
