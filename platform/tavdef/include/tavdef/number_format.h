// How real numbers are written in listings. One precision serves all part units.
//
// Every format rounds, and none has an exponent form: callers cut these texts at a number of
// decimals, which would destroy an exponent. A value that rounds to zero has no sign.
#pragma once

#include "korv/part_units.h"
#include "tavdef/export.h"

/// Every text of these routines fits a buffer of this size.
inline constexpr int FORMAT_BUFFER_SIZE = 400;
inline constexpr int FORMAT_MAX_PRECISION = 15;
/// FORMAT_real_for_listing puts at least this many characters before the point.
inline constexpr int FORMAT_INTEGER_COLUMNS = 15;
/// The usage that tells callers to cut a text after `precision` decimals.
inline constexpr int FORMAT_USAGE_DECIMAL_PLACES = 0;

/// Answers the usage and sets `precision`: at start, FORMAT_USAGE_DECIMAL_PLACES and 6.
TAVDEF_API int FORMAT_ask_precision_usage(PART_units units, int* precision);
/// For the host. The precision is brought into the range from 0 to FORMAT_MAX_PRECISION.
TAVDEF_API void FORMAT_set_precision_usage(int precision, int usage);

/// Writes `value` with leading blanks that align it on its point. Sets `first` to the index of the
/// first character that is not a blank, and `point` to that of the point. "nan", "inf" and "-inf"
/// end where the point would stand.
TAVDEF_API void FORMAT_real_for_listing(PART_units units, double value, char* buffer, int* first,
                                        int* point);

/// Sets `width` to the widest integer part among `values`, after rounding and with its sign, and
/// `decimals` to the precision.
TAVDEF_API void FORMAT_ask_max(PART_units units, int count, const double* values, int* width,
                               int* decimals);

/// Writes `value` without padding and answers `buffer`. Negative `decimals` mean the precision;
/// more than FORMAT_MAX_PRECISION count as that.
TAVDEF_API char* FORMAT_real_for_printf_dp(PART_units units, double value, int decimals,
                                           char* buffer);
