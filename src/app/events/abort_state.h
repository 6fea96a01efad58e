// What the sources of the interrupt module share. Worker threads poll and clear the interrupt, so
// each value is atomic; there is no lock.
#pragma once

#include <atomic>

#include "korv/clock.h"
#include "korv/error.h"

namespace Zanth::Abort {

/// The name by which the interrupt module is known in its reports.
inline constexpr const char* kSourceName = "abort";

inline constexpr const char* kDebugToken = "abort";
inline constexpr CLOCK_time64_t kNoResetTime = 0;

struct Locks {
  std::atomic<int> level = 0;
  std::atomic<int> num_client_locks = 0;
  /// Polling rests for a second from this time.
  std::atomic<CLOCK_time64_t> reset_time = kNoResetTime;

  bool AnyHeld() const { return level != 0 || num_client_locks != 0; }
};

inline constinit Locks g_locks;

/// Whether this poll is one that the testing data turn into an interrupt.
bool IsTestInterruptDue();

/// Whether the testing notes are asked for.
bool WantsTestingNotes();

/// The testing note of one operation, written for its first calls only. Every call counts, also
/// one made while the notes are not asked for.
class TestingNote {
 public:
  static constexpr int kLimit = 30;

  /// Counts one call of the operation; answers whether that call's note is to be written.
  bool Count() {
    // The count stops at the limit, so that it never wraps round in a long run.
    if (m_calls >= kLimit || ++m_calls > kLimit) return false;
    return WantsTestingNotes();
  }

  template <class... Args>
  void Write(const char* format, const Args&... args) {
    if (Count()) ERROR_note(kSourceName, __LINE__, format, args...);
  }

 private:
  std::atomic<int> m_calls = 0;
};

}  // namespace Zanth::Abort
