// Making, filling and building a k-d tree.
#include "qelutils/core/kdtree.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <span>
#include <unordered_set>
#include <vector>

#include "korv/error.h"
#include "korv/scope_exit.h"
#include "pool_blocks.h"
#include "qelmath/tolerance.h"
#include "qelutils/core/tree.h"

namespace Pool = Zanth::Pool;

namespace {

constexpr int kNodePoolSizeKb = 16;

// How many number tolerances beyond a split an entry still counts as lying on it.
constexpr double kTieTolerances = 10.0;

double Coordinate(const KDTREE_entry_s& entry, int dimension) {
  return entry.coordinate != nullptr ? entry.coordinate(entry.data, entry.id, dimension)
                                     : static_cast<const double*>(entry.data)[dimension];
}

bool HasRepeatedIds(std::span<const KDTREE_entry_s> entries) {
  std::vector<int> ids(entries.size());
  std::ranges::transform(entries, ids.begin(), &KDTREE_entry_s::id);
  if (!std::ranges::is_sorted(ids)) std::ranges::sort(ids);
  return std::ranges::adjacent_find(ids) != ids.end();
}

void ReleaseEntryLists(KDTREE_s& tree) {
  if (tree.entry_lists == nullptr) return;
  for (int d = 0; d < tree.dimensions; ++d) Pool::Release(tree.entry_lists[d]);
  Pool::Release(tree.entry_lists);
}

/// Sorts the entries once along each dimension, then halves these orders level by level. Entries
/// go by their position in the list rather than by their id, so repeated ids lose none of them.
class Builder {
 public:
  explicit Builder(const KDTREE_s& tree)
      : m_tree(tree),
        m_dimensions(tree.dimensions),
        m_entries(tree.entry_lists[0], tree.entry_count),
        m_isLower(m_entries.size()),
        m_scratch(m_entries.size()),
        m_watchIds(m_dimensions > 1 && HasRepeatedIds(m_entries)) {
    m_coordinates.reserve(m_entries.size() * m_dimensions);
    for (const KDTREE_entry_s& entry : m_entries) {
      for (int d = 0; d < m_dimensions; ++d) m_coordinates.push_back(Coordinate(entry, d));
    }
    for (int d = 0; d < m_dimensions; ++d) m_orders.push_back(SortedAlong(d));
  }

  /// Answers the depth of the tree.
  int Run() {
    const Range all = {0, m_tree.entry_count};
    return Fill(AddNode(nullptr, all), all, 0);
  }

 private:
  /// The entries of a node: the same stretch of every order.
  struct Range {
    int begin;
    int count;
  };

  const double* PointOf(int entry) const {
    return &m_coordinates[static_cast<std::size_t>(entry) * m_dimensions];
  }

  std::span<int> Order(int dimension, Range range) {
    return std::span(m_orders[dimension]).subspan(range.begin, range.count);
  }

  std::vector<int> SortedAlong(int dimension) const {
    struct Keyed {
      double key;
      int entry;
    };
    std::vector<Keyed> keyed(m_entries.size());
    for (int i = 0; i < m_tree.entry_count; ++i) {
      const double coordinate = PointOf(i)[dimension];
      keyed[i] = {std::isnan(coordinate) ? HUGE_VAL : coordinate, i};
    }
    std::ranges::sort(keyed, {}, &Keyed::key);
    std::vector<int> order(keyed.size());
    std::ranges::transform(keyed, order.begin(), &Keyed::entry);
    return order;
  }

  static KDTREE_node_s& RecordOf(const tree_node_s* node) {
    return *static_cast<KDTREE_node_s*>(node->data);
  }

  /// A node whose record and coordinates share one block, to be read together.
  tree_node_s* AddNode(tree_node_s* mother, Range range) const {
    const bool is_leaf = range.count == 1;
    const std::size_t size =
        sizeof(KDTREE_node_s) + (is_leaf ? 3 : 2) * sizeof(double) * m_dimensions;
    void* block = CMEM_private_alloc_in_pool(m_tree.node_tree->pool, 1, size, __LINE__, __FILE__);
    auto* record = new (block) KDTREE_node_s{};
    record->max = reinterpret_cast<double*>(record + 1);
    record->min = record->max + m_dimensions;
    if (is_leaf) record->point = record->min + m_dimensions;
    return TREE_add_daughter(m_tree.node_tree, mother, record);
  }

  /// Builds what lies below `node` and answers the greatest depth reached. Each call halves the
  /// range, which bounds the recursion.
  int Fill(tree_node_s* node, Range range, int depth) {
    if (range.count == 1) {
      FillLeaf(RecordOf(node), m_orders[0][range.begin]);
      return depth;
    }
    const Range lower = {range.begin, range.count - range.count / 2};
    const Range upper = {lower.begin + lower.count, range.count / 2};
    Split(depth % m_dimensions, lower, upper);

    tree_node_s* lower_node = AddNode(node, lower);
    tree_node_s* upper_node = AddNode(node, upper);
    const int lower_depth = Fill(lower_node, lower, depth + 1);
    const int upper_depth = Fill(upper_node, upper, depth + 1);
    Enclose(RecordOf(lower_node), RecordOf(upper_node), RecordOf(node));
    return std::max(lower_depth, upper_depth);
  }

