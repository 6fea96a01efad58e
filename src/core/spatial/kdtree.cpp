// Making, filling and building a k-d tree.
#include "qelutils/core/kdtree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "korv/error.h"
#include "korv/scope_exit.h"
#include "pool_blocks.h"
#include "qelmath/tolerance.h"
#include "qelutils/core/tree.h"
#include "spatial/kdtree_index.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "kdtree";

namespace Pool = Zanth::Pool;

namespace {

constexpr int kNodePoolSizeKb = 16;

// How many number tolerances beyond a split an entry still counts as lying on it.
constexpr double kTieTolerances = 10.0;

// Ranges from this size on are split around a sample of a few times the root of their size, whose
// two keys lie a few of the sample's standard deviations either side of its median: the true
// median then lies between them all but once in many thousand splits.
constexpr int kSampledSplit = 4096;
constexpr double kSamplesPerRoot = 4.0;
constexpr double kSampleMargins = 2.5;

constexpr std::int64_t kMostIndexBytes = std::numeric_limits<int>::max();

using Zanth::Kdtree::Index;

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

/// A place with its coordinate along the dimension being split.
struct Keyed {
  double key;
  int place;
};

/// Copies `from` to `to`, those `below` the pivot to the front and the others to the back, and
/// answers how many are below. Without a branch on the comparison, which would go wrong half the
/// time: each element is written to both ends, and only the count of its own end moves on.
template <class Below>
std::size_t PartitionInto(std::span<const Keyed> from, Keyed* to, Below below) {
  std::size_t front = 0;
  std::size_t back = from.size();
  for (const Keyed& element : from) {
    const bool is_below = below(element.key);
    to[front] = element;
    to[back - 1] = element;
    front += is_below;
    back -= !is_below;
  }
  return front;
}

/// A library copy of so few values would cost more than the copy.
void CopyPoint(const double* from, int dimensions, double* to) {
  for (int d = 0; d < dimensions; ++d) to[d] = from[d];
}

void ReleaseEntryLists(KDTREE_s& tree) {
  if (tree.entry_lists == nullptr) return;
  for (int d = 0; d < tree.dimensions; ++d) Pool::Release(kSourceName, tree.entry_lists[d]);
  Pool::Release(kSourceName, tree.entry_lists);
}

/// Node memory carved from large blocks of the node pool, so that a node's links, record and
/// coordinates lie together, two sisters side by side and a branch in one stretch: a search then
/// reads on from where it is rather than jumping. The pool frees it all with the tree.
class NodeStore {
 public:
  explicit NodeStore(CMEM_pool_s* pool) : m_pool(pool) {}

  std::byte* Take(std::size_t size) {
    if (size > kBlockSize) return Allocate(size);
    if (size > m_left) {
      m_next = Allocate(kBlockSize);
      m_left = kBlockSize;
    }
    m_left -= size;
    return std::exchange(m_next, m_next + size);
  }

 private:
  // The largest block that the storage manager still carves from its slabs, which it keeps for
  // reuse once the tree is gone.
  static constexpr std::size_t kBlockSize = 32 * 1024 - 64;

  std::byte* Allocate(std::size_t size) const {
    return static_cast<std::byte*>(
        CMEM_private_alloc_in_pool(m_pool, 1, size, __LINE__, kSourceName));
  }

  CMEM_pool_s* m_pool;
  std::byte* m_next = nullptr;
  std::size_t m_left = 0;
};

/// Halves the entries at their median along the dimension of each depth, a selection in linear
/// time per level, and then makes the nodes. Entries go by their place in the list rather than by
/// their id, so repeated ids lose none of them.
class Builder {
 public:
  explicit Builder(const KDTREE_s& tree)
      : m_tree(tree),
        m_dimensions(tree.dimensions),
        m_entries(tree.entry_lists[0], tree.entry_count),
        m_places{Places(m_entries.size(), m_dimensions), Places(m_entries.size(), m_dimensions)},
        m_keyed(std::make_unique_for_overwrite<Keyed[]>(m_entries.size())),
        m_spare(std::make_unique_for_overwrite<Keyed[]>(m_entries.size())),
        m_leafDepth(std::make_unique_for_overwrite<unsigned char[]>(m_entries.size())),
        m_leaves(std::make_unique_for_overwrite<KDTREE_entry_s[]>(m_entries.size())),
        m_nodes(tree.node_tree->pool),
        m_watchIds(m_dimensions > 1 && HasRepeatedIds(m_entries)) {
    Places& first = m_places[0];
    for (int i = 0; i < tree.entry_count; ++i) {
      for (int d = 0; d < m_dimensions; ++d) first.Point(i)[d] = Coordinate(m_entries[i], d);
      first.entries[i] = i;
    }
  }

