// The walks through a tree that its operations share. None recurses or touches the last error.
//
// A visitor takes a node and answers whether to go on; a walk answers whether it reached its end.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <exception>
#include <vector>

#include "korv/error.h"
#include "korv/scope_exit.h"
#include "qelutils/core/cmem.h"
#include "qelutils/core/tree.h"

namespace Zanth::Containers::Tree {

/// The name by which the tree is known in its reports.
inline constexpr const char* kSourceName = "tree";

using Node = tree_node_s;

/// A stack whose first entries cost neither an allocation nor clearing: adding a node walks, and
/// building a large tree adds millions.
template <class Entry>
class WorkList {
 public:
  bool IsEmpty() const { return m_size == 0; }

  void Push(const Entry& entry) {
    if (m_size < m_reserved.size()) {
      m_reserved[m_size] = entry;
    } else {
      m_overflow.push_back(entry);
    }
    ++m_size;
  }

  Entry Pop() {
    if (--m_size < m_reserved.size()) return m_reserved[m_size];
    const Entry entry = m_overflow.back();
    m_overflow.pop_back();
    return entry;
  }

 private:
  std::size_t m_size = 0;
  std::vector<Entry> m_overflow;
  std::array<Entry, 2048> m_reserved;
};

/// Null gives null.
inline Node* LastSister(Node* node) {
  while (node != nullptr && node->next_sister != nullptr) node = node->next_sister;
  return node;
}

/// The chain of `start`, mothers first and null nodes included.
template <class Visit>
bool WalkEveryNode(Node* start, Visit visit) {
  WorkList<Node*> pending;
  if (start != nullptr) pending.Push(start);
  while (!pending.IsEmpty()) {
    Node* node = pending.Pop();
    if (!visit(node)) return false;
    if (node->next_sister != nullptr) pending.Push(node->next_sister);
    if (node->first_daughter != nullptr) pending.Push(node->first_daughter);
  }
  return true;
}

/// Tells when a walk through a damaged tree will never end. A *segment* is a run of sisters that
/// the walk takes in one go. Any cycle makes segments without end, except one of sisters alone;
/// that one leads back to a marker that is moved on at doubling distances.
class EndlessWalkGuard {
 public:
  bool MayEnter(const Node* node) {
    if (m_last == nullptr || m_last->first_daughter != nullptr || m_last->next_sister != node) {
      m_run = 0;
      ++m_segments;
    } else if (node == m_marker) {
      return false;
    }
    if (std::has_single_bit(++m_run)) m_marker = node;
    m_last = node;
    return m_segments <= kMostSegments;
  }

 private:
  static constexpr int kMostSegments = 1'000'000;

  int m_segments = 0;
  std::size_t m_run = 0;
  const Node* m_last = nullptr;
  const Node* m_marker = nullptr;
};

/// The nodes with data of the chain of `start`, mothers first. It gives up in a damaged tree.
template <class Visit>
bool WalkDataNodes(Node* start, Visit visit) {
  EndlessWalkGuard guard;
  return WalkEveryNode(start, [&](Node* node) {
    return guard.MayEnter(node) && (node->data == nullptr || visit(node));
  });
}

/// The next node to the right at the same depth, or null.
Node* NextOnLevel(Node* node);

/// The first node of that depth from `node` downwards and to the right, or null.
Node* FirstOnLevel(Node* node, int depth);

/// `start` and the nodes to its right at the same depth.
template <class Visit>
bool WalkLevel(Node* start, Visit visit) {
  for (Node* node = start; node != nullptr; node = NextOnLevel(node)) {
    if (!visit(node)) return false;
  }
  return true;
}

/// Runs `work` with a pool that lasts for the call. A ring of tree nodes must go with such a pool,
/// since RING_delete would free the nodes.
template <class Work>
void WithWorkPool(int size_kb, const char* name, Work work) {
  CMEM_pool_s* pool = CMEM_private_create_pool(size_kb, name, __LINE__, kSourceName);
  const ScopeExit drop([pool] { CMEM_private_delete_pool(pool, __LINE__, kSourceName); });
  try {
    work(pool);
  } catch (const std::exception& caught) {
    Error::Capture(caught, kSourceName, __LINE__).Rethrow();
  }
}

}  // namespace Zanth::Containers::Tree
