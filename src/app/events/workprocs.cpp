#include <utility>

#include "debug_trace.h"
#include "events/registrations.h"
#include "events/ui_tables.h"
#include "hooks/hook.h"
#include "korv/scope_exit.h"
#include "qelutils/app/timeouts.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "evt_workproc";

using Zanth::App::CallHook;
using Zanth::App::ProcsTable;
using Zanth::App::Trace;
using Zanth::Error::Check;

namespace {

constexpr const char* kDebugToken = "evt_procs";
constexpr const char* kRemovalTrace = "EVT:Remove Work Proc- no(%d) - EVT__FREE";

/// Only an active procedure is called; the others are freed at the start of the next dispatch.
enum class State {
  Active,
  Done,     ///< Also while it runs, so that one that throws is not called again.
  Removed,  ///< During a dispatch. This holds whatever the procedure answers.
};

struct WorkProc {
  EVT_workproc_t proc;
  void* data;
  State state = State::Active;
};

using WorkProcs = Zanth::App::Registrations<EVT_registered_workproc_s, WorkProc>;

bool g_dispatching = false;
bool g_enabled = true;

WorkProcs& TheWorkProcs() {
  static WorkProcs& work_procs = *new WorkProcs;
  return work_procs;
}

std::size_t Count() { return TheWorkProcs().size(); }

WorkProcs::iterator Free(WorkProcs::iterator record) {
  const auto next = TheWorkProcs().erase(record);
  if (Count() == 0) {
    CallHook(ProcsTable().stop_idle_calls);
    Trace(kDebugToken, "EVT:Remove Work Proc- no(%d) - 1", Count());
  } else {
    Trace(kDebugToken, kRemovalTrace, Count());
  }
  return next;
}

void FreeFinished() {
  for (auto record = TheWorkProcs().begin(); record != TheWorkProcs().end();) {
    record = record->second.state == State::Active ? std::next(record) : Free(record);
  }
}

void CallActive() {
  const Zanth::ScopedValue dispatching(g_dispatching, true);
  for (auto& [id, work] : TheWorkProcs()) {
    if (work.state != State::Active) continue;
    work.state = State::Done;
    if (!work.proc(work.data) && work.state == State::Done) work.state = State::Active;
  }
}

// A toolkit drops an idle handler that an exception has left.
void RestartIdleCalls() {
  CallHook(ProcsTable().stop_idle_calls);
  CallHook(ProcsTable().start_idle_calls);
}

}  // namespace

EVT_registered_workproc_s* EVT_add_workproc(EVT_workproc_t proc, void* data) {
  if (!Check(proc != nullptr, "proc != 0", kSourceName, __LINE__)) return nullptr;
  if (Count() == 0) CallHook(ProcsTable().start_idle_calls);
  for (auto& [id, work] : TheWorkProcs()) {
    if (work.proc != proc || work.data != data) continue;
    work.state = State::Active;
    Trace(kDebugToken, "EVT:Not adding a duplicate Work Proc no(%d)", Count());
    return id;
  }
  auto* id = Zanth::App::NewHandle<EVT_registered_workproc_s>();
  TheWorkProcs().emplace(id, WorkProc{proc, data});
  Trace(kDebugToken, "EVT:Adding a Work Proc no(%d)", Count());
  return id;
}

void EVT_remove_workproc(EVT_registered_workproc_s* workproc_id) {
  Check(workproc_id != nullptr, "workproc_id != 0", kSourceName, __LINE__);
  const auto record = TheWorkProcs().find(workproc_id);
  if (record == TheWorkProcs().end()) return;
  if (g_dispatching) {
    record->second.state = State::Removed;
    Trace(kDebugToken, kRemovalTrace, Count());
  } else {
    Free(record);
  }
}

bool EVT__dispatch_workproc_cbs() {
  if (g_dispatching || !g_enabled) return false;
  FreeFinished();
  try {
    CallActive();
  } catch (...) {
    RestartIdleCalls();
    Zanth::App::RethrowLocated(kSourceName);
  }
  return Count() == 0;
}

bool EVT_enable_workprocs(bool enabled) {
  if (Zanth::Error::IsChecking()) {
    bool partial = false;
    Check(enabled || EVT_loop_ask_modal_level(&partial) > 0,
          "enabled || EVT_loop_ask_modal_level(&partial) > 0", kSourceName, __LINE__);
  }
  return std::exchange(g_enabled, enabled);
}

bool EVT_are_workprocs_enabled() { return g_enabled; }
