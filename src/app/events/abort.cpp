#include "qelutils/app/abort.h"

#include <algorithm>
#include <vector>

#include "debug_trace.h"
#include "events/abort_state.h"
#include "korv/callback.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "qelutils/app/registry.h"

using Zanth::Abort::g_locks;
using Zanth::Abort::kDebugToken;
using Zanth::Abort::kNoResetTime;
using Zanth::Abort::kSourceName;
using Zanth::Abort::TestingNote;
using Zanth::App::Trace;
using Zanth::System::IAbortListener;

namespace {

constexpr int kFirstErrorCode = 1010000;
constexpr ERROR_table_s kErrorTexts[] = {
    {ABORT_ERROR_USER_ABORT, "User abort."},
    {ABORT_ERROR_NOT_REGISTERED,
     "Attempt to unregister an abort handler that has not been registered."},
    {0, nullptr},
};

constexpr int kMachiningApplication = 16;
constexpr CLOCK_time64_t kRestSeconds = 1;

std::atomic<bool> g_pending = false;
std::atomic<unsigned> g_abortCount = 0;
std::atomic<bool> g_avoidClear = false;
std::atomic<bool> g_firstAbort = true;

std::atomic<ABORT_check_fn_t> g_check = nullptr;
std::atomic<ABORT_routine_t> g_abortRoutine = nullptr;
ABORT_routine_t g_returnRoutine = nullptr;
ABORT_routine_t g_savedAbortRoutine = nullptr;
int g_registeredReturn = 0;

std::atomic<bool> g_kvrInterruptEnabled = false;
std::atomic<ABORT_routine_t> g_kvrRoutine = nullptr;
std::atomic<ABORT_routine_t> g_vtkRoutine = nullptr;

std::vector<IAbortListener*>& Listeners() {
  static auto& listeners = *new std::vector<IAbortListener*>;
  return listeners;
}

bool IsListening(const IAbortListener* listener) {
  return std::ranges::find(Listeners(), listener) != Listeners().end();
}

void Poll(bool clear) {
  const ABORT_check_fn_t check = g_check;
  if (check != nullptr && check(g_locks.level + g_locks.num_client_locks, clear)) ABORT_set_abort();
}

void ClearUnlessAvoided() {
  if (!g_avoidClear) g_pending = false;
}

// Ends the rest that ABORT_reset_timer began, once it is over.
bool MayPoll() {
  CLOCK_time64_t since = g_locks.reset_time;
  if (since == kNoResetTime) return true;
  if (CLOCK_ask_now() - since <= kRestSeconds) return false;
  g_locks.reset_time.compare_exchange_strong(since, kNoResetTime);
  return true;
}

void NoteInterruptFromThread() {
  static std::atomic<unsigned> calls = 0;
  if (!Zanth::Error::IsChecking()) return;
  const unsigned count = ++calls;
  if (count > TestingNote::kLimit || !Zanth::Abort::WantsTestingNotes()) return;
  ERROR_note(kSourceName, __LINE__, "count %d  lock_level: %d   kvr_interrupt_enabled: %s\n", count,
             ABORT_ask_lock_level(), g_kvrInterruptEnabled ? "YES" : "NO");
}

void InterruptKernel() {
  if (const ABORT_routine_t vtk_routine = g_vtkRoutine) vtk_routine();
  const ABORT_routine_t kvr_routine = g_kvrRoutine;
  if (Zanth::Error::Assert(kvr_routine != nullptr, "kvr_routine is NULL\n", kSourceName, __LINE__))
    kvr_routine();
}

}  // namespace

void ABORT__init_error_table() {
  ERROR_register_decoder_fn(kFirstErrorCode, Zanth::Error::kModuleCodeCount, ERROR_decode_in_table,
                            kErrorTexts);
}

bool ABORT_ask_flag_status() {
  // Every call counts towards the testing notes, also one that answers false; only a call that
  // answers true writes its note.
  static TestingNote note;
  const bool noted = note.Count();
  if (MayPoll()) {
    Poll(false);
    // Reading first keeps polling threads from fighting over the flag's cache line.
    if (!g_firstAbort) g_firstAbort = true;
    if (g_pending) {
      Trace(kDebugToken, "ABORT_ask_flag_status: pending: YES  lock_level: %d",
            ABORT_ask_lock_level());
    }
  }
  if (Zanth::Abort::IsTestInterruptDue()) ABORT_set_abort();
  if (!g_pending || g_locks.AnyHeld()) return false;
  if (noted) ERROR_note(kSourceName, __LINE__, "Abort returned to user here\n");
  return true;
}

