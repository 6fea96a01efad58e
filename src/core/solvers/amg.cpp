// The multigrid solver's record and its cycle.
#include "qelutils/core/amg.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "pool_blocks.h"
#include "solvers/amg_levels.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "amg";

using namespace Zanth::Amg;
namespace Pool = Zanth::Pool;

// Each quantity gets one table for the whole level, in which a point owns a run of m values: with
// m = 2, point 3 has its values at offsets 6 and 7. AMG_solve relies on this to fill and copy
// level 0 in one go.
void Zanth::Amg::CreatePoints(AMG_s& solver, int level, int count) {
  const int m = solver.right_hand_side_count;
  auto* points = Pool::Allocate<AMG_node_s>(kSourceName, solver.pool, count);
  auto* x = Pool::AllocateTable<double>(kSourceName, solver.pool, count, m);
  auto* b = Pool::AllocateTable<double>(kSourceName, solver.pool, count, m);
  auto* r = Pool::AllocateTable<double>(kSourceName, solver.pool, count, m);
  for (int i = 0; i < count; ++i) {
    points[i] = {.x = x + i * m, .b = b + i * m, .r = r + i * m, .index = i};
  }
  solver.levels[level] = points;
  solver.counts[level] = count;
  if (level == 0) {
    solver.solution = x;
    solver.right_hand_side = b;
    solver.residual = r;
  }
}

namespace {

constexpr int kPoolSizeKb = 512;

constexpr double kConvergedNorm = 1e-10;
// Far above the converged norm, so that the first sweep of a loop always runs.
constexpr double kInitialNorm = 1e19;
constexpr int kMaxCycles = 15;
constexpr int kCyclesBeforeGrowthCounts = 2;
constexpr int kRepetitions = 2;
constexpr int kSmoothingSweeps = 2;
constexpr int kMaxSweeps = 500;
constexpr double kGoodSweepRatio = 0.6;

constexpr int kSmallLevel = 6;
constexpr int kLargeLevel = 25;

/// Whether more sweeps can help: the norm is neither small enough nor beyond rescue.
bool NeedsWork(double norm) { return norm > kConvergedNorm && std::isfinite(norm); }

double Smooth(AMG_s& solver, int level) {
  double norm = kInitialNorm;
  for (int sweep = 0; sweep < kSmoothingSweeps; ++sweep) norm = AMG__relax(solver, level);
  return norm;
}

double RelaxToTheEnd(AMG_s& solver, int level) {
  double norm = kInitialNorm;
  for (int sweep = 0; sweep < kMaxSweeps && NeedsWork(norm); ++sweep) {
    norm = AMG__relax(solver, level);
  }
  return norm;
}

double RelaxWhileEffective(AMG_s& solver, int level, double norm) {
  for (int sweep = 0; sweep < kMaxSweeps && NeedsWork(norm); ++sweep) {
    const double previous = norm;
    norm = AMG__relax(solver, level);
    // The first sweep is not judged, since the norm before it was not measured by a sweep of this
    // loop. After that, a fall from 1.0 to 0.5 goes on, and one from 0.5 to 0.35, a ratio of 0.7,
    // stops.
    if (sweep > 0 && norm / previous >= kGoodSweepRatio) break;
  }
  return norm;
}

// Done once for each level, since later cycles and solves reuse the result. The flag is set last,
// so a step that throws leaves the level unprepared.
void PrepareCoarseLevel(AMG_s& solver, int level) {
  if (solver.prepared[level]) return;
  AMG__coarsen(solver, level);
  AMG__make_transfers(solver, level);
  AMG__build_coarse_matrix(solver, level);
  solver.prepared[level] = true;
}

double AMG__cycle(AMG_s& solver, int level);

double CorrectFromCoarseLevel(AMG_s& solver, int level) {
  AMG__restrict(solver, level);
  // The norm of the coarse level is dropped; what counts is the norm of the sweeps on this level
  // after the correction.
  AMG__cycle(solver, level + 1);
  AMG__prolongate(solver, level);
  return Smooth(solver, level);
}

double CycleSmallLevel(AMG_s& solver, int level) {
  double norm = kInitialNorm;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    norm = RelaxWhileEffective(solver, level, norm);
    // A level that relaxation alone has solved, or that has diverged, never gets a coarse level
    // built.
    if (!NeedsWork(norm)) break;
    PrepareCoarseLevel(solver, level);
    // When coarsening leaves no points there is nothing to correct from, and this level is relaxed
    // to the end instead.
    norm = solver.counts[level + 1] > 0 ? CorrectFromCoarseLevel(solver, level)
                                        : RelaxToTheEnd(solver, level);
  }
  return norm;
}

