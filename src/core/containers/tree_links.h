// The few changes of links from which the tree's operations are made.
#pragma once

#include <algorithm>

#include "containers/tree_walks.h"

namespace Zanth::Containers::Tree {

/// A gap among the daughters of `mother`, or at the top level when she is null.
struct Place {
  Node* mother;
  Node* previous;  ///< Null for the front.
};

inline constexpr Place kInFrontOfRoot{nullptr, nullptr};

inline Place Behind(Node* node) { return {node->mother, node}; }

inline Place AfterLastDaughterOf(Node* mother) {
  return {mother, LastSister(mother->first_daughter)};
}

/// The link that leads to the node behind a place.
inline Node*& LinkAt(TREE_s& tree, Place place) {
  if (place.previous != nullptr) return place.previous->next_sister;
  return place.mother != nullptr ? place.mother->first_daughter : tree.root;
}

/// Links the sisters from `first` to `last` into a place. Their depths are left as they are.
inline void Link(TREE_s& tree, Place place, Node* first, Node* last) {
  Node*& link = LinkAt(tree, place);
  last->next_sister = link;
  if (link != nullptr) link->previous_sister = last;
  link = first;
  first->previous_sister = place.previous;
  for (Node* node = first; node != last->next_sister; node = node->next_sister) {
    node->mother = place.mother;
  }
}

/// Takes a node out, with its own links unchanged, and answers the place that it leaves.
inline Place Unlink(TREE_s& tree, Node* node) {
  const Place place{node->mother, node->previous_sister};
  // A node that was removed before still has its links, but is no longer where they lead.
  if (Node*& link = LinkAt(tree, place); link == node) {
    link = node->next_sister;
    if (link != nullptr) link->previous_sister = place.previous;
  }
  return place;
}

inline void SetDepth(TREE_s& tree, Node* node, int depth) {
  node->depth = depth;
  tree.max_depth = std::max(tree.max_depth, depth);
}

}  // namespace Zanth::Containers::Tree
