/*
 * Solves dense systems in the least-squares sense with Eigen, after copying the input and turning
 * away empty or non-finite data.
 */
#include "qelmath/solve.h"

#include <Eigen/SVD>

void SOLVE_svd_solver_r(double** matrix, int n, int* columns, double* right_hand_side,
                        double* solution, double tolerance) {
  if (*columns < 1) return;
  Eigen::Map<Eigen::VectorXd> x(solution, *columns);
  if (n < 1) {
    x.setZero();
    return;
  }

  Eigen::MatrixXd a(n, *columns);
  for (int row = 0; row < n; ++row) {
    // Each row has its own pointer and need not adjoin the next, so the rows are gathered into one
    // matrix.
    a.row(row) = Eigen::Map<const Eigen::RowVectorXd>(matrix[row], *columns);
  }
  const Eigen::VectorXd b = Eigen::Map<const Eigen::VectorXd>(right_hand_side, n);
  if (!a.allFinite() || !b.allFinite()) {
    x.setZero();
    return;
  }

  Eigen::JacobiSVD<Eigen::MatrixXd, Eigen::HouseholderQRPreconditioner> svd(
      a, Eigen::ComputeThinU | Eigen::ComputeThinV);
  // Eigen takes the threshold relative to the largest singular value.
  x = svd.setThreshold(tolerance).solve(b);
}
