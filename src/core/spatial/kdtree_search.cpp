// Searching a k-d tree. The tree is balanced, so no recursion here goes deeper than 32 calls.
#include <algorithm>
#include <cmath>

#include "pool_blocks.h"
#include "qelmath/tolerance.h"
#include "qelutils/core/kdtree.h"
#include "qelutils/core/tree.h"

namespace Pool = Zanth::Pool;

namespace {

const KDTREE_node_s& RecordOf(const tree_node_s* node) {
  return *static_cast<const KDTREE_node_s*>(node->data);
}

KDTREE_output_s OutputOf(const KDTREE_node_s& leaf) { return {leaf.entry.id, leaf.entry.data}; }

double Square(double value) { return value * value; }

double Distance(const double* a, const double* b, int dimensions) {
  double sum = 0.0;
  for (int d = 0; d < dimensions; ++d) sum += Square(a[d] - b[d]);
  return std::sqrt(sum);
}

struct BoxRegion {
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

struct SphereRegion {
  KDTREE_relation_t operator()(const double* max, const double* min) const {
    if (Gap(max, min) > 0.0) return KDTREE_OUTSIDE;
    return Holds(max, min) ? KDTREE_INSIDE : KDTREE_OVERLAP;
  }

  /// How far a box lies outside the sphere; 0 when they meet.
  double Gap(const double* max, const double* min) const {
    double sum = 0.0;
    for (int d = 0; d < dimensions; ++d) {
      sum += Square(center[d] - std::max(min[d], std::min(max[d], center[d])));
    }
    const double nearest = std::sqrt(sum);
    return sum > 0.0 && nearest > radius + tolerance ? nearest - radius : 0.0;
  }

  bool Holds(const double* max, const double* min) const {
    double sum = 0.0;
    for (int d = 0; d < dimensions; ++d) {
      sum += std::max(Square(max[d] - center[d]), Square(min[d] - center[d]));
    }
    return std::sqrt(sum) < radius - tolerance;
  }

  int dimensions;
  const double* center;
  double radius;
  double tolerance = EQ_ask_number_tolerance();
};

void StartSearch(KDTREE_s& tree, bool single_mode) {
  tree.single_mode = single_mode;
  tree.nodes_visited = 0;
  tree.result_count = 0;
}

template <class Take>
void TakeAllLeaves(const tree_node_s* node, const Take& take) {
  if (node->first_daughter == nullptr) return take(RecordOf(node));
  TakeAllLeaves(node->first_daughter, take);
  TakeAllLeaves(node->first_daughter->next_sister, take);
}

template <class Region, class Take>
void TakeLeavesBelow(KDTREE_s& tree, const tree_node_s* node, const Region& region,
                     const Take& take) {
  ++tree.nodes_visited;
  if (node->first_daughter == nullptr) return take(RecordOf(node));
  for (const tree_node_s* child = node->first_daughter; child != nullptr;
       child = child->next_sister) {
    const KDTREE_relation_t relation = region(RecordOf(child).max, RecordOf(child).min);
    if (relation == KDTREE_INSIDE) TakeAllLeaves(child, take);
    if (relation == KDTREE_OVERLAP) TakeLeavesBelow(tree, child, region, take);
  }
}

/// Hands `take` the leaves that meet `region`, lower ones first.
template <class Region, class Take>
void TakeLeaves(KDTREE_s& tree, const Region& region, const Take& take) {
  StartSearch(tree, false);
  const tree_node_s* root = tree.node_tree->root;
  if (root == nullptr) return;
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
    tree.result_buffer = Pool::Allocate<KDTREE_output_s>(tree.pool, tree.entry_count);
  }
  TakeLeaves(tree, region, [&tree](const KDTREE_node_s& leaf) {
    tree.result_buffer[tree.result_count++] = OutputOf(leaf);
  });
  count = tree.result_count;
  if (count == 0) return nullptr;
  auto* results = Pool::Allocate<KDTREE_output_s>(tree.pool, count);
  std::copy_n(tree.result_buffer, count, results);
  return results;
}

/// Searches until a leaf's point lies inside the sphere; answers the last leaf reached. Where
/// neither daughter meets the sphere the nearer one is taken, so that some leaf is reached.
class SingleSearch {
 public:
  SingleSearch(KDTREE_s& tree, const SphereRegion& sphere) : m_tree(tree), m_sphere(sphere) {}

