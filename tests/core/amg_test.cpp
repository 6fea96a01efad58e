#include "qelutils/core/amg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>

#include "korv/storage.h"
#include "qelutils/core/cmem.h"
#include "support/laplacian.h"

namespace {

using test::Laplacian;
using test::SparseMatrix;

class System {
 public:
  System(SparseMatrix taken, int m) : matrix(std::move(taken)), m_count(m) {
    AMG_create(matrix.size(), m, &solver);
  }
  ~System() { AMG_delete(solver); }

  /// Solves for a random known solution and leaves the largest error in `error`.
  bool Solve(unsigned seed = 1) {
    const std::vector<double> known = test::RandomValues(matrix.size() * m_count, seed);
    std::vector<double> b = matrix.Times(known, m_count), x(known.size());
    const bool converged = AMG_initialize_and_solve(solver, matrix.pairs.data(),
                                                    matrix.row_lengths.data(), b.data(), x.data());
    error = test::LargestDifference(x, known);
    return converged;
  }

  SparseMatrix matrix;
  AMG_s* solver = nullptr;
  double error = 0;

 private:
  int m_count;
};

TEST(Amg, SolvesLaplaciansOfEverySize) {
  const struct {
    int side, dimensions, right_hand_sides;
  } cases[] = {{20'000, 1, 3}, {100, 2, 3}, {12, 3, 3}, {0, 1, 1},
               {5, 1, 1},      {24, 1, 2},  {9, 2, 25}};
  for (const auto& c : cases) {
    System system(Laplacian(c.side, c.dimensions), c.right_hand_sides);
    EXPECT_TRUE(system.Solve()) << c.side;
    EXPECT_LT(system.error, 1e-8) << c.side;
  }
}

TEST(Amg, BuildsItsLevelsOnce) {
  System system(Laplacian(100, 2), 1);
  ASSERT_TRUE(system.Solve());
  EXPECT_THAT(std::vector(system.solver->counts, system.solver->counts + 3),
              testing::ElementsAre(10'000, 5000, 1250));

  const std::size_t blocks = SM_ask_live_blocks(system.solver->pool->area);
  const std::vector<double> known = test::RandomValues(10'000, 2);
  std::vector<double> b = system.matrix.Times(known, 1), x(known.size());
  EXPECT_TRUE(AMG_initialize_and_solve(system.solver, nullptr, nullptr, b.data(), x.data()));
  EXPECT_LT(test::LargestDifference(x, known), 1e-8);
  EXPECT_EQ(SM_ask_live_blocks(system.solver->pool->area), blocks);
}

TEST(Amg, OrdersRowsAsStrongCoarseThenCoarseThenFine) {
  SparseMatrix matrix = Laplacian(20, 2);
  for (AMG_pair* row = matrix.pairs.data(); const int length : matrix.row_lengths) {
    for (AMG_pair& pair : std::span(row, length).subspan(1)) {
      if (std::abs(pair.column - row->column) > 1) pair.value = -0.01;
    }
    row->value = 2.02;
    row += length;
  }
  System system(matrix, 1);
  ASSERT_TRUE(system.Solve());
  EXPECT_LT(system.error, 1e-8);

  const std::span points(system.solver->levels[0], matrix.size());
  for (const AMG_node_s& point : points) {
    EXPECT_EQ(point.row[0].column, point.index);
    for (int i = 1; i < point.row_length; ++i) {
      const bool to_coarse = points[point.row[i].column].partner != nullptr;
      EXPECT_EQ(i < point.processed_end, to_coarse);
      EXPECT_EQ(i < point.strong_end, to_coarse && !point.partner && point.row[i].value == -1);
    }
  }
}

TEST(Amg, CopesWithNoCoarsePointsAndWithNearlyAll) {
  SparseMatrix diagonal;
  for (int i = 0; i < 30; ++i) {
    diagonal.pairs.push_back({i + 1.0, i});
    diagonal.row_lengths.push_back(1);
  }
  System trivial(diagonal, 1);
  EXPECT_TRUE(trivial.Solve());
  EXPECT_EQ(trivial.solver->counts[1], 0);

  // Each point depends on the next alone, so a level sheds hardly any and all twelve are used.
  SparseMatrix one_way = Laplacian(100, 1);
  for (AMG_pair* row = one_way.pairs.data(); const int length : one_way.row_lengths) {
    if (row[1].column < row[0].column) row[1].value = -0.01;
    row += length;
  }
  System deep(one_way, 1);
  EXPECT_TRUE(deep.Solve());
  EXPECT_LT(deep.error, 1e-8);
  EXPECT_GT(deep.solver->counts[AMG_MAX_LEVELS - 1], 50);
}

TEST(Amg, AnswersFalseForAMatrixItCannotRelax) {
  for (const int side : {3, 10, 100}) {
    for (const double diagonal : {0.0, double(NAN), -0.1}) {
      SparseMatrix matrix = Laplacian(side, 1);
      matrix.pairs[2].value = diagonal;
      matrix.pairs[5].value = -diagonal;
      EXPECT_FALSE(System(matrix, 2).Solve()) << side << " points, diagonal " << diagonal;
    }
  }
}

}  // namespace
