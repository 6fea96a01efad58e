#include "korv/ui_state.h"

#include <utility>

namespace {

bool g_initialized = false;
void (*g_clear_list)() = nullptr;
bool g_checks_translations = false;
void (*g_close_list)() = nullptr;
bool g_automation_window_open = false;

}  // namespace

bool UISTUBS_ask_initialized() { return g_initialized; }

void UISTUBS_set_initialized(bool initialized) { g_initialized = initialized; }

void listUIclear() {
  if (g_clear_list != nullptr) g_clear_list();
}

void UISTUBS_set_list_clear_fn(void (*clear)()) { g_clear_list = clear; }

void LISTUI_close() {
  if (g_close_list != nullptr) g_close_list();
}

void UISTUBS_set_list_close_fn(void (*close)()) { g_close_list = close; }

bool LISTUI_ask_qf_lwin_open() { return g_automation_window_open; }

void LISTUI_set_qf_lwin_open(bool open) { g_automation_window_open = open; }

bool NLM_checking(bool on) { return std::exchange(g_checks_translations, on); }

bool NLM_is_checking() { return g_checks_translations; }
