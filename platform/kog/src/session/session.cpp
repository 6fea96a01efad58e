#include "kog/session.h"

#include <atomic>
#include <mutex>

using Zanth::KOG::Autotest::Mode;

namespace {

constinit std::atomic<Mode> g_autotest = Mode::Off;
constinit std::atomic<bool> g_replaying = false;
constinit std::atomic<bool> g_redoing = false;
constinit std::atomic<bool> g_saas = false;

}  // namespace

namespace Zanth::KOG {

void Autotest::SetMode(Mode mode) { g_autotest = mode; }
bool Autotest::IsEnabled() { return g_autotest != Mode::Off; }

bool RedoJournal::IsRedoing() { return g_redoing; }
void RedoJournal::SetRedoing(bool redoing) { g_redoing = redoing; }

}  // namespace Zanth::KOG

Zanth::KOG::JournalState KOG_get_journal_state() {
  const Mode mode = g_autotest;
  return {mode == Mode::Recording, mode == Mode::Playing, g_replaying};
}

bool KOG_is_running_autotest() { return Zanth::KOG::Autotest::IsEnabled(); }
bool ATEST_is_autotest_play() { return g_autotest == Mode::Playing; }
int ATEST_ask_type() { return static_cast<int>(g_autotest.load()); }

bool KOG_is_replaying() { return g_replaying; }
void KOG_set_replaying(bool replaying) { g_replaying = replaying; }

bool KOG_is_connected_to_saas_mode() { return g_saas; }
void KOG_set_connected_to_saas_mode(bool connected) { g_saas = connected; }

namespace {

struct RunTimeWarnings {
  std::mutex mutex;
  Zanth::UString text;
  void (*show)() = nullptr;
};

RunTimeWarnings& TheWarnings() {
  static auto* warnings = new RunTimeWarnings;
  return *warnings;
}

}  // namespace

Zanth::UString KOG_GetVyrnOpenRunTimeWarnings() {
  const std::lock_guard lock(TheWarnings().mutex);
  return TheWarnings().text;
}

void KOG_add_vyrnopen_run_time_warning(const Zanth::UString& warning) {
  const std::lock_guard lock(TheWarnings().mutex);
  TheWarnings().text = TheWarnings().text + warning;
}

void KOG_register_show_vyrnopen_warnings_to_info_window_fn(void (*show)()) {
  const std::lock_guard lock(TheWarnings().mutex);
  TheWarnings().show = show;
}

void KOG_show_vyrnopen_warnings() {
  void (*show)() = nullptr;
  {
    const std::lock_guard lock(TheWarnings().mutex);
    show = TheWarnings().show;
  }
  if (show != nullptr) show();
}
