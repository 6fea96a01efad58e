// The numbered routines for lines and circles in the XY plane.
//
// Of a point only x and y are read, and points that are answered have z = 0. Angles are radians,
// counter-clockwise from the X axis. The sign of a circle's radius does not matter.
#pragma once

#include "qelmath/export.h"

namespace Zanth::Math {

/// What h605 and h610 answer. With one solution both points are that solution; with none they are
/// left alone.
enum IntersectionCount : int {
  kNoSolution = 1,
  kOneSolution = 2,
  kTwoSolutions = 3,
  kSameCircle = 4,
};

/// What h303 answers.
enum NearerPoint : int { kFirstNearer = 1, kSecondNearer = 2, kEquallyNear = 3 };

/// What h525 answers.
enum ArcStatus : int { kArcBuilt = 0, kNoSuchArc = 1 };

}  // namespace Zanth::Math

/// The polar angle of `point` about `center`, in [0, 2 pi); 0 at the centre itself.
QELMATH_API double h053(const double center[2], const double point[2]);

/// The arc sine of `ratio` clamped to [-1, 1].
QELMATH_API double h055(double ratio);

/// The remainder of a division, with the sign of `value`; 0 when `divisor` is 0.
QELMATH_API double F2C_dmod(double value, double divisor);

/// Which of two points is nearer to `reference`.
QELMATH_API Zanth::Math::NearerPoint h303(const double reference[2], const double first[2],
                                          const double second[2]);

/// The parameter of the foot of `point` on a line: 0 at `start`, 1 at `end`. A line without length
/// gives 0.
QELMATH_API double h616(const double start[2], const double end[2], const double point[2]);

/// Intersects the endless line through `start` and `end` with a circle; the solutions come in the
/// line's direction. A line that comes within `tolerance` of being a tangent is one. A line
/// without length has no solution.
QELMATH_API Zanth::Math::IntersectionCount h605(const double start[2], const double end[2],
                                                const double center[2], double radius,
                                                double tolerance, double first[3],
                                                double second[3]);

/// Intersects two circles. The first solution lies to the left as one looks from the first centre
/// to the second. Circles that come within `tolerance` of touching, or of being the same, are so.
QELMATH_API Zanth::Math::IntersectionCount h610(const double center1[2], double radius1,
                                                const double center2[2], double radius2,
                                                double tolerance, double first[3],
                                                double second[3]);

/// Builds the arc of at most half a turn from `start` to `end_and_radius` (x, y, radius); a
/// positive radius turns counter-clockwise. `arc` receives the start (reals 0, 1), the centre (2,
/// 3), the signed radius (4) and the end (5, 6). When the ends coincide or lie more than a diameter
/// apart there is no such arc, and the centre is their midpoint.
QELMATH_API Zanth::Math::ArcStatus h525(const double start[2], const double end_and_radius[3],
                                        double arc[7]);
