// Numbers at the front of a text, read as the C library's strtod, strtol, atof and the scan
// formats "%le", "%d" and "%u" read them, but with "." as the decimal point whatever the process
// locale, and white space being exactly what isspace takes in the C locale (blank, tab, line feed,
// vertical tab, form feed, carriage return).
//
//   double width = 0;
//   if (Zanth::Numbers::ScanReal(" 0x1p4 mm", &width)) ...  // 16, as sscanf with "%le" reads it
//   const double size = Zanth::Numbers::ReadReal("1e400").value;  // infinity, as atof gives
//
// The forms that C reads: an optional sign, then decimal digits with an optional point and
// exponent, hexadecimal digits after "0x" with an optional binary exponent after "p", "inf",
// "infinity" or "nan" with an optional "(chars)" (any case). A value beyond the range of a double
// reads as an infinity, one too small as 0 or a subnormal, as strtod answers them.
//
// Where a scan format and strtod differ on a text that a number only begins ("0x", "1e",
// "infin"), these read what strtod reads. A number beyond the range of the scanned type is no
// number: the C library's result is undefined there.
//
// Everything here may be called from any thread.
#pragma once

#include <cstddef>
#include <string_view>

#include "korv/export.h"

namespace Zanth::Numbers {

struct Real {
  double value = 0;
  std::size_t consumed = 0;  ///< Bytes, the white space before the number included; 0: no number.
};

struct Integer {
  unsigned long long magnitude = 0;  ///< Without the sign; the largest value when it is larger.
  bool negative = false;
  std::size_t consumed = 0;  ///< Bytes, the white space before the number included; 0: no number.
};

/// What strtod reads at the front of `text`; value 0 when no number is there (atof's answer).
KORV_API Real ReadReal(std::string_view text);

/// What strtoull reads at the front of `text` with `base` (0: by the prefix "0x", "0" or none;
/// else 2 to 36), keeping the sign apart. Another base reads no number.
KORV_API Integer ReadInteger(std::string_view text, int base = 10);

/// As sscanf with "%le": true when a number is converted, which is then in `value`.
KORV_API bool ScanReal(std::string_view text, double* value);

/// As sscanf with "%d": true when a number that an int holds is converted.
KORV_API bool ScanInt(std::string_view text, int* value);

/// As sscanf with "%u": true when a number is converted whose magnitude an unsigned int holds; a
/// minus sign negates it within the unsigned range, so "-1" reads the largest unsigned int.
KORV_API bool ScanUnsigned(std::string_view text, unsigned int* value);

}  // namespace Zanth::Numbers
