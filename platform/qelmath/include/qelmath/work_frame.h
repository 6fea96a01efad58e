// The frame in which the user works, whose axes are called XC, YC and ZC.
#pragma once

#include "qelmath/export.h"
#include "qelmath/geometry.h"

/// Sets the three reals of `mapped` to the components of `vector` along the axes of the work
/// frame. The two may be the same array.
QELMATH_API void map11(const double* vector, double* mapped);

/// The same for a point, which is measured from the origin of the work frame.
QELMATH_API void mappaw(const double* point, double* mapped);

/// For the host, on the UI thread: turns the axes and leaves the origin. The frame is the identity
/// at start; IAcomParameterAccess reads and sets all of it.
QELMATH_API void MAP_set_work_frame(const Zanth::Math::Matrix3& frame);