int abtrq() { return ABORT_ask_flag_status() ? 1 : 0; }

void ABORT_abort_if_pending() {
  if (ABORT_ask_flag_status()) ABORT_unconditional_abort();
}

void ABORT_unconditional_abort() {
  static TestingNote note;
  note.Write("ABORT_unconditional_abort called\n");
  if (APP_ask_current_app_id() == kMachiningApplication) {
    if (Zanth::Error::IsChecking()) {
      ERROR_lprintf("ABORT_unconditional_abort: Ignoring an abort while in CAM\n");
    }
    return;
  }
  ClearUnlessAvoided();
  g_locks.level = 0;
  if (const ABORT_routine_t abort_fn = g_abortRoutine) abort_fn();
  Trace(kDebugToken, "Unexpected return from abort_fn");
}

void ABORT_standard_qel_abort() { ERROR_escape(kSourceName, __LINE__, ABORT_ESCAPE_CODE); }

void ABORT_set_abort() {
  if (!g_pending.exchange(true)) ++g_abortCount;
}

void ABORT_clear_abort() {
  Poll(true);
  ClearUnlessAvoided();
}

void abtcl() { ABORT_clear_abort(); }

void ABORT_avoid_clear_flag(bool avoid) { g_avoidClear = avoid; }

bool ABORT_ask_avoid_clear_flag() { return g_avoidClear; }

void ABORT_reset_timer() { g_locks.reset_time = CLOCK_ask_now(); }

unsigned ABORT_ask_session_abort_count() { return g_abortCount; }

void ABORT_set_first_abort_since_registered(bool first) { g_firstAbort = first; }

bool ABORT_is_first_abort_since_registered() { return g_firstAbort; }

void ABORT_set_abort_cbs(ABORT_check_fn_t check, ABORT_routine_t return_routine) {
  static const bool disabled =
      Zanth::System::EnvironmentVariable("RIZED_DISABLE_INTERRUPT").IsEnabled();
  if (disabled) return;
  g_check = check;
  g_returnRoutine = return_routine;
}

void ABORT_set_abort_routine(ABORT_routine_t routine) {
  g_abortRoutine = routine;
  Poll(true);
  g_locks.level = 0;
  g_pending = false;
}

void ABORT_register_return() {
  if (g_registeredReturn++ == 0) g_savedAbortRoutine = g_abortRoutine.exchange(g_returnRoutine);
}

void ABORT_unregister_return() {
  if (!Zanth::Error::Check(g_registeredReturn > 0, "registered_return > 0", kSourceName,
                           __LINE__)) {
    ERROR_raise(kSourceName, __LINE__, ABORT_ERROR_NOT_REGISTERED,
                "Attempt to unregister an abort handler, without previous registration");
  }
  if (--g_registeredReturn == 0) g_abortRoutine = g_savedAbortRoutine;
}

int ABORT_StartAbortRecoveryCBReason() {
  static const int reason = CALLBACK_add_reason("ABORT start abort recovery");
  return reason;
}

int ABORT_EndAbortRecoveryCBReason() {
  static const int reason = CALLBACK_add_reason("ABORT end abort recovery");
  return reason;
}

void ABORT_set_kvr_routine(ABORT_routine_t routine) { g_kvrRoutine = routine; }

void ABORT_set_VTK_routine(ABORT_routine_t routine) { g_vtkRoutine = routine; }

bool ABORT_enable_kvr_interrupt(bool enable) {
  const bool previous = g_kvrInterruptEnabled.exchange(enable);
  if (enable) Poll(false);
  return previous;
}

void ABORT_flag_interrupt_from_thread() {
  NoteInterruptFromThread();
  if (g_locks.level <= 0 && g_kvrInterruptEnabled) InterruptKernel();
  // A listener may unregister itself or another.
  for (IAbortListener* listener : std::vector(Listeners())) {
    if (IsListening(listener)) listener->OnInterrupt();
  }
}

void ABORT_register_listener(IAbortListener* listener) {
  if (listener != nullptr && !IsListening(listener)) Listeners().push_back(listener);
}

void ABORT_unregister_listener(IAbortListener* listener) { std::erase(Listeners(), listener); }
