// Searching a k-d tree. The tree is balanced, so no recursion here goes deeper than 32 calls.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "korv/compiler.h"
#include "pool_blocks.h"
#include "qelmath/tolerance.h"
#include "qelutils/core/kdtree.h"
#include "qelutils/core/tree.h"
#include "spatial/kdtree_index.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "kdtree";

namespace Pool = Zanth::Pool;
using Zanth::Kdtree::Index;

namespace {

const KDTREE_node_s& RecordOf(const tree_node_s* node) {
  return *static_cast<const KDTREE_node_s*>(node->data);
}

KDTREE_output_s OutputOf(const KDTREE_node_s& leaf) { return {leaf.entry.id, leaf.entry.data}; }

double Square(double value) { return value * value; }

double SquaredDistance(const double* a, const double* b, int dimensions) {
  double sum = 0.0;
  for (int d = 0; d < dimensions; ++d) sum += Square(a[d] - b[d]);
  return sum;
}

struct BoxRegion {
  static constexpr bool kPure = true;    ///< May be asked in any order.
  static constexpr int kDimensions = 0;  ///< Any number.

  KDTREE_relation_t operator()(const double* node_max, const double* node_min) const {
    bool inside = true;
    for (int d = 0; d < dimensions; ++d) {
      if (!(node_min[d] <= max[d] && min[d] <= node_max[d])) return KDTREE_OUTSIDE;
      inside = inside && node_max[d] <= max[d] && min[d] <= node_min[d];
    }
    return inside ? KDTREE_INSIDE : KDTREE_OVERLAP;
  }

  int dimensions;
  const double* max;
  const double* min;
};

/// Compares the roots of squares with a limit, mostly on the squares themselves: a root and the
/// limit can only compare otherwise than the squares where those are within a few units in the
/// last place of each other, and only there is the root taken.
class RootLimit {
 public:
  explicit RootLimit(double limit)
      : m_limit(limit),
        m_surely_above(limit >= 0 ? Square(limit) * (1 + kMargin) : HUGE_VAL),
        m_surely_below(limit >= 0 ? Square(limit) * (1 - kMargin) : -1) {}

  bool RootAbove(double square) const {
    if (square > m_surely_above) return true;
    if (square < m_surely_below) return false;
    return std::sqrt(square) > m_limit;
  }

  bool RootBelow(double square) const {
    if (square < m_surely_below) return true;
    if (square > m_surely_above) return false;
    return std::sqrt(square) < m_limit;
  }

 private:
  static constexpr double kMargin = 1e-14;

  double m_limit;
  // Without a limit of at least 0, as for NaN, the squares decide nothing.
  double m_surely_above;
  double m_surely_below;
};

/// The sphere around `center`; with `kDimensions`, for trees of that many dimensions alone.
template <int kFixedDimensions = 0>
struct SphereRegionOf {
  static constexpr bool kPure = true;
  static constexpr int kDimensions = kFixedDimensions;

  KDTREE_relation_t operator()(const double* max, const double* min) const {
    double near = 0.0;
    double far = 0.0;
    const int k = Dimensions();
    KORV_UNROLL(4)
    for (int d = 0; d < k; ++d) {
      near += Square(center[d] - std::max(min[d], std::min(max[d], center[d])));
      far += std::max(Square(max[d] - center[d]), Square(min[d] - center[d]));
    }
    if (near > 0.0 && reach.RootAbove(near)) return KDTREE_OUTSIDE;
    return inner.RootBelow(far) ? KDTREE_INSIDE : KDTREE_OVERLAP;
  }

  /// How far a box lies outside the sphere; 0 when they meet.
  double Gap(const double* max, const double* min) const {
    return GapAtSquare(NearSquare(max, min));
  }

  /// The same, from the square of the distance to the nearest point of the box.
  double GapAtSquare(double near_square) const {
    const double nearest = std::sqrt(near_square);
    return nearest > 0.0 && nearest > radius + tolerance ? nearest - radius : 0.0;
  }

