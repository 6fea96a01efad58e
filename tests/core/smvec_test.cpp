#include "qelutils/core/smvec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "support/errors.h"
#include "tidy_pool.h"

namespace {

using Vector = std::vector<double>;
using Answer = std::function<Vector(double t)>;  // empty for a failure

Answer Always(Vector value) {
  return [value](double) { return value; };
}

struct Path {
  Answer base = Always({0, 0, 1});
  Answer target;
  Answer guess;
};

template <Answer Path::*answer>
bool Ask(void* path, double t, double* out) {
  const Vector value = (static_cast<Path*>(path)->*answer)(t);
  std::ranges::copy(value, out);
  return !value.empty();
}

class Smoother {
 public:
  explicit Smoother(Path path, int n = 3)
      : m_path(std::move(path)),
        m_record(SMVEC_create(
            n, Ask<&Path::base>, m_path.target ? Ask<&Path::target> : nullptr,
            m_path.guess ? Ask<&Path::guess> : nullptr, &m_path,
            [](void*) { ADD_FAILURE() << "released"; }, m_pool)) {}
  ~Smoother() { SMVEC_delete(m_record); }

  SMVEC_s* record() const { return m_record; }
  bool Compute(Vector start, Vector end) {
    return SMVEC_compute(m_record, start.data(), end.data());
  }
  /// Empty when `t` is refused.
  Vector At(double t) const {
    Vector v(m_record->dimension);
    return SMVEC_get_vector(m_record, t, v.data()) ? v : Vector();
  }

 private:
  test::TidyPool m_pool;
  Path m_path;
  SMVEC_s* m_record;
};

TEST(Smvec, TurnsAlmostUniformly) {
  Smoother smoother({});
  ASSERT_TRUE(smoother.Compute({2, 0, 0}, {0, 3, 0}));
  for (int i = 0; i <= 20; ++i) {
    const Vector v = smoother.At(i * 0.05);
    EXPECT_NEAR(std::atan2(v[1], v[0]), i * std::numbers::pi / 40, 0.03) << i;
    EXPECT_NEAR(std::hypot(v[0], v[1]), 1, 1e-12) << i;
  }
}

TEST(Smvec, KeepsTheTargetProductAndPullsTheEndsToIt) {
  Smoother smoother({.base = Always({0, 0, 0, 2}), .target = Always({1})}, 4);
  ASSERT_TRUE(smoother.Compute({1, 0, 0, 0}, {0, 1, 0, 0}));
  EXPECT_TRUE(smoother.record()->start_met && smoother.record()->end_met);
  for (int i = 0; i <= 20; ++i) EXPECT_NEAR(smoother.At(i * 0.05)[3], 0.5, 0.005) << i;
}

TEST(Smvec, InterpolatesWithinItsRangeOnly) {
  Smoother smoother({});
  ASSERT_TRUE(smoother.Compute({1, 0, 0}, {0, 1, 0}));
  EXPECT_DOUBLE_EQ(smoother.At(0.025)[0], (1 + smoother.At(0.05)[0]) / 2);
  EXPECT_EQ(smoother.At(1.0000000001), (Vector{0, 1, 0}));
  EXPECT_NE(smoother.At(-1e-10), Vector());
  for (const double t : {1.0000000002, -2e-10, double(NAN)}) EXPECT_EQ(smoother.At(t), Vector());
}

TEST(Smvec, RefusesWhatCannotBeSolved) {
  EXPECT_EQ(SMVEC_create(2, Ask<&Path::base>, {}, {}, {}, {}, nullptr), nullptr);
  EXPECT_EQ(SMVEC_create(3, nullptr, {}, {}, {}, {}, nullptr), nullptr);

  const struct {
    const char* name;
    Path path;
    Vector start;
    bool computes;
  } cases[] = {
      {"shortest start", {}, {1e-6, 0, 0}, true},
      {"start too short", {}, {9e-7, 0, 0}, false},
      {"start is NaN", {}, {NAN, 0, 0}, false},
      {"start along the base", {}, {0, 0, 1}, false},
      {"base too short", {.base = Always({0, 0, 1e-6})}, {1, 0, 0}, false},
      {"base fails", {.base = Always({})}, {1, 0, 0}, false},
      {"largest target", {.target = Always({0.999999})}, {1, 0, 0}, true},
      {"target too large", {.target = Always({-0.9999991})}, {1, 0, 0}, false},
      {"target fails", {.target = Always({})}, {1, 0, 0}, false},
      {"guess fails", {.guess = Always({})}, {1, 0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Smoother(c.path).Compute(c.start, {0, 1, 0}), c.computes) << c.name;
  }
}

TEST(Smvec, GuessChoosesTheWayRoundBetweenOpposites) {
  for (const double side : {1.0, -1.0}) {
    Smoother smoother({.guess = Always({0, side, 0})});
    ASSERT_TRUE(smoother.Compute({1, 0, 0}, {-1, 0, 0}));
    EXPECT_NEAR(smoother.At(0.5)[1], side, 0.05);
  }
}

TEST(Smvec, DivergenceIsNotedButIsNoFailure) {
  const auto spinning = [](double t) {
    return Vector{std::sin(15 * t), std::sin(t), std::cos(15 * t)};
  };
  test::LogCapture log;
  Smoother smoother({.base = spinning, .target = Always({0.2})});
  EXPECT_TRUE(smoother.Compute({1, 0, 0}, {0, 1, 0}));
  EXPECT_EQ(log.notes(), "Iteration diverges\n");
  EXPECT_LT(smoother.record()->iteration_count, 20);
}

TEST(Smvec, CrossProductUsesTheThreeLargestCoordinates) {
  struct {
    Vector a, b, cross;
    bool parallel;
  } cases[] = {
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}, false},
      {{1, 2, 3}, {2, 4, 6.001}, {0, 0, 0}, true},
      {{1, 2, 3}, {0, 0, 1e-6}, {0, 0, 0}, true},
      {{1, 2, 3}, {-1, -2, -3}, {0, 0, 0}, false},
      {{1, 0, 2, 5}, {1, 3, 0, 9}, {0, 18, 15, -6}, false},
      {{0, 0, 0, 2}, {0, 3, 1, 0}, {0, -2, 6, 0}, false},
      {{0, 0, 0, 2}, {0, 0, 3, 0}, {6, 0, 0, 0}, false},
  };
  for (auto& c : cases) {
    Smoother smoother({}, static_cast<int>(c.a.size()));
    bool parallel = !c.parallel;
    SMVEC_vec_cross(smoother.record(), c.a.data(), c.b.data(), c.a.data(), &parallel);
    EXPECT_EQ(c.a, c.cross);
    EXPECT_EQ(parallel, c.parallel);
  }
}

}  // namespace
