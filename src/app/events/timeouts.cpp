#include "qelutils/app/timeouts.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "debug_trace.h"
#include "events/registrations.h"
#include "events/ui_tables.h"
#include "hooks/hook.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "evt_timeout";

using Zanth::App::CallHook;
using Zanth::App::ProcsTable;
using Zanth::App::Trace;
using Record = EVT_registered_timeout_s;

namespace {

constexpr const char* kDebugToken = "evt_timer";

struct Registry {
  std::vector<std::unique_ptr<Record>> records;  ///< In the order of registration.
  Zanth::App::Retired<Record> retired;
};

Registry& TheTimeouts() {
  static Registry& timeouts = []() -> Registry& {
    RDEBUG_register_token(kDebugToken);
    return *new Registry;
  }();
  return timeouts;
}

auto Find(const Record* id) {
  auto& records = TheTimeouts().records;
  return std::find_if(records.begin(), records.end(),
                      [id](const auto& r) { return r.get() == id; });
}

bool IsListed(const Record* id) { return id != nullptr && Find(id) != TheTimeouts().records.end(); }

void Free(Record* id) {
  CallHook(ProcsTable().disarm_timer, id);
  const auto found = Find(id);
  if (found == TheTimeouts().records.end()) return;
  std::unique_ptr<Record> record = std::move(*found);
  TheTimeouts().records.erase(found);
  Trace(kDebugToken,
        "EVT:Removing a timeout                                                            - list "
        "size (%d)      id &%p     interval %u",
        TheTimeouts().records.size(), id, record->interval);
  // Off the list before the callable dies: what it captured may remove timeouts in its turn.
  const auto dying = std::move(record->callable);
  record->callable = nullptr;
  TheTimeouts().retired.Hold(std::move(record));
}

// What a record holds while its callable runs: a call of what runs, which the dispatcher holds too.
struct Forwarder {
  std::shared_ptr<std::function<unsigned()>> running;
  unsigned operator()() const { return (*running)(); }
};

unsigned Call(Record* id, const std::function<unsigned()>& running) {
  id->in_callback = 1;
  try {
    const unsigned interval = running ? running() : 0;
    id->in_callback = 0;
    return interval;
  } catch (...) {
    id->in_callback = 0;
    Free(id);
    Zanth::App::RethrowLocated(kSourceName);
  }
}

}  // namespace

Record* EVT_add_timeout(std::function<unsigned()> callable, unsigned interval) {
  const EVT_procs_table_s& ui = ProcsTable();
  auto& timeouts = TheTimeouts().records;
  timeouts.push_back(std::make_unique<Record>(Record{std::move(callable), interval, 0}));
  Record* id = timeouts.back().get();
  CallHook(ui.arm_timer, id, interval);
  Trace(kDebugToken, "EVT:Adding a std:: timeout cb - list size (%d) &%p  interval %u",
        timeouts.size(), id, interval);
  return id;
}

Record* EVT_add_timeout(unsigned (*proc)(void*), void* data, unsigned interval) {
  return EVT_add_timeout([proc, data] { return CallHook(proc, data); }, interval);
}

void EVT_remove_timeout(Record* timeout_id) {
  Zanth::Error::Check(timeout_id != nullptr, "timeout_id != 0", kSourceName, __LINE__);
  if (!IsListed(timeout_id)) return;
  if (timeout_id->in_callback == 0) return Free(timeout_id);
  // The callable runs: the dispatcher holds it, and it dies when it has returned.
  timeout_id->callable = nullptr;
  Trace(kDebugToken,
        "EVT:Removing a timeout cb but currently within a timer callback.  Clear proc only - list "
        "size (%d)      id &%p     interval %u",
        TheTimeouts().records.size(), timeout_id, timeout_id->interval);
}

unsigned EVT__dispatch_timeout_cb(Record* timeout_id) {
  if (!IsListed(timeout_id)) return 0;
  if (timeout_id->in_callback != 0) return timeout_id->callable ? timeout_id->interval : 0;
  // What runs is held here, and the record holds a forwarder to it meanwhile, so that a removal
  // from inside the call can empty the record's callable without destroying what runs. It dies
  // after the record is off the list: what it captured may remove timeouts in its turn.
  const auto running = std::make_shared<std::function<unsigned()>>(std::move(timeout_id->callable));
  timeout_id->callable = nullptr;
  if (*running) timeout_id->callable = Forwarder{running};
  const unsigned interval = Call(timeout_id, *running);
  if (interval != 0) {
    if (timeout_id->callable) {
      // The record takes back what ran, unless the call replaced the forwarder or copied it: a
      // copy calls through it, and the record keeps sharing it then.
      const auto* forwarder = timeout_id->callable.target<Forwarder>();
      if (forwarder != nullptr && forwarder->running == running && running.use_count() == 2) {
        timeout_id->callable = std::move(*running);
      }
      return interval;
    }
    ERROR_note(kSourceName, __LINE__,
               "EVT: Timeout callback returned nonzero timeout value %u after manually "
               "deregistering itself.",
               interval);
  }
  Free(timeout_id);
  return 0;
}