  /// The square of the distance from the centre to the nearest point of the box.
  double NearSquare(const double* max, const double* min) const {
    double sum = 0.0;
    const int k = Dimensions();
    KORV_UNROLL(4)
    for (int d = 0; d < k; ++d) {
      sum += Square(center[d] - std::max(min[d], std::min(max[d], center[d])));
    }
    return sum;
  }

  /// Whether the box meets the sphere, which is where its Gap is 0: decided on the square of the
  /// distance, whose root is taken only near the surface.
  bool Meets(const double* max, const double* min) const {
    return MeetsAtSquare(NearSquare(max, min));
  }

  bool MeetsAtSquare(double near_square) const {
    return !(near_square > 0.0 && reach.RootAbove(near_square));
  }

  /// Whether the box lies inside.
  bool Holds(const double* max, const double* min) const {
    return (*this)(max, min) == KDTREE_INSIDE;
  }

  int Dimensions() const {
    if constexpr (kDimensions > 0) return kDimensions;
    return dimensions;
  }

  int dimensions;
  const double* center;
  double radius;
  double tolerance = EQ_ask_number_tolerance();
  RootLimit reach{radius + tolerance};  ///< Beyond it a box is apart.
  RootLimit inner{radius - tolerance};  ///< Within it a box is inside.
};
using SphereRegion = SphereRegionOf<>;

/// A region that the caller's relation describes.
struct CallerRegion {
  static constexpr bool kPure = false;  ///< Asked in the order of the walk, since it may count.

  KDTREE_relation_t operator()(double* max, double* min) const {
    double distance = 0.0;
    return relation(context, max, min, &distance);
  }

  KDTREE_relation_fn_t relation;
  void* context;
};

void StartSearch(KDTREE_s& tree, bool single_mode) {
  tree.single_mode = single_mode;
  tree.nodes_visited = 0;
  tree.result_count = 0;
}

/// Starts to fetch the daughters of `node`, which the build lays out side by side, each followed
/// by its record and coordinates; so a search waits for one branch while it walks another.
void PrefetchDaughters(const tree_node_s* node, int dimensions) {
  constexpr std::ptrdiff_t kCacheLine = 64, kMostLines = 8;
  const auto* daughters = reinterpret_cast<const char*>(node->first_daughter);
  if (daughters == nullptr) return;
  const std::ptrdiff_t bytes =
      2 * static_cast<std::ptrdiff_t>(sizeof(tree_node_s) + sizeof(KDTREE_node_s) +
                                      2 * sizeof(double) * dimensions);
  for (std::ptrdiff_t at = 0; at < std::min(bytes, kMostLines * kCacheLine); at += kCacheLine) {
    Zanth::Prefetch(daughters + at);
  }
}

template <class Take>
void TakeAllLeaves(const tree_node_s* node, const Take& take) {
  if (node->first_daughter == nullptr) return take(OutputOf(RecordOf(node)), RecordOf(node).point);
  TakeAllLeaves(node->first_daughter, take);
  TakeAllLeaves(node->first_daughter->next_sister, take);
}

template <class Region, class Take>
void TakeLeavesBelow(KDTREE_s& tree, const tree_node_s* node, const Region& region,
                     const Take& take);

/// The part of TakeLeavesBelow after entering a node that has daughters, the first of them given.
template <class Region, class Take>
void TakeDaughters(KDTREE_s& tree, const tree_node_s* lower, const Region& region,
                   const Take& take) {
  const tree_node_s* upper = lower->next_sister;
  // The caller's relation is asked in the order of the walk; the tree's own may be asked ahead.
  const auto relation_of = [&region](const tree_node_s* child) {
    return region(RecordOf(child).max, RecordOf(child).min);
  };
  const KDTREE_relation_t lower_relation = relation_of(lower);
  KDTREE_relation_t upper_relation = KDTREE_OUTSIDE;
  if constexpr (Region::kPure) {
    upper_relation = relation_of(upper);
    if (lower_relation != KDTREE_OUTSIDE) PrefetchDaughters(lower, tree.dimensions);
    if (upper_relation != KDTREE_OUTSIDE) PrefetchDaughters(upper, tree.dimensions);
  }
  if (lower_relation == KDTREE_INSIDE) TakeAllLeaves(lower, take);
  if (lower_relation == KDTREE_OVERLAP) TakeLeavesBelow(tree, lower, region, take);
  if constexpr (!Region::kPure) upper_relation = relation_of(upper);
  if (upper_relation == KDTREE_INSIDE) TakeAllLeaves(upper, take);
  if (upper_relation == KDTREE_OVERLAP) TakeLeavesBelow(tree, upper, region, take);
}

template <class Region, class Take>
void TakeLeavesBelow(KDTREE_s& tree, const tree_node_s* node, const Region& region,
                     const Take& take) {
  ++tree.nodes_visited;
  if (node->first_daughter == nullptr) return take(OutputOf(RecordOf(node)), RecordOf(node).point);
  TakeDaughters(tree, node->first_daughter, region, take);
}

/// Room for one box of a small branch, on the stack unless the tree has many dimensions.
class BoxScratch {
 public:
  explicit BoxScratch(int dimensions)
      : m_heap(dimensions > kOnStack ? std::make_unique_for_overwrite<double[]>(2 * dimensions)
                                     : nullptr) {}

