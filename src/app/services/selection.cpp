/*
 * Combines a stored per-user switch with a preference to tell whether smart selection is enabled,
 * and keeps a visibility flag that stays raised until it is cleared.
 */
#include "qelutils/app/selection.h"

#include "korv/registry.h"
#include "yoxt/preferences.h"

namespace {

constexpr const char* kKey =
    R"(HKEY_CURRENT_USER\Software\Morlane Solutions\###\@@@@\Selection\SmartSelection\)";
constexpr const char* kValueName = "SmartSelectionActivate";

bool g_visibilityChanged = false;

}  // namespace

namespace Zanth::SmartSelection {

bool StateManager::GetAvailability() {
  int value = 0;
  // A nonzero result counts as available whatever the value is; otherwise only a stored 1 does.
  return REG_ask_int(kKey, kValueName, &value, 0, nullptr) != 0 || value == 1;
}

void StateManager::SetAvailability(bool available) {
  REG_store_int(kKey, kValueName, available ? 1 : 0, nullptr);
}

bool StateManager::IsSelectPredictedObjectsEnabled() {
  return YOXT_ask_logical("Selection_Prediction_Activate");
}

bool StateManager::IsAccessible() { return IsSelectPredictedObjectsEnabled(); }

// With the preference off, the registry is not read.
bool StateManager::IsEnabled() { return IsAccessible() && GetAvailability(); }

}  // namespace Zanth::SmartSelection

void SEL_PSCM_report_visib_change() { g_visibilityChanged = true; }
bool SEL_PSCM_ask_visib_change() { return g_visibilityChanged; }
void SEL_PSCM__clear_visib_change() { g_visibilityChanged = false; }