  void FillLeaf(KDTREE_node_s& leaf, int entry) const {
    leaf.entry = m_entries[entry];
    std::copy_n(PointOf(entry), m_dimensions, leaf.point);
    if (m_tree.box != nullptr) {
      m_tree.box(leaf.entry.data, leaf.entry.id, m_tree.user_data, leaf.max, leaf.min);
    } else {
      std::copy_n(leaf.point, m_dimensions, leaf.max);
      std::copy_n(leaf.point, m_dimensions, leaf.min);
    }
  }

  void Enclose(const KDTREE_node_s& a, const KDTREE_node_s& b, KDTREE_node_s& both) const {
    for (int d = 0; d < m_dimensions; ++d) {
      // These ignore a NaN, so one bad entry does not hide its neighbours.
      both.max[d] = std::fmax(a.max[d], b.max[d]);
      both.min[d] = std::fmin(a.min[d], b.min[d]);
    }
  }

  /// Rearranges the other orders so that their halves hold what those of `dimension` hold.
  void Split(int dimension, Range lower, Range upper) {
    if (m_watchIds) NoteIdsOnBothSides(dimension, lower, upper);
    for (const int entry : Order(dimension, lower)) m_isLower[entry] = true;
    for (const int entry : Order(dimension, upper)) m_isLower[entry] = false;
    for (int d = 0; d < m_dimensions; ++d) {
      if (d != dimension) MoveLowerToFront(Order(d, {lower.begin, lower.count + upper.count}));
    }
  }

  /// A stable partition without a branch, which would be mispredicted every other time.
  void MoveLowerToFront(std::span<int> order) {
    std::size_t lower_count = 0;
    std::size_t upper_count = 0;
    for (const int entry : order) {
      order[lower_count] = m_scratch[upper_count] = entry;
      lower_count += m_isLower[entry];
      upper_count += 1 - m_isLower[entry];
    }
    std::copy_n(m_scratch.begin(), upper_count, order.begin() + lower_count);
  }

  /// Tells the caller, once, of a split at which ids alone cannot say where an entry belongs.
  void NoteIdsOnBothSides(int dimension, Range lower, Range upper) {
    const std::span<int> below = Order(dimension, lower);
    const double limit =
        PointOf(below.back())[dimension] + kTieTolerances * EQ_ask_number_tolerance();
    std::unordered_set<int> tied_ids;
    for (const int entry : Order(dimension, upper)) {
      if (PointOf(entry)[dimension] > limit) break;
      tied_ids.insert(m_entries[entry].id);
    }
    const auto is_tied = [&](int entry) { return tied_ids.contains(m_entries[entry].id); };
    if (std::ranges::none_of(below, is_tied)) return;
    ERROR_note(KORV_HERE, "Algorithm failure");
    ERROR_note(KORV_HERE, "Algorithm failure, will cause memory problem");
    m_watchIds = false;
  }

  const KDTREE_s& m_tree;
  const int m_dimensions;
  const std::span<const KDTREE_entry_s> m_entries;
  std::vector<double> m_coordinates;
  std::vector<std::vector<int>> m_orders;
  std::vector<unsigned char> m_isLower;
  std::vector<int> m_scratch;
  bool m_watchIds;
};

}  // namespace

KDTREE_s* KDTREE_create(int dimensions, int capacity, KDTREE_coordinate_fn_t coordinate,
                        KDTREE_box_fn_t box, void* user_data, CMEM_pool_s* pool) {
  if (dimensions < 1) return nullptr;
  auto* tree = Pool::Allocate<KDTREE_s>(pool);
  *tree = {dimensions, capacity, coordinate, box, user_data, pool};
  Zanth::ScopeExit undo([tree] { KDTREE_delete(tree); });

  tree->entry_lists = Pool::Allocate<KDTREE_entry_s*>(pool, dimensions);
  for (int d = 0; d < dimensions; ++d) {
    tree->entry_lists[d] = Pool::Allocate<KDTREE_entry_s>(pool, capacity);
  }
  CMEM_pool_s* node_pool =
      CMEM_private_create_pool(kNodePoolSizeKb, "Kd-tree pool", __LINE__, __FILE__);
  tree->node_tree = Pool::Allocate<TREE_s>(node_pool);
  tree->node_tree->pool = node_pool;
  undo.Dismiss();
  return tree;
}

void KDTREE_delete(KDTREE_s* tree) {
  ReleaseEntryLists(*tree);
  Pool::Release(tree->result_buffer);
  if (tree->node_tree != nullptr) {
    CMEM_private_delete_pool(tree->node_tree->pool, __LINE__, __FILE__);
  }
  Pool::Release(tree);
}

bool KDTREE_add_entry(KDTREE_s* tree, void* data, int id) {
  if (tree->entry_lists == nullptr || tree->entry_count >= tree->capacity) return false;
  for (int d = 0; d < tree->dimensions; ++d) {
    tree->entry_lists[d][tree->entry_count] = {id, d, tree->coordinate, data};
  }
  ++tree->entry_count;
  return true;
}

bool KDTREE_build(KDTREE_s* tree) {
  if (tree->entry_count == 0) return false;
  if (tree->entry_lists == nullptr) return true;

  Zanth::ScopeExit discard_nodes([tree] { tree->node_tree->root = nullptr; });
  tree->depth = Builder(*tree).Run();
  discard_nodes.Dismiss();
  ReleaseEntryLists(*tree);
  return true;
}