  double* Get() { return m_heap != nullptr ? m_heap.get() : m_stack.data(); }

 private:
  static constexpr int kOnStack = 10;
  std::array<double, 2 * kOnStack> m_stack;
  std::unique_ptr<double[]> m_heap;
};

struct Corners {
  const double* max;
  const double* min;
};

/// The box of `count` leaves of the index from `begin` on: their point when there is one, else
/// the box that the build gave their node, made in `scratch`.
template <int kDimensions>
Corners BoxOfLeaves(const Index& index, int begin, int count, int dimensions, double* scratch) {
  const int k = kDimensions > 0 ? kDimensions : dimensions;
  const double* first = index.PointOf(begin);
  if (count == 1) return {first, first};
  double* max = scratch;
  double* min = scratch + k;
  KORV_UNROLL(4)
  for (int d = 0; d < k; ++d) max[d] = min[d] = first[d];
  const auto enclose = [&](auto greater, auto lesser) {
    for (int leaf = begin + 1; leaf < begin + count; ++leaf) {
      const double* point = index.PointOf(leaf);
      KORV_UNROLL(4)
      for (int d = 0; d < k; ++d) {
        max[d] = greater(max[d], point[d]);
        min[d] = lesser(min[d], point[d]);
      }
    }
  };
  // The build's boxes let a NaN give way to a number, which std::max and std::min do not; but
  // those are quicker where there is none.
  if (index.SomeNan()) {
    enclose([](double a, double b) { return std::fmax(a, b); },
            [](double a, double b) { return std::fmin(a, b); });
  } else {
    enclose([](double a, double b) { return std::max(a, b); },
            [](double a, double b) { return std::min(a, b); });
  }
  return {max, min};
}

/// Starts to fetch what a search reads first of a daughter that it will enter.
void PrefetchDaughter(const Index& index, std::int64_t record, int begin, int count) {
  if (count > Zanth::Kdtree::kBranchEntries) return index.PrefetchRecord(record);
  index.PrefetchPoints(begin, count);
}

/// The same walk as TakeLeavesBelow, through the index: the same relations of the same boxes and
/// the same leaves taken in the same order. Only for relations that may be asked in any order.
template <class Region, class Take>
class IndexWalk {
 public:
  IndexWalk(KDTREE_s& tree, const Index& index, const Region& region, const Take& take)
      : m_tree(tree), m_index(index), m_region(region), m_take(take), m_scratch(tree.dimensions) {}

  /// Enters a daughter that has a record.
  void EnterRecord(std::int64_t record, int begin, int count) {
    ++m_tree.nodes_visited;
    const Index::Split split = m_index.SplitOf(record, begin, count);
    const auto& [counts, begins, records] = split;
    KDTREE_relation_t relations[2];
    for (int daughter = 0; daughter < 2; ++daughter) {
      const double* box = m_index.BoxOf(record, daughter);
      relations[daughter] = m_region(box, box + Dimensions());
      if (relations[daughter] == KDTREE_OVERLAP) {
        PrefetchDaughter(m_index, records[daughter], begins[daughter], counts[daughter]);
      }
    }
    for (int daughter = 0; daughter < 2; ++daughter) {
      if (relations[daughter] == KDTREE_INSIDE) {
        TakeAll(begins[daughter], counts[daughter]);
      } else if (relations[daughter] == KDTREE_OVERLAP) {
        if (counts[daughter] > Zanth::Kdtree::kBranchEntries) {
          EnterRecord(records[daughter], begins[daughter], counts[daughter]);
        } else {
          EnterSmall(begins[daughter], counts[daughter]);
        }
      }
    }
  }

