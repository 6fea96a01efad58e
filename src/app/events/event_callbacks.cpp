#include "qelutils/app/event_callbacks.h"

#include <algorithm>
#include <vector>

#include "events/ui_tables.h"
#include "hooks/hook.h"
#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "evt_callback";

using Zanth::Error::Assert;
using Zanth::Error::Check;
using Zanth::Error::Exception;
using Zanth::Error::IsChecking;

namespace {

constexpr std::int32_t kPrepared = -23;
constexpr std::size_t kGrowth = 30;
constexpr std::size_t kSpareSlots = 2;

/// Free while its procedure is null.
struct Slot {
  EVT_event_proc_t proc = nullptr;
  void* client_data = nullptr;
  EVT_callback_type_t call_type = EVT_PRIOR_WHILE_LOOP;
  bool in_macro_event = false;
};

using LoopSwitch = void (*)(bool enable);

// The loop always dispatches EVT_BEFORE_DISPATCH, so that type has no switch.
LoopSwitch SwitchOf(EVT_callback_type_t call_type) {
  if (call_type == EVT_BEFORE_DISPATCH) return nullptr;
  const EVT_loop_table_s& loop = Zanth::App::LoopTable();
  return call_type == EVT_PRIOR_WHILE_LOOP ? loop.enable_prior_callbacks
                                           : loop.enable_within_callbacks;
}

/// Slots are never compacted, so that a dispatch in progress keeps its place.
class EventList {
 public:
  Slot* Find(EVT_event_proc_t proc) {
    return FindIf(proc, [](const Slot&) { return true; });
  }

  Slot* Find(EVT_event_proc_t proc, void* client_data) {
    return FindIf(proc, [&](const Slot& slot) { return slot.client_data == client_data; });
  }

  void Add(const Slot& callback, bool first) {
    const LoopSwitch loop_switch = SwitchOf(callback.call_type);  // May raise: nothing changed yet.
    if (Used() + kSpareSlots >= m_slots.size()) m_slots.resize(m_slots.size() + kGrowth);
    if (first) {
      if (m_slots.back().proc == nullptr) m_slots.pop_back();
      m_slots.insert(m_slots.begin(), callback);
    } else {
      *std::ranges::find(m_slots, nullptr, &Slot::proc) = callback;
    }
    if (++CountOf(callback.call_type) == 1) Zanth::App::CallHook(loop_switch, true);
  }

  void Remove(Slot& slot) {
    const EVT_callback_type_t call_type = std::exchange(slot, {}).call_type;
    if (--CountOf(call_type) == 0) Zanth::App::CallHook(SwitchOf(call_type), false);
  }

  bool Dispatch(EVT_callback_type_t call_type, bool within_macro) const {
    if (Used() == 0) return false;
    // By index and afresh at each step: a callback may move the slots.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
      const Slot slot = m_slots[i];
      const bool due = slot.proc != nullptr && slot.call_type == call_type &&
                       (!within_macro || slot.in_macro_event);
      if (due && !Exception::hasCallbackException() && slot.proc(slot.client_data)) return true;
    }
    return false;
  }

 private:
  std::size_t Used() const { return prior_event_cbs + deferred_event_cbs + dispatch_event_cbs; }

  /// The count of the callbacks of a call type, which CheckCallType has checked.
  std::uint32_t& CountOf(EVT_callback_type_t call_type) {
    if (call_type == EVT_WITHIN_WHILE_LOOP) return deferred_event_cbs;
    if (call_type == EVT_BEFORE_DISPATCH) return dispatch_event_cbs;
    return prior_event_cbs;
  }

  template <class Predicate>
  Slot* FindIf(EVT_event_proc_t proc, Predicate matches) {
    if (proc == nullptr) return nullptr;
    const auto found = std::ranges::find_if(
        m_slots, [&](const Slot& slot) { return slot.proc == proc && matches(slot); });
    return found != m_slots.end() ? &*found : nullptr;
  }

