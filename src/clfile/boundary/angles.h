// Angles on arcs, for the boundary geometry.
#pragma once

namespace Zanth::Boundary {

inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kAngleTolerance = 0.001;

/// The angle brought into the range of the arc from `start` to `end` (which may pass 2 pi): the
/// same direction, turned by whole turns to lie in the range where it can, else on the side of the
/// range that it is nearer.
double IntoArcRange(double angle, double start, double end);

}  // namespace Zanth::Boundary
