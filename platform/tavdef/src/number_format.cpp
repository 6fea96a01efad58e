/*
 * Formats reals in fixed notation at a shared precision. Fixed produces the rounded text from
 * which the other routines take widths, padding and output, so measured columns agree with printed
 * ones. The precision and usage are process-wide atomics.
 */
#include "tavdef/number_format.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

namespace {

std::atomic<int> g_precision = 6;
std::atomic<int> g_usage = FORMAT_USAGE_DECIMAL_PLACES;

std::string Fixed(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  // Room enough for the largest double: 309 integer digits, a sign, a point and 15 decimals.
  char digits[FORMAT_BUFFER_SIZE];
  char* end =
      std::to_chars(digits, std::end(digits), value, std::chars_format::fixed, decimals).ptr;
  const std::string text(digits, end);
  // A tiny negative value such as -0.0000001 at 6 decimals comes out as "-0.000000" and loses its
  // sign; "-inf" has letters and keeps it.
  const bool signedZero = text.front() == '-' && text.find_first_not_of("-0.") == text.npos;
  return signedZero ? text.substr(1) : text;
}

int IntegerWidth(const std::string& text) {
  // Without a point, find answers npos, the largest size, so the minimum is the whole text.
  return static_cast<int>(std::min(text.find('.'), text.size()));
}

char* Store(const std::string& text, char* buffer) {
  std::copy_n(text.c_str(), text.size() + 1, buffer);
  return buffer;
}

}  // namespace

int FORMAT_ask_precision_usage(PART_units, int* precision) {
  *precision = g_precision;
  return g_usage;
}

void FORMAT_set_precision_usage(int precision, int usage) {
  g_precision = std::clamp(precision, 0, FORMAT_MAX_PRECISION);
  g_usage = usage;
}

void FORMAT_real_for_listing(PART_units, double value, char* buffer, int* first, int* point) {
  // Read once, so that the digits and the added point follow the same precision.
  const int precision = g_precision;
  std::string text = Fixed(value, precision);
  if (precision == 0 && std::isfinite(value)) text += '.';
  // At 6 decimals 3.5 has width 1, so first is 14 and point is 15; a part wider than the columns
  // gets no blanks and moves the point right.
  const int width = IntegerWidth(text);
  *first = std::max(FORMAT_INTEGER_COLUMNS - width, 0);
  *point = *first + width;
  Store(std::string(*first, ' ') + text, buffer);
}

void FORMAT_ask_max(PART_units, int count, const double* values, int* width, int* decimals) {
  *decimals = g_precision;
  *width = 0;
  for (int i = 0; i < count; ++i) {
    *width = std::max(*width, IntegerWidth(Fixed(values[i], *decimals)));
  }
}

char* FORMAT_real_for_printf_dp(PART_units, double value, int decimals, char* buffer) {
  const int shown = decimals < 0 ? g_precision.load() : std::min(decimals, FORMAT_MAX_PRECISION);
  return Store(Fixed(value, shown), buffer);
}
