// An event loop on a virtual clock: nothing happens until the caller turns it.
//
//   test::FakeEventLoop& loop = test::FakeEventLoop::Install();
//   EVT_add_timeout(Blink, nullptr, 500);
//   loop.Advance(500);  // Blink is called
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qelutils/app/event_loop.h"
#include "qelutils/app/timeouts.h"

namespace test {

class FakeEventLoop {
 public:
  /// Publishes "EVTLoop" and "EVTProcs". The library keeps these tables for the run, so there is
  /// one loop and every call answers it.
  static FakeEventLoop& Install();

  /// Moves the clock on, dispatching each timeout at the moment it falls due.
  void Advance(std::uint64_t milliseconds);
  /// One turn of the loop: the event callbacks of the three types, as far as they are switched on.
  void RunCycle();
  /// One idle moment: the work procedures, if their calls are started.
  void Idle();

  std::uint64_t now() const { return m_now; }
  std::size_t armed_timers() const { return m_timers.size(); }
  bool idle_calls_started() const { return m_idleCalls; }
  int idle_starts() const { return m_idleStarts; }
  bool prior_callbacks_on() const { return m_priorCallbacks; }
  bool within_callbacks_on() const { return m_withinCallbacks; }

  /// Has the switches and the modal level; a test fills in whatever else it needs.
  EVT_loop_table_s& loop_table() { return m_loopTable; }

 private:
  struct Timer {
    EVT_registered_timeout_s* timeout;
    std::uint64_t due;
  };

  FakeEventLoop();
  static FakeEventLoop& Instance();
  void Arm(EVT_registered_timeout_s* timeout, unsigned interval);
  void Disarm(EVT_registered_timeout_s* timeout);

  EVT_loop_table_s m_loopTable = {};
  EVT_procs_table_s m_procsTable = {};
  std::vector<Timer> m_timers;
  std::uint64_t m_now = 0;
  bool m_idleCalls = false;
  int m_idleStarts = 0;
  bool m_priorCallbacks = false;
  bool m_withinCallbacks = false;
  std::vector<bool> m_partialByModalLevel;
};

}  // namespace test
