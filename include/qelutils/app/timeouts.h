// Work for the event loop to do later: timeouts, after an interval, and work procedures, while the
// loop is idle.
//
//   EVT_add_timeout([] { return Autosave() ? 60'000U : 0U; }, 60'000);
//
// The UI layer owns the timers and detects idleness. It publishes an EVT_procs_table_s under the
// name "EVTProcs" (see interfaces.h) before the first registration. An exception from a timeout or
// a work procedure ends it and leaves the dispatcher, a standard one as a Zanth::Error::Exception.
// All of it belongs to the UI thread.
#pragma once

#include <cstdint>
#include <functional>

#include "qelutils/export.h"

/// Answers true when its work is done, false to be called again.
using EVT_workproc_t = bool (*)(void* data);

// The records are the handles. The library owns them: a caller may read them while they are
// registered. A handle that is over may still be passed to the calls below, which then do nothing;
// it names no later registration until 1024 others of its kind have ended after it.

/// One timeout.
struct EVT_registered_timeout_s {
  std::function<unsigned()> callable;  ///< Empty once the timeout is removed from its own call.
  std::uint32_t interval;              ///< In milliseconds, as registered.
  std::int32_t in_callback;            ///< 1 while the callable runs, else 0.
};

/// One work procedure.
struct EVT_registered_workproc_s {
  EVT_workproc_t proc;
  void* data;
  EVT_registered_workproc_s* next;  ///< The one registered before it.
  std::int32_t state;               ///< EVT_WORKPROC_ACTIVE or EVT_WORKPROC_DONE.
};

inline constexpr std::int32_t EVT_WORKPROC_ACTIVE = 0;
/// Freed at the start of the next dispatch, unless the pair is added again before.
inline constexpr std::int32_t EVT_WORKPROC_DONE = 1;

/// The "EVTProcs" table.
struct EVT_procs_table_s {
  /// Call EVT__dispatch_timeout_cb with `timeout` after so many milliseconds.
  void (*arm_timer)(EVT_registered_timeout_s* timeout, unsigned interval);
  void (*disarm_timer)(EVT_registered_timeout_s* timeout);
  /// Call EVT__dispatch_workproc_cbs whenever idle, until told to stop.
  void (*start_idle_calls)();
  void (*stop_idle_calls)();
};

/// Calls `callable` after `interval` milliseconds. It answers the interval until its next call, or
/// 0 to end the timeout.
QELUTILS_API EVT_registered_timeout_s* EVT_add_timeout(std::function<unsigned()> callable,
                                                       unsigned interval);
QELUTILS_API EVT_registered_timeout_s* EVT_add_timeout(unsigned (*proc)(void* data), void* data,
                                                       unsigned interval);

/// A timeout may remove itself; its callable is then destroyed after it has returned.
QELUTILS_API void EVT_remove_timeout(EVT_registered_timeout_s* timeout_id);

/// For the loop. Answers the interval after which to call again; with 0 the timeout is gone and its
/// timer has been disarmed.
QELUTILS_API unsigned EVT__dispatch_timeout_cb(EVT_registered_timeout_s* timeout_id);

/// The newest procedure runs first. Adding a pair that is still listed makes it active again and
/// answers the same handle.
QELUTILS_API EVT_registered_workproc_s* EVT_add_workproc(EVT_workproc_t proc, void* data);
QELUTILS_API void EVT_remove_workproc(EVT_registered_workproc_s* workproc_id);

/// For the loop: calls each active procedure once. Those that are done leave the list at the start
/// of the next dispatch. Answers true when the list is empty.
QELUTILS_API bool EVT__dispatch_workproc_cbs();

/// Answers the previous setting. Disable them only inside a modal loop.
QELUTILS_API bool EVT_enable_workprocs(bool enabled);
QELUTILS_API bool EVT_are_workprocs_enabled();