 private:
  static constexpr int kDimensions = Region::kDimensions;

  int Dimensions() const { return kDimensions > 0 ? kDimensions : m_tree.dimensions; }

  void TakeAll(int begin, int count) const {
    for (int leaf = begin; leaf < begin + count; ++leaf) {
      m_take(m_index.OutputOf(leaf), m_index.PointOf(leaf));
    }
  }

  /// Enters a daughter of a small branch, or a small branch: its daughters' boxes come from their
  /// points.
  void EnterSmall(int begin, int count) {
    ++m_tree.nodes_visited;
    if (count == 1) return m_take(m_index.OutputOf(begin), m_index.PointOf(begin));
    const int lower = count - count / 2;
    const int begins[2] = {begin, begin + lower};
    const int counts[2] = {lower, count / 2};
    KDTREE_relation_t relations[2];
    for (int daughter = 0; daughter < 2; ++daughter) {
      const Corners box = BoxOfLeaves<kDimensions>(m_index, begins[daughter], counts[daughter],
                                                   Dimensions(), m_scratch.Get());
      relations[daughter] = m_region(box.max, box.min);
    }
    for (int daughter = 0; daughter < 2; ++daughter) {
      if (relations[daughter] == KDTREE_INSIDE) TakeAll(begins[daughter], counts[daughter]);
      if (relations[daughter] == KDTREE_OVERLAP) EnterSmall(begins[daughter], counts[daughter]);
    }
  }

  KDTREE_s& m_tree;
  const Index& m_index;
  const Region& m_region;
  const Take& m_take;
  BoxScratch m_scratch;
};

/// Hands `take` the leaves that meet `region`, lower ones first.
template <class Region, class Take>
void TakeLeaves(KDTREE_s& tree, const Region& region, const Take& take) {
  StartSearch(tree, false);
  const tree_node_s* root = tree.node_tree->root;
  if (root == nullptr) return;
  if constexpr (Region::kPure) {
    if (const Index index = Index::Of(tree)) {
      return IndexWalk(tree, index, region, take).EnterRecord(0, 0, tree.entry_count);
    }
  }
  // A box is tested on the way down to it, which a lone leaf does not have.
  const KDTREE_node_s& record = RecordOf(root);
  if (root->first_daughter == nullptr && region(record.max, record.min) == KDTREE_OUTSIDE) {
    ++tree.nodes_visited;
    return;
  }
  TakeLeavesBelow(tree, root, region, take);
}

template <class Region>
KDTREE_output_s* Collect(KDTREE_s& tree, const Region& region, int& count) {
  if (tree.result_buffer == nullptr && tree.node_tree->root != nullptr) {
    tree.result_buffer = Pool::Allocate<KDTREE_output_s>(kSourceName, tree.pool, tree.entry_count);
  }
  TakeLeaves(tree, region, [&tree](const KDTREE_output_s& leaf, const double*) {
    tree.result_buffer[tree.result_count++] = leaf;
  });
  count = tree.result_count;
  if (count == 0) return nullptr;
  auto* results = Pool::Allocate<KDTREE_output_s>(kSourceName, tree.pool, count);
  std::copy_n(tree.result_buffer, count, results);
  return results;
}

/// A leaf that a search has reached.
struct Leaf {
  KDTREE_output_s output;
  const double* point;
};

/// Searches until a leaf's point lies inside the sphere; answers the last leaf reached. Where
/// neither daughter meets the sphere the nearer one is taken, so that some leaf is reached. It
/// walks the packed copy of the upper levels where the tree has one, asking the same boxes in
/// the same order and counting the same nodes.
template <int kDimensions = 0>
class SingleSearch {
 public:
  SingleSearch(KDTREE_s& tree, const SphereRegionOf<kDimensions>& sphere)
      : m_tree(tree), m_sphere(sphere) {}

