/*
 * Converts vectors and points between frames and builds frames from directions. The exported
 * routines load their arrays into vectors, compute with OutOf, Into or Unit, and store last, which
 * is what allows overlapping arguments. OutOf sums the scaled axes and Into undoes that sum.
 */
#include "qelmath/frames.h"

#include "qelmath/tolerance.h"
#include "qelmath/vec3.h"
#include "triples.h"

using namespace Zanth::Math;

namespace {

Matrix3 LoadAxes(const double* rotation) {
  return {Load(rotation + kAxisX), Load(rotation + kAxisY), Load(rotation + kAxisZ)};
}

void StoreFrame(const Matrix3& axes, const Vector3& origin, double* frame) {
  Store(axes.x, frame + kAxisX);
  Store(axes.y, frame + kAxisY);
  Store(axes.z, frame + kAxisZ);
  Store(origin, frame + kOrigin);
}

Vector3 OutOf(const Matrix3& axes, const Vector3& v) {
  return v.x * axes.x + v.y * axes.y + v.z * axes.z;
}

// Solves for the components by Cramer's rule. Each dual vector is perpendicular to two of the
// axes, so its product with v isolates the third component, scaled by the volume. With axes
// (2,0,0), (0,1,0), (0,0,1) and v = (4,0,0), dual.x is (1,0,0), the volume is 2 and the first
// component is 2.
Vector3 Into(const Matrix3& axes, const Vector3& v) {
  const Matrix3 dual = {Cross(axes.y, axes.z), Cross(axes.z, axes.x), Cross(axes.x, axes.y)};
  const double volume = Dot(axes.x, dual.x);
  if (volume == 0.0) return {Dot(v, axes.x), Dot(v, axes.y), Dot(v, axes.z)};
  return Vector3{Dot(v, dual.x), Dot(v, dual.y), Dot(v, dual.z)} / volume;
}

/// The zero vector when `v` has no length.
Vector3 Unit(Vector3 v) {
  double length = 0.0;
  VEC3_unitize(&v, EQ_ask_number_tolerance(), &length, &v);
  return v;
}

bool StoreUnit(const Vector3& v, double* out) {
  const Vector3 unit = Unit(v);
  Store(unit, out);
  return unit != Vector3{};
}

}  // namespace

void h100(const double vector[3], const double rotation[9], double out[3]) {
  Store(OutOf(LoadAxes(rotation), Load(vector)), out);
}

void h105(const double vector[3], const double rotation[9], double out[3]) {
  Store(Into(LoadAxes(rotation), Load(vector)), out);
}

void h102(const double point[3], const double frame[12], double out[3]) {
  Store(OutOf(LoadAxes(frame), Load(point)) + Load(frame + kOrigin), out);
}

void h956(const double point[3], const double matrix[12], double out[3]) {
  h102(point, matrix, out);
}

void h150(const double into[12], const double from[12], double out[12]) {
  const Matrix3 target = LoadAxes(into);
  const Matrix3 source = LoadAxes(from);
  // Axes are directions and are only re-expressed; the origin must first be taken relative to the
  // target's origin.
  StoreFrame({Into(target, source.x), Into(target, source.y), Into(target, source.z)},
             Into(target, Load(from + kOrigin) - Load(into + kOrigin)), out);
}

void h110(const double vector[3], double frame[12]) {
  Vector3 z = Unit(Load(vector));
  if (z == Vector3{}) z = {0, 0, 1};
  Vector3 y = Unit(Cross(z, {1, 0, 0}));
  // Z along the absolute X leaves no cross product with it, so Y comes from the absolute Y
  // instead. For Z = (1,0,0) this gives Y = (0,0,1) and X = (0,1,0).
  if (y == Vector3{}) y = Unit(Cross(z, {0, 1, 0}));
  StoreFrame({Cross(y, z), y, z}, {}, frame);
}

bool vunt3(const double vector[3], double out[3]) { return StoreUnit(Load(vector), out); }

bool vcru3(const double a[3], const double b[3], double out[3]) {
  // With both inputs at unit length, the cross product's length is the sine of their angle, so the
  // test for parallel vectors does not depend on how long they are.
  return StoreUnit(Cross(Unit(Load(a)), Unit(Load(b))), out);
}
