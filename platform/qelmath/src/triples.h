// Between the arrays that the numbered routines take and the vectors they compute with. Loading
// all input before storing any output is what lets arguments overlap.
#pragma once

#include "qelmath/geometry.h"

namespace Zanth::Math {

// Where the parts of a frame begin.
inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 3;
inline constexpr int kAxisZ = 6;
inline constexpr int kOrigin = 9;

inline Vector3 Load(const double* xyz) { return {xyz[0], xyz[1], xyz[2]}; }

/// The first two values as a vector in the XY plane.
inline Vector3 LoadPlanar(const double* xy) { return {xy[0], xy[1], 0.0}; }

inline void Store(const Vector3& v, double* xyz) {
  xyz[0] = v.x;
  xyz[1] = v.y;
  xyz[2] = v.z;
}

}  // namespace Zanth::Math
