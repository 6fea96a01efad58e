// A k-d tree once more, packed for the searches. Each node of its upper levels keeps the boxes of
// its two daughters side by side, so that a search reads one short record where the node tree has
// it follow three pointers into a block of its own; the records come in the order of a walk that
// goes down the lower side first, so a lower daughter's record follows its mother's. Below them,
// the entries of a small branch have their points side by side in the order of the leaves, and a
// search works out the boxes of its nodes from those points, as the build made them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korv/compiler.h"
#include "qelutils/core/kdtree.h"

namespace Zanth::Kdtree {

/// A branch of at most this many entries has no records, and its points are searched in turn.
inline constexpr int kBranchEntries = 8;

class Index {
 public:
  struct Header {
    std::int64_t upper;  ///< The upper daughter's record, when she has one.
  };

  /// Where it lives: blocks of the node pool, which the node tree's first user field leads to.
  struct Blocks {
    void* records;
    double* points;            ///< Of the leaves, in their order, k for each.
    KDTREE_output_s* outputs;  ///< What a search answers for each leaf.
    bool some_nan;             ///< Whether a coordinate of some point is NaN.
  };

  /// The index of a built tree, if it has one.
  static Index Of(const KDTREE_s& tree) {
    return Of(tree, static_cast<const Blocks*>(tree.node_tree->user_fields[0]));
  }
  static Index Of(const KDTREE_s& tree, const Blocks* blocks) {
    return blocks != nullptr ? Index(*blocks, tree.dimensions) : Index({}, tree.dimensions);
  }

  static void Attach(const KDTREE_s& tree, Blocks* blocks) {
    tree.node_tree->user_fields[0] = blocks;
  }

  static std::size_t RecordSize(int dimensions) {
    return sizeof(Header) + 4 * sizeof(double) * static_cast<std::size_t>(dimensions);
  }

  /// How many records a branch of `count` entries has; its lower half takes the odd entry.
  static std::int64_t RecordsFor(int count) {
    if (count <= kBranchEntries) return 0;
    return 1 + RecordsFor(count - count / 2) + RecordsFor(count / 2);
  }

  /// The daughters of a record whose branch holds `count` leaves from `begin` on.
  struct Split {
    int counts[2];
    int begins[2];
    std::int64_t records[2];  ///< Where each daughter has one.
  };

  Split SplitOf(std::int64_t record, int begin, int count) const {
    const int lower = count - count / 2;
    return {{lower, count / 2}, {begin, begin + lower}, {record + 1, HeaderOf(record).upper}};
  }

  explicit operator bool() const { return m_blocks.records != nullptr; }

  /// Starts to fetch a record whole: its header and both boxes.
  void PrefetchRecord(std::int64_t record) const { Prefetch(&HeaderOf(record), m_size); }

  /// Starts to fetch the points of `count` leaves from `begin` on.
  void PrefetchPoints(int begin, int count) const {
    Prefetch(PointOf(begin), sizeof(double) * static_cast<std::size_t>(count * m_dimensions));
  }

  Header& HeaderOf(std::int64_t record) const {
    auto* records = static_cast<std::byte*>(m_blocks.records);
    return *reinterpret_cast<Header*>(records + static_cast<std::size_t>(record) * m_size);
  }

  /// The maximum corner of daughter 0 or 1; her minimum corner follows it.
  double* BoxOf(std::int64_t record, int daughter) const {
    auto* boxes = reinterpret_cast<double*>(&HeaderOf(record) + 1);
    return boxes + 2 * static_cast<std::ptrdiff_t>(daughter) * m_dimensions;
  }

  double* PointOf(int leaf) const {
    return m_blocks.points + static_cast<std::ptrdiff_t>(leaf) * m_dimensions;
  }

  KDTREE_output_s& OutputOf(int leaf) const { return m_blocks.outputs[leaf]; }

  bool SomeNan() const { return m_blocks.some_nan; }

 private:
  static void Prefetch(const void* from, std::size_t size) {
    constexpr std::size_t kCacheLine = 64;
    const auto* bytes = static_cast<const char*>(from);
    for (std::size_t at = 0; at < size; at += kCacheLine) Zanth::Prefetch(bytes + at);
    Zanth::Prefetch(bytes + size - 1);
  }

  Index(const Blocks& blocks, int dimensions)
      : m_blocks(blocks), m_dimensions(dimensions), m_size(RecordSize(dimensions)) {}

  Blocks m_blocks;
  int m_dimensions;
  std::size_t m_size;
};

}  // namespace Zanth::Kdtree
