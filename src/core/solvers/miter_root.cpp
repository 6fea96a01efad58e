// The Newton iteration. "Residual" is always the squared norm of f.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "korv/scope_exit.h"
#include "pool_blocks.h"
#include "qelmath/solve.h"
#include "qelmath/tolerance.h"
#include "qelutils/core/miter.h"
#include "solvers/miter_display.h"
#include "solvers/miter_values.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "miter";

namespace Zanth::Miter {
namespace {

constexpr int kMaxIterations = 20;
constexpr int kMaxPolishIterations = 3;
constexpr double kSingularValueTolerance = 1e-4;
constexpr double kMaxStepPerResidualNorm = 1e6;
constexpr double kNegligibleStep = 1e-10;
constexpr double kFailurePenalty = 1024.0;

constexpr int kMaxSubdivisions = 10;
constexpr double kMinSubdivisionFactor = 0.01;
constexpr double kMinStepFraction = 0.001;
constexpr double kAllowedIncrease = 2.0;

double Square(double value) { return value * value; }

bool IsBetter(const MITER_data_s& a, const MITER_data_s& b) {
  return a.residual < b.residual || (std::isnan(b.residual) && !std::isnan(a.residual));
}

/// Makes an iterate that got nowhere lose against any that made progress.
void Penalise(MITER_data_s& iterate) {
  iterate.residual = iterate.previous_residual * kFailurePenalty;
}

void SaveStartOfStep(MITER_data_s& iterate) {
  CopyValues(iterate.x, iterate.dimension, iterate.previous_x);
  CopyValues(iterate.aux, iterate.aux_count, iterate.previous_aux);
  CopyValues(iterate.f, iterate.dimension, iterate.previous_f);
  iterate.previous_residual = iterate.residual;
}

/// By how much to shorten a step that overshot: to where f would have changed by its own former
/// length, else by half. 0 when the step changed nothing.
double SubdivisionFactor(const MITER_data_s& iterate) {
  double squared_change = 0.0;
  for (int k = 0; k < iterate.dimension; ++k) {
    squared_change += Square(iterate.f[k] - iterate.previous_f[k]);
  }
  const double change = std::sqrt(squared_change);
  if (change <= EQ_ask_length_tolerance()) return 0.0;
  const double ratio = std::sqrt(iterate.previous_residual) / change;
  return ratio < 1.0 ? std::max(ratio, kMinSubdivisionFactor) : 0.5;
}

/// The working state of one MITER_get_root.
class RootSearch {
 public:
  explicit RootSearch(MITER_s& iterator)
      : m_iterator(iterator),
        m_polishThreshold(Square(iterator.tolerance)),
        m_convergeThreshold(std::min(m_polishThreshold, Square(iterator.converge_tolerance))),
        m_acceptThreshold(std::max(m_polishThreshold, Square(iterator.accept_tolerance))),
        m_display(iterator) {}
  RootSearch(const RootSearch&) = delete;
  RootSearch& operator=(const RootSearch&) = delete;
  ~RootSearch() { Pool::Release(kSourceName, m_solution); }

  MITER_return_code_t Run() {
    MITER_data_s* start = m_iterator.iterates;
    if (start == nullptr) return MITER_NOT_CONVERGED;
    if (!MITER_eval_diff_fun_der(&m_iterator, start)) return MITER_START_FAILED;

    m_solution = Pool::Allocate<double>(kSourceName, m_iterator.pool, start->dimension);
    start->previous_residual = start->residual;
    RecordBest(*start);
    m_display.Show(*start);
    Iterate();
    return m_iterator.iterates != nullptr ? Finish(*m_iterator.iterates) : MITER_NOT_CONVERGED;
  }

 private:
  void Iterate() {
    double residual = m_bestResidual;
    int polish_count = 0;
    for (int done = 0; done < kMaxIterations && residual > m_convergeThreshold; ++done) {
      if (residual < m_polishThreshold && ++polish_count > kMaxPolishIterations) return;
      if (m_iterator.iteration != nullptr) m_iterator.iteration(&m_iterator);
      StepAll();
      if (m_iterator.iterates == nullptr) return;

      MITER_data_s& survivor = KeepBestIterate();
      residual = survivor.residual;
      if (residual <= m_bestResidual) {
        RecordBest(survivor);
        continue;
      }
      HandBestPointTo(survivor);
      m_atBest = false;
      const bool may_increase = done == 0 && survivor.allow_increase;
      if (residual > survivor.previous_residual && !may_increase) return;
    }
  }

  MITER_return_code_t Finish(MITER_data_s& current) {
    if (!m_atBest) {
      current.off_region = m_bestOffRegion;
      CopyValues(current.best_x, current.dimension, current.x);
      CopyValues(current.best_aux, current.aux_count, current.aux);
    }
    current.evaluation_index = 0;
    m_iterator.evaluate(&current);

    if (m_bestResidual < m_acceptThreshold) return MITER_CONVERGED;
    return m_bestOffRegion ? MITER_OFF_REGION : MITER_NOT_CONVERGED;
  }

  void RecordBest(MITER_data_s& iterate) {
    m_bestResidual = iterate.residual;
    m_bestOffRegion = iterate.off_region;
    m_bestHolder = &iterate;
    m_atBest = true;
    CopyValues(iterate.x, iterate.dimension, iterate.best_x);
    CopyValues(iterate.aux, iterate.aux_count, iterate.best_aux);
  }