  /// Answers the depth of the tree.
  int Run() {
    const Range all = {0, m_tree.entry_count};
    const int depth = Partition(all, 0);
    GatherLeaves();
    // The root goes in through the tree's own call, which also records its success.
    tree_node_s* root = TREE_add_daughter(m_tree.node_tree, nullptr, NewRecord(all.count == 1));
    StartIndex();
    Fill(root, all);
    Index::Attach(m_tree, m_index);
    return depth;
  }

 private:
  /// The entries of a node: a stretch of places.
  struct Range {
    int begin;
    int count;

    Range Lower() const { return {begin, count - count / 2}; }
    Range Upper() const { return {begin + Lower().count, count / 2}; }
  };

  /// Entries with their coordinates, k to a place. A split reads one of two of these and writes
  /// the other, so that each half then reads a stretch of its own, which soon fits in the cache.
  struct Places {
    Places(std::size_t count, int dimensions)
        : k(static_cast<std::size_t>(dimensions)),
          coordinates(std::make_unique_for_overwrite<double[]>(count * k)),
          entries(std::make_unique_for_overwrite<int[]>(count)) {}

    double* Point(int place) { return &coordinates[static_cast<std::size_t>(place) * k]; }
    const double* Point(int place) const {
      return &coordinates[static_cast<std::size_t>(place) * k];
    }

    std::size_t k;
    std::unique_ptr<double[]> coordinates;
    std::unique_ptr<int[]> entries;  ///< In the tree's list.
  };

  Places& PlacesAt(int depth) { return m_places[depth % 2]; }

  /// Orders every range below `range` and answers the greatest depth of a leaf. Each call halves
  /// the range, which bounds the recursion.
  int Partition(Range range, int depth) {
    if (range.count == 1) {
      m_leafDepth[range.begin] = static_cast<unsigned char>(depth);
      return depth;
    }
    Split(depth % m_dimensions, range, PlacesAt(depth), PlacesAt(depth + 1));
    return std::max(Partition(range.Lower(), depth + 1), Partition(range.Upper(), depth + 1));
  }

  static double KeyOf(double coordinate) { return std::isnan(coordinate) ? HUGE_VAL : coordinate; }

  void Move(const Places& from, int from_place, Places& to, int to_place) const {
    CopyPoint(from.Point(from_place), m_dimensions, to.Point(to_place));
    to.entries[to_place] = from.entries[from_place];
  }

  /// Moves the entries of least coordinate along `dimension` to the lower half of the range; the
  /// order within a half, and so among equal coordinates, is left open.
  void Split(int dimension, Range range, const Places& from, Places& to) {
    const int lower_count = range.Lower().count;
    if (range.count <= 3) {
      SplitFew(dimension, range, from, to);
    } else if (range.count < kSampledSplit || !SplitAroundSample(dimension, range, from, to)) {
      const std::span<Keyed> keyed = std::span(m_keyed.get(), range.count);
      for (int i = 0; i < range.count; ++i) {
        keyed[i] = {KeyOf(from.Point(range.begin + i)[dimension]), range.begin + i};
      }
      MoveSelected(keyed, lower_count, from, to, range.begin);
    }
    if (m_watchIds) NoteIdsOnBothSides(dimension, range, to);
  }

  /// The splits of two or three entries, which are half of all splits: the greatest goes up.
  void SplitFew(int dimension, Range range, const Places& from, Places& to) const {
    int greatest = range.begin;
    for (int place = range.begin + 1; place < range.begin + range.count; ++place) {
      if (KeyOf(from.Point(place)[dimension]) > KeyOf(from.Point(greatest)[dimension])) {
        greatest = place;
      }
    }
    int next = range.begin;
    for (int place = range.begin; place < range.begin + range.count; ++place) {
      if (place != greatest) Move(from, place, to, next++);
    }
    Move(from, greatest, to, next);
  }

