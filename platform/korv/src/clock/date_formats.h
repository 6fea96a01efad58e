// What the writer and the reader of date texts share.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Zanth::System::Time {

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr std::array<std::string_view, 7> kWeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
inline constexpr std::array<std::string_view, 2> kHalvesOfDay = {"AM", "PM"};
inline constexpr std::size_t kShortName = 3;

/// `format` with %F and %T spelt out; the display format when it is empty.
std::string ExpandFormat(std::string_view format);

}  // namespace Zanth::System::Time
