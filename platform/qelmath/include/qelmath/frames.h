// The numbered routines for vectors and coordinate frames.
//
// A frame is 12 reals: the axes X, Y and Z, then the origin. A rotation is the axes alone. Any
// output may overlap any input.
#pragma once

#include "qelmath/export.h"

/// A vector given in the frame, as seen from outside: x * X + y * Y + z * Z.
QELMATH_API void h100(const double vector[3], const double rotation[9], double out[3]);

/// The inverse of h100, also for scaled or skew axes. Axes that span no space give the products of
/// the vector with each of them.
QELMATH_API void h105(const double vector[3], const double rotation[9], double out[3]);

/// A point given in the frame, as seen from outside: h100 plus the origin.
QELMATH_API void h102(const double point[3], const double frame[12], double out[3]);

/// Transforms a point by a matrix, which is the same sum as h102.
QELMATH_API void h956(const double point[3], const double matrix[12], double out[3]);

/// The frame with which h102 carries coordinates of `from` into coordinates of `into`.
QELMATH_API void h150(const double into[12], const double from[12], double out[12]);

/// A right-handed frame of unit axes at the origin, with Z along `vector` and X as near the
/// absolute X as can be (or Y, when Z is along X). A vector without length gives the identity.
QELMATH_API void h110(const double vector[3], double frame[12]);

/// `vector` at unit length. False, with a zero vector, when it has no length.
QELMATH_API bool vunt3(const double vector[3], double out[3]);

/// The cross product at unit length. False, with a zero vector, when `a` and `b` are parallel or
/// opposite, or one has no length.
QELMATH_API bool vcru3(const double a[3], const double b[3], double out[3]);