  std::vector<Slot> m_slots;
  // The callbacks registered of each call type.
  std::uint32_t prior_event_cbs = 0;
  std::uint32_t deferred_event_cbs = 0;
  std::uint32_t dispatch_event_cbs = 0;
};

EventList& Events() {
  static EventList& event_list = *new EventList;
  return event_list;
}

bool CheckCallType(EVT_callback_type_t call_type) {
  return Check(call_type >= EVT_PRIOR_WHILE_LOOP && call_type <= EVT_BEFORE_DISPATCH,
               "call_type == EVT_PRIOR_WHILE_LOOP || call_type == EVT_WITHIN_WHILE_LOOP || "
               "call_type == EVT_BEFORE_DISPATCH",
               kSourceName, __LINE__);
}

void RemoveRegistered(Slot* slot) {
  if (slot != nullptr) return Events().Remove(*slot);
  if (IsChecking())
    ERROR_internal(kSourceName, __LINE__, "Event callback to be removed is not registered.\n");
}

}  // namespace

void EVT_init_attributes(EVT_event_proc_t proc, void* client_data, EVT_callback_type_t call_type,
                         EVT_attribute_t* attr) {
  if (!Check(attr != nullptr, "attr != 0", kSourceName, __LINE__)) return;
  Check(proc != nullptr, "proc != 0", kSourceName, __LINE__);
  CheckCallType(call_type);
  *attr = {proc, client_data, kPrepared, call_type, false, false};
}

void EVT_add_event_cb(const EVT_attribute_t* attr) {
  if (!Assert(attr != nullptr, "attr == nullptr", kSourceName, __LINE__)) return;
  Check(attr->init_check == kPrepared, "attr->init_check == (-23)", kSourceName, __LINE__);
  if (!Check(attr->proc != nullptr, "attr->proc != 0", kSourceName, __LINE__) ||
      !CheckCallType(attr->call_type))
    return;
  if (Events().Find(attr->proc, attr->client_data) != nullptr) {
    ERROR_internal(
        kSourceName, __LINE__,
        "duplicate registration - the same proc can only be registered with different data");
  }
  Events().Add({attr->proc, attr->client_data, attr->call_type, attr->in_macro_event},
               attr->add_first);
}

void EVT_remove_event_cb(EVT_event_proc_t proc, void* client_data) {
  if (Check(proc != nullptr && client_data != nullptr, "proc != 0 && client_data != 0", kSourceName,
            __LINE__)) {
    RemoveRegistered(Events().Find(proc, client_data));
  }
}

void EVT_remove_event_cb(EVT_event_proc_t proc) {
  RemoveRegistered(Events().Find(proc));
  if (IsChecking() && Events().Find(proc) != nullptr) {
    ERROR_internal(kSourceName, __LINE__,
                   "Event callback was removed by function and two instances were registered, "
                   "remove by data instead.\n");
  }
}

void EVT_remove_if_event_cb(EVT_event_proc_t proc, void* client_data) {
  if (Slot* slot = Events().Find(proc, client_data)) Events().Remove(*slot);
}

void EVT_remove_if_event_cb(EVT_event_proc_t proc) {
  while (Slot* slot = Events().Find(proc)) Events().Remove(*slot);
}

bool EVT_ask_client_data(EVT_event_proc_t proc, void** client) {
  if (!Assert(client != nullptr, "client", kSourceName, __LINE__)) return false;
  const Slot* slot = Events().Find(proc);
  *client = slot != nullptr ? slot->client_data : nullptr;
  return slot != nullptr;
}

bool EVT__dispatch_event_cbs(EVT_callback_type_t call_type, bool within_macro) {
  return Events().Dispatch(call_type, within_macro);
}

bool EVT_dispatch_event_within_macro_event() {
  return EVT__dispatch_event_cbs(EVT_WITHIN_WHILE_LOOP, true);
}

bool EVT_ask_had_exception() { return Exception::hasCallbackException(); }

void EVT_had_exception() { Exception::throwCallbackException(); }
