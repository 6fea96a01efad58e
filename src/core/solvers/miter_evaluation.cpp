// Evaluating an iterate: f, the residual and the Jacobian by differences.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "korv/scope_exit.h"
#include "pool_blocks.h"
#include "qelutils/core/miter.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "miter";

namespace Pool = Zanth::Pool;

namespace {

constexpr double kCoordinateLimit = 1e19;
constexpr double kDifferenceStep = 5e-7;

bool EvaluateAtX(const MITER_s& iterator, MITER_data_s& iterate) {
  iterate.evaluation_index = 0;
  const bool evaluated = iterator.evaluate(&iterate);
  iterate.residual = std::inner_product(iterate.f, iterate.f + iterate.dimension, iterate.f, 0.0);
  return evaluated;
}

/// Evaluates f with coordinate `j` displaced forwards or, failing that, backwards. Answers the
/// displacement that served; 0 when neither did.
double EvaluateBesideX(const MITER_s& iterator, MITER_data_s& iterate, int j) {
  const double origin = iterate.x[j];
  const Zanth::ScopeExit restore([&] { iterate.x[j] = origin; });
  iterate.evaluation_index = j + 1;
  for (const double step : {kDifferenceStep, -kDifferenceStep}) {
    iterate.x[j] = origin + step;
    if (iterator.evaluate(&iterate)) return step;
  }
  return 0.0;
}

bool EvaluateWithDifferences(const MITER_s& iterator, MITER_data_s& iterate) {
  const int n = iterate.dimension;
  // Row j holds f beside x in coordinate j; one more row holds the displacements.
  double* displaced = Pool::AllocateTable<double>(kSourceName, iterator.pool, n + 1, n);
  const Zanth::ScopeExit release([&] { Pool::Release(kSourceName, displaced); });
  double* const steps = displaced + n * n;

  for (int j = 0; j < n; ++j) {
    steps[j] = EvaluateBesideX(iterator, iterate, j);
    if (steps[j] == 0.0) return false;
    std::copy_n(iterate.f, n, displaced + j * n);
  }
  // x itself comes last, so that whatever state the callback keeps belongs to it.
  if (!EvaluateAtX(iterator, iterate)) return false;

  for (int k = 0; k < n; ++k) {
    for (int j = 0; j < n; ++j) {
      iterate.jacobian[k][j] = (displaced[j * n + k] - iterate.f[k]) / steps[j];
    }
  }
  return true;
}

}  // namespace

bool MITER_eval_diff_fun_der(MITER_s* iterator, MITER_data_s* iterate) {
  const auto is_too_far = [](double coordinate) {
    return std::fabs(coordinate) >= kCoordinateLimit;
  };
  if (std::any_of(iterate->x, iterate->x + iterate->dimension, is_too_far)) return false;
  return iterate->analytic_derivatives ? EvaluateAtX(*iterator, *iterate)
                                       : EvaluateWithDifferences(*iterator, *iterate);
}
