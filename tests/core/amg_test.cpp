#include "qelutils/core/amg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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

/// 100 points in a row, each depending on the next alone, so that a level sheds hardly any and all
/// twelve levels are used.
SparseMatrix OneWayChain() {
  SparseMatrix one_way = Laplacian(100, 1);
  for (AMG_pair* row = one_way.pairs.data(); const int length : one_way.row_lengths) {
    if (row[1].column < row[0].column) row[1].value = -0.01;
    row += length;
  }
  return one_way;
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

  System deep(OneWayChain(), 1);
  EXPECT_TRUE(deep.Solve());
  EXPECT_LT(deep.error, 1e-8);
  EXPECT_GT(deep.solver->counts[AMG_MAX_LEVELS - 1], 50);
}

// A small system's hierarchy fits in the room that its pool starts with, however deep it goes:
// every level takes room for the rows that it has, and no more.
TEST(Amg, TakesRoomForItsLevelsInProportionToThem) {
  System deep(OneWayChain(), 1);
  ASSERT_TRUE(deep.Solve());
  ASSERT_GT(deep.solver->counts[AMG_MAX_LEVELS - 1], 0);
  SM_statistics_s statistics{};
  SM_ask_area_statistics(deep.solver->pool->area, &statistics);
  const std::uint64_t used = statistics.transient.bytes_in_use + statistics.persistent.bytes_in_use;
  EXPECT_GT(used, 0u);
  EXPECT_LT(used, 512u * 1024) << "bytes in the pool of a 100-point system of 12 levels";
}

/// The longest row of each level after the first.
std::vector<int> LongestCoarseRows(const AMG_s& solver) {
  std::vector<int> longest;
  for (int level = 1; level < AMG_MAX_LEVELS && solver.counts[level] > 0; ++level) {
    int length = 0;
    for (const AMG_node_s& point : std::span(solver.levels[level], solver.counts[level])) {
      length = std::max(length, point.row_length);
    }
    longest.push_back(length);
  }
  return longest;
}

double SumOfEntries(const AMG_s& solver, int level) {
  double sum = 0;
  for (const AMG_node_s& point : std::span(solver.levels[level], solver.counts[level])) {
    for (const AMG_pair& pair : std::span(point.row, point.row_length)) sum += pair.value;
  }
  return sum;
}

// Left alone, the rows of a three-dimensional system grow level by level until each holds most of
// its level. A coarse row is held to 100 pairs, its smallest entries added to its diagonal.
TEST(Amg, HoldsCoarseRowsOfSpatialSystemsToOneHundredPairs) {
  for (const int side : {12, 20}) {
    System system(Laplacian(side, 3), 1);
    EXPECT_TRUE(system.Solve()) << side;
    EXPECT_LT(system.error, 1e-8) << side;
    for (const int longest : LongestCoarseRows(*system.solver)) EXPECT_LE(longest, 100) << side;
  }

  // On the 12 x 12 x 12 grid the rows of level 3 reached 126 pairs. Each now keeps its row sum, so
  // the level's entries add up as before, but the levels below it were built from shorter rows:
  // level 4 had 41 points and level 5 had 13.
  System system(Laplacian(12, 3), 1);
  ASSERT_TRUE(system.Solve());
  EXPECT_THAT(std::vector(system.solver->counts, system.solver->counts + 7),
              testing::ElementsAre(1728, 864, 315, 126, 42, 12, 0));
  EXPECT_THAT(LongestCoarseRows(*system.solver), testing::ElementsAre(19, 88, 100, 42, 12));
  EXPECT_NEAR(SumOfEntries(*system.solver, 3), 309.8395645314106, 1e-9);
}

