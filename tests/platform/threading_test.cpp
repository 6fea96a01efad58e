/*
 * Drives threads, events, the thread pool and the work left for a thread's end. Worker and Job
 * turn a lambda into a thread or a work item, and a worker's result comes back through Wait. Where
 * a test needs a thread that already blocks, it waits for that thread to sleep before it signals;
 * elsewhere events or joins fix the order. Objects that lambdas capture by reference are declared
 * before the worker or pool that uses them, so that they outlive it.
 */
#include "korv/threading.h"

#include <gmock/gmock.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "korv/file_system.h"
#include "korv/thread_pool.h"
#include "korv/thread_storage.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using namespace Zanth::System::Threading;

class Worker final : public Thread {
 public:
  explicit Worker(std::function<int()> body) : m_body(std::move(body)) {}
  // Waiting here lets the thread leave Run before m_body is destroyed, even when a test ends
  // without its own call to Wait.
  ~Worker() override { Wait(); }
  int Run() override { return m_body(); }

 private:
  std::function<int()> m_body;
};

// The tests create these with new, hand them to the pool and never delete them, so a queued item
// belongs to the pool.
class Job final : public WorkItem {
 public:
  explicit Job(std::function<void()> body) : m_body(std::move(body)) {}
  void Run() override { m_body(); }

 private:
  std::function<void()> m_body;
};

TEST(Thread, WaitingIsSafeBeforeTheStartTwiceAndFromInside) {
  // A thread that waits for itself gets 0 at once instead of blocking for good, which makes the
  // result 0 + 7.
  Worker worker([&] { return worker.Wait() + 7; });
  EXPECT_EQ(worker.Wait(), 0);
  EXPECT_TRUE(worker.Start());
  EXPECT_FALSE(worker.Start());
  EXPECT_GT(worker.GetId(), 0U);
  EXPECT_EQ(worker.Wait(), 7);
  EXPECT_EQ(worker.Wait(), 7);
}

TEST(Thread, AnErrorInTheBodyBecomesItsResult) {
  // The return type is written out because the body has no return statement from which int could
  // be deduced.
  Worker worker([]() -> int { ERROR_exception(KORV_HERE, 4711, "broken"); });
  worker.Start();
  EXPECT_EQ(worker.Wait(), 4711);
}

TEST(Thread, OnlyTheLogicalMainThreadCanMove) {
  EXPECT_TRUE(Thread::IsLogicalMainThread());
  Worker worker([] {
    EXPECT_FALSE(Thread::IsLogicalMainThread());
    // This moves the logical role alone: the thread that is main for the process remains so.
    Thread::BecomeLogicalMainThread();
    EXPECT_TRUE(Thread::IsLogicalMainThread());
    EXPECT_FALSE(Thread::IsMainThread());
    return 0;
  });
  worker.Start();
  worker.Wait();
  EXPECT_TRUE(Thread::IsMainThread());
  // The role does not fall back to the main thread when the worker that took it ends.
  EXPECT_FALSE(Thread::IsLogicalMainThread());
}

TEST(ThreadEvent, ASignalResetAtOnceReachesAThreadThatWaitsLater) {
  Event go;
  Event pulse;
  // The count is read before the worker starts, so the signal below is certain to come after it.
  const auto seen = pulse.GetSignalCount();
  Worker worker([&] {
    go.Wait();
    pulse.WaitForSignalAfter(seen);
    return 1;
  });
  worker.Start();
  pulse.Signal();
  pulse.Reset();
  // The worker gets past go only after pulse was signalled and reset, so nothing but the raised
  // count can release it.
  go.Signal();
  EXPECT_EQ(worker.Wait(), 1);
}

TEST(ThreadEvent, ASignalResetAtOnceReleasesThreadsThatAlreadyWait) {
  if (!test::CanTellSleep()) GTEST_SKIP() << test::kCannotTellSleepReason;
  for (const bool manual_reset : {false, true}) {
    SCOPED_TRACE(manual_reset ? "manual reset" : "automatic reset");
    Event event(manual_reset);
    std::atomic<test::ThreadId> waiter = 0;
    Worker worker([&] {
      waiter = test::CurrentThreadId();
      event.Wait();
      return 1;
    });
    worker.Start();
    // If the signal and the reset both ran before the worker blocked, its plain Wait could find
    // nothing left to wake it.
    test::AwaitSleep(waiter);
    event.Signal();
    event.Reset();
    EXPECT_EQ(worker.Wait(), 1);
  }
}

TEST(ThreadEvent, EachSignalReleasesOneMoreBlockedThreadDespiteAReset) {
  if (!test::CanTellSleep()) GTEST_SKIP() << test::kCannotTellSleepReason;
  Event event;
  std::atomic<int> released = 0;
  std::atomic<test::ThreadId> waiters[2] = {0, 0};
  const auto wait = [&](int index) {
    waiters[index] = test::CurrentThreadId();
    event.Wait();
    return ++released;
  };
  Worker first([&] { return wait(0); });
  Worker second([&] { return wait(1); });
  first.Start();
  second.Start();
  test::AwaitSleep(waiters[0]);
  test::AwaitSleep(waiters[1]);
  event.Signal();
  event.Reset();
  event.Signal();
  // The two waits return 1 and 2 in whichever order the threads wake, so the sum is 3 either way.
  EXPECT_EQ(first.Wait() + second.Wait(), 3);
  EXPECT_EQ(event.GetSignalCount(), 2U);
}

