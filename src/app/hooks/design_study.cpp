#include "qelutils/app/design_study.h"

#include "hooks/hook.h"
#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "qel_design_study_util";

namespace {

QELUTIL_DESIGN_STUDY_funcs_s g_funcs = {};
double g_onceUpdateTime = -10.0;
bool g_studyOk = false;
bool g_tempExecuted = false;
bool g_cancelHandled = false;
bool g_optimisationOk = false;
bool g_cancelDialog = false;

}  // namespace

void QELUTIL_DESIGN_STUDY_register(const QELUTIL_DESIGN_STUDY_funcs_s* funcs) {
  if (g_funcs.pfucUserCancel != nullptr) return;
  if (Zanth::Error::Check(funcs != nullptr && funcs->pfucUserCancel != nullptr,
                          "QELUTIL_DESIGN_STUDY__funcs.pfucUserCancel != NULL", kSourceName,
                          __LINE__)) {
    g_funcs = *funcs;
  }
}

bool QELUTIL_DESIGN_STUDY_is_user_canceled(void* data) {
  return Zanth::App::CallHook(g_funcs.pfucUserCancel, data);
}

double DESIGN_STUDY_ask_once_update_time() { return g_onceUpdateTime; }
void DESIGN_STUDY_set_once_update_time(double time) { g_onceUpdateTime = time; }
bool DESIGN_STUDY_ask_process_ok() { return g_studyOk; }
void DESIGN_STUDY_set_process_ok(bool ok) { g_studyOk = ok; }
bool DESIGN_STUDY_ask_temp_executed() { return g_tempExecuted; }
void DESIGN_STUDY_set_temp_executed(bool executed) { g_tempExecuted = executed; }
bool OPTIM_ask_is_user_cancel_handled() { return g_cancelHandled; }
void OPTIM_set_is_user_cancel_handled(bool handled) { g_cancelHandled = handled; }
bool OPTIM_ask_process_ok() { return g_optimisationOk; }
void OPTIM_set_process_ok(bool ok) { g_optimisationOk = ok; }
bool OPTIM_ask_user_cancel_dialog() { return g_cancelDialog; }
void OPTIM_set_user_cancel_dialog(bool shown) { g_cancelDialog = shown; }