  /// A survivor that came from another start has never seen the best point, yet the search may
  /// have to fall back to it. The former holder is on the free list with its contents intact.
  void HandBestPointTo(MITER_data_s& survivor) {
    const int aux_count = std::min(m_bestHolder->aux_count, survivor.aux_count);
    CopyValues(m_bestHolder->best_x, survivor.dimension, survivor.best_x);
    CopyValues(m_bestHolder->best_aux, aux_count, survivor.best_aux);
    m_bestHolder = &survivor;
  }

  /// Removes all iterates but the best, which among equals is the one nearest the front.
  MITER_data_s& KeepBestIterate() {
    while (MITER_data_s* rival = m_iterator.iterates->next) {
      MITER_data_s* candidate = m_iterator.iterates;
      MITER_remove_data(&m_iterator, IsBetter(*rival, *candidate) ? candidate : rival);
    }
    return *m_iterator.iterates;
  }

  bool IsLive(const MITER_data_s* iterate) const {
    const MITER_data_s* live = m_iterator.iterates;
    while (live != nullptr && live != iterate) live = live->next;
    return live != nullptr;
  }

  void StepAll() {
    m_toStep.clear();  // a copy of the list, which the callbacks may change
    for (MITER_data_s* d = m_iterator.iterates; d != nullptr; d = d->next) m_toStep.push_back(d);
    for (MITER_data_s* iterate : m_toStep) {
      if (IsLive(iterate)) Step(*iterate);
    }
  }

  void Step(MITER_data_s& iterate) {
    if (!SolveForStep(iterate)) {
      // An iterate that has never stepped has no previous residual, and must not pass for a root.
      iterate.residual = std::max(iterate.residual, iterate.previous_residual * kFailurePenalty);
      return;
    }
    SaveStartOfStep(iterate);
    if (!MoveAndEvaluate(iterate)) return;
    m_display.Show(iterate);
    if (iterate.residual > iterate.previous_residual) Recover(iterate);
  }

  /// Sets dx to the Newton step without its wild components; false when it is negligible.
  bool SolveForStep(MITER_data_s& iterate) {
    int columns = iterate.dimension;
    SOLVE_svd_solver_r(iterate.jacobian, iterate.dimension, &columns, iterate.f, m_solution,
                       kSingularValueTolerance);
    const double limit = kMaxStepPerResidualNorm * std::sqrt(iterate.residual);
    bool moves = false;
    for (int i = 0; i < iterate.dimension; ++i) {
      iterate.dx[i] = std::fabs(m_solution[i]) > limit ? 0.0 : -m_solution[i];
      moves = moves || std::fabs(iterate.dx[i]) > kNegligibleStep;
    }
    return moves;
  }

  void Move(MITER_data_s& iterate) {
    if (m_iterator.step != nullptr) {
      m_iterator.step(&iterate);
    } else {
      for (int i = 0; i < iterate.dimension; ++i) iterate.x[i] += iterate.dx[i];
    }
  }

  bool MoveAndEvaluate(MITER_data_s& iterate) {
    Move(iterate);
    if (MITER_eval_diff_fun_der(&m_iterator, &iterate)) return true;
    Penalise(iterate);
    return false;
  }

  /// Retries a step that raised the residual, ever shorter, from the same start.
  void Recover(MITER_data_s& iterate) {
    double fraction = 1.0;
    for (int attempt = 0; attempt < kMaxSubdivisions; ++attempt) {
      const double factor = SubdivisionFactor(iterate);
      fraction *= factor;
      const bool evaluated = fraction > kMinStepFraction && RetryStep(iterate, factor);
      m_offRegionCount = iterate.off_region ? m_offRegionCount + 1 : 0;

      const double allowance = attempt == 0 && iterate.allow_increase ? kAllowedIncrease : 1.0;
      const bool accepted = iterate.residual < allowance * iterate.previous_residual;
      if (!evaluated || accepted || m_offRegionCount > 1) return;
    }
  }

  /// A retry whose evaluation fails ends the recovery unpenalised: the iterate stays at that trial
  /// point with the residual of the last evaluation that gave one, since a failed evaluation's f
  /// is no residual and must not pass for progress.
  bool RetryStep(MITER_data_s& iterate, double factor) {
    const double last_residual = iterate.residual;
    CopyValues(iterate.previous_aux, iterate.aux_count, iterate.aux);
    CopyValues(iterate.previous_x, iterate.dimension, iterate.x);
    for (double& component : std::span(iterate.dx, iterate.dimension)) component *= factor;
    Move(iterate);
    if (MITER_eval_diff_fun_der(&m_iterator, &iterate)) return true;
    iterate.residual = last_residual;
    return false;
  }

  MITER_s& m_iterator;
  const double m_polishThreshold;
  const double m_convergeThreshold;
  const double m_acceptThreshold;
  DebugDisplay m_display;
  double* m_solution = nullptr;
  std::vector<MITER_data_s*> m_toStep;

  double m_bestResidual = 0.0;
  bool m_bestOffRegion = false;
  const MITER_data_s* m_bestHolder = nullptr;  ///< Its best_x and best_aux are the best point.
  bool m_atBest = true;                        ///< The current iterate stands at the best point.
  int m_offRegionCount = 0;  ///< Off-region attempts in a row, across all recoveries.
};

}  // namespace
}  // namespace Zanth::Miter

MITER_return_code_t MITER_get_root(MITER_s* iterator) {
  const Zanth::ScopeExit release_debug([iterator] {
    if (iterator->debug != nullptr && iterator->debug->release_at_end != 0) {
      MITER_set_debug(iterator, nullptr);
    }
  });
  return Zanth::Miter::RootSearch(*iterator).Run();
}