  /// Nothing when the tree is not built.
  std::optional<Leaf> Run() {
    StartSearch(m_tree, true);
    m_tree.found = false;
    if (m_tree.node_tree->root != nullptr) {
      if (m_index) {
        VisitRecord(0, 0, m_tree.entry_count);
      } else {
        Visit(m_tree.node_tree->root);
      }
    }
    m_tree.result_count = m_leaf ? 1 : 0;
    m_tree.single_result = m_leaf ? m_leaf->output : KDTREE_output_s{};
    return m_leaf;
  }

 private:
  double GapTo(const tree_node_s* node) const {
    return m_sphere.Gap(RecordOf(node).max, RecordOf(node).min);
  }

  bool Meets(const tree_node_s* node) const {
    return m_sphere.Meets(RecordOf(node).max, RecordOf(node).min);
  }

  void Reach(const KDTREE_output_s& output, const double* point) {
    m_leaf = Leaf{output, point};
    m_tree.found = m_sphere.Holds(point, point);
  }

  void Visit(const tree_node_s* node) {
    if (m_tree.found) return;
    ++m_tree.nodes_visited;
    if (node->first_daughter == nullptr)
      return Reach(OutputOf(RecordOf(node)), RecordOf(node).point);
    VisitDaughters(node->first_daughter);
  }

  /// The part of Visit after entering a node that has daughters, the first of them given.
  void VisitDaughters(const tree_node_s* lower) {
    const tree_node_s* upper = lower->next_sister;
    if (Meets(lower)) Visit(lower);
    if (Meets(upper)) Visit(upper);
    if (!m_leaf) Visit(GapTo(lower) > GapTo(upper) ? upper : lower);
  }

  /// Enters the daughters whose boxes meet the sphere, and the nearer one when neither does;
  /// `near` holds the squares of their distances from the centre.
  template <class Enter>
  void VisitDaughters(const double (&near)[2], const Enter& enter) {
    const bool lower_meets = m_sphere.MeetsAtSquare(near[0]);
    const bool upper_meets = m_sphere.MeetsAtSquare(near[1]);
    if (lower_meets) enter(0);
    if (upper_meets) enter(1);
    if (!m_leaf) enter(m_sphere.GapAtSquare(near[0]) > m_sphere.GapAtSquare(near[1]) ? 1 : 0);
  }

  /// A node of the index, with the range of leaves below it.
  void VisitRecord(std::int64_t record, int begin, int count) {
    if (m_tree.found) return;
    ++m_tree.nodes_visited;
    const Index::Split split = m_index.SplitOf(record, begin, count);
    const auto& [counts, begins, records] = split;
    // The descent waits for each record in turn, and the work at one is too short to hide the
    // wait for the next; so both daughters are on their way before either box is asked.
    for (int daughter = 0; daughter < 2; ++daughter) {
      PrefetchDaughter(m_index, records[daughter], begins[daughter], counts[daughter]);
    }
    double near[2];
    for (int daughter = 0; daughter < 2; ++daughter) {
      const double* box = m_index.BoxOf(record, daughter);
      near[daughter] = m_sphere.NearSquare(box, box + m_sphere.Dimensions());
    }
    VisitDaughters(near, [&](int daughter) {
      if (counts[daughter] > Zanth::Kdtree::kBranchEntries) {
        return VisitRecord(records[daughter], begins[daughter], counts[daughter]);
      }
      VisitSmall(begins[daughter], counts[daughter]);
    });
  }

