// bench_boomeramg SIDE TOLERANCE: for each line read, solves the Laplacian of a SIDE x SIDE grid,
// held at 0 all round, for b = 1 from x = 0 by hypre's BoomerAMG with its default settings, until
// the relative residual is below TOLERANCE. Answers each with a line: the seconds of set-up and
// solve, the true relative residual reached and the number of cycles. Ends at the end of its input.
//
// It is a program of its own since hypre replaces the allocator's hooks when it starts. It lives
// for all the rounds of a row, so that no round pays for starting MPI, and none runs beside the
// helper process that MPI leaves behind for a while when a program ends.
#include <HYPRE.h>
#include <HYPRE_parcsr_ls.h>
#include <mpi.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/laplacian.h"

namespace {

struct System {
  HYPRE_IJMatrix matrix = nullptr;
  HYPRE_IJVector b = nullptr, x = nullptr;
};

HYPRE_IJVector MakeVector(HYPRE_BigInt size, double value) {
  HYPRE_IJVector vector;
  HYPRE_IJVectorCreate(MPI_COMM_WORLD, 0, size - 1, &vector);
  HYPRE_IJVectorSetObjectType(vector, HYPRE_PARCSR);
  HYPRE_IJVectorInitialize(vector);
  const std::vector<double> values(size, value);
  std::vector<HYPRE_BigInt> indices(size);
  for (HYPRE_BigInt i = 0; i < size; ++i) indices[i] = i;
  HYPRE_IJVectorSetValues(vector, static_cast<HYPRE_Int>(size), indices.data(), values.data());
  HYPRE_IJVectorAssemble(vector);
  return vector;
}

System MakeSystem(const test::SparseMatrix& laplacian) {
  const HYPRE_BigInt size = laplacian.size();
  System system;
  HYPRE_IJMatrixCreate(MPI_COMM_WORLD, 0, size - 1, 0, size - 1, &system.matrix);
  HYPRE_IJMatrixSetObjectType(system.matrix, HYPRE_PARCSR);
  HYPRE_IJMatrixInitialize(system.matrix);
  const AMG_pair* pair = laplacian.pairs.data();
  for (HYPRE_BigInt row = 0; row < size; ++row) {
    HYPRE_Int length = laplacian.row_lengths[row];
    std::vector<HYPRE_BigInt> columns;
    std::vector<double> values;
    for (const AMG_pair* end = pair + length; pair != end; ++pair) {
      columns.push_back(pair->column);
      values.push_back(pair->value);
    }
    HYPRE_IJMatrixSetValues(system.matrix, 1, &length, &row, columns.data(), values.data());
  }
  HYPRE_IJMatrixAssemble(system.matrix);
  system.b = MakeVector(size, 1.0);
  system.x = MakeVector(size, 0.0);
  return system;
}

/// ||b - A x|| / ||b||, computed from the grid's own rows rather than by hypre.
double RelativeResidual(const test::SparseMatrix& laplacian, HYPRE_IJVector solution) {
  const int size = laplacian.size();
  std::vector<HYPRE_BigInt> indices(size);
  for (int i = 0; i < size; ++i) indices[i] = i;
  std::vector<double> x(size);
  HYPRE_IJVectorGetValues(solution, size, indices.data(), x.data());
  const std::vector<double> product = laplacian.Times(x, 1);
  double squares = 0;
  for (double value : product) squares += (1.0 - value) * (1.0 - value);
  const double b_norm = std::sqrt(static_cast<double>(size));
  return std::sqrt(squares) / b_norm;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SIDE TOLERANCE\n", argv[0]);
    return EXIT_FAILURE;
  }
  const int side = std::atoi(argv[1]);
  const double tolerance = std::strtod(argv[2], nullptr);
  constexpr int kMostCycles = 1000;

  MPI_Init(&argc, &argv);
  HYPRE_Init();
  const test::SparseMatrix laplacian = test::Laplacian(side, 2);
  System system = MakeSystem(laplacian);
  HYPRE_ParCSRMatrix matrix;
  HYPRE_ParVector b, x;
  HYPRE_IJMatrixGetObject(system.matrix, reinterpret_cast<void**>(&matrix));
  HYPRE_IJVectorGetObject(system.b, reinterpret_cast<void**>(&b));
  HYPRE_IJVectorGetObject(system.x, reinterpret_cast<void**>(&x));

  constexpr std::size_t kLine = 64;
  for (char line[kLine]; std::fgets(line, kLine, stdin) != nullptr;) {
    HYPRE_ParVectorSetConstantValues(x, 0.0);
    HYPRE_Solver solver;
    HYPRE_BoomerAMGCreate(&solver);
    HYPRE_BoomerAMGSetPrintLevel(solver, 0);
    HYPRE_BoomerAMGSetTol(solver, tolerance);
    HYPRE_BoomerAMGSetMaxIter(solver, kMostCycles);
    const auto start = std::chrono::steady_clock::now();
    HYPRE_BoomerAMGSetup(solver, matrix, b, x);
    HYPRE_BoomerAMGSolve(solver, matrix, b, x);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    HYPRE_Int cycles = 0;
    HYPRE_BoomerAMGGetNumIterations(solver, &cycles);
    HYPRE_BoomerAMGDestroy(solver);
    std::printf("%.9f %.17g %d\n", seconds.count(), RelativeResidual(laplacian, system.x),
                static_cast<int>(cycles));
    std::fflush(stdout);
  }
  HYPRE_IJMatrixDestroy(system.matrix);
  HYPRE_IJVectorDestroy(system.b);
  HYPRE_IJVectorDestroy(system.x);
  HYPRE_Finalize();
  MPI_Finalize();
  return EXIT_SUCCESS;
}
