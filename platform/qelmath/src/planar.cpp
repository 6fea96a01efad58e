/*
 * Computes angles, distances, intersections and arcs in the XY plane. Points are loaded with z =
 * 0, so the space vector arithmetic serves unchanged. The intersection routines settle degenerate
 * and touching cases first, within the tolerance, and only then compute a proper crossing as a
 * middle point plus and minus half a chord.
 */
#include "qelmath/planar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "qelmath/tolerance.h"
#include "triples.h"

using namespace Zanth::Math;

namespace {

constexpr double kFullTurn = 2.0 * std::numbers::pi;

// A quarter turn counter-clockwise; the length is kept.
Vector3 LeftOf(const Vector3& v) { return {-v.y, v.x, 0.0}; }

/// The other side of a right triangle; 0 when `side` is the longer of the two.
double OtherSide(double hypotenuse, double side) {
  // The factored difference of squares loses less precision than subtracting squares when the two
  // are close, and holds for a negative hypotenuse too. The maximum keeps rounding from passing a
  // negative number to the root.
  return std::sqrt(std::max((hypotenuse - side) * (hypotenuse + side), 0.0));
}

IntersectionCount Touching(const Vector3& point, double* first, double* second) {
  Store(point, first);
  Store(point, second);
  return kOneSolution;
}

IntersectionCount Crossing(const Vector3& middle, const Vector3& to_first, double* first,
                           double* second) {
  Store(middle + to_first, first);
  Store(middle - to_first, second);
  return kTwoSolutions;
}

}  // namespace

double h053(const double center[2], const double point[2]) {
  const Vector3 ray = LoadPlanar(point) - LoadPlanar(center);
  // Signed zeros could otherwise make atan2 answer pi for coinciding points.
  if (ray == Vector3{}) return 0.0;
  const double angle = std::atan2(ray.y, ray.x);
  if (!std::signbit(angle)) return angle;
  // A tiny negative angle such as -1e-20 rounds to exactly a full turn when shifted, and -0.0 does
  // as well; both become 0 so that the range stays half-open.
  return angle + kFullTurn < kFullTurn ? angle + kFullTurn : 0.0;
}

// Rounding can push a ratio just past 1, where asin would give NaN.
double h055(double ratio) { return std::asin(std::clamp(ratio, -1.0, 1.0)); }

double F2C_dmod(double value, double divisor) {
  return divisor == 0.0 ? 0.0 : std::fmod(value, divisor);
}

NearerPoint h303(const double reference[2], const double first[2], const double second[2]) {
  const double to_first = Length(LoadPlanar(first) - LoadPlanar(reference));
  const double to_second = Length(LoadPlanar(second) - LoadPlanar(reference));
  if (h805(to_first, to_second) == 1) return kEquallyNear;
  return to_first < to_second ? kFirstNearer : kSecondNearer;
}

double h616(const double start[2], const double end[2], const double point[2]) {
  const Vector3 line = LoadPlanar(end) - LoadPlanar(start);
  if (eqz(Length(line))) return 0.0;
  // Dividing by the squared length makes the parameter a fraction of the line: from (0,0) to
  // (4,0), the point (1,7) gives 4 / 16 = 0.25.
  return Dot(LoadPlanar(point) - LoadPlanar(start), line) / Dot(line, line);
}

IntersectionCount h605(const double start[2], const double end[2], const double center[2],
                       double radius, double tolerance, double first[3], double second[3]) {
  const Vector3 line = LoadPlanar(end) - LoadPlanar(start);
  if (eqz(Length(line))) return kNoSolution;
  const Vector3 foot = LoadPlanar(start) + h616(start, end, center) * line;
  const double distance = Length(foot - LoadPlanar(center));
  radius = std::fabs(radius);

  if (h806(distance, radius, tolerance) == 1) return Touching(foot, first, second);
  // The negated comparison also sends a NaN distance or radius here.
  if (!(distance < radius)) return kNoSolution;
  // The offset points backwards along the line, so that the first solution is the one met first.
  // With radius 5 and distance 3 the solutions lie 4 before and 4 after the foot.
  return Crossing(foot, -OtherSide(radius, distance) * (line / Length(line)), first, second);
}

IntersectionCount h610(const double center1[2], double radius1, const double center2[2],
                       double radius2, double tolerance, double first[3], double second[3]) {
  const Vector3 origin = LoadPlanar(center1);
  const Vector3 between = LoadPlanar(center2) - origin;
  const double distance = Length(between);
  radius1 = std::fabs(radius1);
  radius2 = std::fabs(radius2);
  const double sum = radius1 + radius2;
  const double difference = radius1 - radius2;

  // Must come before the division by the distance. Circles about the same centre are either the
  // same or never meet.
  if (distance <= tolerance || eqz(distance)) {
    return h806(radius1, radius2, tolerance) == 1 ? kSameCircle : kNoSolution;
  }
  const Vector3 direction = between / distance;
  if (h806(distance, sum, tolerance) == 1) {
    return Touching(origin + radius1 * direction, first, second);
  }
  if (h806(distance, std::fabs(difference), tolerance) == 1) {
    // For inner contact the point lies beyond the second centre when the first circle is the
    // larger, and behind the first centre when it is the smaller. Radii 2 and 5 with centres at
    // (0,0) and (3,0) touch at (-2,0).
    return Touching(origin + std::copysign(radius1, difference) * direction, first, second);
  }
  if (!(distance < sum && distance > std::fabs(difference))) return kNoSolution;

  // The distance from the first centre to the common chord, measured towards the second. Centres
  // (0,0) and (14,0) with radii 13 and 15 give 0.5 * (14 + 28 * -2 / 14) = 5 and half a chord of
  // 12, so the solutions are (5,12) and (5,-12).
  const double to_chord = 0.5 * (distance + sum * difference / distance);
  return Crossing(origin + to_chord * direction, OtherSide(radius1, to_chord) * LeftOf(direction),
                  first, second);
}

ArcStatus h525(const double start[2], const double end_and_radius[3], double arc[7]) {
  const Vector3 from = LoadPlanar(start);
  const Vector3 to = LoadPlanar(end_and_radius);
  const double radius = end_and_radius[2];
  const double chord = Length(to - from);
  // The slack admits a half turn whose radius was rounded slightly short; OtherSide then gives 0
  // and the centre stays at the midpoint.
  const bool exists = !eqz(chord) && 0.5 * chord <= std::fabs(radius) + EQ_ask_length_tolerance();

  Vector3 center = 0.5 * (from + to);
  if (exists) {
    // The radius's sign picks the side of the chord. From (0,0) to (6,0), radius 5 puts the centre
    // at (3,4) and radius -5 at (3,-4).
    const double rise = std::copysign(OtherSide(radius, 0.5 * chord), radius);
    center = center + rise * LeftOf((to - from) / chord);
  }
  const double values[] = {from.x, from.y, center.x, center.y, radius, to.x, to.y};
  std::ranges::copy(values, arc);
  return exists ? kArcBuilt : kNoSuchArc;
}