  /// Moves the entries at the places of `keyed`, a stretch of the scratch, to the stretch of `to`
  /// that begins at `first`: the `wanted` of least key first, in no particular order, and then the
  /// others. A selection that goes back and forth between two scratch arrays, and moves each entry
  /// once it knows its half.
  void MoveSelected(std::span<Keyed> keyed, std::size_t wanted, const Places& from, Places& to,
                    int first) {
    constexpr std::size_t kSmall = 16;
    int low = first;
    int high = first + static_cast<int>(keyed.size());
    const auto move_low = [&](std::span<const Keyed> part) {
      for (const Keyed& at : part) Move(from, at.place, to, low++);
    };
    const auto move_high = [&](std::span<const Keyed> part) {
      for (const Keyed& at : part) Move(from, at.place, to, --high);
    };
    const std::ptrdiff_t offset = keyed.data() - m_keyed.get();
    Keyed* other = m_spare.get() + offset;
    std::span<Keyed> range = keyed;
    std::size_t rank = wanted;  // How many of the least of `range` go low.
    while (range.size() > kSmall && rank > 0 && rank < range.size()) {
      const double a = range.front().key, b = range[range.size() / 2].key, c = range.back().key;
      const double pivot = std::max(std::min(a, b), std::min(std::max(a, b), c));
      const std::span<Keyed> parted(other, range.size());
      std::size_t split = PartitionInto(range, other, [pivot](double key) { return key < pivot; });
      if (split == 0) {
        // The pivot is the least key: gather its equals, of which any may go low.
        split = PartitionInto(range, other, [pivot](double key) { return key <= pivot; });
        if (rank <= split) {
          move_low(parted.first(rank));
          return move_high(parted.subspan(rank));
        }
      }
      other = range.data();
      if (rank < split) {
        move_high(parted.subspan(split));
        range = parted.first(split);
      } else {
        move_low(parted.first(split));
        range = parted.subspan(split);
        rank -= split;
      }
      other += range.data() - parted.data();
    }
    if (rank > 0 && rank < range.size()) std::ranges::sort(range, {}, &Keyed::key);
    move_low(range.first(std::min(rank, range.size())));
    move_high(range.subspan(std::min(rank, range.size())));
  }

  /// Splits a large range in one pass: a sample gives two keys between which the median surely
  /// lies, the entries below and above them go straight to their halves, and only the few in
  /// between need a selection. False, with nothing decided, when the sample misled.
  bool SplitAroundSample(int dimension, Range range, const Places& from, Places& to) {
    const auto key_at = [&](int place) { return KeyOf(from.Point(place)[dimension]); };
    const auto sample_count = static_cast<int>(kSamplesPerRoot * std::sqrt(range.count));
    std::vector<double>& sample = m_sample;
    sample.resize(sample_count);
    for (int i = 0; i < sample_count; ++i) {
      sample[i] =
          key_at(range.begin + static_cast<int>(std::int64_t{i} * range.count / sample_count));
    }
    const int lower_count = range.Lower().count;
    const auto margin = static_cast<int>(kSampleMargins * std::sqrt(sample_count));
    const auto rank = static_cast<int>(std::int64_t{lower_count} * sample_count / range.count);
    const auto key_of_rank = [&](int wanted) {
      const auto at = sample.begin() + std::clamp(wanted, 0, sample_count - 1);
      std::nth_element(sample.begin(), at, sample.end());
      return *at;
    };
    const double low = key_of_rank(rank - margin);
    const double high = key_of_rank(rank + margin);

    // No branch: each entry is written where it would go in all three cases, and only the count
    // of its own case moves on. The places written in vain are written again later.
    int below = range.begin;
    int above = range.begin + range.count;
    int between = 0;
    for (int place = range.begin; place < range.begin + range.count; ++place) {
      const double key = key_at(place);
      Move(from, place, to, below);
      Move(from, place, to, above - 1);
      m_keyed[between] = {key, place};
      below += key < low;
      above -= key > high;
      between += !(key < low) && !(key > high);
    }
    const int wanted = lower_count - (below - range.begin);
    if (wanted < 0 || wanted > between) return false;
    const std::span<Keyed> keyed = std::span(m_keyed.get(), between);
    MoveSelected(keyed, wanted, from, to, below);
    return true;
  }

  /// Tells the caller, once, of a split at which ids alone cannot say where an entry belongs.
  void NoteIdsOnBothSides(int dimension, Range range, Places& to) {
    const Range lower = range.Lower();
    const Range upper = range.Upper();
    const auto coordinate_at = [&](int place) { return to.Point(place)[dimension]; };
    const auto id_at = [&](int place) { return m_entries[to.entries[place]].id; };
    int last = lower.begin;
    for (int place = lower.begin; place < upper.begin; ++place) {
      if (KeyOf(coordinate_at(place)) > KeyOf(coordinate_at(last))) last = place;
    }
    const double limit = coordinate_at(last) + kTieTolerances * EQ_ask_number_tolerance();
    std::unordered_set<int> tied_ids;
    for (int place = upper.begin; place < upper.begin + upper.count; ++place) {
      if (coordinate_at(place) <= limit) tied_ids.insert(id_at(place));
    }
    for (int place = lower.begin; place < upper.begin; ++place) {
      if (!tied_ids.contains(id_at(place))) continue;
      ERROR_note(kSourceName, __LINE__, "Algorithm failure");
      ERROR_note(kSourceName, __LINE__, "Algorithm failure, will cause memory problem");
      m_watchIds = false;
      return;
    }
  }

