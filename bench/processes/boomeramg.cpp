// bench_boomeramg SIDE DIMENSIONS METHOD: solves the Laplacian of a grid of SIDE points along each
// of its DIMENSIONS, held at 0 all round, for b = 1 from x = 0 by hypre with its default settings:
// METHOD "amg" is BoomerAMG alone, "pcg" conjugate gradients with one BoomerAMG cycle as the
// preconditioner. Each line read, "solve TOLERANCE", asks for one solve to that relative residual.
// Answers each with a line: the seconds from making the solver to destroying it, the true relative
// residual reached and the number of iterations. Ends at the end of its input.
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
#include <string>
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

/// One solve to `tolerance`, made and destroyed inside the clock; answers its seconds and the
/// iterations taken.
struct Solve {
  double seconds = 0;
  int iterations = 0;
};

constexpr int kMostIterations = 1000;

HYPRE_Solver MakeBoomerAmg(double tolerance, int most_cycles) {
  HYPRE_Solver solver;
  HYPRE_BoomerAMGCreate(&solver);
  HYPRE_BoomerAMGSetPrintLevel(solver, 0);
  HYPRE_BoomerAMGSetTol(solver, tolerance);
  HYPRE_BoomerAMGSetMaxIter(solver, most_cycles);
  return solver;
}

Solve ByBoomerAmg(HYPRE_ParCSRMatrix matrix, HYPRE_ParVector b, HYPRE_ParVector x,
                  double tolerance) {
  const auto start = std::chrono::steady_clock::now();
  HYPRE_Solver solver = MakeBoomerAmg(tolerance, kMostIterations);
  HYPRE_BoomerAMGSetup(solver, matrix, b, x);
  HYPRE_BoomerAMGSolve(solver, matrix, b, x);
  HYPRE_Int cycles = 0;
  HYPRE_BoomerAMGGetNumIterations(solver, &cycles);
  HYPRE_BoomerAMGDestroy(solver);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return {seconds.count(), static_cast<int>(cycles)};
}

/// Conjugate gradients on the 2-norm of the residual, each step preconditioned by one cycle.
Solve ByPreconditionedCg(HYPRE_ParCSRMatrix matrix, HYPRE_ParVector b, HYPRE_ParVector x,
                         double tolerance) {
  const auto start = std::chrono::steady_clock::now();
  HYPRE_Solver solver, preconditioner = MakeBoomerAmg(0.0, 1);
  HYPRE_ParCSRPCGCreate(MPI_COMM_WORLD, &solver);
  HYPRE_ParCSRPCGSetTol(solver, tolerance);
  HYPRE_ParCSRPCGSetMaxIter(solver, kMostIterations);
  HYPRE_ParCSRPCGSetTwoNorm(solver, 1);
  HYPRE_ParCSRPCGSetPrintLevel(solver, 0);
  HYPRE_ParCSRPCGSetPrecond(solver, HYPRE_BoomerAMGSolve, HYPRE_BoomerAMGSetup, preconditioner);
  HYPRE_ParCSRPCGSetup(solver, matrix, b, x);
  HYPRE_ParCSRPCGSolve(solver, matrix, b, x);
  HYPRE_Int iterations = 0;
  HYPRE_ParCSRPCGGetNumIterations(solver, &iterations);
  HYPRE_ParCSRPCGDestroy(solver);
  HYPRE_BoomerAMGDestroy(preconditioner);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return {seconds.count(), static_cast<int>(iterations)};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string method = argc == 4 ? argv[3] : "";
  if (method != "amg" && method != "pcg") {
    std::fprintf(stderr, "usage: %s SIDE DIMENSIONS amg|pcg\n", argv[0]);
    return EXIT_FAILURE;
  }
  const int side = std::atoi(argv[1]), dimensions = std::atoi(argv[2]);
  const auto solve = method == "amg" ? ByBoomerAmg : ByPreconditionedCg;

  MPI_Init(&argc, &argv);
  HYPRE_Init();
  const test::SparseMatrix laplacian = test::Laplacian(side, dimensions);
  System system = MakeSystem(laplacian);
  HYPRE_ParCSRMatrix matrix;
  HYPRE_ParVector b, x;
  HYPRE_IJMatrixGetObject(system.matrix, reinterpret_cast<void**>(&matrix));
  HYPRE_IJVectorGetObject(system.b, reinterpret_cast<void**>(&b));
  HYPRE_IJVectorGetObject(system.x, reinterpret_cast<void**>(&x));

  constexpr std::size_t kLine = 64;
  double tolerance = 0;
  for (char line[kLine]; std::fgets(line, kLine, stdin) != nullptr &&
                         std::sscanf(line, "solve %lf", &tolerance) == 1;) {
    HYPRE_ParVectorSetConstantValues(x, 0.0);
    const Solve run = solve(matrix, b, x, tolerance);
    std::printf("%.9f %.17g %d\n", run.seconds, RelativeResidual(laplacian, system.x),
                run.iterations);
    std::fflush(stdout);
  }
  HYPRE_IJMatrixDestroy(system.matrix);
  HYPRE_IJVectorDestroy(system.b);
  HYPRE_IJVectorDestroy(system.x);
  HYPRE_Finalize();
  MPI_Finalize();
  return EXIT_SUCCESS;
}
