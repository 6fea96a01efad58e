// Dates, the present time and timers.
//
//   date_s now;
//   CLOCK_local_decoded_time(&now);
//   const UString day = Zanth::System::Time::ToFormattedString(now, "%Y-%m-%d");
//
// A date_s has no time zone; each function says how it reads one. The calendar is the Gregorian,
// from the year 1 to 9999. Names are English, whatever the locale. Any thread may call.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

#include "korv/export.h"
#include "korv/ustring.h"

struct date_s {
  std::int16_t year;
  std::uint8_t month;  ///< From 1.
  std::uint8_t day;    ///< From 1.
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;

  friend auto operator<=>(const date_s&, const date_s&) = default;
};

/// No date. It is not valid, orders before every valid date, and formats as zeros.
inline constexpr date_s null_date = {};

/// Seconds since the start of 1970, UTC.
using CLOCK_time64_t = std::int64_t;

// The present time

/// The one source of "now" for everything in the library.
KORV_API CLOCK_time64_t CLOCK_ask_now();

/// Replaces that source and answers the previous one. Null stands for the system's clock.
using CLOCK_now_fn_t = CLOCK_time64_t (*)();
KORV_API CLOCK_now_fn_t CLOCK_set_now_source(CLOCK_now_fn_t source);

KORV_API void CLOCK_gmt_decoded_time(date_s* now);
KORV_API void CLOCK_local_decoded_time(date_s* now);

/// The local time in the compact form.
KORV_API void CLOCK_ask_qel_comp_time(int* day, int* time);

// Tests and conversions. What is no valid date converts to the null date.

/// Whether the day exists and the time lies within it.
KORV_API bool CLOCK_valid_date(const date_s& date);
/// Without `with_time`, only the day is tested.
KORV_API bool CLOCK_valid_date_(const date_s& date, bool with_time);

/// -1, 0 or 1 as `a` is earlier than, equal to or later than `b`.
KORV_API int CLOCK_compare_dates(const date_s& a, const date_s& b);

/// The local time now, in the compact form: the day, then the second.
KORV_API void clkrd(int clock[2]);
/// The date of a compact time as ten characters, "09-03-2024"; no terminator is written.
KORV_API void clkds(const int clock[2], char text[10]);

/// The compact form is the number of the day, from 1, and the second within it. The null date is
/// (0, 0). Neither direction changes the time zone.
KORV_API void CLOCK_qel_comp_to_date(int day, int time, date_s* date);
KORV_API void CLOCK_date_to_qel_comp(const date_s& date, int* day, int* time);

KORV_API date_s CLOCK_gmt_to_local(const date_s& gmt);
KORV_API date_s CLOCK_local_to_gmt(const date_s& local);

/// Reads `date` as UTC. The smallest 64-bit value when it is not valid.
KORV_API CLOCK_time64_t CLOCK_date_to_time64(const date_s& date);
/// The date in UTC.
KORV_API date_s CLOCK_time64_to_date(CLOCK_time64_t time);

/// Reads `date` as local time and counts seconds from the start of 2000, UTC, so that 32 bits last
/// until 2068. Saturates; 0 when the date is not valid.
KORV_API std::int32_t CLOCK_date_to_time(const date_s& date);

// Texts

inline constexpr int CLOCK_STYLE_NONE = 0;       ///< Leaves that half out.
inline constexpr int CLOCK_DATE_ISO = 1;         ///< 2024-03-09; also what an unknown style gives.
inline constexpr int CLOCK_DATE_SHORT = 4;       ///< 09-Mar-2024
inline constexpr int CLOCK_DATE_LONG = 10;       ///< Saturday, 09 March 2024
inline constexpr int CLOCK_DATE_DISPLAY = 14;    ///< 09-Mar-2024
inline constexpr int CLOCK_TIME_ISO = 1;         ///< 14:05:00; also what an unknown style gives.
inline constexpr int CLOCK_TIME_SHORT = 6;       ///< 14:05:00
inline constexpr int CLOCK_TIME_NO_SECONDS = 8;  ///< 14:05
inline constexpr int CLOCK_TIME_DISPLAY = 13;    ///< 14:05:00

/// The date, a blank and the time. The caller frees the text with SM_free.
KORV_API char* CLOCK_format_date_time(const date_s& date, int date_style, int time_style);

/// Reads an XML date-time such as "2024-03-09T14:05:00.25Z". The fields are taken as written: a
/// fraction and a zone are checked and dropped. A failure gives false and the null date.
KORV_API bool CLOCK_xml_dateTime_to_date(const char* text, date_s* date);

namespace Zanth::System::Time {

/// Formats like strftime, with %Y %y %m %d %b %B %a %A %H %I %M %S %p %F %T and %%; any other
/// conversion is plain text. An empty format stands for the two display styles.
KORV_API UString ToFormattedString(const date_s& date, std::string_view format);
/// The text of CLOCK_format_date_time.
KORV_API UString ToFormattedString(const date_s& date, int date_style, int time_style);

/// The reverse. The whole text must match the format and name a valid date; else the answer is
/// false and the date null. Letter case and leading zeros, but for a year's, are free.
KORV_API bool FromFormattedString(std::string_view text, std::string_view format, date_s* date);

}  // namespace Zanth::System::Time

// Timers. They measure what really passes, whatever the source of "now". A timer belongs to one
// thread.

struct CLOCK_timer_s;

/// In seconds. The processor times are those of the whole process.
struct CLOCK_timer_values_s {
  double cpu_time;
  double system_time;  ///< The part of cpu_time that the operating system used.
  double real_time;
};

inline constexpr int CLOCK_READ_AND_RESTART = 0;
inline constexpr int CLOCK_READ_AND_CONTINUE = 1;

/// A new timer, which the caller deletes. With `start` other than 0 it runs at once.
KORV_API CLOCK_timer_s* CLOCK_create_timer(int start);
KORV_API void CLOCK_delete_timer(CLOCK_timer_s* timer);
/// Counts from zero.
KORV_API void CLOCK_start_timer(CLOCK_timer_s* timer);
/// Stops the timer. A timer that does not run reads zero.
KORV_API void CLOCK_reset_timer(CLOCK_timer_s* timer);
KORV_API void CLOCK_read_timer(CLOCK_timer_s* timer, int option, CLOCK_timer_values_s* values);
