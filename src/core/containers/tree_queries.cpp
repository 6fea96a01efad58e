/*
 * Answers questions about a tree by following its links and depth fields, leaving the nodes as
 * they are. The level questions rest on two steps: one to the right, which may land on a leaf that
 * lies too high, and a descent by first daughters, which takes a step to the right whenever it
 * meets such a leaf. Other questions walk a whole chain and count or collect what they meet. The
 * sort works on a ring of nodes and moves only what its entries hold.
 */
#include <utility>

#include "containers/outcome.h"
#include "containers/ring_common.h"
#include "containers/tree_walks.h"

namespace Zanth::Containers::Tree {
namespace {

// Without a next sister it climbs, and follows each aunt to the right down her first daughters, no
// deeper than `node`. The deepest node reached is the answer, so it may be a leaf above the level.
// From depth 3, an aunt at depth 1 whose first daughter is a leaf gives that daughter, at depth 2,
// and DescendTo searches on from there.
Node* NextOnLevelOrLeafAbove(Node* node) {
  if (node->next_sister != nullptr) return node->next_sister;
  for (Node* ancestor = node->mother; ancestor != nullptr; ancestor = ancestor->mother) {
    for (Node* aunt = ancestor->next_sister; aunt != nullptr; aunt = aunt->next_sister) {
      Node* reached = nullptr;
      for (Node* below = aunt->first_daughter; below != nullptr && below->depth <= node->depth;
           below = below->first_daughter) {
        reached = below;
        if (reached->depth == node->depth) break;
      }
      // An aunt without daughters leaves this null and is passed over, as nothing below her can be
      // on the level.
      if (reached != nullptr) return reached;
    }
  }
  return nullptr;
}

/// Goes down the first daughters until the depth matches; from a leaf it goes on by `go_right`.
Node* DescendTo(int depth, Node* node, Node* (*go_right)(Node*)) {
  while (node != nullptr && node->depth != depth) {
    node = node->first_daughter != nullptr ? node->first_daughter : go_right(node);
  }
  return node;
}

/// The next sister of `node` or of its nearest ancestor that has one, unless `stop` comes first.
Node* NextToTheRight(Node* node, const Node* stop) {
  // `stop` is tested before its sisters are looked at, so neither they nor those of its ancestors
  // are given.
  for (; node != nullptr && node != stop; node = node->mother) {
    if (node->next_sister != nullptr) return node->next_sister;
  }
  return nullptr;
}

// Null is an answer like any other here, so success is recorded with it too.
Node* Answer(Node* node) {
  Succeed();
  return node;
}

int DepthOf(const RING_node_s& entry) { return static_cast<const Node*>(entry.data)->depth; }

}  // namespace

Node* NextOnLevel(Node* node) {
  return DescendTo(node->depth, NextOnLevelOrLeafAbove(node), NextOnLevelOrLeafAbove);
}

// A leaf met too early is left along its own level: with depth 3 wanted, a leaf at depth 1 leads
// to the next node at depth 1, and the descent starts again there.
Node* FirstOnLevel(Node* node, int depth) { return DescendTo(depth, node, NextOnLevel); }

}  // namespace Zanth::Containers::Tree

using namespace Zanth::Containers;
using namespace Zanth::Containers::Tree;

tree_node_s* TREE_ask_next_level_node(TREE_s* tree, tree_node_s* node, int level) {
  if (node == nullptr) {
    // A search from null finds nothing, which is the right answer only for level 0 of an empty
    // tree.
    Zanth::Error::Check(level == -1, "level == -1", kSourceName, __LINE__);
    Zanth::Error::Check(tree == nullptr || tree->root == nullptr, "tree->root == 0", kSourceName,
                        __LINE__);
  }
  return Answer(FirstOnLevel(node, level + 1));
}

tree_node_s* TREE_ask_level_node(TREE_s* tree, tree_node_s* node, int level) {
  return TREE_ask_next_level_node(tree, node, level - 1);
}

tree_node_s* TREE_ask_next_right_level_above(TREE_s*, tree_node_s* node) {
  return Answer(node != nullptr ? NextOnLevelOrLeafAbove(node) : nullptr);
}

tree_node_s* TREE_ask_next_right_level_node(TREE_s*, tree_node_s* node) {
  return Answer(node != nullptr ? NextOnLevel(node) : nullptr);
}

tree_node_s* TREE_ask_next_right_node(TREE_s*, tree_node_s* node) {
  return Answer(NextToTheRight(node, nullptr));
}

tree_node_s* TREE_ask_next_right_non_null_or_leaf_node(TREE_s*, tree_node_s* node,
                                                       tree_node_s* stop) {
  for (node = NextToTheRight(node, stop); node != nullptr && node != stop;
       node = node->first_daughter) {
    // A null node with daughters is passed through to its first daughter; a leaf ends the descent
    // even when it is null.
    if (node->data != nullptr || node->first_daughter == nullptr) return Answer(node);
  }
  return Answer(nullptr);
}

int TREE_ask_num_of_nodes(TREE_s* tree) {
  int count = 0;
  // Null nodes are not counted. In a damaged tree the walk gives up, and the count so far is
  // returned without success being recorded.
  if (WalkDataNodes(tree->root, [&count](Node*) { return ++count > 0; })) Succeed();
  return count;
}

int TREE_ask_leaf_nodes(TREE_s*, tree_node_s* node, RING_header_s* ring) {
  const bool complete = WalkEveryNode(node, [&](Node* leaf) {
    if (leaf->first_daughter != nullptr) return true;
    if (RING_insert_after(ring, ring != nullptr ? ring->last : nullptr, leaf)) return true;
    Fail(kSourceName, "Unable to add a leaf node to the list of leaf nodes");
    if (leaf->mother != node->mother) Fail(kSourceName, "Unable to find leaf nodes.");
    return false;
  });
  return complete ? Succeed() : 0;
}

bool TREE_GetLevelNodes(TREE_s* tree, int level, bool all,
                        std::vector<tree_node_s*, Zanth::Memory::SMAlloc<tree_node_s*>>* nodes) {
  if (tree == nullptr || tree->root == nullptr || level < 0 || level > tree->max_depth)
    return false;
  WalkLevel(FirstOnLevel(tree->root, level), [&](Node* node) {
    // Nodes are appended, so the vector should come in empty if the answer is to speak of this
    // level alone.
    if (all || node->data != nullptr) nodes->push_back(node);
    return true;
  });
  Succeed();
  return !nodes->empty();
}

void TREE_SortNodesByLargestDepth(RING_header_s* ring) {
  if (ring == nullptr || ring->first == nullptr) return;
  std::vector<RING_node_s*> entries;
  Ring::ForEachNode(*ring, [&](RING_node_s& entry) {
    if (entry.data != nullptr) entries.push_back(&entry);
  });
  // The order in which this leaves nodes of equal depth is one that callers see.
  for (auto early = entries.begin(); early != entries.end(); ++early) {
    // Exchanges contents and leaves the ring's links alone. This is not stable: A and B at depth 1
    // before C at depth 2 become C, B, A, since C changes places with A.
    for (auto late = early + 1; late != entries.end(); ++late) {
      if (DepthOf(**late) <= DepthOf(**early)) continue;
      std::swap((*early)->data, (*late)->data);
      std::swap((*early)->app_data, (*late)->app_data);
    }
  }
  Succeed();
}
