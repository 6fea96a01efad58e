// The timing lines of the directory searches, written while the debug token "QELOPEN_PERF" is on.
#pragma once

#include "korv/clock.h"
#include "korv/debug.h"
#include "korv/log.h"

namespace Zanth::Automation {

/// Times its own life and logs `format` with the processor and the real seconds at its end.
class PerfTimer {
 public:
  explicit PerfTimer(const char* format)
      : m_format(format), m_timer(RDEBUG_is_on("QELOPEN_PERF") ? CLOCK_create_timer(1) : nullptr) {}
  PerfTimer(const PerfTimer&) = delete;
  PerfTimer& operator=(const PerfTimer&) = delete;
  ~PerfTimer() {
    if (m_timer == nullptr) return;
    CLOCK_timer_values_s values{};
    CLOCK_read_timer(m_timer, CLOCK_READ_AND_CONTINUE, &values);
    ERROR_lprintf(m_format, values.cpu_time, values.real_time);
    CLOCK_delete_timer(m_timer);
  }

 private:
  const char* m_format;
  CLOCK_timer_s* m_timer;
};

}  // namespace Zanth::Automation
