#include "qelutils/app/timeouts.h"

#include "debug_trace.h"
#include "events/registrations.h"
#include "events/ui_tables.h"
#include "hooks/hook.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "evt_timeout";

using Zanth::App::CallHook;
using Zanth::App::ProcsTable;
using Zanth::App::Trace;

namespace {

constexpr const char* kDebugToken = "evt_timer";

struct Timeout {
  std::function<unsigned()> callable;
  unsigned interval;
  bool in_callback = false;
  bool removed = false;  // From inside its own call; the dispatcher finishes the removal.
};

using Timeouts = Zanth::App::Registrations<EVT_registered_timeout_s, Timeout>;

Timeouts& TheTimeouts() {
  static Timeouts& timeouts = []() -> Timeouts& {
    RDEBUG_register_token(kDebugToken);
    return *new Timeouts;
  }();
  return timeouts;
}

Timeout* Find(EVT_registered_timeout_s* id) {
  const auto found = TheTimeouts().find(id);
  return found != TheTimeouts().end() ? &found->second : nullptr;
}

void Free(EVT_registered_timeout_s* id) {
  CallHook(ProcsTable().disarm_timer, id);
  // Off the list before the callable dies: what it captured may remove timeouts in its turn.
  const auto node = TheTimeouts().extract(id);
  if (node.empty()) return;
  Trace(kDebugToken,
        "EVT:Removing a timeout                                                            - list "
        "size (%d)      id &%p     interval %u",
        TheTimeouts().size(), id, node.mapped().interval);
}

unsigned Call(EVT_registered_timeout_s* id, Timeout& timeout) {
  timeout.in_callback = true;
  try {
    const unsigned interval = timeout.callable ? timeout.callable() : 0;
    timeout.in_callback = false;
    return interval;
  } catch (...) {
    Free(id);
    Zanth::App::RethrowLocated(kSourceName);
  }
}

}  // namespace

EVT_registered_timeout_s* EVT_add_timeout(std::function<unsigned()> callable, unsigned interval) {
  const EVT_procs_table_s& ui = ProcsTable();
  auto* id = Zanth::App::NewHandle<EVT_registered_timeout_s>();
  TheTimeouts().emplace(id, Timeout{std::move(callable), interval});
  CallHook(ui.arm_timer, id, interval);
  Trace(kDebugToken, "EVT:Adding a std:: timeout cb - list size (%d) &%p  interval %u",
        TheTimeouts().size(), id, interval);
  return id;
}

EVT_registered_timeout_s* EVT_add_timeout(unsigned (*proc)(void*), void* data, unsigned interval) {
  return EVT_add_timeout([proc, data] { return CallHook(proc, data); }, interval);
}

void EVT_remove_timeout(EVT_registered_timeout_s* timeout_id) {
  Zanth::Error::Check(timeout_id != nullptr, "timeout_id != 0", kSourceName, __LINE__);
  Timeout* timeout = Find(timeout_id);
  if (timeout == nullptr) return;
  if (!timeout->in_callback) return Free(timeout_id);
  timeout->removed = true;
  Trace(kDebugToken,
        "EVT:Removing a timeout cb but currently within a timer callback.  Clear proc only - list "
        "size (%d)      id &%p     interval %u",
        TheTimeouts().size(), timeout_id, timeout->interval);
}

unsigned EVT__dispatch_timeout_cb(EVT_registered_timeout_s* timeout_id) {
  Timeout* timeout = Find(timeout_id);
  if (timeout == nullptr) return 0;
  if (timeout->in_callback) return timeout->removed ? 0 : timeout->interval;

  const unsigned interval = Call(timeout_id, *timeout);
  if (interval != 0) {
    if (!timeout->removed) return interval;
    ERROR_note(kSourceName, __LINE__,
               "EVT: Timeout callback returned nonzero timeout value %u after manually "
               "deregistering itself.",
               interval);
  }
  Free(timeout_id);
  return 0;
}
