// The frame in which the user works, whose axes are called XC, YC and ZC.
#pragma once

#include "qelmath/export.h"
#include "qelmath/geometry.h"

/// Sets the three reals of `mapped` to the components of `vector` along the axes of the work
/// frame. The two may be the same array.
QELMATH_API void map11(const double* vector, double* mapped);

/// For the host, on the UI thread. The frame is the identity at start.
QELMATH_API void MAP_set_work_frame(const Zanth::Math::Matrix3& frame);
