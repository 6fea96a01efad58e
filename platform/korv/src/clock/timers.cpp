/*
 * Measures elapsed processor, system and real time as the difference between two readings of the
 * process clocks, the first kept in the timer and absent while it is not running.
 */
#include <optional>

#include "korv/clock.h"
#include "os/clock.h"

struct CLOCK_timer_s {
  std::optional<CLOCK_timer_values_s> start;
};

CLOCK_timer_s* CLOCK_create_timer(int start) {
  auto* timer = new CLOCK_timer_s;
  if (start != 0) CLOCK_start_timer(timer);
  return timer;
}

void CLOCK_delete_timer(CLOCK_timer_s* timer) { delete timer; }

void CLOCK_start_timer(CLOCK_timer_s* timer) { timer->start = Zanth::Os::ReadProcessClocks(); }

void CLOCK_reset_timer(CLOCK_timer_s* timer) { timer->start.reset(); }

void CLOCK_read_timer(CLOCK_timer_s* timer, int option, CLOCK_timer_values_s* values) {
  *values = {};
  // A timer that is not running reads as zeros, and asking for a restart does not start it.
  if (!timer->start) return;
  const CLOCK_timer_values_s now = Zanth::Os::ReadProcessClocks();
  *values = {.cpu_time = now.cpu_time - timer->start->cpu_time,
             .system_time = now.system_time - timer->start->system_time,
             .real_time = now.real_time - timer->start->real_time};
  // Reuses the reading that closed this interval, so no time is lost between two intervals.
  if (option == CLOCK_READ_AND_RESTART) timer->start = now;
}
