/*
 * Runs the iterative equation solver on small systems whose path can be worked out by hand, and
 * checks the result code, the final point and often the exact points tried on the way. Start
 * builds a solver whose callbacks find the fixture through user_data and log what they see; a test
 * may then adjust the solver or its front iterate before MITER_get_root does the run. Several
 * tests supply a false slope: the step is -f / slope, so with f = x and slope -1 it leads from 1
 * to 2, away from the root.
 */
#include "qelutils/core/miter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "qelutils/app/color.h"
#include "tidy_pool.h"

namespace {

using testing::ElementsAre;
using Iterate = MITER_data_s;

// Holds one solver at a time together with the logs of its run. Start resets the logs except
// m_colors, which a test has to clear itself.
class Miter : public testing::Test {
 protected:
  using Equations = std::function<bool(Iterate&)>;

  void TearDown() override {
    if (m_solver != nullptr) MITER_delete_iter(m_solver);
  }

  void Start(std::vector<double> x, bool analytic, Equations equations) {
    if (m_solver != nullptr) MITER_delete_iter(m_solver);
    m_equations = std::move(equations);
    m_evaluatedAt.clear();
    m_iterations = 0;
    m_startResiduals.clear();
    m_startX.clear();
    // The user data is this fixture, so the callback for releasing it does nothing; without a
    // callback the solver would free it.
    m_solver = MITER_create_iter(
        m_pool, static_cast<int>(x.size()), analytic, 1e-9,
        [](MITER_s* solver) {
          Miter& self = Self(solver->iterates);
          ++self.m_iterations;
          self.m_startResiduals.push_back(solver->iterates->residual);
          self.m_startX.push_back(solver->iterates->x[0]);
        },
        nullptr,
        [](Iterate* at) {
          // Difference derivatives also evaluate at shifted points. Keeping only index 0 limits
          // the log to the iterates' own points, so entry 1 is the first full step.
          if (at->evaluation_index == 0) Self(at).m_evaluatedAt.push_back(at->x[0]);
          return Self(at).m_equations(*at);
        },
        [](void*) {}, this, nullptr,
        [](Iterate* at, int color) { Self(at).m_colors.push_back(color); });
    MITER_set_initial(m_solver->iterates, x.data());
  }

  /// One equation whose slope is whatever the test claims.
  void Start(double x, std::function<double(double)> f, std::function<double(double)> slope) {
    // Copies both functions, since the solver calls them after this method has returned.
    Start({x}, true, [=](Iterate& at) {
      at.f[0] = f(at.x[0]);
      at.jacobian[0][0] = slope(at.x[0]);
      return true;
    });
  }

  void AttachAux(Iterate& iterate, int count) {
    iterate.aux_count = count;
    for (double** aux : {&iterate.aux, &iterate.best_aux, &iterate.previous_aux}) {
      *aux = static_cast<double*>(
          CMEM_private_alloc_in_pool(m_pool, count, sizeof(double), __LINE__, __FILE__));
    }
  }

  /// A further start, evaluated as the iteration expects.
  void AddStart(double x) {
    Iterate* first = m_solver->iterates;
    Iterate* added = MITER_copy_data(m_solver, first);
    // The copy takes the old start and the earlier iterate takes the new one, which then has to be
    // evaluated. Only x[0] is exchanged, so this suits one-equation solvers.
    added->x[0] = first->x[0];
    first->x[0] = x;
    MITER_eval_diff_fun_der(m_solver, first);
  }

  static Miter& Self(Iterate* at) { return *static_cast<Miter*>(at->user_data); }
  Iterate& current() const { return *m_solver->iterates; }

