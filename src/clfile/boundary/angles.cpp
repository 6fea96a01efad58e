#include "boundary/angles.h"

#include <cmath>

namespace Zanth::Boundary {

namespace {

bool Near(double a, double b) { return std::abs(a - b) <= kAngleTolerance; }
bool Within(double angle, double start, double end) { return angle >= start && angle <= end; }

}  // namespace

double IntoArcRange(double angle, double start, double end) {
  if (Near(end - start, kTwoPi) && Near(angle, end)) return start;
  if (Near(angle, kTwoPi)) {
    angle = 0;
  } else if (angle >= kTwoPi) {
    angle -= kTwoPi;
  } else if (angle < 0) {
    angle += kTwoPi;
  }
  // The angle opposite the middle of the arc divides the nearer side of the start from that of
  // the end.
  double opposite = 0;
  if (end > kTwoPi) {
    if (angle <= end - kTwoPi) angle += kTwoPi;
    if (Within(angle, start, end)) return angle;
    opposite = (start + end) / 2 - kPi;
  } else {
    if (Within(angle, start, end)) return angle;
    opposite = (start + end) / 2 - kPi;
    if (opposite <= 0) opposite += kTwoPi;
    if (opposite > kPi) return angle >= opposite ? angle - kTwoPi : angle;
  }
  return angle < opposite ? angle + kTwoPi : angle;
}

}  // namespace Zanth::Boundary
