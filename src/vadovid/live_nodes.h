// Which nodes still exist. Hooks may delete nodes while the coordinator walks a set of them, and a
// new node may take a dead one's address, so each node gets a serial number when it is made.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Zanth::Vaziver::VADOvid {

class Node;

namespace LiveNodes {

void Add(const Node* node);
void Remove(const Node* node);
/// The serial of a live node; 0 for any other pointer.
std::uint64_t SerialOf(const Node* node);
/// How many nodes have died so far. While it stays the same, every node that lived still does.
std::uint64_t RemovalCount();

/// Nodes taken with their serials, so that a walk can skip those that died meanwhile.
class Snapshot {
 public:
  Snapshot() = default;
  template <class Range>
  explicit Snapshot(const Range& nodes) {
    for (Node* node : nodes) Take(node);
  }
  /// Takes one more node, as it is now.
  void Take(Node* node) { Take(node, SerialOf(node)); }
  /// Takes one more node whose serial the caller has just looked up.
  void Take(Node* node, std::uint64_t serial) { m_nodes.emplace_back(node, serial); }
  /// Calls `visit` with each node that still lives, in the order taken.
  template <class Visit>
  void ForEachLiving(Visit visit) const {
    for (const auto& [node, serial] : m_nodes) {
      // Until some node dies, the serials taken still hold and need not be looked up again.
      if (serial != 0 && (RemovalCount() == m_removals || SerialOf(node) == serial)) visit(node);
    }
  }

 private:
  std::vector<std::pair<Node*, std::uint64_t>> m_nodes;
  std::uint64_t m_removals = RemovalCount();  ///< as the first node is taken, or before
};

}  // namespace LiveNodes
}  // namespace Zanth::Vaziver::VADOvid
