// The multigrid solver on the Laplacian of a 512 x 512 grid held at 0 all round, for b = 1 from
// x = 0. Each peer solves until it reaches the true relative residual that ours reached.
#include <spawn.h>
#include <unistd.h>

#include <Eigen/IterativeLinearSolvers>
#include <cstdio>
#include <string>
#include <vector>

#include "bench.h"
#include "qelutils/core/amg.h"
#include "support/laplacian.h"

extern char** environ;

namespace {

using Matrix = Eigen::SparseMatrix<double, Eigen::RowMajor>;
using Values = Eigen::Map<const Eigen::VectorXd>;

constexpr int kSide = 512;
constexpr int kSize = kSide * kSide;

struct Problem {
  test::SparseMatrix matrix = test::Laplacian(kSide, 2);
  std::vector<double> b = std::vector<double>(kSize, 1.0);
};

/// ||b - A x|| / ||b||.
double RelativeResidual(const Problem& problem, const std::vector<double>& x) {
  const std::vector<double> product = problem.matrix.Times(x, 1);
  const Values b(problem.b.data(), kSize);
  return (Values(product.data(), kSize) - b).norm() / b.norm();
}

/// Answers the relative residual reached.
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
  bench::Require(converged, "multigrid converges");
  return RelativeResidual(problem, x);
}

/// The residual at which every side stops.
double OurResidual() {
  static const double residual = [] {
    bench::Timer unused;
    return SolveByMultigrid(unused);
  }();
  return residual;
}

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
  solver.setMaxIterations(10 * kSize);
  PeerSolution solution;
  timer.Measure(
      [&] { solution.x = solver.compute(matrix).solve(Values(problem.b.data(), kSize)); });
  solution.converged = solver.info() == Eigen::Success;
  solution.residual = RelativeResidual(problem, {solution.x.data(), solution.x.data() + kSize});
  return solution;
}

/// Eigen CG stops by a residual that it updates as it goes, which drifts from the true one near
/// the end; so it is given the largest of the tolerances 1, 1/2, 1/4 ... times our residual that
/// stops it at a true residual no greater than ours.
double ConjugateGradientTolerance(const Problem& problem, const Matrix& matrix) {
  static const double tolerance = [&] {
    constexpr int kMostHalvings = 10;
    double tried = OurResidual();
    for (int halving = 0; halving <= kMostHalvings; ++halving, tried /= 2) {
      bench::Timer unused;
      if (RunConjugateGradient(problem, matrix, tried, unused).residual <= OurResidual()) {
        return tried;
      }
    }
    return 0.0;
  }();
  return tolerance;
}

void SolveByConjugateGradient(bench::Timer& timer) {
  const Problem problem;
  const Matrix matrix = ForPeer(problem.matrix);
  const double tolerance = ConjugateGradientTolerance(problem, matrix);
  bench::Require(tolerance > 0, "some tolerance stops Eigen CG at our residual");
  const PeerSolution solution = RunConjugateGradient(problem, matrix, tolerance, timer);
  bench::Require(solution.converged, "Eigen CG converges");
  bench::Require(solution.residual <= OurResidual(), "Eigen CG reaches our residual");
}

/// What one run of the BoomerAMG program printed.
struct PeerRun {
  double seconds = 0, residual = 0;
  int cycles = 0;
};

/// BoomerAMG in a process of its own, started with what OpenMPI needs to start without a
/// launcher. It solves once for each request and ends with this process.
class BoomerAmgProcess {
 public:
  explicit BoomerAmgProcess(double tolerance) {
    std::vector<std::string> settings = {"OMPI_ALLOW_RUN_AS_ROOT=1",
                                         "OMPI_ALLOW_RUN_AS_ROOT_CONFIRM=1"};
    for (char** setting = environ; *setting != nullptr; ++setting) settings.emplace_back(*setting);
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    environment.push_back(nullptr);
    std::string program = QELUTILS_BOOMERAMG_PROGRAM, side = std::to_string(kSide);
    char tolerance_text[32];
    std::snprintf(tolerance_text, sizeof tolerance_text, "%.17g", tolerance);
    char* arguments[] = {program.data(), side.data(), tolerance_text, nullptr};

    int requests[2], answers[2];
    bench::Require(pipe(requests) == 0 && pipe(answers) == 0, "pipes to BoomerAMG");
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
    bench::Require(spawned == 0, "BoomerAMG starts");
    m_requests = fdopen(requests[1], "w");
    m_answers = fdopen(answers[0], "r");
  }

  PeerRun Solve() {
    bench::Require(std::fputs("solve\n", m_requests) >= 0 && std::fflush(m_requests) == 0,
                   "BoomerAMG takes a request");
    char line[128];
    PeerRun run;
    bench::Require(
        std::fgets(line, sizeof line, m_answers) != nullptr &&
            std::sscanf(line, "%lf %lf %d", &run.seconds, &run.residual, &run.cycles) == 3,
        "BoomerAMG reports its time and residual");
    return run;
  }

 private:
  std::FILE* m_requests = nullptr;
  std::FILE* m_answers = nullptr;
};

void SolveByBoomerAmg(bench::Timer& timer) {
  static BoomerAmgProcess peer(OurResidual());
  const PeerRun run = peer.Solve();
  timer.Set(bench::Timer::Seconds(run.seconds));
  bench::Require(run.residual <= OurResidual(), "BoomerAMG reaches our residual");
}

constexpr char kName[] = "core/multigrid on a 512 x 512 Laplacian for b = 1";

const bench::Row kAgainstBoomerAmg({.area = bench::Area::kTextSearchAndSolvers,
                                    .name = kName,
                                    .ours = SolveByMultigrid,
                                    .peer_name = "BoomerAMG",
                                    .peer = SolveByBoomerAmg,
                                    .limit = 1.5});
const bench::Row kAgainstConjugateGradient({.area = bench::Area::kTextSearchAndSolvers,
                                            .name = kName,
                                            .ours = SolveByMultigrid,
                                            .peer_name = "Eigen CG",
                                            .peer = SolveByConjugateGradient,
                                            .limit = 1});

}  // namespace
