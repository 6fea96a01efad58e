// Values through which the design-study and optimisation tools, which do not link to each other,
// exchange their state. The names are C names. All of it belongs to the UI thread.
#pragma once

#include "qelutils/export.h"

struct QELUTIL_DESIGN_STUDY_funcs_s {
  bool (*pfucUserCancel)(void* data);
};

extern "C" {

/// Copies the table. Only the first registration counts.
QELUTILS_API void QELUTIL_DESIGN_STUDY_register(const QELUTIL_DESIGN_STUDY_funcs_s* funcs);
/// Asks the registered function; false without one.
QELUTILS_API bool QELUTIL_DESIGN_STUDY_is_user_canceled(void* data);

/// -10.0 at start.
QELUTILS_API double DESIGN_STUDY_ask_once_update_time();
QELUTILS_API void DESIGN_STUDY_set_once_update_time(double time);

// The flags are false at start.
QELUTILS_API bool DESIGN_STUDY_ask_process_ok();
QELUTILS_API void DESIGN_STUDY_set_process_ok(bool ok);
QELUTILS_API bool DESIGN_STUDY_ask_temp_executed();
QELUTILS_API void DESIGN_STUDY_set_temp_executed(bool executed);
QELUTILS_API bool OPTIM_ask_is_user_cancel_handled();
QELUTILS_API void OPTIM_set_is_user_cancel_handled(bool handled);
QELUTILS_API bool OPTIM_ask_process_ok();
QELUTILS_API void OPTIM_set_process_ok(bool ok);
QELUTILS_API bool OPTIM_ask_user_cancel_dialog();
QELUTILS_API void OPTIM_set_user_cancel_dialog(bool shown);
}
