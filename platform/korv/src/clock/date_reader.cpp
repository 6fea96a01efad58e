#include <algorithm>
#include <span>

#include "clock/date_formats.h"
#include "korv/clock.h"
#include "korv/unicode.h"

namespace Zanth::System::Time {
namespace {

constexpr int kFirstShortYear = 1969;  // Two digits name a year from here on, as in strptime.

/// Consumes a text from the front, gathering the fields of a date.
class DateReader {
 public:
  explicit DateReader(std::string_view text) : m_rest(text) {}

  bool Read(std::string_view format) {
    for (std::size_t i = 0; i < format.size(); ++i) {
      const bool conversion = format[i] == '%' && i + 1 < format.size();
      if (!(conversion ? ReadField(format[++i]) : Skip(format.substr(i, 1)))) return false;
    }
    return true;
  }

  bool Skip(std::string_view word) {
    if (!std::ranges::equal(m_rest.substr(0, word.size()), word, {}, Unicode::AsciiToLower,
                            Unicode::AsciiToLower))
      return false;
    m_rest.remove_prefix(word.size());
    return true;
  }

  bool SkipDigits() {
    const std::size_t count = std::min(m_rest.find_first_not_of("0123456789"), m_rest.size());
    m_rest.remove_prefix(count);
    return count > 0;
  }

  bool ReadNumber(std::size_t min_digits, std::size_t max_digits, int& number) {
    std::size_t count = 0;
    for (number = 0;
         count < std::min(max_digits, m_rest.size()) && Unicode::IsAsciiDigit(m_rest[count]);) {
      number = number * 10 + (m_rest[count++] - '0');
    }
    m_rest.remove_prefix(count);
    return count >= min_digits;
  }

  /// The date, when nothing is left over and it is valid.
  date_s Finish() const {
    const int hour = m_twelveHours ? m_hour % 12 + 12 * m_halfOfDay : m_hour;
    const auto byte = [](int field) { return static_cast<std::uint8_t>(field); };
    const date_s date = {static_cast<std::int16_t>(m_year),
                         byte(m_month),
                         byte(m_day),
                         byte(hour),
                         byte(m_minute),
                         byte(m_second)};
    return m_rest.empty() && CLOCK_valid_date(date) ? date : null_date;
  }

 private:
  bool ReadField(char conversion) {
    int weekday = 0;
    switch (conversion) {
      case 'Y':
        return ReadNumber(4, 4, m_year);
      case 'y':
        return ReadShortYear();
      case 'm':
        return ReadNumber(1, 2, m_month);
      case 'd':
        return ReadNumber(1, 2, m_day);
      case 'b':
      case 'B':
        return ReadName(kMonthNames, 1, m_month);
      case 'a':
      case 'A':
        return ReadName(kWeekdayNames, 0, weekday);
      case 'H':
        return ReadNumber(1, 2, m_hour);
      case 'I':
        return ReadHourOfTwelve();
      case 'M':
        return ReadNumber(1, 2, m_minute);
      case 'S':
        return ReadNumber(1, 2, m_second);
      case 'p':
        return ReadName(kHalvesOfDay, 0, m_halfOfDay);
      case '%':
        return Skip("%");
      default:
        return Skip(std::string{'%', conversion});
    }
  }

  bool ReadShortYear() {
    if (!ReadNumber(2, 2, m_year)) return false;
    m_year += m_year + 1900 >= kFirstShortYear ? 1900 : 2000;
    return true;
  }

  bool ReadHourOfTwelve() {
    m_twelveHours = true;
    return ReadNumber(1, 2, m_hour) && m_hour >= 1 && m_hour <= 12;
  }

  bool ReadName(std::span<const std::string_view> names, int first, int& number) {
    for (number = first; const std::string_view name : names) {
      if (Skip(name) || Skip(name.substr(0, kShortName))) return true;
      ++number;
    }
    return false;
  }

  std::string_view m_rest;
  int m_year = 0;
  int m_month = 0;
  int m_day = 0;
  int m_hour = 0;
  int m_minute = 0;
  int m_second = 0;
  int m_halfOfDay = 0;
  bool m_twelveHours = false;
};

bool SkipXmlZone(DateReader& reader) {
  constexpr int kFarthestZone = 14;
  if (reader.Skip("Z") || !(reader.Skip("+") || reader.Skip("-"))) return true;
  int hours = 0;
  int minutes = 0;
  return reader.ReadNumber(2, 2, hours) && reader.Skip(":") && reader.ReadNumber(2, 2, minutes) &&
         hours <= kFarthestZone && minutes < 60;
}

}  // namespace

bool FromFormattedString(std::string_view text, std::string_view format, date_s* date) {
  DateReader reader(text);
  *date = reader.Read(ExpandFormat(format)) ? reader.Finish() : null_date;
  return *date != null_date;
}

}  // namespace Zanth::System::Time

bool CLOCK_xml_dateTime_to_date(const char* text, date_s* date) {
  using namespace Zanth::System::Time;
  DateReader reader(text != nullptr ? text : "");
  const bool read = reader.Read("%Y-%m-%dT%H:%M:%S") &&
                    (!reader.Skip(".") || reader.SkipDigits()) && SkipXmlZone(reader);
  *date = read ? reader.Finish() : null_date;
  return *date != null_date;
}
