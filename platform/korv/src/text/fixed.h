// Reals in fixed notation for the legacy text routines, which never show the sign of a zero.
#pragma once

#include <algorithm>
#include <charconv>
#include <string>

namespace Zanth::Text {

/// The most decimals that a legacy routine writes.
inline constexpr int kMaxFixedDecimals = 30;

/// `value` in fixed notation with `decimals` decimals, held to 0 to kMaxFixedDecimals, whatever
/// the process locale. A value that rounds to zero has no sign.
inline std::string Fixed(double value, int decimals) {
  char text[400];  // a sign, 309 digits, a point and the decimals at the most
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                     std::clamp(decimals, 0, kMaxFixedDecimals));
  std::string fixed(text, written.ptr);
  if (fixed.starts_with('-') && fixed.find_first_not_of("0.", 1) == std::string::npos) {
    fixed.erase(0, 1);
  }
  return fixed;
}

}  // namespace Zanth::Text
