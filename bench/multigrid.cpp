// The multigrid solver on the Laplacians of a 512 x 512 grid and of 32 x 32 x 32 and 64 x 64 x 64
// grids, each held at 0 all round, for b = 1 from x = 0. Each peer solves until it reaches the true
// relative residual that ours reached.
#include <spawn.h>
#include <unistd.h>

#include <Eigen/IterativeLinearSolvers>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench.h"
#include "qelutils/core/amg.h"
#include "support/laplacian.h"

extern char** environ;

namespace {

using Matrix = Eigen::SparseMatrix<double, Eigen::RowMajor>;
using Values = Eigen::Map<const Eigen::VectorXd>;

/// A square or cubic grid of `side` points along each of its `dimensions`.
struct Grid {
  int side;
  int dimensions;

  int size() const { return dimensions == 2 ? side * side : side * side * side; }
  auto operator<=>(const Grid&) const = default;
};

constexpr Grid kSquare{512, 2};
constexpr Grid kSmallCube{32, 3};
constexpr Grid kLargeCube{64, 3};

struct Problem {
  explicit Problem(Grid grid)
      : matrix(test::Laplacian(grid.side, grid.dimensions)), b(matrix.size(), 1.0) {}

  test::SparseMatrix matrix;
  std::vector<double> b;
};

/// ||b - A x|| / ||b||.
double RelativeResidual(const Problem& problem, const std::vector<double>& x) {
  const int size = problem.matrix.size();
  const std::vector<double> product = problem.matrix.Times(x, 1);
  const Values b(problem.b.data(), size);
  return (Values(product.data(), size) - b).norm() / b.norm();
}

/// Answers the relative residual reached. The solver reorders the rows it is given, so each
/// solve gets a fresh copy.
double SolveByMultigrid(Grid grid, bench::Timer& timer) {
  Problem problem(grid);
  std::vector<double> x(grid.size());
  bool converged = false;
  timer.Measure([&] {
    AMG_s* solver = nullptr;
    AMG_create(grid.size(), 1, &solver);
    converged =
        AMG_initialize_and_solve(solver, problem.matrix.pairs.data(),
                                 problem.matrix.row_lengths.data(), problem.b.data(), x.data());
    AMG_delete(solver);
  });
  bench::Require(converged, "multigrid converges");
  return RelativeResidual(problem, x);
}

/// The relative residual that a solve must reach for its time to count. Our solver stops by a norm
/// of its own below 1e-10, which left 1.1e-10 on the square, 1.3e-13 on the cube of 32^3 and
/// 2.0e-10 on that of 64^3. Each bound is about ten times that: a solve that ends some ten times
/// above its usual residual fails the row, instead of handing the peers a looser residual to stop
/// at.
double LargestResidual(Grid grid) {
  if (grid == kSquare) return 1e-9;
  return grid == kSmallCube ? 1e-12 : 2e-9;
}

/// The residual at which every side stops.
double OurResidual(Grid grid) {
  static std::map<Grid, double> residuals;
  if (!residuals.contains(grid)) {
    bench::Timer unused;
    residuals[grid] = SolveByMultigrid(grid, unused);
    bench::Require(residuals[grid] <= LargestResidual(grid),
                   "multigrid stays within its largest residual");
  }
  return residuals[grid];
}

/// One timed solve of ours, which must reach the residual that the peers are held to: the solver
/// is deterministic, so every solve gives that of the untimed one.
void SolveToOurResidual(Grid grid, bench::Timer& timer) {
  const double residual = SolveByMultigrid(grid, timer);
  bench::Require(residual <= OurResidual(grid), "multigrid reaches its residual in every solve");
}

Matrix ForPeer(const test::SparseMatrix& matrix) {
  const int size = matrix.size();
  std::vector<Eigen::Triplet<double>> entries;
  auto pair = matrix.pairs.begin();
  for (int row = 0; row < size; ++row) {
    for (int i = 0; i < matrix.row_lengths[row]; ++i, ++pair) {
      entries.emplace_back(row, pair->column, pair->value);
    }
  }
  Matrix converted(size, size);
  converted.setFromTriplets(entries.begin(), entries.end());
  return converted;
}

/// What Eigen CG solved, and how far.
struct PeerSolution {
  Eigen::VectorXd x;
  bool converged = false;
  double residual = 0;
};

PeerSolution RunConjugateGradient(const Problem& problem, const Matrix& matrix, double tolerance,
                                  bench::Timer& timer) {
  Eigen::ConjugateGradient<Matrix, Eigen::Lower | Eigen::Upper> solver;
  solver.setTolerance(tolerance);
  const int size = problem.matrix.size();
  solver.setMaxIterations(10 * size);
  PeerSolution solution;
  timer.Measure([&] { solution.x = solver.compute(matrix).solve(Values(problem.b.data(), size)); });
  solution.converged = solver.info() == Eigen::Success;
  solution.residual = RelativeResidual(problem, {solution.x.data(), solution.x.data() + size});
  return solution;
}

/// A conjugate gradient method stops by a residual that it updates as it goes, which drifts from
/// the true one near the end; so a peer is given the largest of the tolerances 1, 1/2, 1/4 ...
/// times our residual that stops it at a true residual no greater than ours. `residual_at` solves
/// to a tolerance and answers the true residual reached. Answers 0 when none does.
template <class Solve>
double LargestToleranceReaching(double ours, Solve residual_at) {
  constexpr int kMostHalvings = 10;
  double tried = ours;
  for (int halving = 0; halving <= kMostHalvings; ++halving, tried /= 2) {
    if (residual_at(tried) <= ours) return tried;
  }
  return 0.0;
}

void SolveByConjugateGradient(bench::Timer& timer) {
  const Problem problem(kSquare);
  const Matrix matrix = ForPeer(problem.matrix);
  static const double tolerance = LargestToleranceReaching(OurResidual(kSquare), [&](double tried) {
    bench::Timer unused;
    return RunConjugateGradient(problem, matrix, tried, unused).residual;
  });
  bench::Require(tolerance > 0, "some tolerance stops Eigen CG at our residual");
  const PeerSolution solution = RunConjugateGradient(problem, matrix, tolerance, timer);
  bench::Require(solution.converged, "Eigen CG converges");
  bench::Require(solution.residual <= OurResidual(kSquare), "Eigen CG reaches our residual");
}

/// What one run of the BoomerAMG program printed.
struct PeerRun {
  double seconds = 0, residual = 0;
  int cycles = 0;
};

/// hypre in a process of its own, started with what OpenMPI needs to start without a launcher:
/// BoomerAMG alone (`method` "amg") or as the preconditioner of conjugate gradients ("pcg"). It
/// solves once for each request and ends with this process.
class HypreProcess {
 public:
  HypreProcess(Grid grid, const char* method) {
    std::vector<std::string> settings = {"OMPI_ALLOW_RUN_AS_ROOT=1",
                                         "OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1"};
    for (char** setting = environ; *setting != nullptr; ++setting) settings.emplace_back(*setting);
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    std::string program = QELUTILS_BOOMERAMG_PROGRAM, side = std::to_string(grid.side),
                dimensions = std::to_string(grid.dimensions), solver = method;
    char* arguments[] = {program.data(), side.data(), dimensions.data(), solver.data(), nullptr};

    int requests[2], answers[2];
    bench::Require(pipe(requests) == 0 && pipe(answers) == 0, "pipes to hypre");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, requests[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
    for (int end : {requests[0], requests[1], answers[0], answers[1]}) {
      posix_spawn_file_actions_addclose(&actions, end);
    }
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(requests[0]);
    close(answers[1]);
    bench::Require(spawned == 0, "hypre starts");
    m_requests = fdopen(requests[1], "w");
    m_answers = fdopen(answers[0], "r");
  }

  PeerRun Solve(double tolerance) {
    bench::Require(
        std::fprintf(m_requests, "solve %.17g\n", tolerance) > 0 && std::fflush(m_requests) == 0,
        "hypre takes a request");
    char line[128];
    PeerRun run;
    bench::Require(
        std::fgets(line, sizeof line, m_answers) != nullptr &&
            std::sscanf(line, "%lf %lf %d", &run.seconds, &run.residual, &run.cycles) == 3,
        "hypre reports its time and residual");
    return run;
  }

 private:
  std::FILE* m_requests = nullptr;
  std::FILE* m_answers = nullptr;
};

/// One solve by hypre, in the process kept for its grid and method, to the tolerance that brings
/// it to our residual. Its time runs from making its solver to destroying it, as ours does.
void SolveByHypre(Grid grid, const char* method, bench::Timer& timer) {
  static std::map<std::pair<Grid, std::string>, std::pair<HypreProcess, double>> peers;
  const auto key = std::pair(grid, std::string(method));
  if (!peers.contains(key)) {
    HypreProcess process(grid, method);
    const double tolerance = LargestToleranceReaching(
        OurResidual(grid), [&](double tried) { return process.Solve(tried).residual; });
    bench::Require(tolerance > 0, "some tolerance stops hypre at our residual");
    peers.emplace(key, std::pair(process, tolerance));
  }
  auto& [process, tolerance] = peers.at(key);
  const PeerRun run = process.Solve(tolerance);
  timer.Set(bench::Timer::Seconds(run.seconds));
  bench::Require(run.residual <= OurResidual(grid), "hypre reaches our residual");
}

/// The rows of one grid against BoomerAMG alone and as a preconditioner, each with the limit.
template <const Grid& kGrid>
struct HypreRows {
  static void Ours(bench::Timer& timer) { SolveToOurResidual(kGrid, timer); }
  static void Alone(bench::Timer& timer) { SolveByHypre(kGrid, "amg", timer); }
  static void Preconditioning(bench::Timer& timer) { SolveByHypre(kGrid, "pcg", timer); }

