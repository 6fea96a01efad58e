// Removing and moving the nodes of a tree.
#include <utility>

#include "containers/outcome.h"
#include "containers/tree_links.h"
#include "qelutils/core/ring.h"

using namespace Zanth::Containers::Tree;
using Zanth::Containers::Fail;
using Zanth::Containers::Succeed;

namespace {

constexpr char kTreeIsEmpty[] = "tree is empty";

bool IsNull(const Node* node) { return node->data == nullptr; }

// Judged by the node's own links, which a removed node still has; it doesn't prove that the node
// is in the tree.
bool IsOnlyChild(const Node* node) {
  return node->previous_sister == nullptr && node->next_sister == nullptr;
}

/// Removes a null leaf, and each null ancestor that becomes a leaf by that.
void Prune(TREE_s& tree, Node* node) {
  // Unlink leaves the node's own links unchanged, so its mother can still be reached after it is
  // out. She is a leaf by then if it was her last daughter.
  for (; node != nullptr && IsNull(node) && node->first_daughter == nullptr; node = node->mother) {
    Unlink(tree, node);
  }
}

}  // namespace

int TREE_remove_sister(TREE_s* tree, tree_node_s* node) {
  if (tree->root == nullptr) return Fail(kSourceName, kTreeIsEmpty);
  // The daughters stay attached to the node and leave the tree with it.
  if (node != nullptr) Unlink(*tree, node);
  return Succeed();
}

int TREE_remove_daughter(TREE_s* tree, tree_node_s* node) {
  if (tree->root == nullptr || node == nullptr || node->first_daughter == nullptr) {
    return TREE_remove_sister(tree, node);
  }
  // The daughters move up only into the place of an only child, and only if the link from above
  // still leads to it. With sisters the node stays, and the call still succeeds.
  if (IsOnlyChild(node) && LinkAt(*tree, {node->mother, nullptr}) == node) {
    // Unlink doesn't touch `first_daughter`, so the order in which these arguments are evaluated
    // doesn't matter.
    Link(*tree, Unlink(*tree, node), node->first_daughter, LastSister(node->first_daughter));
  }
  return Succeed();
}

void TREE_remove_branch(TREE_s* tree, tree_node_s* node) {
  if (tree == nullptr || node == nullptr) return;
  node->first_daughter = nullptr;
  Succeed();
}

void TREE_remove_branches_with_all_null_nodes(TREE_s* tree) {
  for (Node* top = tree->root; top != nullptr; top = top->next_sister) {
    // IsNull serves as the visitor, so the walk reaches its end only if every node below is null.
    // A null top without daughters goes too.
    if (IsNull(top) && WalkEveryNode(top->first_daughter, IsNull)) Unlink(*tree, top);
  }
  Succeed();
}

void TREE_remove_null_leaf_nodes(TREE_s* tree) {
  constexpr int kWorkPoolKb = 32;
  WithWorkPool(kWorkPoolKb, "TREE_remove_null_leaf_nodes - pool", [tree](CMEM_pool_s* pool) {
    RING_header_s* leaves =
        RING_create_in_pool_private(nullptr, RING_PLAIN, pool, kSourceName, __LINE__);
    // The leaves are collected before anything is unlinked. Ancestors that become leaves later
    // need no entry, since Prune climbs to them.
    TREE_ask_leaf_nodes(tree, tree->root, leaves);
    for (const RING_node_s* leaf = leaves->first; leaf != nullptr; leaf = leaf->next) {
      Prune(*tree, static_cast<Node*>(leaf->data));
    }
  });
  Succeed();
}

int TREE_move_sister_node(TREE_s* tree, tree_node_s* node, tree_node_s* target) {
  // A node that is its own target goes to the end of its own chain, where it may be already.
  if (node != nullptr && node == target && tree->root != nullptr) {
    target = node->next_sister;
    if (target == nullptr) return Succeed();
  }
  if (!TREE_remove_sister(tree, node)) return Fail(kSourceName, "Unable to remove the node1");
  return TREE_connect_sister_node(tree, target, node);
}

int TREE_swap_sister_node(TREE_s* tree, tree_node_s* a, tree_node_s* b) {
  if (a == b) return Succeed();
  if (a->mother != b->mother) return Fail(kSourceName, "Nodes must have the same mother.");
  // Puts `a` in front when the two are neighbours. Otherwise the place of `a` would name `b` as
  // its previous sister, and `b` would be linked behind itself.
  if (b->next_sister == a) std::swap(a, b);

  // With p a x b c, the steps give p x b c, p x b a c, p x a c and p b x a c.
  const Place place_of_a = Unlink(*tree, a);
  Link(*tree, Behind(b), a, a);
  Unlink(*tree, b);
  Link(*tree, place_of_a, b, b);
  return Succeed();
}
