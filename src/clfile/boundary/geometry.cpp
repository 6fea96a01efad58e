/*
 * Serves the boundary geometry with range tests, choices between two values, arc centres and the
 * mapping of elements from one frame to another. The frame routines work together through the
 * global bacomm: ba204 restores a matrix and two numbers, ba200 derives the relation of the two
 * frames, and ba240 writes elements out through that relation. ba200 must therefore run after its
 * inputs change and before ba240. The remaining routines work from their arguments, apart from
 * ba501, which leaves a direction in bacomm.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "boundary/angles.h"
#include "korv/record_files.h"
#include "qelmath/frames.h"
#include "qelmath/planar.h"
#include "qelmath/tolerance.h"
#include "qelutils/clfile/boundary_geometry.h"
#include "qelutils/clfile/boundary_records.h"

// State shared by the routines below and kept between calls; the derived fields are only as fresh
// as the last ba200.
bacomm_s bacomm;

namespace {

using namespace Zanth::Boundary;

constexpr double kFrameTolerance = 1e-9;
constexpr int kArcDescriptor = 5;
constexpr int kSplineDescriptor = 6;
constexpr int kSplineIsArc = 2;
constexpr int kArcElementKind = 12;

double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
bool Unit(double value) { return std::abs(value - 1) <= kFrameTolerance; }

// Entry 16 is read only for a spline descriptor, so an arc's descriptor may be shorter.
bool IsArc(const int* descriptor) {
  return descriptor[0] == kArcDescriptor ||
         (descriptor[0] == kSplineDescriptor && descriptor[16] == kSplineIsArc);
}

// Brings an arc's angle into its range, and answers whether the value lies in the element's.
bool OnElement(const int* descriptor, const double* element, double* value) {
  if (IsArc(descriptor)) {
    // IntoArcRange corrects by a single turn, so larger values are reduced first: 15 becomes about
    // 2.434, and -1 becomes about 5.283.
    if (*value < 0 || *value >= kTwoPi) {
      *value = F2C_dmod(*value, kTwoPi);
      if (*value < 0) *value += kTwoPi;
    }
    *value = IntoArcRange(*value, element[0], element[1]);
  }
  // The ends are widened by kAngleTolerance, for arcs and for other elements alike.
  const bool inside = *value >= element[0] && *value <= element[1];
  return inside || std::abs(*value - element[0]) <= kAngleTolerance ||
         std::abs(*value - element[1]) <= kAngleTolerance;
}

}  // namespace

void ba125(const int* descriptor1, const int* descriptor2, const double* element1,
           const double* element2, double* value1, double* value2, int* status) {
  // Both values are brought into range whatever the first answers: callers go on with both.
  const bool first = OnElement(descriptor1, element1, value1);
  const bool second = OnElement(descriptor2, element2, value2);
  *status = first && second ? 0 : 1;
}

// For an ascending pair, puts the end nearer the value first: with (2, 8), the value 4 gives (2,
// 8) and 6 gives (8, 2). Both ends are read before writing, so `ordered` may be the same array as
// `pair`.
void ba134(const double* value, const double* pair, double* ordered) {
  const double first = pair[0], second = pair[1];
  const bool in_order = *value <= (first + second) / 2;
  ordered[0] = in_order ? first : second;
  ordered[1] = in_order ? second : first;
}

// Picks the end farther from the value, and the first on a tie. From (2, 8), the value 4 gives 8
// and the value 5 gives 2.
void ba142(const double* pair, const double* value, double* out) {
  *out = std::abs(pair[1] - *value) > std::abs(pair[0] - *value) ? pair[1] : pair[0];
}

// Picks the nearer end, but the second on a tie, so for the value 5 in (2, 8) it answers 8 where
// ba142 answers 2.
void ba143(const double* pair, const double* value, double* out) {
  *out = std::abs(pair[0] - *value) < std::abs(pair[1] - *value) ? pair[0] : pair[1];
}

// Picks the end that lies in the direction from x to y. With (0, 10) and x = 4, y = 3 gives 0 and
// y = 6 gives 10; from x = 0 a lower y still gives 10, as x is already at the first end. Without a
// direction the farther end is taken.
void ba144(const double* pair, const double* x, const double* y, double* out) {
  if (eqz(*y - *x)) {
    *out = std::abs(pair[0] - *x) > std::abs(pair[1] - *x) ? pair[0] : pair[1];
    return;
  }
  *out = *y - *x <= 0 && !eqz(*x - pair[0]) ? pair[0] : pair[1];
}

void ba200() {
  // Entries 6 to 8 are the third axes. Their product is near 1 or -1 when the axes are parallel;
  // its sign alone sets `opposite`, even for frames that are not parallel.
  const double dot = Dot(bacomm.matrix_b + 6, bacomm.matrix_a + 6);
  bacomm.parallel = std::abs(std::abs(dot) - 1) <= kFrameTolerance;
  bacomm.opposite = dot < 0;
  bacomm.sum = bacomm.s1 + bacomm.s2;
  bacomm.half = bacomm.sum / 2;
  h150(bacomm.matrix_b, bacomm.matrix_a, bacomm.matrix_c);
  const double difference[3] = {bacomm.matrix_a[9] - bacomm.matrix_b[9],
                                bacomm.matrix_a[10] - bacomm.matrix_b[10],
                                bacomm.matrix_a[11] - bacomm.matrix_b[11]};
  h100(difference, bacomm.matrix_b, bacomm.origin_difference);
}

// The values come one after the other, so the order of the calls is the layout of the data, with
// s2 ahead of s1. The sum, the half and the frame relation are not refreshed here.
void ba204() {
  const int twelve = 12, two = 2;
  wf266(&twelve, bacomm.matrix_a);
  wf265(&two, bacomm.restored_pair);
  wf262(&bacomm.restored_integer);
  bacomm.restored = 1;
  wf263(&bacomm.s2);
  wf263(&bacomm.s1);
}

// The four results are 33 and 41 when *a is 0, and 0 and 8 otherwise; the higher of each two is
// for *b equal to 1.
void ba220(const int* a, const int* b, int* code) {
  *code = *a == 0 ? 33 : 0;
  if (*b == 1) *code |= 8;
}

// Compares the frame built on the vector with the given one. Status 1 means equal third axes, 3
// opposite ones and 5 neither; 1 and 3 go up to 2 and 4 when the first axes differ.
void ba230(const double* vector, const double* frame, int* status) {
  double built[12];
  h110(vector, built);
  *status = 1;
  const double third = Dot(built + 6, frame + 6);
  if (Unit(-third)) {
    *status = 3;
  } else if (!Unit(third)) {
    *status = 5;
    return;
  }
  if (!Unit(Dot(built, frame))) *status += 1;
}

void ba240(const int* kind, const int* n, const int* m, const int* id, const int* integers,
           const double* reals) {
  // The id goes ahead of the integers, so the record carries n + 1 of them.
  std::vector<int> data(1 + std::max(*n, 0));
  data[0] = *id;
  std::copy_n(integers, std::max(*n, 0), data.begin() + 1);
  // Room for three reals is needed even when m is smaller, because h102 writes a whole point.
  std::vector<double> mapped(std::max(*m, 3));
  std::copy_n(reals, std::max(*m, 0), mapped.begin());
  const double point[3] = {reals[0], reals[1], 0};
  h102(point, bacomm.matrix_c, mapped.data());
  // h102 has just overwritten place 2, so the radius is put back after it. Between opposite frames
  // the sense of turning reverses: a radius of 5 is written as -5.
  if (*kind == kArcElementKind) mapped[2] = bacomm.opposite ? -reals[2] : reals[2];
  const int integer_count = static_cast<int>(data.size());
  ba912(bacomm.cursor, kind, &integer_count, m, data.data(), mapped.data());
}

void ba501(const double* pair) { bacomm.direction = pair[1] - pair[0] < 0 ? -1 : 1; }

// Finds the centre of the given radius for an arc through two points, on the side nearer the
// reference. For (0, 0) and (6, 0) with radius 5, h is the root of 25 - 9, which is 4, and the
// candidates are (3, -4) and (3, 4).
void ba526(const double* reference, const double* radius, const double* points, double* centre,
           int* status) {
  const double p1[2] = {points[0], points[1]}, p2[2] = {points[3], points[4]};
  const double length = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
  const double square = *radius * *radius - length * length / 4;
  // The points are farther apart than the diameter, so no circle fits and `centre` stays
  // unwritten.
  if (square < 0) {
    *status = 3;
    return;
  }
  const double h = std::sqrt(square);
  const double across[3] = {p2[1] - p1[1], -(p2[0] - p1[0]), 0};
  double normal[3];
  vunt3(across, normal);
  const double middle[2] = {(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2};
  // Both candidates take the reference's height, so only the distance in the plane decides.
  const double first[3] = {middle[0] + h * normal[0], middle[1] + h * normal[1], reference[2]};
  const double second[3] = {middle[0] - h * normal[0], middle[1] - h * normal[1], reference[2]};
  const bool take_first = h303(reference, first, second) == Zanth::Math::kFirstNearer;
  std::copy_n(take_first ? first : second, 3, centre);
  *status = 1;
}

void ba602(const int* sense, const double* box, const double* point, int* quadrants) {
  // Each sum is twice the offset from the point to the middle of the box, so its sign gives the
  // quadrant. Box (0, 0, 4, 2) seen from (1, 3) gives 2 and -4, which is quadrant 4.
  const double dx = (box[0] - point[0]) + (box[2] - point[0]);
  const double dy = (box[1] - point[1]) + (box[3] - point[1]);
  const int quadrant = dy >= 0 ? (dx < 0 ? 2 : 1) : (dx > 0 ? 4 : 3);
  quadrants[0] = quadrant;
  // The neighbour is not wrapped: 4 may be followed by 5, and 1 by 0.
  quadrants[1] = *sense <= 1 ? quadrant + 1 : quadrant - 1;
}
