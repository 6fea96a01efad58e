// Interrupts on a schedule, for testing that long operations can be left at any poll.
#include "events/abort_state.h"
#include "korv/log.h"
#include "qelutils/app/abort.h"

using Zanth::Abort::kSourceName;
using Zanth::Error::Check;
using Zanth::Error::IsChecking;

namespace {

constexpr int kDefaultCount = 30;

struct TestingData {
  std::atomic<bool> on = false;
  std::atomic<int> count = kDefaultCount;
  std::atomic<bool> tbs = false;
  std::atomic<bool> rand = false;
  std::atomic<int> counter = 0;
};

constinit TestingData g_testing;

void NoteIfUnavailable() {
  if (!IsChecking()) ERROR_note(kSourceName, __LINE__, "Testing facilities not available");
}

}  // namespace

namespace Zanth::Abort {

bool IsTestInterruptDue() {
  if (!g_testing.on || !IsChecking() || g_locks.AnyHeld()) return false;
  const int counter = g_testing.counter++;
  System::KORV_printf("test_abort count %d\n", counter);
  ERROR_lprintf("\ttest_abort count %d\n", counter);
  if (counter + 1 < g_testing.count) return false;
  g_testing.counter = 0;
  return true;
}

bool WantsTestingNotes() { return g_testing.tbs && IsChecking(); }

}  // namespace Zanth::Abort

void ABORT_set_testing_data(bool on, int count, bool tbs, bool rand) {
  NoteIfUnavailable();
  Check(count > 0, "count > 0", kSourceName, __LINE__);
  if (rand && IsChecking()) {
    Check(count > 10, "count > 10", kSourceName, __LINE__);
    ERROR_note(kSourceName, __LINE__, "Random testing facilities not currently available");
  }
  g_testing.on = on;
  g_testing.count = count;
  g_testing.tbs = tbs;
  g_testing.rand = rand;
}

void ABORT_ask_testing_data(bool* on, int* count, bool* tbs, bool* rand) {
  NoteIfUnavailable();
  if (!Check(on != nullptr, "on != 0", kSourceName, __LINE__) ||
      !Check(count != nullptr, "count != 0", kSourceName, __LINE__) ||
      !Check(tbs != nullptr, "tbs != 0", kSourceName, __LINE__) ||
      !Check(rand != nullptr, "rand != 0", kSourceName, __LINE__)) {
    return;
  }
  *on = g_testing.on;
  *count = g_testing.count;
  *tbs = g_testing.tbs;
  *rand = g_testing.rand;
}
