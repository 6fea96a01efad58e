// The mode in which the application runs: flags that the host and its libraries set, and answers
// derived from them. The flags start false and belong to the UI thread; environment variables are
// read once. The kind of run itself is in korv/run_mode.h.
#pragma once

#include "korv/run_mode.h"
#include "qelutils/export.h"

/// Managed mode: the application runs under the data-management system. Any thread may ask.
QELUTILS_API bool RTENV_ask_qelmanager_active();
QELUTILS_API void RTENV_set_qelmanager_active(bool active);

/// A user-interface function of the automation interface is running.
QELUTILS_API bool RTENV_is_qf_ui_function();
QELUTILS_API void RTENV_set_is_qf_ui_function(bool running);

QELUTILS_API bool RTENV_ask_change_management_enabled();
QELUTILS_API void RTENV_set_change_management_enabled(bool enabled);

/// The collaborative design data model is active in managed mode, where it is supported and
/// RIZED_DISABLE_TARSIM is not enabled.
QELUTILS_API bool RTENV_ask_zpv_active();
QELUTILS_API void RTENV_set_zpv_supported(bool supported);

/// Managed in the wider sense: managed mode, or cloud file collaboration, or a connection with the
/// cloud vaziver, asked in this order.
QELUTILS_API bool RTENV_ask_is_managed();

/// Routing of the collaborative design data model. It needs the data model active and the
/// data-management connectivity service to support routing, which is asked once in the run; then
/// RIZED_ROUTING_TARSIM set to "1202" or RIZED_ROUTING_NEXTGEN_INTERNAL_0 enabled. An error of the
/// service factory reaches the caller, and the next call asks again.
QELUTILS_API bool RTENV_is_tarsim_routing_enabled();

/// As the product package says, unless RIZED_QELMGR_DEV_VZ_EDITING switches it on.
QELUTILS_API bool RTENV_ask_vz_editing_active();

/// Always false.
QELUTILS_API bool RTENV_is_rsd_transform_disabled();

/// The first call decides: it needs the customer default "Vyrn_MultiUserNotifications_Enabled",
/// and managed mode or VYRN_MULTI_USER_USE_CLOUD_NATIVE_ENS. Afterwards it can only be disabled.
QELUTILS_API bool RTENV_is_multi_user_collaboration_enabled();
QELUTILS_API void RTENV_set_multi_user_collaboration_disabled();

/// Whether a dialog may be shown now: not from automation outside its UI functions, not during a
/// redo, and not during drag and drop.
QELUTILS_API bool RTENV_can_display_ui();
QELUTILS_API void RTENV_set_in_drag_and_drop(bool dragging);

/// Makes this an automation run, if it is not one already, and answers the kind that it was.
QELUTILS_API RTENV_ENV_e RTENV_set_qelopen_env();
