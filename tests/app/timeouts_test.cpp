/*
 * Drives timed callbacks and idle-time work procedures through a fake event loop, so time moves
 * only when a test advances it and idle moments happen only on request. A timeout's answer is its
 * next interval, with zero ending it, whereas a work procedure answers true when it is done. Many
 * tests call back into the same functions from inside a running callback, since removal, copying,
 * replacement and nested dispatch must all work there. Shared state sits in the fixtures and in
 * one string that records the order of calls.
 */
#include "qelutils/app/timeouts.h"

#include <gmock/gmock.h>

#include <memory>

#include "support/errors.h"
#include "support/fakes/event_loop.h"

namespace {

using testing::ElementsAre;

class Timeouts : public testing::Test {
 protected:
  // Every timeout test must end with no timer armed, including those whose callbacks threw or
  // removed themselves.
  void TearDown() override { EXPECT_EQ(loop.armed_timers(), 0U); }

  test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  EVT_registered_timeout_s* id = nullptr;
};

TEST_F(Timeouts, RearmWithTheirAnswerUntilItIsZero) {
  std::vector<std::uint64_t> times;
  EVT_add_timeout(
      [&] {
        times.push_back(loop.now());
        // Two answers of 500 follow the first call at 100, giving 600 and 1100; the third answer
        // is 0 and nothing is armed again.
        return times.size() < 3 ? 500U : 0U;
      },
      100);
  loop.Advance(10'000);
  EXPECT_THAT(times, ElementsAre(100, 600, 1100));
}

TEST_F(Timeouts, AHandleThatIsOverNeverNamesALaterTimeout) {
  const auto count = [](void* calls) {
    ++*static_cast<int*>(calls);
    return 0U;
  };
  int calls = 0;
  id = EVT_add_timeout(count, &calls, 10);
  EVT_remove_timeout(id);
  EVT_add_timeout(count, &calls, 10);
  // The handle is already over and another timeout has been added since. Removing or dispatching
  // the old handle must not touch the new one, which still fires once at 10.
  EVT_remove_timeout(id);
  EXPECT_EQ(EVT__dispatch_timeout_cb(id), 0U);
  EXPECT_EQ(calls, 0);
  loop.Advance(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(Timeouts, TheHandleIsTheRecordWithItsFields) {
  // The fields in their order: a callable, the interval, the in-callback flag.
  const EVT_registered_timeout_s laidOut{[] { return 1U; }, 250U, 0};
  EXPECT_EQ(laidOut.callable(), 1U);
  int calls = 0;
  id = EVT_add_timeout(
      [&] {
        EXPECT_EQ(id->in_callback, 1);
        return ++calls < 2 ? 40U : 0U;
      },
      250);
  EXPECT_EQ(id->interval, 250U);
  EXPECT_EQ(id->in_callback, 0);
  EXPECT_TRUE(id->callable);
  // A direct dispatch runs the callable and hands back its answer of 40 without storing it as the
  // interval. The timer armed for 250 still fires afterwards and makes the second call, which
  // answers 0.
  EXPECT_EQ(EVT__dispatch_timeout_cb(id), 40U);
  EXPECT_EQ(id->in_callback, 0);
  EXPECT_EQ(id->interval, 250U);
  loop.Advance(1'000);
  EXPECT_EQ(calls, 2);
}

TEST_F(Timeouts, OneThatRemovesItselfKeepsItsCapturesUntilItReturns) {
  test::LogCapture log;
  const auto token = std::make_shared<int>();
  id = EVT_add_timeout(
      [&, held = token] {
        // A nested dispatch does not run the callable again; it answers the interval of 20. After
        // the removal below, it answers 0.
        EXPECT_EQ(EVT__dispatch_timeout_cb(id), 20U);
        EXPECT_TRUE(id->callable);
        EVT_remove_timeout(id);
        EXPECT_FALSE(id->callable);
        EXPECT_EQ(EVT__dispatch_timeout_cb(id), 0U);
        // The record's callable already reads as empty, but the closure still holds its copy of
        // token, so the captures remain usable until the call returns.
        EXPECT_EQ(token.use_count(), 2);
        return 100U;
      },
      20);
  // Being removed wins over the 100 that the callable returned: the dispatch answers 0, and the
  // ignored value is only noted in the log.
  EXPECT_EQ(EVT__dispatch_timeout_cb(id), 0U);
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_EQ(log.notes(),
            "EVT: Timeout callback returned nonzero timeout value 100 after manually deregistering "
            "itself.\n");
}

// What the record holds while its callable runs may be copied, or replaced, from inside the call;
// the copy calls what the timeout calls, and a replacement is what the record calls next.
TEST_F(Timeouts, ItsCallableMayBeCopiedOrReplacedFromInsideItsCall) {
  int calls = 0;
  EVT_registered_timeout_s* copy = nullptr;
  id = EVT_add_timeout(
      [&] {
        // The original runs at 10, 20 and 30 and the copy at 15 and 25, sharing one counter. The
        // fourth call, by the copy, answers 0 and ends it; the fifth ends the original.
        if (copy == nullptr) copy = EVT_add_timeout(id->callable, 5);
        return ++calls < 4 ? 10U : 0U;
      },
      10);
  loop.Advance(100);
  EXPECT_EQ(calls, 5);

  std::string called;
  id = EVT_add_timeout(
      [&] {
        called += 'a';
        id->callable = [&] { return called += 'b', 0U; };
        return 10U;
      },
      10);
  loop.Advance(100);
  EXPECT_EQ(called, "ab");
}

TEST_F(Timeouts, ACaptureMayRemoveTimeoutsAsItDies) {
  auto* other = EVT_add_timeout([] { return 5U; }, 5);
  // A shared_ptr built from null with a deleter still runs that deleter. It fires when the
  // finished closure is destroyed, so the removals arrive while the timeout is being cleaned up.
  std::shared_ptr<void> owner(nullptr, [&](void*) {
    EVT_remove_timeout(id);
    EVT_remove_timeout(other);
  });
  id = EVT_add_timeout([owner = std::move(owner)] { return 0U; }, 1);
  loop.Advance(1);
}

TEST_F(Timeouts, AnyExceptionEndsTheTimeout) {
  EVT_add_timeout([]() -> unsigned { throw std::runtime_error("broken"); }, 1);
  EVT_add_timeout([]() -> unsigned { throw 5; }, 2);
  // A standard exception arrives as Severe, while the thrown int passes through unchanged. The
  // second advance shows that the first failure did not block the other timeout.
  EXPECT_THROW(loop.Advance(2), Zanth::Error::Severe);
  EXPECT_THROW(loop.Advance(2), int);
}

std::string g_calls;

/// Notes its letter when called, and then answers what its action does.
struct Work {
  char letter;
  std::function<bool()> action;
  EVT_registered_workproc_s* id = nullptr;

  EVT_registered_workproc_s* Add() {
    // The lambda has no captures, so each Add passes the same function pointer with the same data.
    // That pair is what identifies a repeated addition.
    const auto proc = [](void* data) {
      g_calls += static_cast<Work*>(data)->letter;
      return static_cast<Work*>(data)->action();
    };
    return id = EVT_add_workproc(proc, this);
  }
};

class WorkProcs : public testing::Test {
 protected:
  /// The calls of each idle moment, until the idle-time calls stop.
  std::string RunUntilStopped() {
    // The cap of ten turns keeps a procedure that never finishes from hanging the test. A bar with
    // no letter before it is an idle moment that called nothing.
    for (int turn = 0; turn < 10 && loop.idle_calls_started(); ++turn) {
      loop.Idle();
      g_calls += '|';
    }
    return std::exchange(g_calls, "");
  }

  test::FakeEventLoop& loop = test::FakeEventLoop::Install();
};

TEST_F(WorkProcs, RunNewestFirstUntilDoneAndThenStopTheIdleCalls) {
  int calls = 0;
  Work late{'c', [] { return true; }};
  Work slow{'a', [&] { return ++calls == 3; }};
  // Adds another procedure while the pass is running, and its nested dispatch must answer false.
  // In the expected text, b finishes at once, c first runs in the next idle moment, and a finishes
  // on its third call.
  Work quick{'b', [&] { return late.Add() != nullptr && !EVT__dispatch_workproc_cbs(); }};
  EXPECT_EQ(slow.Add(), slow.Add());
  quick.Add();
  EXPECT_EQ(RunUntilStopped(), "ba|ca|a||");
  EXPECT_EQ(loop.idle_starts(), 1);
}

TEST_F(WorkProcs, TheHandleIsTheRecordWithItsFields) {
  const auto proc = [](void*) { return true; };
  const EVT_registered_workproc_s laidOut{proc, nullptr, nullptr, EVT_WORKPROC_DONE};
  EXPECT_TRUE(laidOut.proc(laidOut.data));
  int first = 0, second = 0;
  EVT_registered_workproc_s* older = EVT_add_workproc(proc, &first);
  EVT_registered_workproc_s* newer = EVT_add_workproc(proc, &second);
  // New records go to the head of the list, which gives the newest-first order.
  EXPECT_EQ(newer->next, older);
  EXPECT_EQ(older->next, nullptr);
  EXPECT_EQ(older->data, &first);
  EXPECT_EQ(older->proc, proc);
  EXPECT_EQ(older->state, EVT_WORKPROC_ACTIVE);
  // A dispatch that called something answers false even if every procedure finished; the next one
  // finds nothing to call and answers true.
  EXPECT_FALSE(EVT__dispatch_workproc_cbs());
  EXPECT_EQ(older->state, EVT_WORKPROC_DONE);
  EXPECT_EQ(newer->state, EVT_WORKPROC_DONE);
  EXPECT_TRUE(EVT__dispatch_workproc_cbs());
}

TEST_F(WorkProcs, TheDispatchAfterTheLastCallAnswersTrue) {
  Work work{'a', [] { return true; }};
  work.Add();
  EXPECT_FALSE(EVT__dispatch_workproc_cbs());
  EXPECT_TRUE(EVT__dispatch_workproc_cbs());

  auto* stale = work.id;
  work.Add();
  // The stale handle must not remove the later addition, so the idle calls keep running until the
  // current handle is removed.
  EVT_remove_workproc(stale);
  EXPECT_TRUE(loop.idle_calls_started());
  EVT_remove_workproc(work.id);
  EXPECT_FALSE(loop.idle_calls_started());
}

TEST_F(WorkProcs, ARemovalFromInsideHoldsUnlessThePairIsAddedAgain) {
  Work victim{'v', [] { return false; }};
  Work work{'a'};
  work.action = [&] {
    EVT_remove_workproc(victim.id);
    EVT_remove_workproc(work.id);
    // Only in the first call is the record exactly "a", so the pair is added back once. In the
    // second it is "a|a" and the removal holds. The older victim is removed before its turn and
    // never runs.
    if (g_calls == "a") work.Add();
    return false;
  };
  victim.Add();
  work.Add();
  EXPECT_EQ(RunUntilStopped(), "a|a||");
}

TEST_F(WorkProcs, AnyExceptionEndsThatProcedureAndRestartsTheIdleCalls) {
  Work good{'g', [] { return true; }};
  Work foreign{'f', []() -> bool { throw 5; }};
  Work standard{'s', []() -> bool { throw std::runtime_error("broken"); }};
  for (Work* work : {&good, &foreign, &standard}) work->Add();
  EXPECT_THROW(loop.Idle(), Zanth::Error::Severe);
  EXPECT_THROW(loop.Idle(), int);
  // One start for the first addition and one after each of the two exceptions. A throw ends the
  // pass, so the remaining procedures wait for the next idle moment.
  EXPECT_EQ(loop.idle_starts(), 3);
  EXPECT_EQ(RunUntilStopped(), "sfg||");
}

TEST_F(WorkProcs, RestWhileDisabledWhichIsForModalLoopsOnly) {
  MACH__checking_level = 1;
  test::LogCapture log;
  Work work{'a', [] { return true; }};
  work.Add();
  // Answers the previous setting, hence true here and false in the repeat. Disabling at modal
  // level 0 asserts but still takes effect; the repeat comes after the level was raised and adds
  // no assertion.
  EXPECT_TRUE(EVT_enable_workprocs(false));
  EVT_loop_increment_modal(false, nullptr);
  EXPECT_FALSE(EVT_enable_workprocs(false));
  EXPECT_EQ(log.assertions(), "enabled || EVT_loop_ask_modal_level(&partial) > 0\n");
  loop.Idle();
  EXPECT_EQ(g_calls, "");
  EVT_enable_workprocs(true);
  EXPECT_EQ(RunUntilStopped(), "a||");
}

}  // namespace
