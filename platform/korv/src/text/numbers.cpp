#include "korv/numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "korv/unicode.h"

namespace Zanth::Numbers {
namespace {

using Unicode::AsciiToLower;
using Unicode::IsAsciiDigit;
using Unicode::IsAsciiSpace;

// An exponent is kept within this, far beyond what any double needs, so that it never overflows.
constexpr long long kExponentLimit = 1'000'000'000;

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && IsAsciiSpace(text[at])) ++at;
  return at;
}

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiToLower(text[at + i]) != word[i]) return false;
  }
  return true;
}

// The value of a digit in any base up to 36; 36 for anything else.
int DigitValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  const char lower = AsciiToLower(c);
  return lower >= 'a' && lower <= 'z' ? lower - 'a' + 10 : 36;
}

bool IsDigitOf(std::string_view text, std::size_t at, int base) {
  return at < text.size() && DigitValue(text[at]) < base;
}

// Whether a number of base 10 or 16 starts at `at`: a digit, or a point and a digit.
bool HasMantissa(std::string_view text, std::size_t at, int base) {
  if (IsDigitOf(text, at, base)) return true;
  return at < text.size() && text[at] == '.' && IsDigitOf(text, at + 1, base);
}

// The power of the base (10 for decimal, 2 for hexadecimal) of the leading digit of a number that
// the C library cannot hold: only whether it is negative matters, which tells an underflow from
// an overflow.
long long Scale(std::string_view number, int base) {
  const char exponentMark = base == 16 ? 'p' : 'e';
  const long long digitPower = base == 16 ? 4 : 1;
  long long scale = 0;
  bool leading = false, afterPoint = false;
  std::size_t at = 0;
  for (; at < number.size() && AsciiToLower(number[at]) != exponentMark; ++at) {
    if (number[at] == '.') {
      afterPoint = true;
    } else if (!leading && DigitValue(number[at]) != 0) {
      leading = true;
      if (afterPoint) scale -= digitPower;
    } else if (leading != afterPoint) {
      scale += leading ? digitPower : -digitPower;  // a digit before the point, or a zero after it
    }
  }
  const Integer exponent = at < number.size() ? ReadInteger(number.substr(at + 1), 10) : Integer();
  const auto size =
      static_cast<long long>(std::min<unsigned long long>(exponent.magnitude, kExponentLimit));
  return scale + (exponent.negative ? -size : size);
}

// A number without its sign, from `at` on, in base 10 or 16 (after its prefix).
Real ReadUnsignedReal(std::string_view text, std::size_t at, int base) {
  const char* begin = text.data() + at;
  const char* end = text.data() + text.size();
  double value = 0;
  const auto format = base == 16 ? std::chars_format::hex : std::chars_format::general;
  const auto [stop, error] = std::from_chars(begin, end, value, format);
  if (stop == begin) return {};
  if (error == std::errc::result_out_of_range) {
    const long long scale =
        Scale(std::string_view(begin, static_cast<std::size_t>(stop - begin)), base);
    value = scale >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return {value, static_cast<std::size_t>(stop - text.data())};
}

}  // namespace

Real ReadReal(std::string_view text) {
  std::size_t at = SkipSpace(text, 0);
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;

  Real read;
  if (StartsWithNoCase(text, at, "0x") && HasMantissa(text, at + 2, 16)) {
    read = ReadUnsignedReal(text, at + 2, 16);
  } else if (HasMantissa(text, at, 10) || StartsWithNoCase(text, at, "inf") ||
             StartsWithNoCase(text, at, "nan")) {
    read = ReadUnsignedReal(text, at, 10);
  }
  if (negative && read.consumed != 0) read.value = -read.value;
  return read;
}

Integer ReadInteger(std::string_view text, int base) {
  if (base != 0 && (base < 2 || base > 36)) return {};
  std::size_t at = SkipSpace(text, 0);
  Integer read;
  read.negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const bool hexPrefix = StartsWithNoCase(text, at, "0x") && IsDigitOf(text, at + 2, 16);
  if ((base == 0 || base == 16) && hexPrefix) {
    base = 16;
    at += 2;
  } else if (base == 0) {
    base = at < text.size() && text[at] == '0' ? 8 : 10;
  }
  const std::size_t digits = at;
  constexpr unsigned long long kLargest = ULLONG_MAX;
  for (; IsDigitOf(text, at, base); ++at) {
    const auto digit = static_cast<unsigned long long>(DigitValue(text[at]));
    const auto radix = static_cast<unsigned long long>(base);
    read.magnitude =
        read.magnitude > (kLargest - digit) / radix ? kLargest : read.magnitude * radix + digit;
  }
  if (at == digits) return {};
  read.consumed = at;
  return read;
}

bool ScanReal(std::string_view text, double* value) {
  const Real read = ReadReal(text);
  if (read.consumed == 0) return false;
  *value = read.value;
  return true;
}

bool ScanInt(std::string_view text, int* value) {
  const Integer read = ReadInteger(text, 10);
  const unsigned long long limit = read.negative ? 1ULL + INT_MAX : INT_MAX;
  if (read.consumed == 0 || read.magnitude > limit) return false;
  const auto magnitude = static_cast<long long>(read.magnitude);
  *value = static_cast<int>(read.negative ? -magnitude : magnitude);
  return true;
}

bool ScanUnsigned(std::string_view text, unsigned int* value) {
  const Integer read = ReadInteger(text, 10);
  if (read.consumed == 0 || read.magnitude > UINT_MAX) return false;
  const auto magnitude = static_cast<unsigned int>(read.magnitude);
  *value = read.negative ? 0U - magnitude : magnitude;
  return true;
}

}  // namespace Zanth::Numbers
