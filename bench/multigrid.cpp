#include <Eigen/IterativeLinearSolvers>
#include <vector>

#include "bench.h"
#include "qelutils/core/amg.h"
#include "support/laplacian.h"

namespace {

using Matrix = Eigen::SparseMatrix<double, Eigen::RowMajor>;
using Values = Eigen::Map<const Eigen::VectorXd>;

constexpr int kSide = 512;
constexpr int kSize = kSide * kSide;

struct Problem {
  test::SparseMatrix matrix = test::Laplacian(kSide, 2);
  std::vector<double> known = test::RandomValues(kSize, 1);
  std::vector<double> b = matrix.Times(known, 1);
};

Matrix ForPeer(const test::SparseMatrix& matrix) {
  std::vector<Eigen::Triplet<double>> entries;
  auto pair = matrix.pairs.begin();
  for (int row = 0; row < kSize; ++row) {
    for (int i = 0; i < matrix.row_lengths[row]; ++i, ++pair) {
      entries.emplace_back(row, pair->column, pair->value);
    }
  }
  Matrix converted(kSize, kSize);
  converted.setFromTriplets(entries.begin(), entries.end());
  return converted;
}

/// Answers the norm of the residual over that of the right-hand side.
double SolveByMultigrid(bench::Timer& timer) {
  Problem problem;
  std::vector<double> x(kSize);
  bool converged = false;
  timer.Measure([&] {
    AMG_s* solver = nullptr;
    AMG_create(kSize, 1, &solver);
    converged =
        AMG_initialize_and_solve(solver, problem.matrix.pairs.data(),
                                 problem.matrix.row_lengths.data(), problem.b.data(), x.data());
    AMG_delete(solver);
  });
  bench::Require(converged && test::LargestDifference(x, problem.known) < 1e-8,
                 "multigrid finds the known solution");
  const Values b(problem.b.data(), kSize);
  return (Values(problem.matrix.Times(x, 1).data(), kSize) - b).norm() / b.norm();
}

void SolveByConjugateGradient(bench::Timer& timer) {
  bench::Timer unused;
  static const double multigrid_residual = SolveByMultigrid(unused);

  const Problem problem;
  const Matrix matrix = ForPeer(problem.matrix);
  Eigen::ConjugateGradient<Matrix, Eigen::Lower | Eigen::Upper> solver;
  solver.setTolerance(multigrid_residual);
  Eigen::VectorXd x;
  timer.Measure([&] { x = solver.compute(matrix).solve(Values(problem.b.data(), kSize)); });
  bench::Require(solver.info() == Eigen::Success, "the peer reaches the same residual");
}

const bench::Row kLaplacian({.area = bench::Area::kTextSearchAndSolvers,
                             .name = "core/multigrid on a 512 x 512 Laplacian",
                             .ours = SolveByMultigrid,
                             .peer_name = "Eigen CG",
                             .peer = SolveByConjugateGradient,
                             .limit = 1});

}  // namespace
