/*
 * Defines the fixed tolerances and builds each comparison on h806.
 */
#include "qelmath/tolerance.h"

#include <cmath>

double EQ_ask_number_tolerance() { return 1e-10; }

double EQ_ask_length_tolerance() { return 1e-8; }

int h806(double a, double b, double tolerance) {
  // Equal infinities need the direct comparison, because their difference is NaN.
  return a == b || std::fabs(a - b) <= tolerance ? 1 : 0;
}

int h805(double a, double b) { return h806(a, b, EQ_ask_number_tolerance()); }

bool eqz(double value) { return h805(value, 0.0) == 1; }
