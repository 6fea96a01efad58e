// An algebraic multigrid solver for sparse systems A x = b, with several right-hand sides at once.
// It suits matrices like the Laplacian: a dominant diagonal and entries of the other sign beside
// it.
//
//   AMG_pair pairs[] = {{2, 0}, {-1, 1}, {2, 1}, {-1, 0}};  // row by row, each diagonal first
//   int row_lengths[] = {2, 2};
//   double b[] = {1, 1}, x[2];
//   AMG_s* solver;
//   AMG_create(2, 1, &solver);
//   const bool converged = AMG_initialize_and_solve(solver, pairs, row_lengths, b, x);
//   AMG_delete(solver);
//
// A solver serves one thread at a time and one matrix for good.
#pragma once

#include "qelutils/export.h"

struct CMEM_pool_s;

inline constexpr int AMG_MAX_LEVELS = 12;

struct AMG_pair {
  double value;
  int column;  ///< Counted from 0.
};

/// One point of one level. The sums are of absolute values and leave out the diagonal.
struct AMG_node_s {
  double row_sum;
  double strong_coarse_sum;  ///< The share of row_sum that is strong and leads to coarse points.
  double column_sum;
  double coarse_column_sum;  ///< The share of column_sum that stands in rows of coarse points.
  double* x;                 ///< One value per right-hand side; on a coarser level a correction.
  double* b;
  double* r;
  int index;
  int row_length;
  int measure;  ///< While coarsening: how much the point is wanted as a coarse point.
  /// Once the level is coarsened, a row is the diagonal, the strong connections to coarse points up
  /// to strong_end, the other connections to coarse points up to processed_end, and the rest.
  int processed_end;
  int strong_end;
  AMG_pair* row;
  AMG_node_s* origin;   ///< The point of the finer level that this one stands for.
  AMG_node_s* partner;  ///< Its point on the coarser level; null for a fine point.
};

struct AMG_s {
  CMEM_pool_s* pool;  ///< The solver's own; holds everything but this record.
  int right_hand_side_count;
  bool prepared[AMG_MAX_LEVELS];  ///< The level after this one has been built.
  bool converged;
  AMG_node_s* levels[AMG_MAX_LEVELS];  ///< Level 0 is the caller's system.
  int counts[AMG_MAX_LEVELS];
  double* solution;
  double* residual;
  double* right_hand_side;
};

/// A solver for `n` unknowns and `m` right-hand sides.
QELUTILS_API void AMG_create(int n, int m, AMG_s** solver);

/// Takes the matrix and solves as AMG_solve does. `pairs` holds all rows one after the other, each
/// with its diagonal first and each column, from 0 to n - 1, at most once. It is not copied: it
/// must outlive the solver, which reorders the pairs after each diagonal. Once coarser levels have
/// been built, `pairs` and `row_lengths` are ignored.
QELUTILS_API bool AMG_initialize_and_solve(AMG_s* solver, AMG_pair* pairs, int* row_lengths,
                                           double* right_hand_sides, double* solution);

/// Solves with the matrix already taken. Value k of point i stands at i * m + k in both arrays.
/// True when the root mean square of the last sweep's corrections is below 1e-10. False after 15
/// cycles, or when the corrections grow or are not finite; `solution` then holds the last iterate.
QELUTILS_API bool AMG_solve(AMG_s* solver, double* right_hand_sides, double* solution);

QELUTILS_API void AMG_delete(AMG_s* solver);