  /// Brings each leaf's entry into the order of the leaves, in one pass over the entries rather
  /// than one jump at each leaf.
  void GatherLeaves() {
    for (std::size_t place = 0; place < m_entries.size(); ++place) {
      m_leaves[place] = m_entries[PlacesAt(m_leafDepth[place]).entries[place]];
    }
  }

  static KDTREE_node_s& RecordOf(const tree_node_s* node) {
    return *static_cast<KDTREE_node_s*>(node->data);
  }

  /// A leaf whose box is its point has its corners where its point is.
  bool SharesCorners(bool is_leaf) const { return is_leaf && m_tree.box == nullptr; }

  std::size_t RecordSize(bool is_leaf) const {
    const int arrays = SharesCorners(is_leaf) ? 1 : is_leaf ? 3 : 2;
    return sizeof(KDTREE_node_s) + arrays * sizeof(double) * m_dimensions;
  }

  KDTREE_node_s* PlaceRecord(std::byte* at, bool is_leaf) const {
    auto* record = new (at) KDTREE_node_s{};
    record->max = reinterpret_cast<double*>(record + 1);
    record->min = SharesCorners(is_leaf) ? record->max : record->max + m_dimensions;
    if (is_leaf) record->point = SharesCorners(is_leaf) ? record->max : record->min + m_dimensions;
    return record;
  }

  KDTREE_node_s* NewRecord(bool is_leaf) {
    return PlaceRecord(m_nodes.Take(RecordSize(is_leaf)), is_leaf);
  }

  /// Both daughters of `mother` in one stretch, each node followed by its record.
  std::pair<tree_node_s*, tree_node_s*> AddDaughters(tree_node_s* mother, Range lower,
                                                     Range upper) {
    const std::size_t lower_size = sizeof(tree_node_s) + RecordSize(lower.count == 1);
    std::byte* at = m_nodes.Take(lower_size + sizeof(tree_node_s) + RecordSize(upper.count == 1));
    tree_node_s* lower_node = PlaceNode(at, mother, lower.count == 1);
    tree_node_s* upper_node = PlaceNode(at + lower_size, mother, upper.count == 1);
    mother->first_daughter = lower_node;
    lower_node->next_sister = upper_node;
    upper_node->previous_sister = lower_node;
    return {lower_node, upper_node};
  }

  tree_node_s* PlaceNode(std::byte* at, tree_node_s* mother, bool is_leaf) const {
    auto* node = new (at) tree_node_s{};
    node->data = PlaceRecord(at + sizeof(tree_node_s), is_leaf);
    node->mother = mother;
    node->depth = mother->depth + 1;
    m_tree.node_tree->max_depth = std::max(m_tree.node_tree->max_depth, node->depth);
    return node;
  }

  /// Makes the nodes below `node`, in the order of a search that goes down the lower side first,
  /// and their records in the index.
  void Fill(tree_node_s* node, Range range) {
    if (range.count == 1) return FillLeaf(RecordOf(node), range.begin);
    const std::int64_t record = range.count > Zanth::Kdtree::kBranchEntries ? m_nextRecord++ : -1;
    const auto [lower_node, upper_node] = AddDaughters(node, range.Lower(), range.Upper());
    Fill(lower_node, range.Lower());
    const std::int64_t upper_record = m_nextRecord;
    Fill(upper_node, range.Upper());
    Enclose(RecordOf(lower_node), RecordOf(upper_node), RecordOf(node));
    if (m_index != nullptr && record >= 0) FillIndex(record, lower_node, upper_node, upper_record);
  }

  /// Where boxes need not hold their points they bound no distance, and the index would not
  /// serve; nor where its blocks would be larger than a pool hands out.
  void StartIndex() {
    const std::int64_t records = Index::RecordsFor(m_tree.entry_count);
    const auto record_size = static_cast<std::int64_t>(Index::RecordSize(m_dimensions));
    const auto point_size = static_cast<std::int64_t>(sizeof(double)) * m_dimensions;
    if (m_tree.box != nullptr || records == 0 || records > kMostIndexBytes / record_size ||
        m_tree.entry_count > kMostIndexBytes / point_size) {
      return;
    }
    CMEM_pool_s* pool = m_tree.node_tree->pool;
    m_index = Pool::Allocate<Index::Blocks>(kSourceName, pool);
    m_index->records =
        CMEM_private_alloc_in_pool(pool, static_cast<int>(records),
                                   static_cast<std::size_t>(record_size), __LINE__, kSourceName);
    m_index->points =
        Pool::AllocateTable<double>(kSourceName, pool, m_tree.entry_count, m_dimensions);
    m_index->outputs = Pool::Allocate<KDTREE_output_s>(kSourceName, pool, m_tree.entry_count);
    m_index->some_nan = false;
  }

