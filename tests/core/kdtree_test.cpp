#include "qelutils/core/kdtree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <stdexcept>
#include <vector>

#include "qelmath/tolerance.h"
#include "qelutils/core/tree.h"
#include "support/errors.h"
#include "tidy_pool.h"

namespace {

using Point = std::vector<double>;
using Ids = std::vector<int>;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

/// A tree whose entry `id` is points[id], with a cube of half-width extents[id] if there are any.
class Tree {
 public:
  explicit Tree(std::vector<Point> all, std::vector<double> half_widths = {})
      : points(std::move(all)), extents(std::move(half_widths)) {
    const int count = static_cast<int>(points.size());
    const bool plain = extents.empty();
    record = KDTREE_create(static_cast<int>(points[0].size()), count, plain ? nullptr : Coordinate,
                           plain ? nullptr : Box, this, pool);
    for (int id = 0; id < count; ++id) {
      KDTREE_add_entry(record, plain ? static_cast<void*>(points[id].data()) : this, id);
    }
    EXPECT_TRUE(KDTREE_build(record));
  }
  ~Tree() { KDTREE_delete(record); }

  template <class Search, class... Arguments>
  Ids Find(Search search, Arguments... arguments) const {
    int count = -1;
    KDTREE_output_s* results = search(record, arguments..., &count);
    EXPECT_EQ(results == nullptr, count == 0);
    Ids ids;
    for (int i = 0; i < count; ++i) ids.push_back(results[i].id);
    CMEM_private_delete_object(results, __LINE__, __FILE__);
    return ids;
  }
  Ids InBox(Point max, Point min) const { return Find(KDTREE_search_box, max.data(), min.data()); }
  int Nearest(Point to) const { return KDTREE_search_nearest(record, to.data()).id; }
  double Extent(int id) const { return extents.empty() ? 0 : extents[id]; }

  std::vector<Point> points;
  std::vector<double> extents;
  test::TidyPool pool;
  KDTREE_s* record;

