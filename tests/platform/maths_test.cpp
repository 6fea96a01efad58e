/*
 * Checks the tolerance comparisons, the in-place scaling of a vector to unit length and the
 * singular value solver, mostly at the edges where a result switches from one case to another.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "qelmath/solve.h"
#include "qelmath/tolerance.h"
#include "qelmath/vec3.h"

namespace {

using Zanth::Math::Vector3;

TEST(Maths, ToleranceIsInclusive) {
  EXPECT_EQ(h806(1.0, 1.5, 0.5), 1);
  EXPECT_EQ(h806(1.5, 1.0, 0.25), 0);
  // NaN is near nothing, not even itself.
  EXPECT_EQ(h806(NAN, NAN, 1.0), 0);
  EXPECT_TRUE(eqz(-1e-10));
  EXPECT_FALSE(eqz(2e-10));
}

TEST(Maths, UnitizeWorksInPlaceAndZeroesWhatIsTooShort) {
  Vector3 v{3, 0, 4};
  double length = 0;
  VEC3_unitize(&v, 1e-7, &length, &v);
  EXPECT_EQ(length, 5);
  EXPECT_EQ(v, (Vector3{0.6, 0, 0.8}));

  v = {0.5, 0, 0};
  // A length equal to the tolerance is already too short, so the result is the zero vector.
  VEC3_unitize(&v, 0.5, &length, &v);
  EXPECT_EQ(v, Vector3{});
}

TEST(Maths, SingularValueSolveGivesTheLeastSquaresAnswerOfLeastNorm) {
  using Pair = std::array<double, 2>;
  // The solver's threshold is relative to the largest singular value: 1e-3 / 100 is below 1e-4 and
  // is dropped, while 0.1 / 100 is kept and gives 1 / 0.1 = 10.
  struct {
    const char* name;
    Pair first_row, second_row, b, expected;
  } cases[] = {
      {"regular", {2, 1}, {1, 3}, {4, 7}, {1, 2}},
      {"singular", {1, 1}, {1, 1}, {1, 3}, {1, 1}},
      {"small singular value dropped", {100, 0}, {0, 1e-3}, {100, 1}, {1, 0}},
      {"small singular value kept", {100, 0}, {0, 0.1}, {100, 1}, {1, 10}},
      {"zero", {0, 0}, {0, 0}, {1, 1}, {0, 0}},
      {"NaN in the matrix", {1, NAN}, {0, 1}, {1, 1}, {0, 0}},
      {"infinite right-hand side", {1, 0}, {0, 1}, {INFINITY, 1}, {0, 0}},
  };
  for (auto& c : cases) {
    double* rows[] = {c.first_row.data(), c.second_row.data()};
    Pair b = c.b;
    // The nines show that a zero answer is really written.
    Pair x = {9, 9};
    int columns = 2;
    SOLVE_svd_solver_r(rows, 2, &columns, b.data(), x.data(), 1e-4);
    EXPECT_NEAR(x[0], c.expected[0], 1e-12) << c.name;
    EXPECT_NEAR(x[1], c.expected[1], 1e-12) << c.name;
    EXPECT_EQ(b, c.b) << c.name;
  }
}

}  // namespace
