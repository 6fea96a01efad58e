/*
 * Writes a double in scientific notation into a field of characters, cutting surplus digits
 * instead of rounding them. A complete zero is laid down first and the sign, digits and exponent
 * then overwrite it, so digit places left untouched still read as zeros. At width 10, 1234.5
 * becomes "+1.234E+03".
 */
#include <algorithm>
#include <cmath>

#include "korv/counted_string.h"
#include "qelmath/tolerance.h"
#include "qelutils/core/qel_string.h"

namespace {

// Just enough for the sign, one digit, the point and the exponent, as in "+5.E-02".
constexpr int kMinWidth = 7;
constexpr int kMaxWidth = 21;
constexpr int kExponentWidth = 4;  // "E+00"
constexpr int kPointOffset = 2;
constexpr int kMaxExponent = 99;
constexpr double kZeroTolerance = 1e-30;
// Lifts a mantissa that scaling left just short of a digit, which cutting would then lose.
constexpr double kNudge = 5e-15;

struct Scientific {
  double mantissa;
  int exponent = 0;  // Its magnitude.
  char exponent_sign = '+';
};

// Used for infinity, NaN and exponents beyond two digits; the mantissa stays below 10 so that its
// first digit fits one character.
constexpr Scientific kOverflow = {9.999999999999998, kMaxExponent};

// Scales step by step, and not through a power of ten, which would give other last digits.
Scientific Normalise(double magnitude) {
  if (!std::isfinite(magnitude)) return kOverflow;
  Scientific number = {.mantissa = magnitude, .exponent_sign = magnitude < 1 ? '-' : '+'};
  for (; number.mantissa >= 10; ++number.exponent) number.mantissa /= 10;
  // A magnitude of zero would never leave this loop, so xlres has to deal with zero before it
  // calls Normalise.
  for (; number.mantissa < 1; ++number.exponent) number.mantissa *= 10;
  number.mantissa += kNudge;
  if (number.mantissa >= 10) {
    number.mantissa /= 10;
    // The exponent is kept as a magnitude, so a carry shrinks it for numbers below 1:
    // 9.999999999999999E-02 becomes 1E-01.
    number.exponent += magnitude < 1 ? -1 : 1;
  }
  return number.exponent > kMaxExponent ? kOverflow : number;
}

void WriteZero(void* text, int width) {
  static constexpr char kZeros[] = "+0.00000000000000";
  static_assert(sizeof kZeros - 1 == kMaxWidth - kExponentWidth);
  movch(width - kExponentWidth, kZeros, 0, text, 0);
  movch(kExponentWidth, "E+00", 0, text, width - kExponentWidth);
}

void WriteMantissa(void* text, int end, double rest) {
  for (int offset = 1; offset < end && rest > 0; ++offset) {
    if (offset == kPointOffset) continue;
    const int digit = static_cast<int>(rest);
    xlas(text, offset, '0' + digit);
    rest = (rest - digit) * 10;
  }
}

}  // namespace

// The clamped width goes back to the caller, and the text needs room for it: a request for 3
// writes 7 characters.
void xlres(const double* value, int* width, int* text) {
  *width = std::clamp(*width, kMinWidth, kMaxWidth);
  WriteZero(text, *width);
  if (h806(*value, 0.0, kZeroTolerance) == 1) return;

  const Scientific number = Normalise(std::fabs(*value));
  const int exponent_offset = *width - kExponentWidth;
  if (*value < 0) xlas(text, 0, '-');
  WriteMantissa(text, exponent_offset, number.mantissa);
  xlas(text, exponent_offset + 1, number.exponent_sign);
  xlas(text, exponent_offset + 2, '0' + number.exponent / 10);
  xlas(text, exponent_offset + 3, '0' + number.exponent % 10);
}