  /// A node of a small branch, whose boxes come from the points of its leaves.
  void VisitSmall(int begin, int count) {
    if (m_tree.found) return;
    ++m_tree.nodes_visited;
    if (count == 1) return Reach(m_index.OutputOf(begin), m_index.PointOf(begin));
    const int begins[2] = {begin, begin + count - count / 2};
    const int counts[2] = {count - count / 2, count / 2};
    double near[2];
    for (int daughter = 0; daughter < 2; ++daughter) {
      const Corners box = BoxOfLeaves<kDimensions>(m_index, begins[daughter], counts[daughter],
                                                   m_sphere.Dimensions(), m_scratch.Get());
      near[daughter] = m_sphere.NearSquare(box.max, box.min);
    }
    VisitDaughters(near, [&](int daughter) { VisitSmall(begins[daughter], counts[daughter]); });
  }

  KDTREE_s& m_tree;
  const SphereRegionOf<kDimensions> m_sphere;
  const Index m_index = Index::Of(m_tree);
  BoxScratch m_scratch{m_tree.dimensions};
  std::optional<Leaf> m_leaf;
};

/// The nearest entry as the tree's searches define it: a single search of the smallest sphere
/// gives a candidate, and the search of the sphere through it the entries that might be nearer,
/// of which the first strictly nearer one in the search's order wins. That search is walked
/// itself, so that the record keeps its counts of nodes and hits.
template <int kDimensions>
KDTREE_output_s NearestThroughSphereOf(KDTREE_s& tree, std::span<const double> probe,
                                       const Leaf& candidate) {
  KDTREE_output_s best = candidate.output;
  double best_square = SquaredDistance(probe.data(), candidate.point, tree.dimensions);
  double best_distance = std::sqrt(best_square);
  const SphereRegionOf<kDimensions> sphere = {tree.dimensions, probe.data(), best_distance};
  TakeLeaves(tree, sphere, [&](const KDTREE_output_s& leaf, const double* point) {
    ++tree.result_count;
    const double square = SquaredDistance(probe.data(), point, sphere.Dimensions());
    // A root is never less than that of a square no greater, so only a smaller square can give
    // a strictly nearer entry; its root tells whether it does.
    if (!(square < best_square) && !std::isnan(best_distance)) return;
    const double distance = std::sqrt(square);
    if (!(distance < best_distance) && !std::isnan(best_distance)) return;
    best = leaf;
    best_square = square;
    best_distance = distance;
  });
  return best;
}

template <int kDimensions>
KDTREE_output_s NearestOf(KDTREE_s& tree, double* point) {
  const std::span<const double> probe(point, tree.dimensions);
  const std::optional<Leaf> candidate =
      SingleSearch<kDimensions>(tree, {tree.dimensions, point, EQ_ask_number_tolerance()}).Run();
  if (tree.found) return candidate->output;
  return NearestThroughSphereOf<kDimensions>(tree, probe, *candidate);
}

// Points in space are the usual case, worth searches made for them.
constexpr int kSpace = 3;

}  // namespace

KDTREE_output_s* KDTREE_search_box(KDTREE_s* tree, double* max, double* min, int* count) {
  return Collect(*tree, BoxRegion{tree->dimensions, max, min}, *count);
}

KDTREE_output_s* KDTREE_search_sphere(KDTREE_s* tree, double* center, double radius, int* count) {
  if (tree->dimensions == kSpace) {
    return Collect(*tree, SphereRegionOf<kSpace>{kSpace, center, radius}, *count);
  }
  return Collect(*tree, SphereRegion{tree->dimensions, center, radius}, *count);
}

KDTREE_output_s* KDTREE_search_range(KDTREE_s* tree, KDTREE_relation_fn_t relation, void* context,
                                     int* count) {
  return Collect(*tree, CallerRegion{relation, context}, *count);
}

KDTREE_output_s KDTREE_search_single(KDTREE_s* tree, double* point, double radius, bool* found) {
  if (tree->dimensions == kSpace) {
    SingleSearch<kSpace>(*tree, {kSpace, point, radius}).Run();
  } else {
    SingleSearch<>(*tree, {tree->dimensions, point, radius}).Run();
  }
  *found = tree->found;
  return tree->single_result;
}

KDTREE_output_s KDTREE_search_nearest(KDTREE_s* tree, double* point) {
  if (tree->node_tree->root == nullptr) return {};
  if (tree->dimensions == kSpace) return NearestOf<kSpace>(*tree, point);
  return NearestOf<0>(*tree, point);
}
