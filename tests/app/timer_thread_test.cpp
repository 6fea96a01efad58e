/*
 * Runs a timer thread against callbacks that count, pause, stop or signal, and checks its result,
 * state and log. The thread calls back repeatedly while the answer is zero. Events make the test
 * and the thread take turns where the order matters.
 */
#include "qelutils/app/timer_thread.h"

#include <gmock/gmock.h>

#include <functional>

#include "support/errors.h"

namespace {

using Zanth::System::Threading::Event;
using Zanth::Vaziver::TimerThread;
using Zanth::Vaziver::TimerThreadState;

using Body = std::function<int()>;

int CallBody(void* body) { return (*static_cast<Body*>(body))(); }

TEST(TimerThread, EndsWithTheFirstResultOtherThanZeroAndRunsOnlyOnce) {
  int calls = 0;
  Body body = [&] { return ++calls == 3 ? 7 : 0; };
  TimerThread timer(CallBody, &body, 1);
  timer.Start();
  EXPECT_EQ(timer.Wait(), 7);
  EXPECT_EQ(timer.GetThreadState(), TimerThreadState::Running);
  // Running again after the end calls nothing, so the count stays at 3, while Stop still reports
  // the 7.
  EXPECT_EQ(timer.Run(), 0);
  EXPECT_EQ(timer.Stop(), 7);
  EXPECT_EQ(calls, 3);
}

TEST(TimerThread, APausedThreadCallsNothingUntilResumed) {
  test::LogCapture log;
  Event paused;
  int calls = 0;
  Body body;
  TimerThread timer(CallBody, &body, 0);
  // Assigned after construction because it refers to timer, and before Start because the thread
  // then calls it.
  body = [&] {
    ++calls;
    // Pausing before signalling ensures that each Resume finds the pause already requested. The
    // first call plus one per resume makes 201.
    timer.Pause();
    paused.Signal();
    return 0;
  };
  timer.Start();
  for (int resumes = 0; resumes < 200; ++resumes) {
    paused.Wait();
    timer.Resume();
  }
  paused.Wait();
  log.Clear();
  EXPECT_EQ(timer.Stop(), 0);
  EXPECT_EQ(calls, 201);

  const std::string id = "TimerThread ID: " + std::to_string(timer.GetId());
  EXPECT_EQ(log.log(), id + "is asked to STOP\n\n" + id + " is returning from Run\n" + id +
                           " has been STOPPED\n");
}

TEST(TimerThread, APauseOrResumeBeforeTheStartEndsItAtOnce) {
  Body body = [] { return 1; };
  for (const auto early : {&TimerThread::Pause, &TimerThread::Resume}) {
    TimerThread timer(CallBody, &body, 0);
    (timer.*early)();
    timer.Start();
    // The body would answer 1, so 0 shows it was never called.
    EXPECT_EQ(timer.Wait(), 0);
  }
}

TEST(TimerThread, TheCallbackCannotUndoAStop) {
  Body body;
  TimerThread timer(CallBody, &body, 0);
  // A sum of zero would normally mean another call; the stop alone ends the thread.
  body = [&] { return timer.Stop() + timer.Pause() + timer.Resume(); };
  timer.Start();
  EXPECT_EQ(timer.Wait(), 0);
  EXPECT_EQ(timer.GetThreadState(), TimerThreadState::Stopped);
}

TEST(TimerThread, NoOrderOfOperationsHangsOrOutlivesTheObject) {
  constexpr int (TimerThread::*kOperations[])() = {nullptr, &TimerThread::Pause,
                                                   &TimerThread::Resume, &TimerThread::Stop};
  constexpr int kOrders = 4 * 4 * 4;
  for (int round = 0; round < 4 * kOrders; ++round) {
    Event running;
    Body body = [&] {
      running.Signal();
      return 0;
    };
    const auto timer = std::make_unique<TimerThread>(CallBody, &body, 0);
    timer->Start();
    if (round / kOrders % 2 == 1) running.Wait();
    for (const int place : {1, 4, 16}) {
      // The round number is read as base-4 digits: round 27 performs Stop, Resume, then Pause.
      // Each of the 64 orders runs twice without waiting for the first callback and twice after
      // it.
      if (const auto operation = kOperations[round / place % 4]) ((*timer).*operation)();
    }
  }
}

}  // namespace
