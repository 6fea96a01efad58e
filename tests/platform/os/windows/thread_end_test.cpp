// On a thread that the system started, not the MinGW run-time, the system's thread-end callbacks,
// which free the thread's blocks, run before the run-time's thread_local destructors.
#include <gmock/gmock.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>

#include "korv/thread_storage.h"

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

}  // namespace
