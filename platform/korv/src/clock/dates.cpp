/*
 * Converts moments between date fields, seconds since the start of 1970, and a day number paired
 * with the seconds of that day. The seconds count is the hub: the other forms are turned into it
 * and back, and local time is reached by shifting it by the zone offset. Input outside years 1 to
 * 9999 yields a marker such as null_date instead of a wrapped result. The one piece of shared
 * state is the replaceable source of the current time.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

#include "korv/clock.h"
#include "os/clock.h"

namespace {

namespace chrono = std::chrono;

constexpr int kSecondsPerDay = 86400;
constexpr int kLastYear = 9999;

// Years before 1970 give negative counts; 1970 gives 0 and 1971 gives 31536000.
constexpr CLOCK_time64_t StartOfYear(int year) {
  return chrono::sys_seconds(chrono::sys_days(chrono::year(year) / 1 / 1))
      .time_since_epoch()
      .count();
}

constexpr CLOCK_time64_t kFirstTime = StartOfYear(1);
// The first second that no longer fits, so range tests use >= here and < for kFirstTime.
constexpr CLOCK_time64_t kEndOfTime = StartOfYear(kLastYear + 1);

std::atomic<CLOCK_now_fn_t> g_nowSource = nullptr;

// Builds the day without checking it; 31 February passes through, so ok() or CLOCK_valid_date_
// must be asked before the result is converted.
chrono::year_month_day DayOf(const date_s& date) {
  return chrono::year(date.year) / date.month / date.day;
}

date_s LocalDate(CLOCK_time64_t time) {
  // Tested before the offset is added, so the minimum that marks an invalid date neither reaches
  // ZoneOffset nor overflows the sum. CLOCK_time64_to_date tests again, since the offset may push
  // a time over the edge.
  if (time < kFirstTime || time >= kEndOfTime) return null_date;
  return CLOCK_time64_to_date(time + Zanth::Os::ZoneOffset(time));
}

}  // namespace

CLOCK_time64_t CLOCK_ask_now() {
  // Read once into a local, so the null test and the call see the same pointer even if another
  // thread swaps the source between them.
  const CLOCK_now_fn_t source = g_nowSource;
  return source != nullptr ? source() : Zanth::Os::CalendarTime();
}

// Returns the source that was in place, so a caller can put it back later; null selects the
// system's calendar time.
CLOCK_now_fn_t CLOCK_set_now_source(CLOCK_now_fn_t source) { return g_nowSource.exchange(source); }

void CLOCK_gmt_decoded_time(date_s* now) { *now = CLOCK_time64_to_date(CLOCK_ask_now()); }

void CLOCK_local_decoded_time(date_s* now) { *now = LocalDate(CLOCK_ask_now()); }

void CLOCK_ask_qel_comp_time(int* day, int* time) {
  CLOCK_date_to_qel_comp(LocalDate(CLOCK_ask_now()), day, time);
}

bool CLOCK_valid_date(const date_s& date) { return CLOCK_valid_date_(date, true); }

bool CLOCK_valid_date_(const date_s& date, bool with_time) {
  if (date.year < 1 || date.year > kLastYear || !DayOf(date).ok()) return false;
  // Second 60 is refused, so a leap second does not count as a valid time.
  return !with_time || (date.hour < 24 && date.minute < 60 && date.second < 60);
}

int CLOCK_compare_dates(const date_s& a, const date_s& b) { return a < b ? -1 : a > b ? 1 : 0; }

// Day 1 is 1 January of year 1: day 2 with time 3600 is 2 January, 01:00:00. The day is widened
// before the multiplication, because present-day numbers times 86400 exceed 32 bits. Day 0 or less
// falls before kFirstTime and gives null_date.
void CLOCK_qel_comp_to_date(int day, int time, date_s* date) {
  *date = time >= 0 && time < kSecondsPerDay
              ? CLOCK_time64_to_date(kFirstTime + (CLOCK_time64_t{day} - 1) * kSecondsPerDay + time)
              : null_date;
}

void CLOCK_date_to_qel_comp(const date_s& date, int* day, int* time) {
  *day = *time = 0;
  // An invalid date leaves both outputs at 0, which no real date produces because days count from
  // 1.
  if (!CLOCK_valid_date(date)) return;
  const CLOCK_time64_t seconds = CLOCK_date_to_time64(date) - kFirstTime;
  *day = static_cast<int>(seconds / kSecondsPerDay) + 1;
  *time = static_cast<int>(seconds % kSecondsPerDay);
}

date_s CLOCK_gmt_to_local(const date_s& gmt) { return LocalDate(CLOCK_date_to_time64(gmt)); }

date_s CLOCK_local_to_gmt(const date_s& local) {
  if (!CLOCK_valid_date(local)) return null_date;
  return CLOCK_time64_to_date(Zanth::Os::TimeOfLocalDate(local));
}

CLOCK_time64_t CLOCK_date_to_time64(const date_s& date) {
  // Zero and negative counts are real times, so the smallest value serves as the mark for an
  // invalid date.
  if (!CLOCK_valid_date(date)) return std::numeric_limits<CLOCK_time64_t>::min();
  const chrono::sys_seconds time = chrono::sys_days(DayOf(date)) + chrono::hours(date.hour) +
                                   chrono::minutes(date.minute) + chrono::seconds(date.second);
  return time.time_since_epoch().count();
}

date_s CLOCK_time64_to_date(CLOCK_time64_t time) {
  if (time < kFirstTime || time >= kEndOfTime) return null_date;
  const chrono::sys_seconds moment{chrono::seconds(time)};
  // Rounds towards the earlier day, which keeps the time of day non-negative before 1970: -1
  // becomes 31 December 1969 plus 86399 seconds, 23:59:59.
  const chrono::sys_days midnight = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day day(midnight);
  const chrono::hh_mm_ss clock(moment - midnight);
  return {.year = static_cast<std::int16_t>(static_cast<int>(day.year())),
          .month = static_cast<std::uint8_t>(static_cast<unsigned>(day.month())),
          .day = static_cast<std::uint8_t>(static_cast<unsigned>(day.day())),
          .hour = static_cast<std::uint8_t>(clock.hours().count()),
          .minute = static_cast<std::uint8_t>(clock.minutes().count()),
          .second = static_cast<std::uint8_t>(clock.seconds().count())};
}

std::int32_t CLOCK_date_to_time(const date_s& date) {
  if (!CLOCK_valid_date(date)) return 0;
  using Limits = std::numeric_limits<std::int32_t>;
  const CLOCK_time64_t seconds = Zanth::Os::TimeOfLocalDate(date) - StartOfYear(2000);
  // 32 bits of seconds from the start of 2000 run out on 19 January 2068; later dates all yield
  // the largest value instead of wrapping.
  return static_cast<std::int32_t>(
      std::clamp<CLOCK_time64_t>(seconds, Limits::min(), Limits::max()));
}

void clkrd(int clock[2]) { CLOCK_ask_qel_comp_time(&clock[0], &clock[1]); }

// Fills exactly ten characters and writes no terminator, so `text` is not a C string.
void clkds(const int clock[2], char text[10]) {
  date_s date{};
  CLOCK_qel_comp_to_date(clock[0], clock[1], &date);
  const Zanth::UString day = Zanth::System::Time::ToFormattedString(date, "%d-%m-%Y");
  std::string shown(day.str());
  // Pads a short text and cuts a long one, so the copy below has exactly ten characters to read.
  shown.resize(10, ' ');
  std::copy_n(shown.data(), 10, text);
}