 private:
  static double Coordinate(void* self, int id, int d) {
    return static_cast<Tree*>(self)->points[id][d];
  }
  static void Box(void*, int id, void* self, double* max, double* min) {
    const Tree& tree = *static_cast<Tree*>(self);
    for (const double coordinate : tree.points[id]) {
      *max++ = coordinate + tree.extents[id];
      *min++ = coordinate - tree.extents[id];
    }
  }
};

/// From `from` to the cube of half-width `extent` around `to`.
double Distance(const Point& from, const Point& to, double extent = 0) {
  double sum = 0;
  for (std::size_t d = 0; d < from.size(); ++d) {
    sum += std::pow(std::max(std::fabs(from[d] - to[d]) - extent, 0.0), 2);
  }
  return std::sqrt(sum);
}

Point Shifted(Point point, double by) {
  for (double& coordinate : point) coordinate += by;
  return point;
}

void ExpectSameAsBruteForce(const Tree& tree, Point probe, double reach) {
  Ids in_box, in_sphere;
  double nearest = HUGE_VAL;
  for (int id = 0; const Point& point : tree.points) {
    if (Distance(probe, point, tree.Extent(id) + reach) == 0) in_box.push_back(id);
    if (Distance(probe, point, tree.Extent(id)) <= reach) in_sphere.push_back(id);
    nearest = std::min(nearest, Distance(probe, point));
    ++id;
  }
  const auto sorted = [](Ids ids) { return std::ranges::sort(ids), ids; };
  EXPECT_EQ(sorted(tree.InBox(Shifted(probe, reach), Shifted(probe, -reach))), in_box);
  EXPECT_EQ(sorted(tree.Find(KDTREE_search_sphere, probe.data(), reach)), in_sphere);
  EXPECT_EQ(Distance(probe, tree.points[tree.Nearest(probe)]), nearest);

  bool found = false;
  const int single = KDTREE_search_single(tree.record, probe.data(), reach, &found).id;
  EXPECT_EQ(found, nearest < reach);
  EXPECT_EQ(found, Distance(probe, tree.points[single]) < reach);
}

TEST(Kdtree, AgreesWithBruteForce) {
  std::mt19937 random(5);
  // Quarters are exact and few, so ties and entries on the very edge of a query are common.
  const auto quarters = [&](int most) { return static_cast<int>(random() % (most + 1)) / 4.0; };
  for (const int dimensions : {1, 3, 12}) {
    const auto random_point = [&] {
      Point point(dimensions);
      for (double& coordinate : point) coordinate = quarters(16);
      return point;
    };
    for (const int count : {1, 2, 3, 500}) {
      for (const bool with_boxes : {false, true}) {
        SCOPED_TRACE(testing::Message() << dimensions << "D, " << count << ", " << with_boxes);
        std::vector<Point> points(count);
        std::vector<double> extents(with_boxes ? count : 0);
        std::ranges::generate(points, random_point);
        std::ranges::generate(extents, [&] { return quarters(3); });
        const Tree tree(points, extents);
        EXPECT_EQ(tree.record->depth, std::ceil(std::log2(count)));
        for (int query = 0; query < 40; ++query) {
          ExpectSameAsBruteForce(tree, Shifted(random_point(), quarters(8) - 1),
                                 quarters(4 + dimensions));
        }
      }
    }
  }
}

/// The number of leaves below `node`, after checking that each split below it halves its entries
/// at their median along the dimension of its depth.
int ExpectMedianSplitsBelow(const tree_node_s* node, int dimensions) {
  const tree_node_s* lower = node->first_daughter;
  if (lower == nullptr) return 1;
  const tree_node_s* upper = lower->next_sister;
  const int d = node->depth % dimensions;
  const auto& lower_box = *static_cast<const KDTREE_node_s*>(lower->data);
  const auto& upper_box = *static_cast<const KDTREE_node_s*>(upper->data);
  EXPECT_LE(lower_box.max[d], upper_box.min[d]) << "at depth " << node->depth;
  const int lower_count = ExpectMedianSplitsBelow(lower, dimensions);
  const int upper_count = ExpectMedianSplitsBelow(upper, dimensions);
  EXPECT_TRUE(lower_count == upper_count || lower_count == upper_count + 1);
  return lower_count + upper_count;
}

TEST(Kdtree, ManyEntriesSplitAtTheirMedianAndAreAllFound) {
  // Enough for the splits of large ranges, with coordinates that tie at every level and one
  // dimension in which all of them tie.
  std::mt19937 random(11);
  std::vector<Point> points(30'000);
  for (Point& point : points) point = {double(random() % 64), double(random() % 1000000) / 7, 2.5};
  const Tree tree(points);
  EXPECT_EQ(ExpectMedianSplitsBelow(tree.record->node_tree->root, 3), 30'000);
  for (int query = 0; query < 20; ++query) {
    const double reach = query % 4 + 0.5;
    ExpectSameAsBruteForce(tree, {double(random() % 70) - 3, double(random() % 150000), 2.5},
                           reach);
  }
}

/// The nearest entry by the rule that defines it: the single search of the smallest sphere gives
/// a candidate, and the first entry in the order of the search of the sphere through it that is
/// strictly nearer wins.
int NearestByTheRule(const Tree& tree, Point probe) {
  bool found = false;
  const int candidate = KDTREE_search_single(tree.record, probe.data(), 1e-10, &found).id;
  int best = candidate;
  const double reach = Distance(probe, tree.points[candidate]);
  for (const int id : tree.Find(KDTREE_search_sphere, probe.data(), reach)) {
    if (Distance(probe, tree.points[id]) < Distance(probe, tree.points[best])) best = id;
  }
  return best;
}

TEST(Kdtree, NearestOfTiedEntriesIsTheOneTheRuleNames) {
  // Points of a coarse grid, some of them twice, and probes among them: most probes are as near
  // to two or more entries.
  for (const int dimensions : {2, 3}) {
    std::mt19937 random(dimensions);
    const auto grid_point = [&](int most, double step) {
      Point point(dimensions);
      for (double& coordinate : point) coordinate = double(random() % (most + 1)) * step;
      return point;
    };
    std::vector<Point> points(300);
    std::ranges::generate(points, [&] { return grid_point(5, 1); });
    const Tree tree(points);
    for (int query = 0; query < 200; ++query) {
      const Point probe = grid_point(10, 0.5);
      EXPECT_EQ(tree.Nearest(probe), NearestByTheRule(tree, probe)) << dimensions << "D";
    }
  }
}

TEST(Kdtree, NearestLeavesTheStateOfItsSingleSearch) {
  // The nearest search begins with a single search of the smallest sphere and goes on with a
  // collecting search: the record keeps the first one's leaf and ends out of single mode, on
  // probes with ties (a grid, every point of it twice) and without, after another search has
  // left its own leaf.
  for (const bool ties : {true, false}) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 5);
    std::vector<Point> points(ties ? 72 : 300);
    for (std::size_t i = 0; i < points.size(); ++i) {
      points[i] = ties ? Point{double(i / 2 % 6), double(i / 12), 0.5}
                       : Point{unit(random), unit(random), 0.5};
    }
    const Tree tree(points);
    for (int query = 0; query < 50; ++query) {
      Point probe = {double(random() % 11) / 2, double(random() % 11) / 2, 0.5};
      Point elsewhere = {-probe[0], 10 - probe[1], 0.5};
      bool found = true;
      KDTREE_search_single(tree.record, elsewhere.data(), 0.25, &found);
      KDTREE_search_nearest(tree.record, probe.data());
      const KDTREE_output_s kept = tree.record->single_result;
      EXPECT_FALSE(tree.record->single_mode) << ties;
      EXPECT_FALSE(tree.record->found) << ties;
      const KDTREE_output_s candidate =
          KDTREE_search_single(tree.record, probe.data(), EQ_ask_number_tolerance(), &found);
      EXPECT_EQ(kept.id, candidate.id) << ties << ": " << probe[0] << ", " << probe[1];
      EXPECT_EQ(kept.data, candidate.data);
    }
  }
}

TEST(Kdtree, NearestLeavesTheCountsOfTheSearchThroughItsCandidate) {
  // After the candidate's single search, the nearest search searches the sphere through the
  // candidate; the record keeps that search's counts of nodes entered and of hits. Uniform points
  // in space and in a plane, and a grid of points each there twice, whose probes tie.
  struct Case {
    int dimensions;
    int entries;
    bool grid;
  };
  for (const Case& each : {Case{3, 3000, false}, Case{2, 400, false}, Case{3, 250, true}}) {
    std::mt19937 random(each.entries);
    std::uniform_real_distribution<double> unit(0, 5);
    const auto point_at = [&](int i) {
      Point point(each.dimensions);
      for (int d = 0; d < each.dimensions; ++d) {
        point[d] = each.grid ? double(i / 2 >> (2 * d) & 3) : unit(random);
      }
      return point;
    };
    std::vector<Point> points;
    for (int i = 0; i < each.entries; ++i) points.push_back(point_at(i));
    const Tree tree(points);
    for (int query = 0; query < 40; ++query) {
      Point probe(each.dimensions);
      for (double& coordinate : probe)
        coordinate = double(random() % 9) / 2 + (each.grid ? 0 : 0.1);
      KDTREE_search_nearest(tree.record, probe.data());
      const int visited = tree.record->nodes_visited;
      const int results = tree.record->result_count;
      bool found = false;
      const int candidate =
          KDTREE_search_single(tree.record, probe.data(), EQ_ask_number_tolerance(), &found).id;
      const Ids hits =
          tree.Find(KDTREE_search_sphere, probe.data(), Distance(probe, tree.points[candidate]));
      EXPECT_EQ(visited, tree.record->nodes_visited) << each.dimensions << "D, query " << query;
      EXPECT_EQ(results, static_cast<int>(hits.size())) << each.dimensions << "D, query " << query;
    }
  }
}

struct Sphere {
  std::size_t dimensions;
  const double* center;
  double radius;
};

/// The sphere relation as a caller would write it, roots and all.
KDTREE_relation_t SphereRelation(void* context, double* max, double* min, double*) {
  const auto& sphere = *static_cast<const Sphere*>(context);
  const double tolerance = 1e-10;
  double near = 0, far = 0;
  for (std::size_t d = 0; d < sphere.dimensions; ++d) {
    const double c = sphere.center[d];
    near += std::pow(c - std::clamp(c, min[d], max[d]), 2);
    far += std::max(std::pow(max[d] - c, 2), std::pow(min[d] - c, 2));
  }
  if (near > 0 && std::sqrt(near) > sphere.radius + tolerance) return KDTREE_OUTSIDE;
  return std::sqrt(far) < sphere.radius - tolerance ? KDTREE_INSIDE : KDTREE_OVERLAP;
}

TEST(Kdtree, SphereSearchWalksAsTheCallersRelationDoes) {
  // Quarters put many entries on the very surface of a sphere of whole radius.
  for (const int dimensions : {2, 3}) {
    std::mt19937 random(dimensions);
    const auto quarters = [&](int most) { return static_cast<int>(random() % (most + 1)) / 4.0; };
    std::vector<Point> points(5000);
    for (Point& point : points) {
      point.resize(dimensions);
      for (double& coordinate : point) coordinate = quarters(80);
    }
    const Tree tree(points);
    for (int query = 0; query < 30; ++query) {
      Point center(dimensions);
      for (double& coordinate : center) coordinate = quarters(80);
      Sphere sphere{center.size(), center.data(), quarters(12)};
      const Ids expected = tree.Find(KDTREE_search_range, SphereRelation, &sphere);
      const int expected_visits = tree.record->nodes_visited;
      EXPECT_EQ(tree.Find(KDTREE_search_sphere, center.data(), sphere.radius), expected);
      EXPECT_EQ(tree.record->nodes_visited, expected_visits);
    }
  }
}

TEST(Kdtree, TakesASubtreeInsideTheRegionWholeAndInOrder) {
  const Tree tree({{7}, {6}, {5}, {4}, {3}, {2}, {1}, {0}});
  int asked = 0;
  const KDTREE_relation_fn_t below_five = [](void* count, double* max, double* min, double*) {
    ++*static_cast<int*>(count);
    return *max < 5 ? KDTREE_INSIDE : *min < 5 ? KDTREE_OVERLAP : KDTREE_OUTSIDE;
  };
  EXPECT_THAT(tree.Find(KDTREE_search_range, below_five, &asked), ElementsAre(7, 6, 5, 4, 3));
  EXPECT_EQ(asked, 6);
  EXPECT_EQ(tree.record->nodes_visited, 3);
}

/// The single search as the rule describes it, on the node tree: the leaf that it ends at, and
/// how many nodes it entered.
struct SingleByTheRule {
  SingleByTheRule(const Tree& tree, const Point& center, double radius)
      : tree(tree), center(center), radius(radius) {
    Visit(tree.record->node_tree->root);
  }

