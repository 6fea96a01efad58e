#include "qelutils/app/event_callbacks.h"

#include <gmock/gmock.h>

#include "app/forwarding.h"
#include "qelutils/app/interfaces.h"
#include "support/errors.h"
#include "support/fakes/event_loop.h"
#include "support/sanitizers.h"

namespace {

using testing::HasSubstr;

std::string g_calls;

/// Notes its letter when called, and then does its action.
struct Callback {
  char letter;
  std::function<bool()> action = [] { return false; };

  static bool Proc(void* data) {
    const auto& self = *static_cast<Callback*>(data);
    g_calls += self.letter;
    return self.action();
  }

  void Add(EVT_callback_type_t type = EVT_PRIOR_WHILE_LOOP, bool first = false,
           bool in_macro = false) {
    EVT_attribute_t attributes;
    EVT_init_attributes(Proc, this, type, &attributes);
    attributes.add_first = first;
    attributes.in_macro_event = in_macro;
    EVT_add_event_cb(&attributes);
  }
  void AddFirst() { Add(EVT_PRIOR_WHILE_LOOP, true); }
  void Remove() { EVT_remove_event_cb(Proc, this); }
};

class EventCallbacks : public testing::Test {
 protected:
  std::string Cycle() {
    loop.RunCycle();
    return std::exchange(g_calls, "");
  }

  test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  Callback a{'a'}, b{'b'}, c{'c'}, d{'d'}, e{'e'};
};

TEST_F(EventCallbacks, RunInSlotOrderUntilOneHandlesTheEvent) {
  for (Callback* callback : {&a, &b, &c}) callback->Add();
  EXPECT_EQ(Cycle(), "abc");
  b.Remove();
  d.Add();
  EXPECT_EQ(Cycle(), "adc");
  e.AddFirst();
  d.action = [] { return true; };
  EXPECT_EQ(Cycle(), "ead");
  EXPECT_TRUE(EVT__dispatch_event_cbs(EVT_PRIOR_WHILE_LOOP, false));
}

TEST_F(EventCallbacks, TheLoopIsSwitchedByTypeAndMacrosSkipTheUnmarked) {
  a.Add(EVT_BEFORE_DISPATCH);
  EXPECT_FALSE(loop.prior_callbacks_on() || loop.within_callbacks_on());
  b.Add(EVT_WITHIN_WHILE_LOOP);
  c.Add(EVT_WITHIN_WHILE_LOOP, false, true);
  d.Add(EVT_PRIOR_WHILE_LOOP);
  EXPECT_EQ(Cycle(), "dbca");
  EVT_dispatch_event_within_macro_event();
  EXPECT_EQ(g_calls, "c");

  b.Remove();
  d.Remove();
  EXPECT_TRUE(loop.within_callbacks_on());
  EXPECT_FALSE(loop.prior_callbacks_on());
  EVT_remove_if_event_cb(Callback::Proc);
  EXPECT_FALSE(loop.within_callbacks_on());
}

TEST_F(EventCallbacks, ChangesDuringADispatchFollowTheSlots) {
  std::vector<Callback> crowd(40, {'.'});
  for (Callback* callback : {&a, &b, &c}) callback->Add();
  b.action = [&] {
    for (Callback* callback : {&a, &b, &c}) callback->Remove();
    d.Add();
    for (Callback& one : crowd) one.Add();
    return false;
  };
  EXPECT_EQ(Cycle(), "ab" + std::string(39, '.'));
  for (Callback& one : crowd) one.Remove();

  d.action = [&] {
    if (g_calls == "d") e.AddFirst();
    return false;
  };
  EXPECT_EQ(Cycle(), "dd");
}

TEST_F(EventCallbacks, AResidentSurvivesBeingPushedBeyondSixteenBits) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "half a billion checked slot visits take too long";
  a.Add();
  for (int push = 0; push < 33'000; ++push) {
    b.AddFirst();
    b.Remove();
  }
  c.Add();
  EXPECT_EQ(Cycle(), "ca");
}

TEST_F(EventCallbacks, APendingExceptionStopsTheDispatch) {
  using Zanth::Error::Exception;
  a.action = [] {
    Exception::setCallbackException(Exception(KORV_HERE, 4711, "failed"));
    return false;
  };
  a.Add();
  b.Add();
  EVT__dispatch_event_cbs(EVT_PRIOR_WHILE_LOOP, false);
  EXPECT_EQ(g_calls, "a");
  EXPECT_TRUE(EVT_ask_had_exception());
  EXPECT_EQ(test::RaisedCode(EVT_had_exception), 4711);
}

