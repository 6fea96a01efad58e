/*
 * Finds a smooth sequence of unit vectors between a start and an end direction, each with a
 * prescribed dot product with a base vector that varies along a parameter. SMVEC_compute samples
 * base and target at fixed steps, lays out a first guess, then alternates ShouldStop, which
 * measures the samples, with Relax, which draws them towards their neighbours and back to their
 * constraints. SMVEC_get_vector blends the samples, so it needs a successful SMVEC_compute first.
 * The samples and work vectors sit in the SMVEC_s, so one smoother holds one result at a time.
 */
#include "qelutils/core/smvec.h"

#include <algorithm>

#include "korv/error.h"
#include "pool_blocks.h"
#include "qelmath/tolerance.h"
#include "solvers/smvec_vectors.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "smvec";

using namespace Zanth::Smvec;
namespace Pool = Zanth::Pool;

namespace {

constexpr int kLast = SMVEC_SAMPLE_COUNT - 1;
constexpr double kSpacing = 0.05;
constexpr double kMinParameter = -1e-10;
constexpr double kMaxParameter = 1.0000000001;
constexpr double kMaxTarget = 0.999999;

constexpr int kMaxIterations = 20;
constexpr int kMaxIterationsWithNudge = 10;
constexpr double kInitialConstraintSum = 2.0;
constexpr double kConstraintGoal = 0.01;
constexpr double kSettledSmoothness = 1.9999999999999998e-05;
constexpr double kSlowProgressRatio = 0.9999;
constexpr int kSlowTestsBeforeDivergence = 6;

Vector Sample(const SMVEC_s& s, int i) { return Vector(s.samples + i * s.dimension, s.dimension); }

Vector Base(const SMVEC_s& s, int i) {
  return Vector(s.base_samples + i * s.dimension, s.dimension);
}

/// By how much `v` misses the constraint of sample `i`.
double ConstraintError(const SMVEC_s& s, int i, Vector v) {
  return Dot(v, Base(s, i)) - s.targets[i];
}

bool MeetsConstraint(const SMVEC_s& s, int i, Vector v) {
  return std::fabs(ConstraintError(s, i, v)) <= kTolerance;
}

/// Moves `v` along the base vector of sample `i` onto that sample's constraint.
void Project(const SMVEC_s& s, int i, Vector v, Vector out) {
  // The base vector has length 1, so taking off the error times that vector removes just the
  // error: a dot product of 0.5 with a target of 0.2 drops by 0.3. Normalising the result can
  // bring some of the error back, so one pass may not be enough.
  Combine(1.0, v, -ConstraintError(s, i, v), Base(s, i), out);
}

bool SamplePathAt(SMVEC_s& s, int i) {
  const double t = i * kSpacing;
  const Vector base = Base(s, i);
  std::ranges::fill(base, 0.0);
  if (!s.base(s.data, t, base.data())) return false;
  const double length = Length(base);
  if (!Normalise(base)) return false;

  s.targets[i] = 0.0;
  if (s.target == nullptr) return true;
  if (!s.target(s.data, t, &s.targets[i])) return false;
  // The target is meant for the base vector as the callback gave it: with length 4, a target of 2
  // becomes 0.5 against the unit vector. Unit vectors have no dot product beyond 1 in size, and
  // close to 1 little but the base direction itself is left, hence the limit.
  s.targets[i] /= length;
  return std::fabs(s.targets[i]) <= kMaxTarget;
}

bool SamplePath(SMVEC_s& s) {
  for (int i = 0; i <= kLast; ++i) {
    if (!SamplePathAt(s, i)) return false;
  }
  // Replaces the sum an earlier SMVEC_compute left, with which the first test would otherwise
  // compare.
  s.previous_constraint_sum = kInitialConstraintSum;
  return true;
}

bool MakeInitialGuess(SMVEC_s& s) {
  const Vector start(s.start, s.dimension);
  const Vector end(s.end, s.dimension);
  Divide(start, Length(start), Sample(s, 0));
  Divide(end, Length(end), Sample(s, kLast));
  s.start_met = MeetsConstraint(s, 0, Sample(s, 0));
  s.end_met = MeetsConstraint(s, kLast, Sample(s, kLast));

  for (int i = 1; i < kLast; ++i) {
    const double t = i * kSpacing;
    if (s.guess == nullptr) {
      Combine(t, Sample(s, kLast), 1.0 - t, Sample(s, 0), Sample(s, i));
      continue;
    }
    std::ranges::fill(Sample(s, i), 0.0);
    if (!s.guess(s.data, t, Sample(s, i).data())) return false;
  }
  s.iteration_count = 0;
  return true;
}

bool IsSlowProgress(double previous_sum, double sum) {
  const double floor = EQ_ask_number_tolerance() + kConstraintGoal;
  // Compares what is left above the goal: from 0.51 to 0.50 the ratio is 0.49 / 0.50 = 0.98, which
  // is not slow. The floor keeps the divisor above 0.
  return previous_sum > floor && sum > floor &&
         (sum - kConstraintGoal) / (previous_sum - kConstraintGoal) > kSlowProgressRatio;
}

/// Measures the samples; true when they have converged or are diverging.
bool ShouldStop(SMVEC_s& s) {
  double constraint_sum = 0.0;
  double smoothness_sum = 0.0;
  for (int i = 1; i < kLast; ++i) {
    const Vector a = Sample(s, i);
    constraint_sum += std::fabs(ConstraintError(s, i, a) * kSpacing);
    // For unit vectors this is 0 when the sample equals both neighbours, and 1 when both stand at
    // 60 degrees to it.
    smoothness_sum += std::fabs(2.0 - Dot(a, Sample(s, i - 1)) - Dot(a, Sample(s, i + 1)));
  }

  const bool converged =
      s.start_met && s.end_met && constraint_sum < kConstraintGoal &&
      std::fabs(smoothness_sum - s.previous_smoothness_sum) <= kSettledSmoothness;
  // The count covers earlier tests only, so it takes six slow ones in a row and then a rise.
  const bool diverging = !converged && constraint_sum > s.previous_constraint_sum + kTolerance &&
                         s.slow_progress_count >= kSlowTestsBeforeDivergence;
  if (diverging) ERROR_note(kSourceName, __LINE__, "Iteration diverges");

  const bool slow = IsSlowProgress(s.previous_constraint_sum, constraint_sum);
  s.slow_progress_count = slow ? s.slow_progress_count + 1 : 0;
  s.previous_constraint_sum = constraint_sum;
  s.previous_smoothness_sum = smoothness_sum;
  return converged || diverging;
}

/// Moves an end towards its constraint; false when nothing is left of it.
bool RelaxEnd(SMVEC_s& s, int i, bool& met) {
  // Once met, an end stays fixed for the rest of the run. An end that is moved below is not tested
  // again until the next pass.
  met = met || MeetsConstraint(s, i, Sample(s, i));
  if (met) return true;
  const Vector projected(s.work[0], s.dimension);
  Project(s, i, Sample(s, i), projected);
  if (!Normalise(projected)) return false;
  std::ranges::copy(projected, Sample(s, i).begin());
  return true;
}

/// Whether sample `i` would stay where it is although `proposal` is far from the constraint.
bool IsStuck(const SMVEC_s& s, int i, Vector proposal) {
  const double error = std::fabs(ConstraintError(s, i, proposal));
  // With a target of 0.5 and a proposal equal to the base vector, Project halves it and Normalise
  // stretches it back, so the error stays 0.5. The first test also keeps the divisor above 0.
  return error > kConstraintGoal && Distance(proposal, Sample(s, i)) / error <= kTolerance;
}

void NudgeSideways(SMVEC_s& s, int i, Vector proposal) {
  const Vector sideways(s.work[1], s.dimension);
  bool parallel = false;
  SMVEC_vec_cross(&s, Base(s, i).data(), proposal.data(), sideways.data(), &parallel);
  if (parallel) return;
  Combine(1.0, proposal, 1.0, sideways, proposal);
  Normalise(proposal);
}

void RelaxInterior(SMVEC_s& s, int i) {
  const Vector proposal(s.work[0], s.dimension);
  // Sample i - 1 has already moved in this pass, while sample i + 1 still has its value from
  // before.
  Combine(0.5, Sample(s, i - 1), 0.5, Sample(s, i + 1), proposal);
  if (!MeetsConstraint(s, i, proposal)) Project(s, i, proposal, proposal);
  Normalise(proposal);
  if (s.iteration_count < kMaxIterationsWithNudge && IsStuck(s, i, proposal)) {
    NudgeSideways(s, i, proposal);
  }
  std::ranges::copy(proposal, Sample(s, i).begin());
}

bool Relax(SMVEC_s& s) {
  if (!RelaxEnd(s, 0, s.start_met) || !RelaxEnd(s, kLast, s.end_met)) return false;
  for (int i = 1; i < kLast; ++i) RelaxInterior(s, i);
  ++s.iteration_count;
  return true;
}

}  // namespace

