// The system's clocks and time zone.
#pragma once

#include "korv/clock.h"

namespace Zanth::Os {

CLOCK_time64_t CalendarTime();

/// How many seconds the local zone is ahead of UTC at `time`.
int ZoneOffset(CLOCK_time64_t time);

/// The time that a valid local date names.
CLOCK_time64_t TimeOfLocalDate(const date_s& date);

/// Readings from an arbitrary origin; only their differences mean something.
CLOCK_timer_values_s ReadProcessClocks();

}  // namespace Zanth::Os
