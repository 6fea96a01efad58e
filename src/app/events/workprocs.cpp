#include <memory>
#include <set>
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
using Record = EVT_registered_workproc_s;

namespace {

constexpr const char* kDebugToken = "evt_procs";
constexpr const char* kRemovalTrace = "EVT:Remove Work Proc- no(%d) - EVT__FREE";

// Only an active procedure is called; the others are freed at the start of the next dispatch. One
// is marked done while it runs, so that one that throws is not called again.
struct Registry {
  Record* head = nullptr;  ///< The newest; the list owns its records.
  int count = 0;
  /// Removed during a dispatch: they stay done whatever they answer.
  std::set<const Record*> removed;
  Zanth::App::Retired<Record> retired;
};

bool g_dispatching = false;
bool g_enabled = true;

Registry& TheWorkProcs() {
  static Registry& work_procs = *new Registry;
  return work_procs;
}

bool IsListed(const Record* id) {
  for (const Record* r = TheWorkProcs().head; r != nullptr; r = r->next) {
    if (r == id) return true;
  }
  return false;
}

// Answers the link that pointed to `record`, which now points past it.
Record** Free(Record** link) {
  Registry& registry = TheWorkProcs();
  std::unique_ptr<Record> record(*link);
  *link = record->next;
  registry.removed.erase(record.get());
  registry.retired.Hold(std::move(record));
  if (--registry.count == 0) {
    CallHook(ProcsTable().stop_idle_calls);
    Trace(kDebugToken, "EVT:Remove Work Proc- no(%d) - 1", registry.count);
  } else {
    Trace(kDebugToken, kRemovalTrace, registry.count);
  }
  return link;
}

void FreeFinished() {
  for (Record** link = &TheWorkProcs().head; *link != nullptr;) {
    link = (*link)->state == EVT_WORKPROC_ACTIVE ? &(*link)->next : Free(link);
  }
}

// Those added meanwhile go to the head, before this walk, and wait for the next dispatch.
void CallActive() {
  const Zanth::ScopedValue dispatching(g_dispatching, true);
  for (Record* work = TheWorkProcs().head; work != nullptr; work = work->next) {
    if (work->state != EVT_WORKPROC_ACTIVE) continue;
    work->state = EVT_WORKPROC_DONE;
    if (!work->proc(work->data) && !TheWorkProcs().removed.contains(work)) {
      work->state = EVT_WORKPROC_ACTIVE;
    }
  }
}

// A toolkit drops an idle handler that an exception has left.
void RestartIdleCalls() {
  CallHook(ProcsTable().stop_idle_calls);
  CallHook(ProcsTable().start_idle_calls);
}

}  // namespace

Record* EVT_add_workproc(EVT_workproc_t proc, void* data) {
  if (!Check(proc != nullptr, "proc != 0", kSourceName, __LINE__)) return nullptr;
  Registry& registry = TheWorkProcs();
  if (registry.count == 0) CallHook(ProcsTable().start_idle_calls);
  for (Record* work = registry.head; work != nullptr; work = work->next) {
    if (work->proc != proc || work->data != data) continue;
    work->state = EVT_WORKPROC_ACTIVE;
    registry.removed.erase(work);
    Trace(kDebugToken, "EVT:Not adding a duplicate Work Proc no(%d)", registry.count);
    return work;
  }
  registry.head = new Record{proc, data, registry.head, EVT_WORKPROC_ACTIVE};
  ++registry.count;
  Trace(kDebugToken, "EVT:Adding a Work Proc no(%d)", registry.count);
  return registry.head;
}

void EVT_remove_workproc(Record* workproc_id) {
  Check(workproc_id != nullptr, "workproc_id != 0", kSourceName, __LINE__);
  if (workproc_id == nullptr || !IsListed(workproc_id)) return;
  if (g_dispatching) {
    workproc_id->state = EVT_WORKPROC_DONE;
    TheWorkProcs().removed.insert(workproc_id);
    Trace(kDebugToken, kRemovalTrace, TheWorkProcs().count);
    return;
  }
  Record** link = &TheWorkProcs().head;
  while (*link != workproc_id) link = &(*link)->next;
  Free(link);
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
  return TheWorkProcs().count == 0;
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
