/*
 * Reads calendar time, converts between it and local time, and samples the process's processor and
 * elapsed times. Both zone conversions hold one mutex.
 */
#include "os/clock.h"

#include <sys/resource.h>

#include <ctime>
#include <mutex>

namespace Zanth::Os {
namespace {

// The C library re-reads the zone into state that all threads share.
std::mutex g_zoneMutex;

double Seconds(clockid_t clock) {
  timespec time = {};
  clock_gettime(clock, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace

CLOCK_time64_t CalendarTime() { return std::time(nullptr); }

int ZoneOffset(CLOCK_time64_t time) {
  const std::lock_guard lock(g_zoneMutex);
  // localtime_r, unlike localtime, need not pick up a changed TZ by itself.
  tzset();
  const std::time_t moment = time;
  std::tm local = {};
  return localtime_r(&moment, &local) != nullptr ? static_cast<int>(local.tm_gmtoff) : 0;
}

CLOCK_time64_t TimeOfLocalDate(const date_s& date) {
  // The C library counts months from 0 and years from 1900, so March 2024 becomes 2 and 124. The
  // -1 has mktime work out whether daylight saving time applies on that date.
  std::tm local = {.tm_sec = date.second,
                   .tm_min = date.minute,
                   .tm_hour = date.hour,
                   .tm_mday = date.day,
                   .tm_mon = date.month - 1,
                   .tm_year = date.year - 1900,
                   .tm_isdst = -1};
  const std::lock_guard lock(g_zoneMutex);
  return std::mktime(&local);
}

CLOCK_timer_values_s ReadProcessClocks() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  // The monotonic clock is not moved when someone sets the system's time, so differences of
  // real_time stay meaningful.
  return {.cpu_time = Seconds(CLOCK_PROCESS_CPUTIME_ID),
          .system_time = static_cast<double>(usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_stime.tv_usec) * 1e-6,
          .real_time = Seconds(CLOCK_MONOTONIC)};
}

}  // namespace Zanth::Os
