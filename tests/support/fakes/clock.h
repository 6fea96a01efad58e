#pragma once

#include <atomic>

#include "korv/clock.h"

namespace test {

/// The library's "now" while it lives. It stands still until it is moved.
class FakeClock {
 public:
  /// `start` is in UTC.
  explicit FakeClock(const date_s& start = {2024, 3, 9, 14, 5, 0}) {
    Set(start);
    m_previous = CLOCK_set_now_source([] { return g_now.load(); });
  }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  ~FakeClock() { CLOCK_set_now_source(m_previous); }

  void Set(const date_s& utc) { g_now = CLOCK_date_to_time64(utc); }
  void Set(CLOCK_time64_t now) { g_now = now; }
  void Advance(CLOCK_time64_t seconds) { g_now += seconds; }

 private:
  static inline std::atomic<CLOCK_time64_t> g_now = 0;
  CLOCK_now_fn_t m_previous;
};

}  // namespace test