TEST_F(EventCallbacks, MisuseIsAnErrorInACheckingRunAndADuplicateAlways) {
  a.Add();
  b.Add();
  EXPECT_THAT(test::RaisedMessage([&] { a.Add(EVT_BEFORE_DISPATCH); }),
              HasSubstr("duplicate registration"));
  c.Remove();
  EVT_remove_event_cb(nullptr);
  EVT_remove_event_cb(Callback::Proc, nullptr);
  EVT_add_event_cb(nullptr);
  c.Add(EVT_callback_type_t{3});
  EXPECT_EQ(Cycle(), "ab");

  MACH__checking_level = 1;
  EVT_remove_if_event_cb(Callback::Proc, &c);
  EXPECT_THAT(test::RaisedMessage([&] { c.Remove(); }), HasSubstr("is not registered"));
  EXPECT_THAT(test::RaisedMessage([] { EVT_remove_event_cb(Callback::Proc); }),
              HasSubstr("remove by data instead"));
  void* client = nullptr;
  EXPECT_TRUE(EVT_ask_client_data(Callback::Proc, &client));
  EXPECT_EQ(client, &b);
}

TEST(EventLoop, AMissingInterfaceIsAnErrorThatLeavesNothingRegistered) {
  Callback a{'a'};
  EXPECT_EQ(test::RaisedMessage([&] { a.Add(); }), "failed to find interface EVTLoop");
  test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  a.Add();
  EXPECT_TRUE(loop.prior_callbacks_on());
  EXPECT_STREQ(UIP_ask_interface_list()->name, "EVTProcs");
  EXPECT_EQ(test::RaisedMessage([] { UIP_query_interface("Other"); }),
            "failed to find interface Other");
}

TEST(EventLoop, EveryCallReachesItsEntry) {
  using Table = EVT_loop_table_s;
  const auto publish = [](const Table& table) {
    test::FakeEventLoop::Install().loop_table() = table;
  };
  EXPECT_FORWARDS(&Table::ask_return_value, EVT_loop_ask_return_value, publish);
  EXPECT_FORWARDS(&Table::set_return_value, EVT_loop_set_return_value, publish);
  EXPECT_FORWARDS(&Table::ask_current_context, EVT_loop_ask_current_context, publish);
  EXPECT_FORWARDS(&Table::ask_context_at_index, EVT_loop_ask_context_at_index, publish);
  EXPECT_FORWARDS(&Table::ask_thread_index, EVT_loop_ask_thread_index, publish);
  EXPECT_FORWARDS(&Table::ask_thread_info, EVT_loop_ask_thread_info, publish);
  EXPECT_FORWARDS(&Table::reset_threads, EVT_loop_reset_threads, publish);
  EXPECT_FORWARDS(&Table::enter, EVT_loop_enter, publish);
  EXPECT_FORWARDS(&Table::increment_modal, EVT_loop_increment_modal, publish);
  EXPECT_FORWARDS(&Table::ask_modal_level, EVT_loop_ask_modal_level, publish);
  EXPECT_FORWARDS(&Table::decrement_modal, EVT_loop_decrement_modal, publish);
  EXPECT_FORWARDS(&Table::ask_event_loop_level, EVT_ask_event_loop_level, publish);
  EXPECT_FORWARDS(&Table::wake_event_loop, EVT_wake_event_loop, publish);
  EXPECT_FORWARDS(&Table::enter_task_environment, EVT_loop_enter_task_environment, publish);
  EXPECT_FORWARDS(&Table::exit_task_environment, EVT_loop_exit_task_environment, publish);
  EXPECT_FORWARDS(&Table::ask_current_context_handle, EVT_ask_current_context_handle, publish);
  EXPECT_FORWARDS(&Table::ask_cur_msg_idle, EVT_ask_cur_msg_idle, publish);
  EXPECT_FORWARDS(&Table::handle_two_finger_tap, EVT_handle_two_finger_tap, publish);
  EXPECT_FORWARDS(&Table::begin_test_environment, EVT_loop_begin_test_environment, publish);
  EXPECT_FORWARDS(&Table::modify_test_environment, EVT_loop_modify_test_environment, publish);
  EXPECT_FORWARDS(&Table::end_test_environment, EVT_loop_end_test_environment, publish);
  EXPECT_FORWARDS(&Table::in_test_environment, EVT_loop_in_test_environment, publish);
  publish({.get_active_test_environment_id = [] { return std::string("smoke"); }});
  EXPECT_EQ(EVT_loop_get_active_test_environment_id(), "smoke");

  constexpr std::size_t kEntry = sizeof(void (*)());
  EXPECT_EQ(offsetof(EVT_loop_table_s, enter), 9 * kEntry);
  EXPECT_EQ(offsetof(EVT_loop_table_s, reserved), 17 * kEntry);
  EXPECT_EQ(sizeof(EVT_loop_table_s), 26 * kEntry);
}

TEST(EventLoop, ANestedLoopGetsDefaultAttributes) {
  test::FakeEventLoop::Install().loop_table().enter =
      [](EVT_event_context_t context, void*, QELUI_selection_s*, int* result,
         EVT_loop_attributes_s* attributes) { *result = context * attributes->reserved_number; };
  int result = 0;
  EVT_loop_enter(EVT_event_context_t{5}, nullptr, nullptr, &result, nullptr);
  EXPECT_EQ(result, -5);
  EVT_loop_attributes_s attributes{.reserved_number = 2};
  EVT_loop_enter(EVT_event_context_t{5}, nullptr, nullptr, &result, &attributes);
  EXPECT_EQ(result, 10);
}

}  // namespace