TEST(ThreadPool, RunsEveryItemPastFailuresAndBeforeItEnds) {
  test::LogCapture log;
  Mutex mutex;
  int done = 0;
  {
    ThreadPool pool(4);
    pool.QueueWorkItem(new Job([] { throw std::runtime_error("disk full"); }));
    const auto count = [&] {
      const std::lock_guard outer(mutex);
      // The second lock on the same thread succeeds only because Mutex may be locked again by its
      // holder.
      const std::lock_guard inner(mutex);
      ++done;
    };
    for (int i = 0; i < 200; ++i) {
      // The outer job copies count because that lambda is destroyed before the pool, whose
      // destructor still runs items. Items queued by a running item during that time must run too.
      pool.QueueWorkItem(new Job([&pool, count] { pool.QueueWorkItem(new Job(count)); }));
    }
  }
  // Reading done without the lock is fine here, since the pool and its threads have ended with the
  // block above.
  EXPECT_EQ(done, 200);
  EXPECT_THAT(log.reports(), testing::HasSubstr("disk full"));
}

TEST(ThreadPool, AFunctionItemRunsItsFunctionAndAnEmptyOneFails) {
  test::LogCapture log;
  std::atomic<int> runs = 0;
  {
    ThreadPool pool(2);
    pool.QueueWorkItem(new StdFunctionWorkItem({}));
    pool.QueueWorkItem(new StdFunctionWorkItem([&] { ++runs; }));
  }
  EXPECT_EQ(runs, 1);
  EXPECT_THAT(log.reports(), testing::HasSubstr("bad_function_call"));
}

TEST(ThreadPool, ABlockedItemDoesNotHoldUpTheNext) {
  Event released;
  // Two threads are the least that can finish this: with one, the first item would wait for a
  // signal that the second could never send.
  ThreadPool pool(2);
  pool.QueueWorkItem(new Job([&] { released.Wait(); }));
  pool.QueueWorkItem(new Job([&] { released.Signal(); }));
  pool.WaitUntilIdle();
  EXPECT_EQ(released.GetSignalCount(), 1U);
}

}  // namespace

namespace {

struct Kept {
  int value;
};
using KeptOfThread = ThreadBlock<Kept>;

// What each thread's end found, counted over all threads.
struct EndSeen {
  std::atomic<int> blockBeforeFree{0};
  std::atomic<int> noBlockAfterFree{0};
  std::atomic<int> noneMadeAfterFree{0};
};

// Each thread leaves work for its end before and after it makes its block: the work left after
// runs first and finds the block whole; the work left before runs after the block is freed and
// finds none, and none is made for it, on every thread.
TEST(ThreadEnd, WorkAfterAThreadsBlockIsFreedFindsNoneAndMakesNone) {
  constexpr int kThreads = 8;
  EndSeen seen;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&seen, t] {
      // The function takes a plain pointer and captures nothing, so the counts travel as its
      // argument and must outlive the thread.
      AtThisThreadsEnd(
          [](void* counts) {
            auto& ended = *static_cast<EndSeen*>(counts);
            if (KeptOfThread::Get() == nullptr) ended.noBlockAfterFree.fetch_add(1);
            if (KeptOfThread::Make() == nullptr && KeptOfThread::Get() == nullptr) {
              ended.noneMadeAfterFree.fetch_add(1);
            }
          },
          &seen);
      // Get does not create a block; that happens in Make, which starts it at zero and returns the
      // same block when called again.
      EXPECT_EQ(KeptOfThread::Get(), nullptr);
      Kept* kept = KeptOfThread::Make();
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(kept->value, 0);
      // Adding 1 keeps the value of thread 0 above zero, so the check at the end can tell a block
      // still whole from a fresh, zeroed one.
      kept->value = t + 1;
      EXPECT_EQ(KeptOfThread::Make(), kept);
      AtThisThreadsEnd(
          [](void* counts) {
            const Kept* whole = KeptOfThread::Get();
            if (whole != nullptr && whole->value > 0) {
              static_cast<EndSeen*>(counts)->blockBeforeFree.fetch_add(1);
            }
          },
          &seen);
    });
  }
  // Work at a thread's end raises the counts, so they are final only after the joins.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(seen.blockBeforeFree.load(), kThreads);
  EXPECT_EQ(seen.noBlockAfterFree.load(), kThreads);
  EXPECT_EQ(seen.noneMadeAfterFree.load(), kThreads);
}

// A host that has not linked the platform loads a library that uses it, has a thread leave state
// with it, closes the library while the thread lives, and then lets the thread end: the end still
// frees that state.
TEST(ThreadEnd, AThreadMayEndAfterItsHostClosedTheLibrariesThatItUsed) {
  // The host is a separate process because this program uses the platform itself and could not
  // show what happens once it is unloaded.
  const std::string host = test::ProgramPath("unloading_host");
  const std::vector<Zanth::UString> arguments = {test::PluginPath("thread_state")};
  EXPECT_EQ(CFI_spawn(host.c_str(), arguments), 0);
}

}  // namespace
