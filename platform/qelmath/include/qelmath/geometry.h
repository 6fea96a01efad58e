// Points, vectors and matrices as plain doubles, with the everyday vector arithmetic.
//
//   const Vector3 tangent = v - Dot(v, normal) * normal;
#pragma once

#include <cmath>

namespace Zanth::Math {

struct Point2 {
  double x, y;
  friend bool operator==(const Point2&, const Point2&) = default;
};

// Points and vectors are separate types so that the operators keep them apart: a point minus a
// point is a vector, a point plus a vector is a point, and two points cannot be added.
struct Vector2 {
  double x, y;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Point3 {
  double x, y, z;
  friend bool operator==(const Point3&, const Point3&) = default;
};

struct Vector3 {
  // The defaulted comparison is exact, with no tolerance: -0.0 equals 0.0, and a NaN component
  // makes a vector unequal even to itself.
  double x, y, z;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

/// An orientation: its three axes are the rows.
struct Matrix3 {
  Vector3 x, y, z;
  friend bool operator==(const Matrix3&, const Matrix3&) = default;
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(double factor, const Vector3& v) {
  return {factor * v.x, factor * v.y, factor * v.z};
}
// Does not test the divisor: zero gives infinities or NaN, so a caller must rule it out first.
constexpr Vector3 operator/(const Vector3& v, double divisor) {
  return {v.x / divisor, v.y / divisor, v.z / divisor};
}

constexpr Vector3 operator-(const Point3& a, const Point3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Point3 operator+(const Point3& p, const Vector3& v) {
  return {p.x + v.x, p.y + v.y, p.z + v.z};
}

constexpr double Dot(const Vector3& a, const Vector3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Follows the right-hand rule, so X cross Y is Z, and swapping the arguments reverses the result.
constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vector3& v) { return std::sqrt(Dot(v, v)); }

}  // namespace Zanth::Math
