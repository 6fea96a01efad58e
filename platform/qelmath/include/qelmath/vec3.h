// Operations on vectors in space that can meet a degenerate case.
#pragma once

#include "qelmath/export.h"
#include "qelmath/geometry.h"

/// Sets `length` to the length of `vector` and `unit` to its direction: the zero vector when the
/// length is at or below `tolerance`. `unit` may be `vector`.
QELMATH_API void VEC3_unitize(const Zanth::Math::Vector3* vector, double tolerance, double* length,
                              Zanth::Math::Vector3* unit);
