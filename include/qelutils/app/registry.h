// The registry of applications and task environments, and which of them is current.
//
//   APP_application_data_t data{.init_proc = Init, .enter_proc = Enter, .exit_proc = Exit,
//                               .name = "MY_APP_NESTING"};
//   const int id = APP_register_application(&data);
//
// The registry does not switch applications. The UI layer does, and records the result through
// the APP__set_ functions. Records are never removed. An id without a record is no error: queries
// answer false, 0, null or "APP_NONE". All of it belongs to the UI thread.
#pragma once

#include <vector>

#include "korv/callback.h"
#include "qelutils/app/application_data.h"
#include "qelutils/export.h"

inline constexpr int APP_ERROR_NO_ENTER_PROC = 1495000;
inline constexpr int APP_ERROR_INVALID_ID = 1495001;
inline constexpr int APP_ERROR_MENU_FILE_NOT_FOUND = 1495002;
inline constexpr int APP_ERROR_NO_BUTTON = 1495003;
inline constexpr int APP_ERROR_NESTED_TASK = 1495004;
inline constexpr int APP_ERROR_ALREADY_REGISTERED = 1495005;
inline constexpr int APP_ERROR_NOT_AVAILABLE = 1495006;
inline constexpr int APP_ERROR_DIALOG_ACTIVE = 1495007;
inline constexpr int APP_ERROR_PART_REQUIRED = 1495008;

// Start-up

/// Adds the callback reasons of an application change and the error texts. Only the first call
/// does anything.
QELUTILS_API void APP_init_module();

/// The interface is not owned.
QELUTILS_API void APP_register_interface(Zanth::UITools::APP::IUIApp* ui);
QELUTILS_API bool APP_has_pending_application_change();

// Registration. Each form answers the id, or 0 when nothing new was registered, as for a name
// that the current product package does not offer.

/// Clears the record for filling. It leaves reserved_name, reserved_wide, reserved_number and
/// `application` as they are.
QELUTILS_API void APP_init_data(APP_application_data_t* data);

/// Copies `data`. A fixed id that is in use is refused with an assertion, and answered all the
/// same; one with APP_STATUS_REFRESHABLE gets the new data and answers 0. Raises
/// APP_ERROR_NO_BUTTON for an empty name, and APP_ERROR_ALREADY_REGISTERED for a known name
/// without a fixed id.
QELUTILS_API int APP_register_application(APP_application_data_t* data);

/// Marks the caller's record as a standard task environment and registers it under its own id.
QELUTILS_API int APP_register_task_environment(APP_application_data_t* data);

/// Registers an application whose code is in a library that is not loaded yet.
QELUTILS_API int APP_register_application_with_library(const char* name, int id,
                                                       const char* lib_name,
                                                       const char* init_function, unsigned flags);

/// Likewise, under an assigned id. `button_states` ends with 0, and is stored with state 7 added.
/// Raises APP_ERROR_INVALID_ID for an empty name and APP_ERROR_ALREADY_REGISTERED for a known one.
QELUTILS_API int APP_register_application_button(const char* name, const char* lib_name,
                                                 const char* function_name,
                                                 const int* button_states, bool is_task,
                                                 unsigned flags);

// What can be added to a record. Texts are copied.

QELUTILS_API bool APP_add_library_to_application(int id, const char* library, const char* function);

/// An application has one handler; a second is refused with an assertion.
QELUTILS_API void APP_register_menu_callback_handler(int id, const char* libraryName,
                                                     const char* callbackFunction);
QELUTILS_API APP_library_s* APP_get_menu_callback_handler(int id);

QELUTILS_API bool APP_register_task_undo_strings(int id, const Zanth::UString& update,
                                                 const Zanth::UString& enter,
                                                 const Zanth::UString& collapsed);

QELUTILS_API APP_initialization_status_t APP_ask_application_init_status(int id);
QELUTILS_API bool APP_set_application_init_status(int id, APP_initialization_status_t status);

// Lookups

/// The live record and its live data.
QELUTILS_API Zanth::UITools::APP::APP_application_s* APP__ask_application(int id);
QELUTILS_API APP_application_data_t* APP_ask_application_data_ptr(int id);

/// Copies the data. Without a record `out` is cleared by the first form, and left by the second.
QELUTILS_API bool APP_ask_application(int id, APP_application_data_t* out);
QELUTILS_API bool APP_ask_application_by_name(const char* name, APP_application_data_t* out);

/// Whether the application can be run: it has an object, an init_proc, an init_object or a library.
/// The next four functions see only applications that exist in this sense.
QELUTILS_API bool APP_exists(int id);
QELUTILS_API bool APP_is_registered_application(int id);
/// Names are case-sensitive.
QELUTILS_API int APP_get_id(const char* name);
/// A copy that the caller frees with SM_free.
QELUTILS_API char* APP_get_name(int id);
/// Replaces `ids`, in no defined order. Answers the number of all records, which can be larger.
QELUTILS_API int APP_ask_application_ids(std::vector<int>& ids);

QELUTILS_API bool APP_get_flags(int id, unsigned* flags);
QELUTILS_API bool APP_is_standard(int id);
QELUTILS_API bool APP_is_task(int id);
QELUTILS_API bool APP_is_design_review_state_supported(int id);
QELUTILS_API bool APP_requires_full_reentry(int id);
/// Whether it supports multiple displayed parts, by its flag or as forced by RIZED_FORCE_MDP.
QELUTILS_API bool APP_is_mdp_supported(int id);

/// The record's own object, or a new one that forwards to its procedures. `data` must outlive
/// that one: pass the result of APP_ask_application_data_ptr. Empty for null.
QELUTILS_API Zanth::Memory::SharedPtr<Zanth::Vaziver::App::IApplication> APP_get_iapp_from_app_data(
    APP_application_data_t* data);

// The current application. Ids are stored as given, registered or not.

/// With `notify`, the change callbacks run before it returns.
QELUTILS_API void APP__set_current_app_id(int id, bool notify);
/// 0 when there is none. Any thread may ask.
QELUTILS_API int APP_ask_current_app_id();
QELUTILS_API Zanth::UString APP_ask_current_app_name();
/// False only when the current id is 0.
QELUTILS_API bool APP_ask_current_application(APP_application_data_t* out);
QELUTILS_API bool APP_is_current_application(int id);

QELUTILS_API void APP__set_app_mods(int newAppId, int oldAppId);
QELUTILS_API int APP_ask_old_app_id();
QELUTILS_API void APP__set_base_application(int id);
QELUTILS_API int APP_ask_base_application();
QELUTILS_API void APP__set_current_app_undo_mark(int mark);
QELUTILS_API int APP__ask_current_app_undo_mark();

/// The callback's data points to the new id. An internal error before APP_init_module.
QELUTILS_API CALLBACK_registered_fn_s* APP_add_change_app_callback(CALLBACK_fn_t fn, void* client);
/// The number of that callback reason; 0 before APP_init_module.
QELUTILS_API int APP_ask_change_app_cb_id();
