// The UI layer's event loop, as the rest of the application reaches it. The UI layer publishes an
// EVT_loop_table_s under the name "EVTLoop" (see interfaces.h) and gives contexts, selections and
// attributes their meaning. The table is looked up at its first use and kept for the run; each
// function forwards to its entry. All of it belongs to the UI thread.
#pragma once

#include <cstdint>
#include <string>

#include "qelutils/export.h"

struct QELUI_selection_s;
enum EVT_event_context_t : int {};

/// How a nested loop runs. The library only supplies the defaults.
struct EVT_loop_attributes_s {
  std::uint64_t reserved_first = 0;
  bool reserved_flag = false;
  std::uint64_t reserved_middle[4] = {};
  std::int32_t reserved_number = -1;
  std::uint64_t reserved_last[2] = {};
};

QELUTILS_API void EVT_loop_init_attributes(EVT_loop_attributes_s* attributes);

/// Runs a nested loop; with the default attributes when given none.
QELUTILS_API void EVT_loop_enter(EVT_event_context_t context, void* data,
                                 QELUI_selection_s* selection, int* const result,
                                 EVT_loop_attributes_s* attributes);
QELUTILS_API int EVT_loop_ask_return_value();
QELUTILS_API void EVT_loop_set_return_value(int value);
QELUTILS_API int EVT_ask_event_loop_level();
QELUTILS_API void EVT_wake_event_loop();
QELUTILS_API bool EVT_ask_cur_msg_idle();
QELUTILS_API void EVT_handle_two_finger_tap(int x, int y, int modifiers);

QELUTILS_API EVT_event_context_t EVT_loop_ask_current_context();
QELUTILS_API EVT_event_context_t EVT_loop_ask_context_at_index(int index);
QELUTILS_API void* EVT_ask_current_context_handle();

QELUTILS_API int EVT_loop_ask_thread_index();
QELUTILS_API void EVT_loop_ask_thread_info(void* handle, void** data, int** result);
QELUTILS_API void EVT_loop_reset_threads();

QELUTILS_API void EVT_loop_increment_modal(bool partial, void* owner);
QELUTILS_API int EVT_loop_ask_modal_level(bool* partial);
QELUTILS_API void EVT_loop_decrement_modal();

QELUTILS_API void EVT_loop_enter_task_environment();
QELUTILS_API void EVT_loop_exit_task_environment();

QELUTILS_API void EVT_loop_begin_test_environment(const std::string& id);
QELUTILS_API void EVT_loop_modify_test_environment(const std::string& id, int value);
QELUTILS_API void EVT_loop_end_test_environment(const std::string& id);
QELUTILS_API int EVT_loop_in_test_environment();
QELUTILS_API std::string EVT_loop_get_active_test_environment_id();

/// The "EVTLoop" table. A null entry does nothing and answers 0.
struct EVT_loop_table_s {
  /// Told whether any callback of EVT_PRIOR_WHILE_LOOP, or of EVT_WITHIN_WHILE_LOOP, is registered.
  void (*enable_prior_callbacks)(bool enable);
  void (*enable_within_callbacks)(bool enable);
  decltype(&EVT_loop_ask_return_value) ask_return_value;
  decltype(&EVT_loop_set_return_value) set_return_value;
  decltype(&EVT_loop_ask_current_context) ask_current_context;
  decltype(&EVT_loop_ask_context_at_index) ask_context_at_index;
  decltype(&EVT_loop_ask_thread_index) ask_thread_index;
  decltype(&EVT_loop_ask_thread_info) ask_thread_info;
  decltype(&EVT_loop_reset_threads) reset_threads;
  decltype(&EVT_loop_enter) enter;
  decltype(&EVT_loop_increment_modal) increment_modal;
  decltype(&EVT_loop_ask_modal_level) ask_modal_level;
  decltype(&EVT_loop_decrement_modal) decrement_modal;
  decltype(&EVT_ask_event_loop_level) ask_event_loop_level;
  decltype(&EVT_wake_event_loop) wake_event_loop;
  decltype(&EVT_loop_enter_task_environment) enter_task_environment;
  decltype(&EVT_loop_exit_task_environment) exit_task_environment;
  void (*reserved)();
  decltype(&EVT_ask_current_context_handle) ask_current_context_handle;
  decltype(&EVT_ask_cur_msg_idle) ask_cur_msg_idle;
  decltype(&EVT_handle_two_finger_tap) handle_two_finger_tap;
  decltype(&EVT_loop_begin_test_environment) begin_test_environment;
  decltype(&EVT_loop_modify_test_environment) modify_test_environment;
  decltype(&EVT_loop_end_test_environment) end_test_environment;
  decltype(&EVT_loop_in_test_environment) in_test_environment;
  decltype(&EVT_loop_get_active_test_environment_id) get_active_test_environment_id;
};

// Values that the library keeps for the UI layer

/// -1 at start.
QELUTILS_API int EVT_ask_event_reset_level();
QELUTILS_API void EVT_set_event_reset_level(int level);

/// Whether event handling is paused; the setter answers the previous value.
QELUTILS_API bool EVT_ignore_events();
QELUTILS_API bool EVT_pause_event_handling(bool pause);

QELUTILS_API bool EVT_is_clink_message();
QELUTILS_API void EVT_set_clink_message(bool is_clink);
