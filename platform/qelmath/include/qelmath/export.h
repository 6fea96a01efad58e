// Marks what libqelmath.so exports; everything else in it is hidden.
#pragma once

#define QELMATH_API __attribute__((visibility("default")))
