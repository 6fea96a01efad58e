#include "korv/ui_state.h"

#include <utility>

namespace {

bool g_initialized = false;
void (*g_clear_list)() = nullptr;
bool g_checks_translations = false;

}  // namespace

bool UISTUBS_ask_initialized() { return g_initialized; }

void UISTUBS_set_initialized(bool initialized) { g_initialized = initialized; }

void listUIclear() {
  if (g_clear_list != nullptr) g_clear_list();
}

void UISTUBS_set_list_clear_fn(void (*clear)()) { g_clear_list = clear; }

bool NLM_checking(bool on) { return std::exchange(g_checks_translations, on); }

bool NLM_is_checking() { return g_checks_translations; }