double CycleLargeLevel(AMG_s& solver, int level) {
  double norm = kInitialNorm;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    norm = Smooth(solver, level);
    // Unlike on a small level, a norm that is already small doesn't end the work here.
    if (!std::isfinite(norm)) break;
    PrepareCoarseLevel(solver, level);
    norm = CorrectFromCoarseLevel(solver, level);
  }
  return norm;
}

/// Improves the solution of `level`; answers the norm of its last sweep.
double AMG__cycle(AMG_s& solver, int level) {
  const int count = solver.counts[level];
  // Five points or fewer are relaxed directly, 6 to 24 make a small level, and 25 or more a large
  // one. The last level must be relaxed too, since the cycles use `level + 1`.
  if (count < kSmallLevel || level == AMG_MAX_LEVELS - 1) return RelaxToTheEnd(solver, level);
  return count < kLargeLevel ? CycleSmallLevel(solver, level) : CycleLargeLevel(solver, level);
}

void TakeMatrix(AMG_s& solver, AMG_pair* pairs, const int* row_lengths) {
  const Points points = PointsOf(solver, 0);
  RowRef*& rows = SolverOf(solver).rows[0];
  if (rows == nullptr)
    rows = Pool::Allocate<RowRef>(kSourceName, solver.pool, static_cast<int>(points.size()));
  for (AMG_node_s& point : points) point.column_sum = 0.0;
  for (AMG_node_s& point : points) {
    SetRow(points, point, Pairs(pairs, row_lengths[point.index]));
    rows[point.index] = {point.row, point.row_length};
    // The rows lie end to end in `pairs`: with lengths 3 and 2, the second row starts at pair 3.
    pairs += point.row_length;
  }
}

}  // namespace

void AMG_create(int n, int m, AMG_s** solver) {
  // AMG_delete frees the address of the record, which must therefore be the address of the whole
  // allocation.
  static_assert(std::is_standard_layout_v<Solver>, "a Solver starts with its record");
  auto* created = &static_cast<Solver*>(SM_calloc(1, sizeof(Solver)))->record;
  // If a later step throws, this deletes what exists so far, and the caller's pointer stays unset.
  // The zeroed memory lets AMG_delete see whether there is a pool yet.
  Zanth::ScopeExit undo([created] { AMG_delete(created); });
  created->pool = CMEM_private_create_pool(kPoolSizeKb, "AMG_pool", __LINE__, kSourceName);
  created->right_hand_side_count = m;
  CreatePoints(*created, 0, n);
  undo.Dismiss();
  *solver = created;
}

bool AMG_initialize_and_solve(AMG_s* solver, AMG_pair* pairs, int* row_lengths,
                              double* right_hand_sides, double* solution) {
  // Once level 0 has a coarse level, the matrix is kept and the `pairs` of later calls are
  // ignored. Until then each call takes its matrix anew.
  if (!solver->prepared[0]) TakeMatrix(*solver, pairs, row_lengths);
  return AMG_solve(solver, right_hand_sides, solution);
}

bool AMG_solve(AMG_s* solver, double* right_hand_sides, double* solution) {
  const int value_count = solver->counts[0] * solver->right_hand_side_count;
  // Each solve starts from zero; the incoming contents of `solution` are not used as a guess.
  std::fill_n(solver->solution, value_count, 0.0);
  std::fill_n(solver->residual, value_count, 0.0);
  std::copy_n(right_hand_sides, value_count, solver->right_hand_side);

  solver->converged = false;
  double norm = 0.0;
  for (int cycle = 0; cycle < kMaxCycles && !solver->converged; ++cycle) {
    const double previous = norm;
    norm = AMG__cycle(*solver, 0);
    solver->converged = norm < kConvergedNorm;
    // Growth is ignored in the first two cycles; `previous` is a mere 0.0 in the first. Norms of
    // 5, 8, 3 and 4 stop after the fourth cycle.
    if (!std::isfinite(norm) || (cycle >= kCyclesBeforeGrowthCounts && norm > previous)) break;
  }
  // The values are copied out even without convergence, so the caller must look at the answer.
  std::copy_n(solver->solution, value_count, solution);
  return solver->converged;
}

void AMG_delete(AMG_s* solver) {
  // The pool goes first, since its address is in the record, which lies outside the pool and is
  // freed separately.
  if (solver->pool != nullptr) CMEM_private_delete_pool(solver->pool, __LINE__, kSourceName);
  SM_free(solver);
}
