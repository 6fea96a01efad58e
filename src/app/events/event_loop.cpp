#include "qelutils/app/event_loop.h"

#include <utility>

#include "events/ui_tables.h"
#include "hooks/hook.h"

using Zanth::App::CallHook;
using Zanth::App::LoopTable;

namespace {

int g_resetLevel = -1;
bool g_paused = false;
bool g_clinkMessage = false;

}  // namespace

void EVT_loop_init_attributes(EVT_loop_attributes_s* attributes) {
  if (attributes != nullptr) *attributes = {};
}

int EVT_loop_ask_return_value() { return CallHook(LoopTable().ask_return_value); }

void EVT_loop_set_return_value(int value) { CallHook(LoopTable().set_return_value, value); }

EVT_event_context_t EVT_loop_ask_current_context() {
  return CallHook(LoopTable().ask_current_context);
}

EVT_event_context_t EVT_loop_ask_context_at_index(int index) {
  return CallHook(LoopTable().ask_context_at_index, index);
}

int EVT_loop_ask_thread_index() { return CallHook(LoopTable().ask_thread_index); }

void EVT_loop_ask_thread_info(void* handle, void** data, int** result) {
  CallHook(LoopTable().ask_thread_info, handle, data, result);
}

void EVT_loop_reset_threads() { CallHook(LoopTable().reset_threads); }

void EVT_loop_enter(EVT_event_context_t context, void* data, QELUI_selection_s* selection,
                    int* const result, EVT_loop_attributes_s* attributes) {
  EVT_loop_attributes_s defaults;
  CallHook(LoopTable().enter, context, data, selection, result,
           attributes != nullptr ? attributes : &defaults);
}

void EVT_loop_increment_modal(bool partial, void* owner) {
  CallHook(LoopTable().increment_modal, partial, owner);
}

int EVT_loop_ask_modal_level(bool* partial) {
  return CallHook(LoopTable().ask_modal_level, partial);
}

void EVT_loop_decrement_modal() { CallHook(LoopTable().decrement_modal); }

int EVT_ask_event_loop_level() { return CallHook(LoopTable().ask_event_loop_level); }

void EVT_wake_event_loop() { CallHook(LoopTable().wake_event_loop); }

void EVT_loop_enter_task_environment() { CallHook(LoopTable().enter_task_environment); }

void EVT_loop_exit_task_environment() { CallHook(LoopTable().exit_task_environment); }

void* EVT_ask_current_context_handle() { return CallHook(LoopTable().ask_current_context_handle); }

bool EVT_ask_cur_msg_idle() { return CallHook(LoopTable().ask_cur_msg_idle); }

void EVT_handle_two_finger_tap(int x, int y, int modifiers) {
  CallHook(LoopTable().handle_two_finger_tap, x, y, modifiers);
}

void EVT_loop_begin_test_environment(const std::string& id) {
  CallHook(LoopTable().begin_test_environment, id);
}

void EVT_loop_modify_test_environment(const std::string& id, int value) {
  CallHook(LoopTable().modify_test_environment, id, value);
}

void EVT_loop_end_test_environment(const std::string& id) {
  CallHook(LoopTable().end_test_environment, id);
}

int EVT_loop_in_test_environment() { return CallHook(LoopTable().in_test_environment); }

std::string EVT_loop_get_active_test_environment_id() {
  return CallHook(LoopTable().get_active_test_environment_id);
}

int EVT_ask_event_reset_level() { return g_resetLevel; }

void EVT_set_event_reset_level(int level) { g_resetLevel = level; }

bool EVT_ignore_events() { return g_paused; }

bool EVT_pause_event_handling(bool pause) { return std::exchange(g_paused, pause); }

bool EVT_is_clink_message() { return g_clinkMessage; }

void EVT_set_clink_message(bool is_clink) { g_clinkMessage = is_clink; }
