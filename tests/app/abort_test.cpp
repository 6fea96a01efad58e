/*
 * Exercises the lock levels, polling, listeners and testing aids of the abort functions against a
 * fake stop button. Install hands over a button callback that reads g_requested and a return
 * routine that escapes with kReturned. A test then raises a request, moves the process-wide or a
 * client's lock level, and looks at whether a poll answers, holds the request back or escapes. The
 * callbacks and the tests meet in globals, atomic where a second thread may touch them.
 */
#include "qelutils/app/abort.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <thread>

#include "korv/debug.h"
#include "korv/environment.h"
#include "qelutils/app/registry.h"
#include "qelutils/app/timer_thread.h"
#include "support/errors.h"
#include "support/fakes/clock.h"

namespace {

using testing::HasSubstr;

// Lets a test tell an escape made by the return routine from the standard one with
// ABORT_ESCAPE_CODE.
constexpr int kReturned = 4711;

std::atomic<bool> g_requested = false;
// Keeps the count from the last call of the button callback, so a poll that does not get that far
// leaves the old value here.
std::atomic<int> g_locksSeen = 0;
std::string g_calls;

bool CheckStopButton(int locks, bool clear) {
  g_locksSeen = locks;
  // The exchange reads and clears in one step, so a request raised by another thread in between
  // cannot be wiped out unseen.
  return clear ? g_requested.exchange(false) : g_requested.load();
}

void Install() {
  ABORT_set_abort_cbs(CheckStopButton, [] { ERROR_escape(KORV_HERE, kReturned); });
  ABORT_set_abort_routine(ABORT_standard_qel_abort);
}

// Runs the action on the thread that flags the interrupt, so an action used from a timer thread
// must stick to atomics and events.
class Listener final : public Zanth::System::IAbortListener {
 public:
  explicit Listener(std::function<void()> action) : m_action(std::move(action)) {}
  void OnInterrupt() override { m_action(); }