SMVEC_s* SMVEC_create(int n, SMVEC_callback_t base, SMVEC_callback_t target, SMVEC_callback_t guess,
                      void* data, void (*release)(void*), CMEM_pool_s* pool) {
  // Only the base callback is indispensable: without a target the dot products are to be 0, and
  // without a guess the two ends are blended.
  if (n < 3 || base == nullptr) return nullptr;
  auto* smoother = Pool::Allocate<SMVEC_s>(kSourceName, pool);
  *smoother = {
      .dimension = n,
      .base = base,
      .target = target,
      .guess = guess,
      .release = release,
      .data = data,
      .start = Pool::Allocate<double>(kSourceName, pool, n),
      .end = Pool::Allocate<double>(kSourceName, pool, n),
      .samples = Pool::AllocateTable<double>(kSourceName, pool, SMVEC_SAMPLE_COUNT, n),
      .base_samples = Pool::AllocateTable<double>(kSourceName, pool, SMVEC_SAMPLE_COUNT, n),
  };
  for (double*& work : smoother->work) work = Pool::Allocate<double>(kSourceName, pool, n);
  return smoother;
}

void SMVEC_delete(SMVEC_s* smoother) {
  Pool::Release(kSourceName, smoother->samples);
  Pool::Release(kSourceName, smoother->base_samples);
  Pool::Release(kSourceName, smoother->start);
  Pool::Release(kSourceName, smoother->end);
  for (double*& work : smoother->work) Pool::Release(kSourceName, work);
  Pool::Release(kSourceName, smoother);
}