  // Declared first and so destroyed last: the solver and the aux vectors are allocated from it.
  test::TidyPool m_pool;
  MITER_s* m_solver = nullptr;
  Equations m_equations;
  std::vector<double> m_evaluatedAt;
  std::vector<int> m_colors;
  int m_iterations = 0;
  /// The current iterate's residual and first coordinate at the start of each iteration.
  std::vector<double> m_startResiduals;
  std::vector<double> m_startX;
};

double Identity(double x) { return x; }
auto Constant(double value) {
  return [value](double) { return value; };
}

TEST_F(Miter, FindsWhereALineCrossesACircle) {
  for (const bool analytic : {false, true}) {
    Start({5, 1}, analytic, [](Iterate& at) {
      const double x = at.x[0], y = at.x[1];
      at.f[0] = x * x + y * y - 25;
      at.f[1] = y - x - 1;
      if (!at.analytic_derivatives) return true;
      at.jacobian[0][0] = 2 * x;
      at.jacobian[0][1] = 2 * y;
      at.jacobian[1][0] = -1;
      at.jacobian[1][1] = 1;
      return true;
    });
    EXPECT_EQ(MITER_get_root(m_solver), MITER_CONVERGED);
    EXPECT_NEAR(current().x[0], 3, 1e-9);
    EXPECT_NEAR(current().x[1], 4, 1e-9);
  }
}

TEST_F(Miter, ShortensAStepThatOvershoots) {
  Start({2}, false, [](Iterate& at) { return at.f[0] = std::atan(at.x[0]), true; });
  EXPECT_EQ(MITER_get_root(m_solver), MITER_CONVERGED);
  EXPECT_NEAR(current().x[0], 0, 1e-9);

  // The slope at 2 is 1/5, so the full step goes to about -3.54, where the size of f has grown
  // from 1.107 to 1.295. The retry goes where the straight line through both values crosses zero:
  // factor 0.461, x about -0.551.
  const double full = m_evaluatedAt[1];
  const double factor = std::atan(2) / (std::atan(2) - std::atan(full));
  EXPECT_NEAR(full, 2 - 5 * std::atan(2), 1e-4);
  EXPECT_NEAR(m_evaluatedAt[2], 2 + factor * (full - 2), 1e-12);
}

TEST_F(Miter, EndsByItsLimits) {
  const struct {
    const char* name;
    double start, slope;
    MITER_return_code_t result;
    int iterations;
    double x;
  } cases[] = {
      {"starts at the root", 0, 1, MITER_CONVERGED, 0, 0},
      {"creeps", 1, 2, MITER_NOT_CONVERGED, 20, std::pow(0.5, 20)},
      {"polishes three times", 9e-10, 2, MITER_CONVERGED, 3, 9e-10 / 8},
      {"walks uphill", 1, -1, MITER_NOT_CONVERGED, 1, 1},
      {"drops a wild step", 1, 1e-7, MITER_NOT_CONVERGED, 1, 1},
  };
  // With f = x each step moves x by -x / slope. Slope 2 halves x, so 20 iterations leave 0.5^20
  // and three leave 9e-10 / 8. Slope 1e-7 asks for a step of ten million, which is given up for
  // the starting point.
  for (const auto& c : cases) {
    Start(c.start, Identity, Constant(c.slope));
    EXPECT_EQ(MITER_get_root(m_solver), c.result) << c.name;
    EXPECT_EQ(m_iterations, c.iterations) << c.name;
    EXPECT_DOUBLE_EQ(current().x[0], c.x) << c.name;
    EXPECT_EQ(current().f[0], current().x[0]) << c.name;
  }
}

TEST_F(Miter, AllowedIncreaseLetsTheFirstStepCrossARidge) {
  // The step from 1 lands on 0, where f is 2, and no point between them gives less than 1. The
  // zero lies below -0.5, so it is reached only if a rise is accepted first.
  const auto ridge = [](double x) { return x > 0.75 ? 1 : x > 0.25 ? 1.2 : x < -0.5 ? 0 : 2; };
  for (const bool allowed : {false, true}) {
    Start(1, ridge, Constant(1));
    current().allow_increase = allowed;
    EXPECT_EQ(MITER_get_root(m_solver), allowed ? MITER_CONVERGED : MITER_NOT_CONVERGED);
  }
}

TEST_F(Miter, OffRegionCutsTheRecoveryShortAndShowsInTheResult) {
  Start({1}, true, [](Iterate& at) {
    at.f[0] = at.x[0];
    at.jacobian[0][0] = -1;
    at.off_region = true;
    return true;
  });
  EXPECT_EQ(MITER_get_root(m_solver), MITER_OFF_REGION);
  // The full step to 2 is worse, halving tries 1.5 and 1.25, and the last entry is the return to
  // the start.
  EXPECT_THAT(m_evaluatedAt, ElementsAre(1, 2, 1.5, 1.25, 1));
}

TEST_F(Miter, StepCallbackMovesAuxAlongAndBothFallBack) {
  Start(1, Identity, Constant(-1));
  AttachAux(current(), 1);
  current().aux[0] = 10;
  // dx is 1 here, so x goes to 3 and aux to 11; both must be back at 1 and 10 after the run.
  m_solver->step = [](Iterate* at) {
    EXPECT_EQ(at->aux[0], 10);
    at->x[0] += 2 * at->dx[0];
    at->aux[0] += at->dx[0];
    return false;
  };
  EXPECT_EQ(MITER_get_root(m_solver), MITER_NOT_CONVERGED);
  EXPECT_EQ(m_evaluatedAt[1], 3);
  EXPECT_EQ(current().x[0], 1);
  EXPECT_EQ(current().aux[0], 10);
}

TEST_F(Miter, FailedEvaluationsNeverPassForARoot) {
  const auto equations = [](Iterate& at) {
    const bool defined = at.x[0] == 1 || at.x[0] == 2;
    // Outside its domain f reads 0 like a root, and only the return value tells them apart. From 1
    // the step to 2 is worse, the retry at 1.5 fails, and the run returns to 1.
    at.f[0] = defined ? at.x[0] : 0;
    at.jacobian[0][0] = -1;
    return defined;
  };
  Start({1}, true, equations);
  EXPECT_EQ(MITER_get_root(m_solver), MITER_NOT_CONVERGED);
  EXPECT_THAT(m_evaluatedAt, ElementsAre(1, 2, 1.5, 1));

  Start({7}, true, equations);
  EXPECT_EQ(MITER_get_root(m_solver), MITER_START_FAILED);
  EXPECT_THAT(m_evaluatedAt, ElementsAre(7));
}

TEST_F(Miter, AFailedRetryEndsTheRecoveryAtItsTrialWithoutAPenalty) {
  // From 2 the full step overshoots to 2 - 5 atan(2); the third evaluation, at the first retry,
  // fails. Whatever the failing evaluation leaves in f, the next iteration starts at that trial
  // with the residual of the full step, atan(2 - 5 atan 2)^2.
  const double full = 2 - 5 * std::atan(2);
  const double trial = 2 + std::atan(2) / (std::atan(2) - std::atan(full)) * (full - 2);
  for (const bool scribbles : {false, true}) {
    int calls = 0;
    // Holds calls by reference, so these equations are good only for this pass; the next Start
    // replaces them.
    Start({2}, true, [&calls, scribbles](Iterate& at) {
      if (++calls == 3) {
        if (scribbles) at.f[0] = 0;
        return false;
      }
      at.f[0] = std::atan(at.x[0]);
      at.jacobian[0][0] = 1 / (1 + at.x[0] * at.x[0]);
      return true;
    });
    current().allow_increase = true;
    MITER_get_root(m_solver);
    ASSERT_GE(m_startResiduals.size(), 2U) << scribbles;
    EXPECT_NEAR(m_startResiduals[1], 1.67746, 5e-6) << scribbles;
    EXPECT_NEAR(m_startX[1], trial, 1e-12) << scribbles;
  }
}

TEST_F(Miter, TheBestOfSeveralStartsSurvives) {
  // The function is 5 at the first start, 3. A second start of -2.1 gives 0.41 and wins with root
  // -2, while -9 gives 77 and loses.
  const struct {
    double second_start, root;
  } cases[] = {{-2.1, -2}, {-9, 2}, {-3, 2} /* a tie goes to the front */, {0, 2} /* no slope */};
  for (const auto& c : cases) {
    Start(
        3, [](double x) { return x * x - 4; }, [](double x) { return 2 * x; });
    AddStart(c.second_start);
    EXPECT_EQ(MITER_get_root(m_solver), MITER_CONVERGED) << c.second_start;
    EXPECT_NEAR(current().x[0], c.root, 1e-9) << c.second_start;
    EXPECT_EQ(current().next, nullptr);
  }
}

TEST_F(Miter, FallsBackToTheBestPointOfAnIterateThatLost) {
  // Slope 0 allows no step, so the starts themselves decide: f is 1 at 3 and 2 at 9.
  Start(
      3, [](double x) { return x < 5 ? 1 : 2; }, Constant(0));
  AddStart(9);
  EXPECT_EQ(MITER_get_root(m_solver), MITER_NOT_CONVERGED);
  EXPECT_EQ(current().x[0], 3);
}

TEST_F(Miter, EndsWhenTheCallerRemovesEveryIterate) {
  Start(1, Identity, Constant(1));
  m_solver->iteration = [](MITER_s* solver) { MITER_remove_data(solver, solver->iterates); };
  EXPECT_EQ(MITER_get_root(m_solver), MITER_NOT_CONVERGED);
  EXPECT_THAT(m_evaluatedAt, ElementsAre(1));
}

TEST_F(Miter, DifferencesTurnBackAtAWallAndRestoreX) {
  double lowest = 0;
  Start({1}, false, [&](Iterate& at) {
    if (lowest < 0) throw std::runtime_error("no");
    at.f[0] = at.x[0] * at.x[0];
    return at.x[0] <= 1 && at.x[0] >= lowest;
  });
  EXPECT_TRUE(MITER_eval_diff_fun_der(m_solver, &current()));
  // The equations fail above 1, so the difference is taken downwards: (1 - (1 - h)^2) / h = 2 - h,
  // with h = 5e-7. An upward one would give 2 + h, outside the tolerance.
  EXPECT_NEAR(current().jacobian[0][0], 2 - 5e-7, 1e-8);

  // Now only x = 1 itself can be evaluated, so neither direction works, and the failed call must
  // leave the residual untouched.
  lowest = 1;
  current().residual = 7;
  EXPECT_FALSE(MITER_eval_diff_fun_der(m_solver, &current()));
  EXPECT_EQ(current().residual, 7);

  lowest = -1;
  EXPECT_THROW(MITER_get_root(m_solver), std::runtime_error);
  EXPECT_EQ(current().x[0], 1);

  // With lowest below 0 any call of the equations throws, so a plain false shows that this x is
  // turned down before they are called.
  current().x[0] = -1e19;
  EXPECT_FALSE(MITER_eval_diff_fun_der(m_solver, &current()));
}

TEST_F(Miter, RecycledIterateTakesLongerAuxVectors) {
  Start(1, Identity, Constant(1));
  Iterate* source = &current();
  Iterate* spare = MITER_new_data(m_solver);
  AttachAux(*spare, 1);
  EXPECT_EQ(MITER_remove_data(m_solver, spare), source);

  AttachAux(*source, 500);
  // The last entry shows that the whole vector is copied, although the spare iterate came with
  // room for one value.
  source->aux[499] = 4;
  source->jacobian[0][0] = 5;
  EXPECT_EQ(MITER_copy_data(m_solver, source), spare);
  EXPECT_EQ(spare->aux[499], 4);
  EXPECT_EQ(spare->jacobian[0][0], 5);
  SM_validate_all();
}

TEST_F(Miter, UserDataWithoutACallbackIsFreed) {
  MITER_s* solver = MITER_create_iter(m_pool, 2, false, 1, nullptr, nullptr, nullptr, nullptr,
                                      test::NewIn(m_pool, 0), nullptr, nullptr);
  solver->iterates->second_user_data = test::NewIn(m_pool, 0);
  MITER_copy_data(solver, solver->iterates);
  MITER_delete_iter(solver);
  MITER_delete_nxm_mat(-1, MITER_make_nxm_mat(m_pool, -1, 3));
}

TEST_F(Miter, DebugDisplayFollowsItsSettings) {
  // Static because the lambda below becomes a plain function pointer and so can't capture.
  static COLOR_clr_data_t palette;  // black but for the first three colours of the cycle
  palette.entries[11] = {.rgb = {0.2, 0.4, 0.8}};
  palette.entries[12] = {.rgb = {0.2, 0.6, 0.2}};
  palette.entries[13] = {.rgb = {0.2, 0.6, 0.8}};
  COLOR__function_table_s palettes = {[] { return &palette; },
                                      []() -> COLOR_clr_data_t* { return nullptr; }};
  COLOR__init_color_lookup(&palettes);

  const struct {
    int cycle, dimension;
    std::vector<int> colors;
  } cases[] = {{0, 1, {9, 9, 9}}, {0, 2, {}}, {1, 0, {11, 12, 13}}};
  for (const auto& c : cases) {
    // With slope x each step is -1, so the run visits 2, 1 and 0: three points, three colours.
    Start(2, Identity, [](double x) { return x; });
    m_colors.clear();
    std::size_t notified = 0;
    const auto notify = [](void* count) { return ++*static_cast<std::size_t*>(count), 0; };
    MITER_debug_s* debug = MITER_create_iter_debug(9, c.cycle, c.dimension, 1, notify, &notified);
    MITER_set_debug(m_solver, debug);
    // Setting the same block a second time must not free it, which the area check confirms.
    MITER_set_debug(m_solver, debug);
    EXPECT_EQ(SM_ask_area(debug), SM_PERSISTENT_AREA);

    MITER_get_root(m_solver);
    EXPECT_EQ(m_colors, c.colors);
    EXPECT_EQ(notified, c.colors.size());
    EXPECT_EQ(m_solver->debug, nullptr);
  }
}

}  // namespace
