#include "qelmath/work_frame.h"

namespace {

Zanth::Math::Matrix3 g_frame = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

void map11(const double* vector, double* mapped) {
  const Zanth::Math::Vector3 absolute = {vector[0], vector[1], vector[2]};
  mapped[0] = Dot(g_frame.x, absolute);
  mapped[1] = Dot(g_frame.y, absolute);
  mapped[2] = Dot(g_frame.z, absolute);
}

void MAP_set_work_frame(const Zanth::Math::Matrix3& frame) { g_frame = frame; }