  /// Null when the tree is not built.
  const KDTREE_node_s* Run() {
    StartSearch(m_tree, true);
    m_tree.found = false;
    if (m_tree.node_tree->root != nullptr) Visit(m_tree.node_tree->root);
    m_tree.result_count = m_leaf != nullptr ? 1 : 0;
    m_tree.single_result = m_leaf != nullptr ? OutputOf(*m_leaf) : KDTREE_output_s{};
    return m_leaf;
  }

 private:
  double GapTo(const tree_node_s* node) const {
    return m_sphere.Gap(RecordOf(node).max, RecordOf(node).min);
  }

  void Visit(const tree_node_s* node) {
    if (m_tree.found) return;
    ++m_tree.nodes_visited;
    if (node->first_daughter == nullptr) {
      m_leaf = &RecordOf(node);
      m_tree.found = m_sphere.Holds(m_leaf->point, m_leaf->point);
      return;
    }
    const tree_node_s* lower = node->first_daughter;
    const tree_node_s* upper = lower->next_sister;
    const double lower_gap = GapTo(lower);
    const double upper_gap = GapTo(upper);
    if (lower_gap == 0.0) Visit(lower);
    if (upper_gap == 0.0) Visit(upper);
    if (m_leaf == nullptr) Visit(lower_gap > upper_gap ? upper : lower);
  }

  KDTREE_s& m_tree;
  const SphereRegion m_sphere;
  const KDTREE_node_s* m_leaf = nullptr;
};

}  // namespace

KDTREE_output_s* KDTREE_search_box(KDTREE_s* tree, double* max, double* min, int* count) {
  return Collect(*tree, BoxRegion{tree->dimensions, max, min}, *count);
}

KDTREE_output_s* KDTREE_search_sphere(KDTREE_s* tree, double* center, double radius, int* count) {
  return Collect(*tree, SphereRegion{tree->dimensions, center, radius}, *count);
}

KDTREE_output_s* KDTREE_search_range(KDTREE_s* tree, KDTREE_relation_fn_t relation, void* context,
                                     int* count) {
  const auto region = [relation, context](double* max, double* min) {
    double distance = 0.0;
    return relation(context, max, min, &distance);
  };
  return Collect(*tree, region, *count);
}

KDTREE_output_s KDTREE_search_single(KDTREE_s* tree, double* point, double radius, bool* found) {
  SingleSearch(*tree, {tree->dimensions, point, radius}).Run();
  *found = tree->found;
  return tree->single_result;
}

KDTREE_output_s KDTREE_search_nearest(KDTREE_s* tree, double* point) {
  const int dimensions = tree->dimensions;
  SphereRegion sphere = {dimensions, point, EQ_ask_number_tolerance()};
  const KDTREE_node_s* best = SingleSearch(*tree, sphere).Run();
  if (best == nullptr) return {};

  double best_distance = sphere.radius = Distance(point, best->point, dimensions);
  TakeLeaves(*tree, sphere, [&](const KDTREE_node_s& leaf) {
    ++tree->result_count;
    const double distance = Distance(point, leaf.point, dimensions);
    if (!(distance < best_distance || std::isnan(best_distance))) return;
    best = &leaf;
    best_distance = distance;
    // Points outside the smaller sphere cannot win; the caller's boxes make no such promise.
    if (tree->box == nullptr) sphere.radius = distance;
  });
  return OutputOf(*best);
}
