// What the journal is doing in this session: recording or playing an automatic test, replaying,
// or redoing. Code asks so that it can keep its output the same from run to run, and keep dialogs
// away while nobody is there to answer. All is off until the host sets it; any thread may ask.
#pragma once

#include "kog/export.h"
#include "korv/ustring.h"

namespace Zanth::KOG {

namespace Autotest {

enum class Mode : int { Off = 0, Recording = 1, Playing = 2 };

KOG_API void SetMode(Mode mode);
/// An automatic test is being recorded or played.
KOG_API bool IsEnabled();

}  // namespace Autotest

/// The journal from which undone operations are done again.
namespace RedoJournal {

KOG_API bool IsRedoing();
KOG_API void SetRedoing(bool redoing);

}  // namespace RedoJournal

struct JournalState {
  constexpr JournalState(bool recordingTest, bool playingTest, bool replayingJournal)
      : recordsTest(recordingTest), playsTest(playingTest), replays(replayingJournal) {}
  friend bool operator==(const JournalState&, const JournalState&) = default;

  bool recordsTest;
  bool playsTest;
  bool replays;  ///< A user's journal, as opposed to a test.
};

}  // namespace Zanth::KOG

KOG_API Zanth::KOG::JournalState KOG_get_journal_state();

/// An automatic test is being recorded or played.
KOG_API bool KOG_is_running_autotest();
/// An automatic test is being played.
KOG_API bool ATEST_is_autotest_play();
/// The number of the Autotest::Mode; 0 when no test runs.
KOG_API int ATEST_ask_type();

/// A user's journal is being replayed.
KOG_API bool KOG_is_replaying();
KOG_API void KOG_set_replaying(bool replaying);

/// The session runs connected to the cloud service.
KOG_API bool KOG_is_connected_to_saas_mode();
KOG_API void KOG_set_connected_to_saas_mode(bool connected);

/// The warnings about automation programs that the journal collected while they ran; empty when
/// there are none. The host adds them with KOG_add_vyrnopen_run_time_warning.
KOG_API Zanth::UString KOG_GetVyrnOpenRunTimeWarnings();
KOG_API void KOG_add_vyrnopen_run_time_warning(const Zanth::UString& warning);
/// The function that shows later warnings in the information window; null removes it.
KOG_API void KOG_register_show_vyrnopen_warnings_to_info_window_fn(void (*show)());
/// Calls the registered function, if any.
KOG_API void KOG_show_vyrnopen_warnings();
