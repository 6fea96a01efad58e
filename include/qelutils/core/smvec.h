// A unit vector that turns smoothly from a start to an end direction as t runs from 0 to 1, and
// keeps a prescribed product with a base vector b(t) on the way: a tool axis along a path, say.
//
//   SMVEC_s* axis = SMVEC_create(3, PathTangent, nullptr, nullptr, &path, nullptr, pool);
//   if (SMVEC_compute(axis, start, end)) SMVEC_get_vector(axis, 0.3, direction);
//   SMVEC_delete(axis);
//
// A record serves one thread at a time. Nothing here touches the last error.
#pragma once

#include "qelutils/export.h"

struct CMEM_pool_s;

/// The path is sampled at t = 0, 0.05, ... 1.
inline constexpr int SMVEC_SAMPLE_COUNT = 21;

/// Writes its answer at `t`, a vector or one value, or answers false.
using SMVEC_callback_t = bool (*)(void* data, double t, double* answer);

struct SMVEC_s {
  int dimension;
  SMVEC_callback_t base;
  SMVEC_callback_t target;
  SMVEC_callback_t guess;
  void (*release)(void*);  ///< Kept for the caller; never called.
  void* data;
  double* start;
  double* end;
  double* samples;                     ///< The smoothed vectors, one after the other.
  double* base_samples;                ///< b(t) at unit length, likewise.
  double targets[SMVEC_SAMPLE_COUNT];  ///< What each sample times its unit base should be.
  double* work[4];
  double previous_constraint_sum;
  double previous_smoothness_sum;
  int iteration_count;
  bool start_met;  ///< The first sample satisfies its constraint.
  bool end_met;
  int slow_progress_count;
};

/// A record in `pool` for vectors of `n` components; null when `n` is below 3 or `base` is null.
/// `target` gives the wanted product with b(t), by default 0. `guess` gives a starting vector, by
/// default a blend of the two ends.
QELUTILS_API SMVEC_s* SMVEC_create(int n, SMVEC_callback_t base, SMVEC_callback_t target,
                                   SMVEC_callback_t guess, void* data, void (*release)(void*),
                                   CMEM_pool_s* pool);

/// Releases the record. Its data is left alone.
QELUTILS_API void SMVEC_delete(SMVEC_s* smoother);

/// Relaxes the samples at most 20 times; an end that misses its constraint is moved towards it.
/// True does not promise convergence. False, with the samples partly updated, when a callback
/// fails, a vector has no length, a target is out of a unit vector's reach, or an end lies along
/// its base vector.
QELUTILS_API bool SMVEC_compute(SMVEC_s* smoother, double* start, double* end);

/// Interpolates linearly between the samples, so `vector` can be a little shorter than 1. False
/// when `t` is not in [0, 1], give or take 1e-10.
QELUTILS_API bool SMVEC_get_vector(SMVEC_s* smoother, double t, double* vector);

/// Whether `a` and `b` point the same way, or one has no length. Opposites are not parallel.
QELUTILS_API void SMVEC_vec_is_parallel(SMVEC_s* smoother, double* a, double* b, bool* parallel);

/// A vector perpendicular to both; zero when they are parallel. Beyond three dimensions it is the
/// cross product within the three coordinates in which they are largest. `out` may be `a` or `b`.
QELUTILS_API void SMVEC_vec_cross(SMVEC_s* smoother, double* a, double* b, double* out,
                                  bool* parallel);