// The 8 x 8 Laplacian for b = 1: the points that each level chooses, in the order of choice, and
// the solution, as the solver first gave them. How the work is done may change; these may not, by
// a single bit.
TEST(Amg, KeepsItsCoarsePointsAndSolutionToTheBit) {
  const std::vector<int> chosen[] = {
      {9,  18, 11, 2,  20, 27, 25, 34, 16, 36, 29, 43, 13, 4,  22, 38,
       45, 52, 31, 41, 50, 32, 54, 47, 59, 61, 6,  15, 48, 57, 0,  63},
      {1, 9, 12, 19, 18, 16, 24, 22, 0},
  };
  const double expected[] = {
      0x1.36b1dd56173f6p+0, 0x1.ed63baac2e7cp+0,  0x1.2af9770cc9218p+1, 0x1.42fbbcf213e08p+1,
      0x1.42fbbcf213e28p+1, 0x1.2af9770cc92aap+1, 0x1.ed63baac2e9ap+0,  0x1.36b1dd56174d2p+0,
      0x1.ed63baac2e7c2p+0, 0x1.94750fa08854p+1,  0x1.f23841eaf96f2p+1, 0x1.0efcdfe4b93eap+2,
      0x1.0efcdfe4b940ep+2, 0x1.f23841eaf9782p+1, 0x1.94750fa08863p+1,  0x1.ed63baac2e9ap+0,
      0x1.2af9770cc9218p+1, 0x1.f23841eaf96f3p+1, 0x1.35bc609a90e53p+2, 0x1.525ca03fa5144p+2,
      0x1.525ca03fa514dp+2, 0x1.35bc609a90e9p+2,  0x1.f23841eaf9788p+1, 0x1.2af9770cc92a8p+1,
      0x1.42fbbcf213e0ap+1, 0x1.0efcdfe4b93ebp+2, 0x1.525ca03fa5146p+2, 0x1.725ca03fa514ep+2,
      0x1.725ca03fa515cp+2, 0x1.525ca03fa5155p+2, 0x1.0efcdfe4b9415p+2, 0x1.42fbbcf213e46p+1,
      0x1.42fbbcf213e29p+1, 0x1.0efcdfe4b941p+2,  0x1.525ca03fa514ep+2, 0x1.725ca03fa515cp+2,
      0x1.725ca03fa5158p+2, 0x1.525ca03fa5156p+2, 0x1.0efcdfe4b9413p+2, 0x1.42fbbcf213e44p+1,
      0x1.2af9770cc92adp+1, 0x1.f23841eaf9786p+1, 0x1.35bc609a90e92p+2, 0x1.525ca03fa5156p+2,
      0x1.525ca03fa5156p+2, 0x1.35bc609a90e8cp+2, 0x1.f23841eaf9783p+1, 0x1.2af9770cc92a5p+1,
      0x1.ed63baac2e9a3p+0, 0x1.94750fa088632p+1, 0x1.f23841eaf978ap+1, 0x1.0efcdfe4b9416p+2,
      0x1.0efcdfe4b9414p+2, 0x1.f23841eaf9783p+1, 0x1.94750fa088627p+1, 0x1.ed63baac2e999p+0,
      0x1.36b1dd56174d4p+0, 0x1.ed63baac2e9a3p+0, 0x1.2af9770cc92a9p+1, 0x1.42fbbcf213e46p+1,
      0x1.42fbbcf213e44p+1, 0x1.2af9770cc92a5p+1, 0x1.ed63baac2e999p+0, 0x1.36b1dd56174ccp+0,
  };
  // With the same values in both columns, two right-hand sides take the same sweeps as one.
  for (const int m : {1, 2}) {
    System system(Laplacian(8, 2), m);
    std::vector<double> b(64 * m, 1.0), x(64 * m);
    ASSERT_TRUE(AMG_initialize_and_solve(system.solver, system.matrix.pairs.data(),
                                         system.matrix.row_lengths.data(), b.data(), x.data()));
    for (int level = 1; level <= 2; ++level) {
      std::vector<int> origins;
      for (const AMG_node_s& point :
           std::span(system.solver->levels[level], system.solver->counts[level])) {
        origins.push_back(point.origin->index);
      }
      EXPECT_EQ(origins, chosen[level - 1]) << m << " right-hand sides, level " << level;
    }
    for (int i = 0; i < 64 * m; ++i) {
      EXPECT_EQ(x[i], expected[i / m]) << m << " right-hand sides, value " << i;
    }
  }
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
