/*
 * Ends work by raising an error, either because the user asked to abort or because a caller
 * reports a code, and calls cg009 beforehand where the thread or the entry point calls for it.
 */
#include <atomic>

#include "korv/error.h"
#include "korv/threading.h"
#include "qelutils/app/abort.h"
#include "qelutils/app/ui_hooks.h"
#include "qelutils/core/cerr.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "cerr_utility";

using Zanth::System::Threading::Thread;

namespace {

constinit std::atomic<bool> g_abort_on_worker_threads = true;

[[noreturn]] void Raise(int code, const char* text) {
  const char* format = text != nullptr ? "%s" : nullptr;
  if (Zanth::Error::IsChecking()) ERROR_raise(kSourceName, __LINE__, code, format, text);
  ERROR_exception(kSourceName, __LINE__, code, format, text);
}

}  // namespace

bool CERR_ask_abort_on_worker_threads() { return g_abort_on_worker_threads; }

void CERR_set_abort_on_worker_threads(bool abort) { g_abort_on_worker_threads = abort; }

void CERR_raise_on_abort() {
  // With the switch off, a worker returns here and leaves the abort flag set for the main thread
  // to find.
  if (g_abort_on_worker_threads || Thread::IsMainThread()) {
    CERR_raise_on_abort_regardless_thread_type();
  }
}

void CERR_raise_on_abort_regardless_thread_type() {
  if (!ABORT_ask_flag_status()) return;
  cg009();
  // Cleared before raising, so one request does not raise again at the next check.
  ABORT_clear_abort();
  ERROR_exception(kSourceName, __LINE__, CERR_USER_ABORT);
}

void CERR_error_abort(int code, const char* text) {
  if (Thread::IsMainThread()) cg009();
  Raise(code, text);
}

void CERR_error_abort(int code) { CERR_error_abort(code, nullptr); }

void CERR_processor_abort(int code) {
  cg009();
  Raise(code, nullptr);
}