bool SMVEC_compute(SMVEC_s* smoother, double* start, double* end) {
  SMVEC_s& s = *smoother;
  const int n = s.dimension;
  // Written as a negated comparison so that a length of NaN is refused too.
  if (!(Length(Vector(start, n)) >= kTolerance && Length(Vector(end, n)) >= kTolerance)) {
    return false;
  }
  std::copy_n(start, n, s.start);
  std::copy_n(end, n, s.end);
  if (!SamplePath(s) || !MakeInitialGuess(s)) return false;

  s.slow_progress_count = 0;
  // Convergence, divergence and the iteration limit all lead to true, so that result does not
  // promise that the constraints are met.
  while (s.iteration_count < kMaxIterations && !ShouldStop(s)) {
    if (!Relax(s)) return false;
  }
  return true;
}

bool SMVEC_get_vector(SMVEC_s* smoother, double t, double* vector) {
  if (!(t >= kMinParameter && t <= kMaxParameter)) return false;
  const SMVEC_s& s = *smoother;
  const int before = static_cast<int>(t / kSpacing);
  if (before >= kLast) {
    std::ranges::copy(Sample(s, kLast), vector);
    return true;
  }
  // For t = 0.12, t / kSpacing is 2.4, which gives 0.4 of sample 3 and 0.6 of sample 2. The blend
  // is not normalised, so it may be shorter than 1.
  const double fraction = t / kSpacing - before;
  Combine(fraction, Sample(s, before + 1), 1.0 - fraction, Sample(s, before),
          Vector(vector, s.dimension));
  return true;
}