 private:
  std::function<void()> m_action;
};

TEST(AbortThread, AnInterruptFromATimerThreadWaitsForTheClientLock) {
  Install();
  Zanth::System::Threading::Event flagged;
  Listener listener([&] {
    g_requested = true;
    flagged.Signal();
  });
  ABORT_register_listener(&listener);
  const ABORT_lock_client_t client = ABORT_register_lock_client("save", [] { return true; });
  ABORT_increment_lock_level(client);

  const auto flag = [](void*) {
    ABORT_flag_interrupt_from_thread();
    return 0;
  };
  Zanth::Vaziver::TimerThread timer(flag, nullptr, 1);
  timer.Start();
  // Without this wait the check below could run before the request exists and would pass without
  // testing the lock.
  flagged.Wait();
  EXPECT_EQ(test::RaisedCode(ABORT_abort_if_pending), 0);
  ABORT_decrement_lock_level(client);
  EXPECT_EQ(test::RaisedCode(ABORT_abort_if_pending), ABORT_ESCAPE_CODE);
}

TEST(AbortThread, WorkersMayPollAndClearWhileTheUiLocks) {
  Install();
  const auto work = [] {
    for (int i = 0; i < 2000; ++i) {
      if (ABORT_ask_flag_status()) ABORT_clear_abort();
    }
  };
  {
    // Both threads join at the end of this block, so the checks after it see the final state.
    const std::jthread first(work);
    const std::jthread second(work);
    for (int i = 0; i < 2000; ++i) {
      ABORT_increment_lock_level();
      ABORT_set_abort();
      ABORT_reset_timer();
      ABORT_decrement_lock_level();
    }
  }
  EXPECT_EQ(ABORT_ask_lock_level(), 0);
  // How many requests are seen depends on how the threads interleave, so only a lower bound can be
  // asked for.
  EXPECT_GE(ABORT_ask_session_abort_count(), 1U);
}

TEST(Abort, ALockHoldsAnInterruptBackWithoutLosingIt) {
  Install();
  ABORT_increment_lock_level();
  g_requested = true;
  EXPECT_FALSE(ABORT_ask_flag_status());
  EXPECT_FALSE(ABORT_ask_flag_status());
  EXPECT_EQ(g_locksSeen, 1);
  // The button is released before the locks go, so the 1 from abtrq can come only from the request
  // remembered during the locked polls.
  g_requested = false;
  ABORT_decrement_lock_level();
  // One decrement more than there were increments; the held request must still come through.
  ABORT_decrement_lock_level();
  EXPECT_EQ(abtrq(), 1);
  EXPECT_EQ(ABORT_ask_session_abort_count(), 1U);

  // With this set, abtcl leaves the abort standing. Only removing the routine then makes the poll
  // answer false.
  ABORT_avoid_clear_flag(true);
  abtcl();
  EXPECT_TRUE(ABORT_ask_flag_status());
  ABORT_set_abort_routine(nullptr);
  EXPECT_FALSE(ABORT_ask_flag_status());
}

TEST(Abort, PollingRestsAfterAResetUntilTimePassesOrTheLastLockGoes) {
  test::FakeClock clock;
  Install();
  g_requested = true;
  // Starts a rest in which polls answer false although the button is pressed. After one step of
  // the clock the rest still holds, after the second it is over, and the answered interrupt turns
  // the first-abort mark back to true.
  ABORT_reset_timer();
  ABORT_set_first_abort_since_registered(false);
  clock.Advance(1);
  EXPECT_FALSE(ABORT_ask_flag_status());
  EXPECT_FALSE(ABORT_is_first_abort_since_registered());
  clock.Advance(1);
  EXPECT_TRUE(ABORT_ask_flag_status());
  EXPECT_TRUE(ABORT_is_first_abort_since_registered());

  ABORT_clear_abort();
  g_requested = true;
  ABORT_reset_timer();
  // The clock stands still in this half, so it is the level's fall from 1 to 0 that ends the rest.
  ABORT_increment_lock_level();
  ABORT_decrement_lock_level();
  EXPECT_TRUE(ABORT_ask_flag_status());
}

TEST(Abort, ClientsConfirmTheirLocksWhenTheLevelFallsToZero) {
  // Static, so that the callback below can reach it without a capture and deregister its own
  // client.
  static ABORT_lock_client_t leaver = 0;
  const auto keeper = ABORT_register_lock_client("keeper", [] { return true; });
  const auto loser = ABORT_register_lock_client("loser", [] { return false; });
  EXPECT_THAT(loser - keeper, testing::AllOf(testing::Ge(1U), testing::Le(50U)));
  EXPECT_EQ(ABORT_register_lock_client("loser", [] { return false; }), 0U);
  EXPECT_EQ(ABORT_register_lock_client("", [] { return false; }), 0U);
  Install();

  // Each way of bringing the process-wide level to zero gets a round. The unary plus turns the
  // lambdas into function pointers, since the elements of the list must share one type.
  for (const auto fall : {+[] { ABORT_decrement_lock_level(); }, +[] { ABORT_set_lock_level(0); },
                          ABORT_reset_lock_level}) {
    // Registered anew in each round, because its callback removes it while the clients are being
    // asked.
    leaver = ABORT_register_lock_client("leaver", [] {
      ABORT_deregister_lock_client(leaver);
      return false;
    });
    for (const auto client : {keeper, loser, leaver}) ABORT_set_lock_level(client, 2);
    ABORT_set_lock_level(2);
    ABORT_decrement_lock_level();
    // The 2 shows that the step from 2 to 1 just above asked no client to confirm; that waits for
    // the fall to zero.
    EXPECT_EQ(ABORT_set_lock_level(loser, -1), 2);
    fall();
    EXPECT_EQ(ABORT_ask_lock_level(loser), 0);
    EXPECT_EQ(ABORT_ask_lock_level(leaver), -1);
    ABORT_ask_flag_status();
    // Keeper answered true and keeps its 2 locks, loser answered false and drops to 0, leaver is
    // gone and the process-wide level is 0, which leaves 2.
    EXPECT_EQ(g_locksSeen, 2);
  }
  ABORT_decrement_lock_level(loser);
  EXPECT_EQ(ABORT_ask_lock_level(loser), 0);
}

TEST(Abort, EachChangeOfAClientsLocksIsTracedWithTheTotal) {
  const auto first = ABORT_register_lock_client("first", [] { return true; });
  const auto second = ABORT_register_lock_client("second", [] { return true; });
  // Done before the flag is set and the capture starts, so it shows only in the totals: 2 + 1 = 3,
  // then 1 + 1 = 2, then 1 + 4 = 5.
  ABORT_set_lock_level(first, 2);
  RDEBUG_set_flag("abort", 1);
  test::LogCapture log;
  ABORT_increment_lock_level(second);
  ABORT_decrement_lock_level(first);
  ABORT_set_lock_level(second, 4);
  const std::string one = std::to_string(first);
  const std::string two = std::to_string(second);
  EXPECT_EQ(log.log(), "ABORT_increment_lock_level: client #" + two +
                           " has 1 lock(s) (3 total client locks)\n"
                           "ABORT_decrement_lock_level: client #" +
                           one +
                           " has 1 lock(s) (2 total client locks)\n"
                           "ABORT_set_lock_level: client #" +
                           two + " has 4 lock(s) (5 total client locks)\n");
}

TEST(Abort, TheMachiningApplicationIsNeverAborted) {
  Install();
  ABORT_set_abort();
  APP__set_current_app_id(16, false);
  EXPECT_EQ(test::RaisedCode(ABORT_abort_if_pending), 0);
  APP__set_current_app_id(17, false);
  EXPECT_EQ(test::RaisedCode(ABORT_abort_if_pending), ABORT_ESCAPE_CODE);
  // The escape has used up the request that was merely held back under application 16.
  EXPECT_FALSE(ABORT_ask_flag_status());
}

TEST(Abort, TheReturnRoutineServesBetweenNestedRegistrations) {
  ABORT__init_error_table();
  Install();
  ABORT_register_return();
  ABORT_register_return();
  // Two registrations less one leave the return routine in force; the next call takes the last one
  // away, and a further one raises an error.
  ABORT_unregister_return();
  EXPECT_EQ(test::RaisedCode(ABORT_unconditional_abort), kReturned);
  ABORT_unregister_return();
  EXPECT_EQ(test::RaisedCode(ABORT_unconditional_abort), ABORT_ESCAPE_CODE);
  EXPECT_EQ(test::RaisedCode(ABORT_unregister_return), ABORT_ERROR_NOT_REGISTERED);
  EXPECT_STREQ(ERROR_decode(ABORT_ERROR_USER_ABORT), "User abort.");
}

TEST(Abort, ADisabledInterruptIsNeverPolledAndHasNoReturnRoutine) {
  ENV_set_variable("RIZED_DISABLE_INTERRUPT", "1");
  Install();
  g_requested = true;
  EXPECT_FALSE(ABORT_ask_flag_status());
  ABORT_register_return();
  ABORT_increment_lock_level();
  // Not even the standard escape is raised here, although the call is unconditional outside this
  // mode.
  EXPECT_EQ(test::RaisedCode(ABORT_unconditional_abort), 0);
  EXPECT_EQ(ABORT_ask_lock_level(), 0);
}

TEST(Abort, OnlyTheProcessWideLevelShieldsTheKernel) {
  Listener second([] { g_calls += '2'; });
  Listener first([&] {
    g_calls += '1';
    // Removes the second listener in the middle of a notification, which must then skip it.
    if (ABORT_ask_lock_level() > 0) ABORT_unregister_listener(&second);
  });
  // The first listener is registered twice but called once per interrupt, hence "12" and not
  // "121".
  for (Listener* listener : {&first, &second, &first}) ABORT_register_listener(listener);
  ABORT_set_VTK_routine([] { g_calls += 'v'; });
  ABORT_set_kvr_routine([] { g_calls += 'k'; });
  const auto flag = [] {
    ABORT_flag_interrupt_from_thread();
    return std::exchange(g_calls, "");
  };

  EXPECT_EQ(flag(), "12");
  EXPECT_FALSE(ABORT_ask_flag_status());
  EXPECT_FALSE(ABORT_enable_kvr_interrupt(true));
  ABORT_increment_lock_level(ABORT_register_lock_client("save", [] { return true; }));
  // A client's lock does not hold back the two routines; the process-wide lock taken next does.
  EXPECT_EQ(flag(), "vk12");
  ABORT_increment_lock_level();
  EXPECT_EQ(flag(), "1");
}

TEST(Abort, TestingInterruptsEveryNthUnlockedPollAndLimitsItsNotes) {
  test::LogCapture log;
  // Refused only in part: the note appears, yet the interval of 3 is kept and works once the
  // checking level is raised.
  ABORT_set_testing_data(true, 3, true, false);
  EXPECT_EQ(log.notes(), "Testing facilities not available\n");
  MACH__checking_level = 1;
  std::string answers;
  for (int poll = 0; poll < 7; ++poll) {
    ABORT_set_lock_level(poll == 1 ? 1 : 0);
    answers += ABORT_ask_flag_status() ? '!' : '.';
    ABORT_clear_abort();
  }
  // Poll 1 is locked and does not count. The unlocked polls 0, 2 and 3 make the first three, so
  // poll 3 interrupts, and 4, 5 and 6 make the next.
  EXPECT_EQ(answers, "...!..!");
  EXPECT_THAT(log.console(), HasSubstr("test_abort count 2\ntest_abort count 0\n"));

  log.Clear();
  for (int call = 0; call < 40; ++call) ABORT_increment_lock_level();
  // Each note holds two spaces, so 60 spaces mean 30 notes for 40 calls.
  EXPECT_EQ(std::ranges::count(log.notes(), ' '), 2 * 30);
  EXPECT_THAT(log.notes(), HasSubstr("ABORT_increment_lock_level currently 29\n"));
}

TEST(Abort, EveryCallUsesUpItsOperationsThirtyTestingNotes) {
  test::LogCapture log;
  ABORT_set_testing_data(false, 30, true, false);
  for (int call = 0; call < 20; ++call) ABORT_increment_lock_level();  // below checking level 1
  MACH__checking_level = 1;
  ABORT_set_testing_data(false, 30, false, false);
  for (int call = 0; call < 10; ++call) ABORT_increment_lock_level();  // without tbs
  ABORT_set_testing_data(false, 30, true, false);
  log.Clear();
  // The 31st call: the 20 and the 10 before it wrote nothing but used up the thirty.
  // ABORT_set_lock_level has a count of its own and reports the level it finds, 20 + 10 + 1 = 31.
  ABORT_increment_lock_level();
  ABORT_set_lock_level(0);
  EXPECT_THAT(log.notes(), testing::Not(HasSubstr("ABORT_increment_lock_level")));
  EXPECT_THAT(log.notes(), HasSubstr("ABORT_set_lock_level(0) currently 31"));
}

TEST(Abort, APollThatAnswersFalseUsesUpOneOfItsThirtyNotes) {
  test::LogCapture log;
  MACH__checking_level = 1;
  ABORT_set_testing_data(false, 30, true, false);
  const auto interrupted = [] {
    ABORT_set_abort();
    const bool answer = ABORT_ask_flag_status();
    ABORT_clear_abort();
    return answer;
  };
  // These 29 polls write no such note but count, so the next is the 30th and the last to leave
  // one.
  for (int poll = 0; poll < 29; ++poll) EXPECT_FALSE(ABORT_ask_flag_status());
  log.Clear();
  EXPECT_TRUE(interrupted());
  EXPECT_THAT(log.notes(), HasSubstr("Abort returned to user here\n")) << "the 30th call";
  log.Clear();
  EXPECT_TRUE(interrupted());
  EXPECT_THAT(log.notes(), testing::Not(HasSubstr("Abort returned to user here"))) << "the 31st";
}

}  // namespace