  double Gap(const tree_node_s* node) const {
    const auto& record = *static_cast<const KDTREE_node_s*>(node->data);
    double near = 0;
    for (std::size_t d = 0; d < center.size(); ++d) {
      near += std::pow(center[d] - std::clamp(center[d], record.min[d], record.max[d]), 2);
    }
    near = std::sqrt(near);
    return near > 0 && near > radius + 1e-10 ? near - radius : 0;
  }

  void Visit(const tree_node_s* node) {
    if (found) return;
    ++visits;
    if (node->first_daughter == nullptr) {
      leaf = static_cast<const KDTREE_node_s*>(node->data)->entry.id;
      found = Distance(center, tree.points[leaf]) < radius - 1e-10;
      return;
    }
    const tree_node_s* lower = node->first_daughter;
    const tree_node_s* upper = lower->next_sister;
    const double lower_gap = Gap(lower), upper_gap = Gap(upper);
    if (lower_gap == 0) Visit(lower);
    if (upper_gap == 0) Visit(upper);
    if (leaf < 0) Visit(lower_gap > upper_gap ? upper : lower);
  }

  const Tree& tree;
  const Point& center;
  double radius;
  int leaf = -1;
  int visits = 0;
  bool found = false;
};

TEST(Kdtree, SingleSearchEndsAtTheLeafTheRuleNames) {
  // Quarters again, for boxes that the sphere only touches, and probes inside the cloud, on its
  // edge and far out, where the walk takes the nearer daughter until it reaches a leaf.
  std::mt19937 random(3);
  const auto quarters = [&](int most) { return static_cast<int>(random() % (most + 1)) / 4.0; };
  std::vector<Point> points(2000);
  for (Point& point : points) point = {quarters(40), quarters(40), quarters(40)};
  const Tree tree(points);
  for (int query = 0; query < 300; ++query) {
    const Point probe = {quarters(60) - 2, quarters(60) - 2, quarters(60) - 2};
    const double radius = query % 3 == 0 ? 1e-10 : quarters(4);
    const SingleByTheRule expected(tree, probe, radius);
    bool found = !expected.found;
    EXPECT_EQ(KDTREE_search_single(tree.record, Point(probe).data(), radius, &found).id,
              expected.leaf);
    EXPECT_EQ(found, expected.found);
    EXPECT_EQ(tree.record->nodes_visited, expected.visits);
    EXPECT_EQ(tree.record->result_count, 1);
    EXPECT_TRUE(tree.record->single_mode);
  }
}

TEST(Kdtree, SingleSearchFarAwayAnswersAnEntryOnThatSide) {
  const Tree tree({{0}, {1}, {2}, {3}});
  double far = 100;
  bool found = true;
  const KDTREE_output_s result = KDTREE_search_single(tree.record, &far, 1, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(result.data, tree.points[3].data());
}

/// What one search answers and leaves in the record.
struct Outcome {
  Ids ids;
  int visited;
  int results;
  int single;
  bool found;

  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << "{";
  for (const int id : outcome.ids) out << id << " ";
  return out << "} visited " << outcome.visited << " results " << outcome.results << " single "
             << outcome.single << (outcome.found ? " found" : "");
}

Outcome OutcomeOf(const Tree& tree, Ids ids) {
  const KDTREE_s& record = *tree.record;
  return {std::move(ids), record.nodes_visited, record.result_count, record.single_result.id,
          record.found};
}

/// Every search of `tree` around `probe`, as it answers and leaves the record.
std::vector<Outcome> OutcomesAround(const Tree& tree, Point probe, double reach) {
  std::vector<Outcome> outcomes;
  outcomes.push_back(OutcomeOf(tree, tree.Find(KDTREE_search_sphere, probe.data(), reach)));
  outcomes.push_back(OutcomeOf(tree, tree.InBox(Shifted(probe, reach), Shifted(probe, -reach))));
  outcomes.push_back(OutcomeOf(tree, {tree.Nearest(probe)}));
  bool found = false;
  const int single = KDTREE_search_single(tree.record, probe.data(), reach, &found).id;
  outcomes.push_back(OutcomeOf(tree, {single, found}));
  return outcomes;
}

TEST(Kdtree, PointsReadThroughCallbacksAreSearchedAlike) {
  // Entries whose coordinates and boxes come from callbacks are searched on their nodes, plain
  // points on the packed copy that the build keeps beside them: both give the same answers and
  // counts, also where coordinates tie or some of them are NaN.
  for (const int dimensions : {2, 3, 4}) {
    std::mt19937 random(dimensions);
    const auto quarters = [&](int most) { return static_cast<int>(random() % (most + 1)) / 4.0; };
    std::vector<Point> points(700);
    for (Point& point : points) {
      point.resize(dimensions);
      for (double& coordinate : point) coordinate = random() % 50 == 0 ? NAN : quarters(40);
    }
    const Tree plain(points);
    const Tree through_callbacks(points, std::vector<double>(points.size(), 0.0));
    for (int query = 0; query < 60; ++query) {
      Point probe(dimensions);
      for (double& coordinate : probe) coordinate = quarters(44) - 0.5;
      const double reach = quarters(query % 2 == 0 ? 2 : 12);
      EXPECT_EQ(OutcomesAround(plain, probe, reach),
                OutcomesAround(through_callbacks, probe, reach))
          << dimensions << "D, query " << query;
    }
  }
}

TEST(Kdtree, OddCoordinatesHideNoOtherEntry) {
  const Tree tree({{1, 1}, {NAN, 2}, {3, 3}, {4e20, 4}, {5, NAN}, {-HUGE_VAL, 6}, {7, 7}});
  EXPECT_THAT(tree.InBox({9, 9}, {2, 0}), UnorderedElementsAreArray({2, 6}));
  EXPECT_THAT(tree.InBox({1e20, 9}, {10, 0}), IsEmpty());
  EXPECT_EQ(tree.Nearest({5.5, 5.5}), 6);
}

TEST(Kdtree, RepeatedIdsAreNotedAndNoneIsLost) {
  test::TidyPool pool;
  test::LogCapture log;
  double points[][2] = {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}};
  KDTREE_s* tree = KDTREE_create(2, 5, nullptr, nullptr, nullptr, pool);
  for (double* point : points) KDTREE_add_entry(tree, point, 7);
  EXPECT_TRUE(KDTREE_build(tree));
  EXPECT_EQ(log.notes(), "Algorithm failure\nAlgorithm failure, will cause memory problem\n");
  for (double* point : points) EXPECT_EQ(KDTREE_search_nearest(tree, point).data, point);
  KDTREE_delete(tree);
}

TEST(Kdtree, IsSafeBeforeAndAfterItsBuild) {
  test::TidyPool pool;
  bool box_fails = true;
  double point = 1;
  const KDTREE_box_fn_t box = [](void*, int, void* fails, double* max, double* min) {
    if (*static_cast<bool*>(fails)) throw std::runtime_error("no box");
    *max = *min = 1;
  };
  KDTREE_s* tree = KDTREE_create(1, 2, nullptr, box, &box_fails, pool);
  EXPECT_FALSE(KDTREE_build(tree));
  EXPECT_TRUE(KDTREE_add_entry(tree, &point, 1));
  EXPECT_TRUE(KDTREE_add_entry(tree, &point, 2));
  EXPECT_FALSE(KDTREE_add_entry(tree, &point, 3));

  int count = -1;
  EXPECT_THROW(KDTREE_build(tree), std::runtime_error);
  EXPECT_EQ(KDTREE_search_sphere(tree, &point, 1, &count), nullptr);
  EXPECT_EQ(KDTREE_search_nearest(tree, &point).data, nullptr);

  box_fails = false;
  EXPECT_TRUE(KDTREE_build(tree));
  EXPECT_TRUE(KDTREE_build(tree));
  KDTREE_output_s* results = KDTREE_search_sphere(tree, &point, 1, &count);
  KDTREE_delete(tree);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(results[0].id + results[1].id, 3);
  CMEM_private_delete_object(results, __LINE__, __FILE__);
}

}  // namespace
