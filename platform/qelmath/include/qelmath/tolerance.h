// The system tolerances, and comparisons within a tolerance.
#pragma once

#include "qelmath/export.h"

/// Numbers that differ by no more than this, 1e-10, are the same number.
QELMATH_API double EQ_ask_number_tolerance();

/// Lengths up to this, 1e-8, are no length.
QELMATH_API double EQ_ask_length_tolerance();

/// 1 when `a` and `b` differ by at most `tolerance`, else 0. NaN equals nothing.
QELMATH_API int h806(double a, double b, double tolerance);

/// h806 with the number tolerance.
QELMATH_API int h805(double a, double b);

/// Whether `value` is 0 within the number tolerance.
QELMATH_API bool eqz(double value);
