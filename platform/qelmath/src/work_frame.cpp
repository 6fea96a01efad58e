/*
 * Maps vectors and points into the work frame, which is fetched from the shared parameter object
 * on each call rather than cached, so a change takes effect at the next mapping.
 */
#include "qelmath/work_frame.h"

#include "qelmath/acom.h"
#include "triples.h"

using namespace Zanth::Math;
using Zanth::Part::IAcomParameterAccess;

namespace {

IAcomParameterAccess::Frame WorkFrame() {
  return IAcomParameterAccess::GetAcomParameterAccess()->GetFrame();
}

}  // namespace

void map11(const double* vector, double* mapped) {
  const auto frame = WorkFrame();
  // Plain dot products give the components only while the axes are perpendicular and of unit
  // length.
  const auto along = [&](int axis) { return Dot(Load(&frame[axis]), Load(vector)); };
  Store({along(kAxisX), along(kAxisY), along(kAxisZ)}, mapped);
}

void mappaw(const double* point, double* mapped) {
  const auto frame = WorkFrame();
  Store(Load(point) - Load(&frame[kOrigin]), mapped);
  map11(mapped, mapped);
}

void MAP_set_work_frame(const Matrix3& axes) {
  // Starting from the current frame is what preserves the origin.
  auto frame = WorkFrame();
  Store(axes.x, &frame[kAxisX]);
  Store(axes.y, &frame[kAxisY]);
  Store(axes.z, &frame[kAxisZ]);
  IAcomParameterAccess::GetAcomParameterAccess()->SetFrame(frame);
}
