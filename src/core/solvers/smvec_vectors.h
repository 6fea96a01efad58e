// Arithmetic on the n-dimensional vectors of the path smoother.
#pragma once

#include <cmath>
#include <cstddef>
#include <numeric>
#include <span>

namespace Zanth::Smvec {

using Vector = std::span<double>;

/// Lengths and constraint errors up to this count as 0.
inline constexpr double kTolerance = 1e-6;

inline double Dot(Vector a, Vector b) {
  return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

inline double Length(Vector v) { return std::sqrt(Dot(v, v)); }

inline double Distance(Vector a, Vector b) {
  double sum = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) sum += (a[k] - b[k]) * (a[k] - b[k]);
  return std::sqrt(sum);
}

/// out = a_weight * a + b_weight * b; `out` may be either of them.
inline void Combine(double a_weight, Vector a, double b_weight, Vector b, Vector out) {
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = a_weight * a[k] + b_weight * b[k];
}

inline void Divide(Vector v, double divisor, Vector out) {
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = v[k] / divisor;
}

/// Gives `v` unit length. False, with `v` unchanged, when it is too short to have a direction.
inline bool Normalise(Vector v) {
  const double length = Length(v);
  if (!(length > kTolerance)) return false;
  Divide(v, length, v);
  return true;
}

}  // namespace Zanth::Smvec
