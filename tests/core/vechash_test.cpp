/*
 * Welds points through a vertex table and checks which offers come back as a vertex already
 * stored. Weld looks a point up and inserts a new vertex on a miss, while Find does the lookup
 * with a throwaway probe. A lookup leaves state behind in the table: VECHASH_delete_element takes
 * no vertex and works from the last lookup, so the order of calls matters. EntriesByHead gives the
 * fill of the heads in list order.
 */
#include "qelutils/core/vechash.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "korv/om/undo.h"
#include "support/errors.h"

namespace {

using namespace Zanth;
using Point = std::array<double, 3>;

constexpr double kUnit = 1.0 / 65536;

VECHASH_elem* NewVertex(const Point& at, int number = 0) {
  VECHASH_elem* vertex = VECHASH_create_elem();
  std::ranges::copy(at, vertex->Coord);
  vertex->ndx = number;
  return vertex;
}

// The probe is freed here and never enters the table; the vertex returned belongs to the table.
VECHASH_elem* Find(VECHASH_table* table, const Point& at) {
  VECHASH_elem* probe = NewVertex(at);
  VECHASH_elem* found = VECHASH_locate_element(probe, table);
  OM_delete_object(probe);
  return found;
}

// On a hit the twin keeps its own ndx and `number` is dropped.
VECHASH_elem* Weld(VECHASH_table* table, const Point& at, int number = 0) {
  if (VECHASH_elem* twin = Find(table, at)) return twin;
  VECHASH_elem* vertex = NewVertex(at, number);
  VECHASH_insert(vertex, table);
  return vertex;
}

std::vector<int> EntriesByHead(const VECHASH_table* table) {
  std::vector<int> entries;
  for (const VECHASH_hashhead* head = table->tables; head != nullptr; head = head->next) {
    entries.push_back(head->entries);
  }
  return entries;
}

// A corner of the cells, on a lattice around the origin.
Point Corner(int number) {
  // 2651 gives column 1, row 3 and layer 1, so (-1.5, -1.375, -1.1875).
  const int column = number % 50, row = number / 50 % 50, layer = number / 2500;
  return {(column - 25) / 16.0, (row - 25) / 16.0, (layer - 20) / 16.0};
}

TEST(VertexHash, WeldsAcrossCellBordersAndBandEdges) {
  constexpr int kVertices = 100'000;
  std::mt19937 random(1);
  const auto shifted = [&](Point at, double reach) {
    for (double& coordinate : at)
      coordinate += std::uniform_real_distribution(-reach, reach)(random);
    return at;
  };
  VECHASH_table* table = VECHASH_init();
  std::vector<Point> points;
  for (int i = 0; i < kVertices; ++i) {
    points.push_back(shifted(Corner(i), 20 * kUnit));
    Weld(table, points.back(), i);
  }
  // Offers up to 4.9e-5 off in each coordinate, about 3.2 units, must find the old vertex. A miss
  // would store a second one numbered -1.
  for (int i = 0; i < kVertices; ++i)
    ASSERT_EQ(Weld(table, shifted(points[i], 4.9e-5), -1)->ndx, i);
  // The newest head comes first: two of 40086 and the remaining 19828 make up 100000.
  EXPECT_EQ(EntriesByHead(table), (std::vector{19828, 40086, 40086}));
  EXPECT_EQ(VECHASH_locate_by_number(-1, table), nullptr);

  const VECHASH_elem* oldest = VECHASH_locate_by_number(0, table);
  VECHASH_reinit(table);
  // The reinit leaves no found vertex, so this must not take the count below 0.
  VECHASH_delete_element(table);
  EXPECT_EQ(EntriesByHead(table), std::vector{0});
  EXPECT_FALSE(OM_valid_pointer(oldest));
}

// Two units apart merges, across zero too, but exactly four units, the tolerance itself, does not.
// NAN equals nothing, not even itself, so it is stored and not found.
TEST(VertexHash, MergesWhatIsStrictlyWithinTheTolerance) {
  const struct {
    double stored_x;
    double offered_x;
    bool merges;
  } cases[] = {
      {1 + 15 * kUnit, 1 + 17 * kUnit, true},
      {-kUnit, kUnit, true},
      {2, 2 + 4 * kUnit, false},
      {1e300, 1e300, true},
      {NAN, NAN, false},
  };
  VECHASH_table* table = VECHASH_init_with_tolerance(4 * kUnit);
  for (const auto& c : cases) {
    const VECHASH_elem* stored = Weld(table, {c.stored_x, 0.005, 0.005});
    EXPECT_EQ(Find(table, {c.offered_x, 0.005, 0.005}), c.merges ? stored : nullptr) << c.stored_x;
  }
}

TEST(VertexHash, FitsItsCellsToABoxAndALargeTolerance) {
  double box[] = {100, 0, 0, 300, 10, 10};
  EXPECT_EQ(VECHASH_init_with_parameters(0, box)->vfactor, 1 << 23);
  VECHASH_table* table = VECHASH_init_with_parameters(0.1, box);
  EXPECT_EQ(table->vfactor, 128);
  const VECHASH_elem* stored = Weld(table, {207.95, 5, 5});
  // Each coordinate is off by 0.09, under the tolerance of 0.1, while the straight distance is
  // about 0.156: the coordinates are compared one by one.
  EXPECT_EQ(Find(table, {208.04, 4.91, 5.09}), stored);
  EXPECT_EQ(test::RaisedCode([&] { stored->GetCoord(3); }), OM::kErrorIndexOutOfRange);
}

TEST(VertexHash, RemovesWhatTheLastLookupFound) {
  VECHASH_table* table = VECHASH_init();
  const Point in_one_cell[] = {{0.001, 0.001, 0.001}, {0.002, 0.001, 0.001}, {0.003, 0.001, 0.001}};
  VECHASH_elem* first = Weld(table, in_one_cell[0], 1);
  VECHASH_elem* second = Weld(table, in_one_cell[1], 2);
  VECHASH_elem* third = Weld(table, in_one_cell[2], 3);
  VECHASH_delete_element(table);
  ASSERT_EQ(Find(table, in_one_cell[0]), first);
  VECHASH_delete_element(table);
  VECHASH_delete_element(table);

  VECHASH_elem* chained = NewVertex({}, 4);
  OM::SetReferencedObject(second, VECHASH_elem::nextAttId, chained);
  Find(table, {7, 7, 7});
  EXPECT_EQ(VECHASH_locate_by_number(4, table), chained);
  VECHASH_delete_element(table);

  EXPECT_EQ(EntriesByHead(table), std::vector{1});
  EXPECT_EQ(Find(table, in_one_cell[1]), nullptr);
  EXPECT_EQ(Find(table, in_one_cell[2]), third);
  const VECHASH_hashhead* head = table->tables;
  // The table frees the vertices it still holds; those taken out earlier stay valid.
  VECHASH_term(table);
  EXPECT_TRUE(OM_valid_pointer(first) && OM_valid_pointer(second));
  EXPECT_FALSE(OM_valid_pointer(third) || OM_valid_pointer(head) || OM_valid_pointer(table));
}

TEST(VertexHash, UndoBringsBackTheOldVerticesAndDropsTheNew) {
  constexpr int kOld = 41'000, kAll = 81'000;
  VECHASH_table* table = VECHASH_init();
  for (int i = 0; i < kOld; ++i) Weld(table, Corner(i), i);
  const int mark = UNDO_set_mark();
  for (int i = kOld; i < kAll; ++i) Weld(table, Corner(i), i);
  // Leaves a found vertex that the undo takes away, so the delete after the undo must have nothing
  // to act on.
  Find(table, Corner(kOld));
  VECHASH_reinit(table);
  UNDO_to_mark(mark);

  VECHASH_delete_element(table);
  // 41000 is one head of 40086 plus 914; the third head needed for 81000 is gone again.
  EXPECT_EQ(EntriesByHead(table), (std::vector{914, 40086}));
  for (int i = 0; i < kAll; ++i) {
    const VECHASH_elem* found = Find(table, Corner(i));
    ASSERT_EQ(found != nullptr ? found->ndx : -1, i < kOld ? i : -1);
  }
}

}  // namespace
