#include "os/clock.h"

#include <ctime>

#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

constexpr long long kStepsPerSecond = 10'000'000;     // the system counts in 100 ns steps
constexpr long long kSecondsTo1970 = 11'644'473'600;  // from the start of 1601
/// The Gregorian calendar repeats itself, weekdays too, every 400 years.
constexpr long long kCycleSeconds = 146'097LL * 24 * 60 * 60;
constexpr int kCycleYears = 400;
constexpr int kFirstYear = 1601;  // the first that the system's times can hold

FILETIME FileTimeOf(long long seconds) {
  const auto steps = static_cast<unsigned long long>((seconds + kSecondsTo1970) * kStepsPerSecond);
  return {static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
}

long long SecondsOf(const FILETIME& time) {
  const auto steps =
      (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<long long>(steps / kStepsPerSecond) - kSecondsTo1970;
}

double SecondsOfSteps(const FILETIME& time) {
  const auto steps =
      (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<double>(steps) / static_cast<double>(kStepsPerSecond);
}

/// How many whole cycles move a time before the system's first year into it.
long long CyclesBefore(long long seconds) {
  return seconds >= -kSecondsTo1970 ? 0 : (-kSecondsTo1970 - seconds) / kCycleSeconds + 1;
}

}  // namespace

CLOCK_time64_t CalendarTime() { return std::time(nullptr); }

int ZoneOffset(CLOCK_time64_t time) {
  const long long shifted = time + CyclesBefore(time) * kCycleSeconds;
  const FILETIME universal = FileTimeOf(shifted);
  SYSTEMTIME universalDate{};
  SYSTEMTIME localDate{};
  FILETIME local{};
  if (!FileTimeToSystemTime(&universal, &universalDate) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &universalDate, &localDate) ||
      !SystemTimeToFileTime(&localDate, &local)) {
    return 0;
  }
  return static_cast<int>(SecondsOf(local) - shifted);
}

CLOCK_time64_t TimeOfLocalDate(const date_s& date) {
  const int cycles = date.year < kFirstYear ? (kFirstYear - date.year - 1) / kCycleYears + 1 : 0;
  const SYSTEMTIME localDate{.wYear = static_cast<WORD>(date.year + cycles * kCycleYears),
                             .wMonth = date.month,
                             .wDay = date.day,
                             .wHour = date.hour,
                             .wMinute = date.minute,
                             .wSecond = date.second};
  SYSTEMTIME universalDate{};
  FILETIME universal{};
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &localDate, &universalDate) ||
      !SystemTimeToFileTime(&universalDate, &universal)) {
    return -1;
  }
  return SecondsOf(universal) - cycles * kCycleSeconds;
}

CLOCK_timer_values_s ReadProcessClocks() {
  FILETIME created{}, ended{}, system{}, user{};
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &system, &user);
  LARGE_INTEGER frequency{}, count{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return {
      .cpu_time = SecondsOfSteps(system) + SecondsOfSteps(user),
      .system_time = SecondsOfSteps(system),
      .real_time = static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart)};
}

}  // namespace Zanth::Os