  HypreRows(bench::Area area, const std::string& name, double limit)
      : alone({.area = area,
               .name = name,
               .ours = Ours,
               .peer_name = "BoomerAMG",
               .peer = Alone,
               .limit = limit}),
        preconditioning({.area = area,
                         .name = name,
                         .ours = Ours,
                         .peer_name = "hypre PCG with BoomerAMG",
                         .peer = Preconditioning,
                         .limit = limit}) {}

  bench::Row alone, preconditioning;
};

constexpr auto kArea = bench::Area::kTextSearchAndSolvers;
constexpr double kLimit = 1.5;
/// On cubes the solver's own cycle decides: it repeats itself on every level, with four sweeps a
/// repetition, and the coarse rows fill to 100 pairs from the third level on, so that its sweeps
/// alone take longer than a whole solve by hypre. These are the figures of that cycle with room for
/// load (docs/performance.md).
constexpr double kLimitOnSmallCube = 7.5;
constexpr double kLimitOnLargeCube = 8.5;

const HypreRows<kSquare> kOnSquare(kArea, "core/multigrid on a 512 x 512 Laplacian for b = 1",
                                   kLimit);
const bench::Row kAgainstConjugateGradient(
    {.area = kArea,
     .name = "core/multigrid on a 512 x 512 Laplacian for b = 1",
     .ours = HypreRows<kSquare>::Ours,
     .peer_name = "Eigen CG",
     .peer = SolveByConjugateGradient,
     .limit = 1});
const HypreRows<kSmallCube> kOnSmallCube(kArea,
                                         "core/multigrid on a 32 x 32 x 32 Laplacian for b = 1",
                                         kLimitOnSmallCube);
const HypreRows<kLargeCube> kOnLargeCube(kArea,
                                         "core/multigrid on a 64 x 64 x 64 Laplacian for b = 1",
                                         kLimitOnLargeCube);
/// Eight times the unknowns: linear is about 8, and the limit leaves room for the memory
/// hierarchy and a level more.
const bench::Row kGrowthOnCubes({.area = kArea,
                                 .name = "core/multigrid on the Laplacian of a cube for b = 1",
                                 .ours = HypreRows<kLargeCube>::Ours,
                                 .peer_name = "32,768 to 262,144",
                                 .peer = HypreRows<kSmallCube>::Ours,
                                 .limit = 12,
                                 .growth = true});

}  // namespace
