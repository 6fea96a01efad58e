/*
 * Decides whether two n-dimensional vectors point the same way, and forms a cross product within
 * the three coordinates that weigh most in them. The cross routine runs the parallel test first,
 * and that answer decides whether its output stays zero. Both take the vector length from the
 * smoother.
 */
#include "solvers/smvec_vectors.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "qelutils/core/smvec.h"

using namespace Zanth::Smvec;

namespace {

/// The coordinate outside `taken` in which `v` is largest; the first of equals.
std::size_t LargestCoordinate(Vector v, std::initializer_list<std::size_t> taken) {
  std::size_t best = v.size();
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (std::ranges::find(taken, k) != taken.end()) continue;
    if (best == v.size() || std::fabs(v[k]) > std::fabs(v[best])) best = k;
  }
  return best;
}

// For a = (0, 5, 0, 1) and b = (3, 4, 0, 0) this gives 1, 0 and 3. `b` supplies the third only
// when `a` is zero outside the first two.
std::array<std::size_t, 3> ChooseCoordinates(Vector a, Vector b) {
  if (a.size() == 3) return {0, 1, 2};
  const std::size_t p = LargestCoordinate(a, {});
  const std::size_t q = LargestCoordinate(b, {p});
  const std::size_t r = LargestCoordinate(a, {p, q});
  return {p, q, a[r] != 0.0 ? r : LargestCoordinate(b, {p, q})};
}

}  // namespace

void SMVEC_vec_is_parallel(SMVEC_s* smoother, double* a, double* b, bool* parallel) {
  const Vector first(a, smoother->dimension);
  const Vector second(b, smoother->dimension);
  const double first_length = Length(first);
  const double second_length = Length(second);
  *parallel = first_length <= kTolerance || second_length <= kTolerance ||
              std::fabs(Dot(first, second) / (first_length * second_length) - 1.0) <= kTolerance;
}

void SMVEC_vec_cross(SMVEC_s* smoother, double* a, double* b, double* out, bool* parallel) {
  const int n = smoother->dimension;
  SMVEC_vec_is_parallel(smoother, a, b, parallel);
  const auto [p, q, r] = ChooseCoordinates(Vector(a, n), Vector(b, n));
  // All three are computed before `out` is cleared, so `out` may be the same array as `a` or `b`.
  const double out_p = a[q] * b[r] - b[q] * a[r];
  const double out_q = b[p] * a[r] - a[p] * b[r];
  const double out_r = a[p] * b[q] - a[q] * b[p];

  std::fill_n(out, n, 0.0);
  if (*parallel) return;
  out[p] = out_p;
  out[q] = out_q;
  out[r] = out_r;
}
