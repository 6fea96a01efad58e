/*
 * Keeps the flags that describe how the session runs, and derives from them whether it counts as
 * managed, may show UI, routes, or collaborates. Setters store plain flags, and most questions
 * combine them with environment variables read once. Routing support and collaboration are decided
 * at the first question and then kept, so the managed and ZPV flags have to be set before anyone
 * asks.
 */
#include "qelutils/app/rtenv.h"

#include <atomic>
#include <utility>

#include "kog/session.h"
#include "korv/code_coverage.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/log.h"
#include "korv/product.h"
#include "qelutils/automation/cloud.h"
#include "qelutils/automation/dm_services.h"
#include "yoxt/preferences.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "rtenv";

using Zanth::System::EnvironmentVariable;

namespace {

// Atomic, unlike the flags below, so it may be read while another thread sets it.
std::atomic<bool> g_managed = false;
bool g_inAutomationUiFunction = false;
bool g_zpvSupported = false;
bool g_inDragAndDrop = false;
bool g_changeManagement = false;
bool g_collaboration = false;
bool g_collaborationDecided = false;

bool DecideCollaboration() {
  if (!YOXT_ask_logical("Vyrn_MultiUserNotifications_Enabled")) {
    ERROR_lprintf(
        "Multi-User Notifications: Collaboration functionality is disabled as the customer default "
        "is turned OFF. \n");
    return false;
  }
  if (!EnvironmentVariable("VYRN_MULTI_USER_USE_CLOUD_NATIVE_ENS").IsSet() && !g_managed) {
    ERROR_lprintf(
        "Multi-User Notifications: Collaboration functionality is disabled as Vyrn is not launched "
        "in either managed mode or in Native cloud mode. \n");
    return false;
  }
  return true;
}

/// Whether the data model is active and its connectivity service routes; a missing service does
/// not.
bool RoutingIsSupported() {
  // The service is requested only once the data model is known to be active.
  if (!RTENV_ask_zpv_active()) return false;
  auto* connectivity = Zanth::DataManagement::Services::ServiceFactory::GetConnectivityService();
  return connectivity != nullptr && connectivity->IsRoutingSupported();
}

}  // namespace

bool RTENV_ask_is_managed() {
  using Zanth::DataManagement::Services::Cloud::Utils;
  // Wider than RTENV_ask_qelmanager_active: cloud file collaboration or a cloud connection also
  // counts, even with g_managed false.
  return RTENV_ask_qelmanager_active() || Utils::IsFileCollaborationEnabled() ||
         Utils::IsConnectedWithCloudVaziver();
}

bool RTENV_is_tarsim_routing_enabled() {
  // A static whose initialisation throws is initialised again by the next call.
  static const bool supported = RoutingIsSupported();
  if (!supported) return false;
  static const EnvironmentVariable routing("RIZED_ROUTING_TARSIM");
  static const bool nextGeneration =
      EnvironmentVariable("RIZED_ROUTING_NEXTGEN_INTERNAL_0").IsEnabled();
  // Either variable is enough; the first has to equal 1202, the second has to be enabled.
  return (routing.IsSet() && Zanth::UString(routing.GetValue()).equal_i("1202")) || nextGeneration;
}

bool RTENV_ask_qelmanager_active() { return g_managed; }

void RTENV_set_qelmanager_active(bool active) {
  g_managed = active;
  // Only activation touches the coverage mode; passing false just stores the flag.
  if (!active) return;
  Zanth::System::GetICodeCoverage()->LeaveMode("native");
  Zanth::System::GetICodeCoverage()->EnterMode("managed");
}

bool RTENV_is_qf_ui_function() { return g_inAutomationUiFunction; }

void RTENV_set_is_qf_ui_function(bool running) { g_inAutomationUiFunction = running; }

bool RTENV_ask_change_management_enabled() { return g_changeManagement; }

void RTENV_set_change_management_enabled(bool enabled) { g_changeManagement = enabled; }

bool RTENV_ask_zpv_active() {
  static const bool disabled = EnvironmentVariable("RIZED_DISABLE_TARSIM").IsEnabled();
  // The variable is fixed at the first call, but the two flags are read afresh, so the answer can
  // change during a session.
  return !disabled && g_managed && g_zpvSupported;
}

void RTENV_set_zpv_supported(bool supported) { g_zpvSupported = supported; }

bool RTENV_ask_vz_editing_active() {
  static const bool forced = EnvironmentVariable("RIZED_QELMGR_DEV_VZ_EDITING").IsEnabled();
  return forced || Zanth::System::Package::GetCurrent().IsVzEditingActive();
}

bool RTENV_is_rsd_transform_disabled() { return false; }

bool RTENV_is_multi_user_collaboration_enabled() {
  // The exchange returns the old value and marks the decision as made, so the preference is read
  // and the reason logged once. Collaboration disabled after that stays disabled.
  if (!std::exchange(g_collaborationDecided, true)) g_collaboration = DecideCollaboration();
  return g_collaboration;
}

void RTENV_set_multi_user_collaboration_disabled() { g_collaboration = false; }

bool RTENV_can_display_ui() {
  const RTENV_ENV_e kind = RTENV_ask_env();
  const bool automated = kind == RTENV_ENV_INTERNAL_AUTOMATION || kind == RTENV_ENV_SCRIPT;
  // An automated run may show UI only while one of its UI functions is running. Even then, a
  // journal redo or a drag and drop still forbids it.
  if (automated && !g_inAutomationUiFunction) return false;
  return !Zanth::KOG::RedoJournal::IsRedoing() && !g_inDragAndDrop;
}

void RTENV_set_in_drag_and_drop(bool dragging) { g_inDragAndDrop = dragging; }

RTENV_ENV_e RTENV_set_qelopen_env() {
  const RTENV_ENV_e kind = RTENV_ask_env();
  switch (kind) {
    case RTENV_ENV_EXTERNAL_AUTOMATION:
    case RTENV_ENV_INTERNAL_AUTOMATION:
      break;
    case RTENV_ENV_INTERACTIVE:
    case RTENV_ENV_SCRIPT:
    case RTENV_ENV_INTERACTIVE_SCRIPT:
      RTENV_set_env(RTENV_ENV_INTERNAL_AUTOMATION);
      break;
    default:
      Zanth::Error::Check(false, "false", kSourceName, __LINE__);
      ERROR_note(kSourceName, __LINE__, "Environment undefined");
  }
  // The kind from before the switch, with which a caller can restore the environment. Both
  // automation kinds stay as they are; interactive and script kinds become internal automation.
  return kind;
}
