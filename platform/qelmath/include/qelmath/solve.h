// Dense linear systems.
#pragma once

#include "qelmath/export.h"

/// Solves matrix * solution = right_hand_side by singular-value decomposition: of the answers with
/// the least squared error, the one of least norm. `matrix` is `n` pointers to rows of `*columns`
/// values. Singular values below `tolerance` times the largest count as 0. A zero matrix, or input
/// that is not finite, gives the zero vector. Only `solution` (`*columns` values) is written.
QELMATH_API void SOLVE_svd_solver_r(double** matrix, int n, int* columns, double* right_hand_side,
                                    double* solution, double tolerance);
