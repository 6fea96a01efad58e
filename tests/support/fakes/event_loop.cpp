#include "support/fakes/event_loop.h"

#include <algorithm>

#include "qelutils/app/event_callbacks.h"
#include "support/fakes/interfaces.h"

namespace test {

FakeEventLoop& FakeEventLoop::Install() { return Instance(); }

FakeEventLoop& FakeEventLoop::Instance() {
  static FakeEventLoop& loop = *new FakeEventLoop;
  return loop;
}

FakeEventLoop::FakeEventLoop() {
  m_loopTable.enable_prior_callbacks = [](bool on) { Instance().m_priorCallbacks = on; };
  m_loopTable.enable_within_callbacks = [](bool on) { Instance().m_withinCallbacks = on; };
  m_loopTable.increment_modal = [](bool partial, void*) {
    Instance().m_partialByModalLevel.push_back(partial);
  };
  m_loopTable.decrement_modal = [] { Instance().m_partialByModalLevel.pop_back(); };
  m_loopTable.ask_modal_level = [](bool* partial) {
    const std::vector<bool>& levels = Instance().m_partialByModalLevel;
    *partial = !levels.empty() && levels.back();
    return static_cast<int>(levels.size());
  };

  m_procsTable.arm_timer = [](auto* timeout, unsigned after) { Instance().Arm(timeout, after); };
  m_procsTable.disarm_timer = [](auto* timeout) { Instance().Disarm(timeout); };
  m_procsTable.start_idle_calls = [] {
    Instance().m_idleCalls = true;
    ++Instance().m_idleStarts;
  };
  m_procsTable.stop_idle_calls = [] { Instance().m_idleCalls = false; };

  PublishInterface("EVTLoop", &m_loopTable);
  PublishInterface("EVTProcs", &m_procsTable);
}

void FakeEventLoop::Advance(std::uint64_t milliseconds) {
  const std::uint64_t end = m_now + milliseconds;
  while (true) {
    const auto next = std::ranges::min_element(m_timers, {}, &Timer::due);
    if (next == m_timers.end() || next->due > end) break;
    EVT_registered_timeout_s* timeout = next->timeout;
    m_now = std::max(m_now, next->due);
    next->due = UINT64_MAX;  // Spent, but counted as armed until the library disarms it.
    if (const unsigned interval = EVT__dispatch_timeout_cb(timeout)) Arm(timeout, interval);
  }
  m_now = std::max(m_now, end);
}

void FakeEventLoop::RunCycle() {
  if (m_priorCallbacks) EVT__dispatch_event_cbs(EVT_PRIOR_WHILE_LOOP, false);
  if (m_withinCallbacks) EVT__dispatch_event_cbs(EVT_WITHIN_WHILE_LOOP, false);
  EVT__dispatch_event_cbs(EVT_BEFORE_DISPATCH, false);
  EVT_had_exception();
}

void FakeEventLoop::Idle() {
  if (m_idleCalls) EVT__dispatch_workproc_cbs();
}

void FakeEventLoop::Arm(EVT_registered_timeout_s* timeout, unsigned interval) {
  Disarm(timeout);
  m_timers.push_back({timeout, m_now + interval});
}

void FakeEventLoop::Disarm(EVT_registered_timeout_s* timeout) {
  std::erase_if(m_timers, [&](const Timer& timer) { return timer.timeout == timeout; });
}

}  // namespace test
