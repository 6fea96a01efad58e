/*
 * Turns a date into text by walking a pattern of percent conversions one letter at a time. The
 * pattern comes either from a pair of styles, through StyleFormat, or from the caller, whose text
 * first goes through ExpandFormat to widen its shorthands. Both routes end in Write, where
 * Substitute scans the pattern and Field answers for each letter. The functions keep no state
 * between calls.
 */
#include <chrono>

#include "clock/date_formats.h"
#include "korv/clock.h"
#include "korv/storage.h"

namespace Zanth::System::Time {
namespace {

constexpr std::string_view kNoName = "???";

std::string_view DateFormat(int style) {
  switch (style) {
    case CLOCK_STYLE_NONE:
      return "";
    case CLOCK_DATE_SHORT:
    case CLOCK_DATE_DISPLAY:
      return "%d-%b-%Y";
    case CLOCK_DATE_LONG:
      return "%A, %d %B %Y";
    default:
      return "%Y-%m-%d";
  }
}

std::string_view TimeFormat(int style) {
  switch (style) {
    case CLOCK_STYLE_NONE:
      return "";
    case CLOCK_TIME_NO_SECONDS:
      return "%H:%M";
    default:
      return "%H:%M:%S";
  }
}

std::string StyleFormat(int date_style, int time_style) {
  // The space belongs between two parts, so a date or a time on its own gets none: "%H:%M" stays
  // as it is, while a short date with it becomes "%d-%b-%Y %H:%M".
  const bool both = date_style != CLOCK_STYLE_NONE && time_style != CLOCK_STYLE_NONE;
  return Format("%s%s%s", DateFormat(date_style), both ? " " : "", TimeFormat(time_style));
}

std::string_view MonthName(const date_s& date) {
  // The test comes before the lookup because month 0 would index in front of the table; such a
  // month is written as kNoName.
  return date.month >= 1 && date.month <= kMonthNames.size() ? kMonthNames[date.month - 1]
                                                             : kNoName;
}

std::string_view WeekdayName(const date_s& date) {
  // Only the day is checked, so an odd hour does not hide the weekday. Without the check, 31 April
  // would be counted on into May and get the weekday of 1 May.
  if (!CLOCK_valid_date_(date, false)) return kNoName;
  const std::chrono::sys_days day = std::chrono::year(date.year) / date.month / date.day;
  // c_encoding counts from Sunday as 0, so kWeekdayNames has to start with Sunday.
  return kWeekdayNames[std::chrono::weekday(day).c_encoding()];
}

// Numbers are written as they stand, without asking whether the date is valid; just the name
// lookups guard themselves.
std::string Field(const date_s& date, char conversion) {
  const auto two_digits = [](int number) { return Format("%02d", number); };
  switch (conversion) {
    case 'Y':
      return Format("%04d", date.year);
    case 'y':
      return two_digits(date.year % 100);
    case 'm':
      return two_digits(date.month);
    case 'd':
      return two_digits(date.day);
    case 'b':
      return std::string(MonthName(date).substr(0, kShortName));
    case 'B':
      return std::string(MonthName(date));
    case 'a':
      return std::string(WeekdayName(date).substr(0, kShortName));
    case 'A':
      return std::string(WeekdayName(date));
    case 'H':
      return two_digits(date.hour);
    case 'I':
      // Maps 0-23 onto 12, 1 to 11 twice over: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24
      // % 12 + 1 = 1.
      return two_digits((date.hour + 11) % 12 + 1);
    case 'M':
      return two_digits(date.minute);
    case 'S':
      return two_digits(date.second);
    case 'p':
      return std::string(kHalvesOfDay[date.hour < 12 ? 0 : 1]);
    case '%':
      return "%";
    default:
      return {'%', conversion};
  }
}

/// `format` with each conversion replaced by what `replace` answers for its letter.
template <class Replace>
std::string Substitute(std::string_view format, Replace replace) {
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A percent sign that ends the format has no letter after it and is copied as plain text.
    if (format[i] == '%' && i + 1 < format.size()) {
      // The letter is consumed together with its sign, and the replacement is not scanned again,
      // so "%%d" comes out of Field as the literal "%d".
      text += replace(format[++i]);
    } else {
      text += format[i];
    }
  }
  return text;
}

std::string Write(const date_s& date, std::string_view format) {
  return Substitute(format, [&](char conversion) { return Field(date, conversion); });
}

}  // namespace

std::string ExpandFormat(std::string_view format) {
  if (format.empty()) return StyleFormat(CLOCK_DATE_DISPLAY, CLOCK_TIME_DISPLAY);
  return Substitute(format, [](char conversion) {
    if (conversion == 'F') return std::string(DateFormat(CLOCK_DATE_ISO));
    if (conversion == 'T') return std::string(TimeFormat(CLOCK_TIME_ISO));
    // Other conversions are put back untouched for the second pass in Write. This includes "%%":
    // were it reduced here, "%%F" would reach Write as "%F" and lose its escape.
    return std::string{'%', conversion};
  });
}

UString ToFormattedString(const date_s& date, std::string_view format) {
  return Write(date, ExpandFormat(format));
}

// This route skips ExpandFormat, so the display default that stands in for an empty format does
// not apply here.
UString ToFormattedString(const date_s& date, int date_style, int time_style) {
  return Write(date, StyleFormat(date_style, time_style));
}

}  // namespace Zanth::System::Time

char* CLOCK_format_date_time(const date_s& date, int date_style, int time_style) {
  // The formatted text is a temporary that ends with this statement, so the pointer returned has
  // to be the one from SM_string_copy and not the view.
  return SM_string_copy(
      Zanth::System::Time::ToFormattedString(date, date_style, time_style).view());
}