  void FillIndex(std::int64_t record, const tree_node_s* lower, const tree_node_s* upper,
                 std::int64_t upper_record) const {
    const Index index = Index::Of(m_tree, m_index);
    index.HeaderOf(record) = {upper_record};
    for (int daughter = 0; const tree_node_s* node : {lower, upper}) {
      double* box = index.BoxOf(record, daughter++);
      CopyPoint(RecordOf(node).max, m_dimensions, box);
      CopyPoint(RecordOf(node).min, m_dimensions, box + m_dimensions);
    }
  }

  void FillLeaf(KDTREE_node_s& leaf, int place) {
    leaf.entry = m_leaves[place];
    CopyPoint(PlacesAt(m_leafDepth[place]).Point(place), m_dimensions, leaf.point);
    if (m_tree.box != nullptr) {
      m_tree.box(leaf.entry.data, leaf.entry.id, m_tree.user_data, leaf.max, leaf.min);
    }
    if (m_index != nullptr) {
      const Index index = Index::Of(m_tree, m_index);
      CopyPoint(leaf.point, m_dimensions, index.PointOf(place));
      index.OutputOf(place) = {leaf.entry.id, leaf.entry.data};
      for (int d = 0; d < m_dimensions; ++d) m_index->some_nan |= std::isnan(leaf.point[d]);
    }
  }

  void Enclose(const KDTREE_node_s& a, const KDTREE_node_s& b, KDTREE_node_s& both) const {
    for (int d = 0; d < m_dimensions; ++d) {
      // These ignore a NaN, so one bad entry does not hide its neighbours.
      both.max[d] = std::fmax(a.max[d], b.max[d]);
      both.min[d] = std::fmin(a.min[d], b.min[d]);
    }
  }

  const KDTREE_s& m_tree;
  const int m_dimensions;
  const std::span<const KDTREE_entry_s> m_entries;
  std::array<Places, 2> m_places;
  // Scratch for a split.
  std::unique_ptr<Keyed[]> m_keyed;
  std::unique_ptr<Keyed[]> m_spare;  ///< As large, for the selection to go back and forth.
  std::vector<double> m_sample;
  std::unique_ptr<unsigned char[]> m_leafDepth;  ///< Of the leaf at each place.
  std::unique_ptr<KDTREE_entry_s[]> m_leaves;    ///< The entry of the leaf at each place.
  NodeStore m_nodes;
  Index::Blocks* m_index = nullptr;
  std::int64_t m_nextRecord = 0;
  bool m_watchIds;
};

}  // namespace

KDTREE_s* KDTREE_create(int dimensions, int capacity, KDTREE_coordinate_fn_t coordinate,
                        KDTREE_box_fn_t box, void* user_data, CMEM_pool_s* pool) {
  if (dimensions < 1) return nullptr;
  auto* tree = Pool::Allocate<KDTREE_s>(kSourceName, pool);
  *tree = {dimensions, capacity, coordinate, box, user_data, pool};
  Zanth::ScopeExit undo([tree] { KDTREE_delete(tree); });

  tree->entry_lists = Pool::Allocate<KDTREE_entry_s*>(kSourceName, pool, dimensions);
  for (int d = 0; d < dimensions; ++d) {
    tree->entry_lists[d] = Pool::Allocate<KDTREE_entry_s>(kSourceName, pool, capacity);
  }
  CMEM_pool_s* node_pool =
      CMEM_private_create_pool(kNodePoolSizeKb, "Kd-tree pool", __LINE__, kSourceName);
  tree->node_tree = Pool::Allocate<TREE_s>(kSourceName, node_pool);
  tree->node_tree->pool = node_pool;
  undo.Dismiss();
  return tree;
}

void KDTREE_delete(KDTREE_s* tree) {
  ReleaseEntryLists(*tree);
  Pool::Release(kSourceName, tree->result_buffer);
  if (tree->node_tree != nullptr) {
    CMEM_private_delete_pool(tree->node_tree->pool, __LINE__, kSourceName);
  }
  Pool::Release(kSourceName, tree);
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
