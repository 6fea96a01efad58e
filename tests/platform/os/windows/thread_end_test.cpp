// On a thread that the system started, not the MinGW run-time, the system's thread-end callbacks,
// which free the thread's blocks and destroy its own objects, run before the run-time's
// thread_local destructors.
#include <gmock/gmock.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "korv/om/undo.h"
#include "korv/thread_storage.h"
#include "support/undo_round.h"

namespace {

using namespace Zanth::System::Threading;

struct Kept {
  int value;
};
using KeptOfThread = ThreadBlock<Kept>;

std::atomic<bool> g_endWorkRan{false};
std::atomic<int> g_destructorsFound{0};
std::atomic<int> g_destructorsSound{0};

// Reads nothing of itself: the run-time may have freed its storage before this runs.
struct ChecksAtItsEnd {
  ~ChecksAtItsEnd() {
    g_destructorsFound.fetch_add(1);
    if (g_endWorkRan.load() && KeptOfThread::Get() == nullptr && KeptOfThread::Make() == nullptr) {
      g_destructorsSound.fetch_add(1);
    }
  }
};

DWORD WINAPI MakeAndEnd(void*) {
  [[maybe_unused]] thread_local ChecksAtItsEnd checks;
  Kept* kept = KeptOfThread::Make();
  if (kept == nullptr) return 1;
  kept->value = 7;
  AtThisThreadsEnd([](void*) { g_endWorkRan.store(KeptOfThread::Get() != nullptr); }, nullptr);
  return 0;
}

TEST(ThreadEnd, ThreadLocalDestructorsAfterTheBlocksAreFreedFindNoneAndMakeNone) {
  HANDLE thread = CreateThread(nullptr, 0, MakeAndEnd, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  DWORD code = 2;
  GetExitCodeThread(thread, &code);
  CloseHandle(thread);
  EXPECT_EQ(code, 0U);
  EXPECT_TRUE(g_endWorkRan.load()) << "the end's work ran after the thread_local destructor";
  EXPECT_EQ(g_destructorsFound.load(), 1);
  EXPECT_EQ(g_destructorsSound.load(), 1);
}

// Undo in a thread_local destructor that runs after the thread's log was destroyed, and in work
// left for the end before the log was made, which runs after that too: each gets a log that is
// whole. The records left by work in the end's list are released with the log made for it; the
// destructor's come after the list has run, and stay with the thread.
std::atomic<int> g_undoWrong{0};
std::atomic<int> g_undoRounds{0};
std::atomic<int> g_undoReleased{0};

void UndoRound(void* = nullptr) {
  g_undoRounds.fetch_add(1);
  if (!test::UndoOnceAndLeaveAMark([](void*) { g_undoReleased.fetch_add(1); })) {
    g_undoWrong.fetch_add(1);
  }
}

struct UndoesAtItsEnd {
  ~UndoesAtItsEnd() { UndoRound(); }
};

DWORD WINAPI UndoAndEnd(void*) {
  AtThisThreadsEnd(UndoRound, nullptr);
  [[maybe_unused]] thread_local UndoesAtItsEnd undoes;
  for (int i = 0; i < 5; ++i) UndoRound();
  return 0;
}

TEST(ThreadEnd, UndoAfterTheThreadsLogIsDestroyedFindsALogThatIsWhole) {
  constexpr int kThreads = 4;
  HANDLE threads[kThreads];
  for (HANDLE& thread : threads) {
    thread = CreateThread(nullptr, 0, UndoAndEnd, nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
  }
  ASSERT_EQ(WaitForMultipleObjects(kThreads, threads, TRUE, INFINITE), WAIT_OBJECT_0);
  for (HANDLE thread : threads) CloseHandle(thread);
  EXPECT_EQ(g_undoWrong.load(), 0);
  EXPECT_EQ(g_undoRounds.load(), kThreads * 7);
  EXPECT_EQ(g_undoReleased.load(), kThreads * 6);
}

}  // namespace
