// Adding nodes to a tree, and linking nodes and trees that exist.
#include <utility>

#include "containers/outcome.h"
#include "containers/tree_links.h"
#include "pool_blocks.h"

using namespace Zanth::Containers::Tree;
using Zanth::Containers::Succeed;

namespace {

Node* NewNode(TREE_s& tree, void* data) {
  auto* node = Zanth::Pool::Allocate<Node>(kSourceName, tree.pool);
  node->data = data;
  return node;
}

// Takes the depth from the mother, or for a top-level node from the sister before it, or 0 for the
// first. The node it reads from must be right already, so a walk has to reach mothers before
// daughters.
bool RepairDepth(TREE_s& tree, Node* node) {
  const int top_depth = node->previous_sister != nullptr ? node->previous_sister->depth : 0;
  SetDepth(tree, node, node->mother != nullptr ? node->mother->depth + 1 : top_depth);
  return true;
}

void RepairDepths(TREE_s& tree, Node* start) {
  WalkDataNodes(start, [&](Node* node) { return RepairDepth(tree, node); });
}

// The node is passed twice to Link because it is both the first and the last of a chain of one.
Node* AddAt(TREE_s& tree, Place place, int depth, void* data) {
  Node* node = NewNode(tree, data);
  Link(tree, place, node, node);
  SetDepth(tree, node, depth);
  Succeed();
  return node;
}

/// Links `first` and its later sisters at `depth`, and repairs the depths below them.
void LinkChain(TREE_s& tree, Place place, int depth, Node* first) {
  // Runs before Link, while the chain still ends at its own last sister. A place in front of other
  // nodes puts those behind the chain, and this loop would then run on into them.
  for (Node* node = first; node != nullptr; node = node->next_sister) SetDepth(tree, node, depth);
  Link(tree, place, first, LastSister(first));
  RepairDepths(tree, first);
}

/// Appends a top-level null node with `generations` of single null daughters; answers the last.
Node* AddNullLine(TREE_s& tree, int generations) {
  Node* node = TREE_add_sister(&tree, tree.root, nullptr);
  for (int i = 0; i < generations; ++i) node = TREE_add_daughter(&tree, node, nullptr);
  return node;
}

// Finds the node behind which a branch is to be linked. A node below the top level serves only as
// a measure of depth: for one at depth 2, a null top-level node with one null daughter is
// appended, and that daughter at depth 1 is the anchor.
Node* AnchorFor(TREE_s& tree, Node* node) {
  if (node == nullptr) return LastSister(tree.root);
  return node->depth == tree.root->depth ? node : AddNullLine(tree, node->depth - 1);
}

bool CanAdopt(const TREE_s* tree, const Node* mother) {
  return Zanth::Error::Check(tree != nullptr && mother != nullptr,
                             "add_to_tree != 0 && add_to_node != 0", kSourceName, __LINE__);
}

// Differing pools bring a note and no refusal: the callers go on to link the nodes, which stay in
// the pool they came from.
void NoteIfPoolsDiffer(const TREE_s& a, const TREE_s& b, const char* note) {
  if (a.pool != b.pool) ERROR_note(kSourceName, __LINE__, "%s", note);
}

// Puts the chain at the place that Unlink answers and at the depth of the old node. Daughters of
// the old node are not handed on to the branch; a note is all they get.
void ReplaceNode(TREE_s& tree, Node* node, Node* first) {
  if (node->first_daughter != nullptr) {
    ERROR_note(kSourceName, __LINE__,
               "TREE_replace_node_with_branch: Node to be replaced has a subtree");
  }
  LinkChain(tree, Unlink(tree, node), node->depth, first);
  Zanth::Pool::Release(kSourceName, node);
}

}  // namespace

tree_node_s* TREE_add_daughter(TREE_s* tree, tree_node_s* mother, void* data) {
  if (tree->root == nullptr) return AddAt(*tree, kInFrontOfRoot, 0, data);
  // Without a mother, the top-level row is the one to extend. The root exists here, so a null
  // sister below means a mother without daughters.
  Node* sister = mother != nullptr ? mother->first_daughter : tree->root;
  if (sister != nullptr) return TREE_add_sister(tree, sister, data);
  return AddAt(*tree, {mother, nullptr}, mother->depth + 1, data);
}

// Puts the new node between the mother and all her present daughters, who become its own. Where
// there are none to move, this is the same as adding a daughter.
tree_node_s* TREE_insert_daughter(TREE_s* tree, tree_node_s* mother, void* data) {
  if (tree->root == nullptr || mother == nullptr || mother->first_daughter == nullptr) {
    return TREE_add_daughter(tree, mother, data);
  }
  Node* node = AddAt(*tree, {mother, nullptr}, mother->depth + 1, data);
  // Linked at the front of the row, the new node has the old daughters as its next sisters. They
  // are cut off here so that they can hang below it instead of beside it.
  Node* daughters = std::exchange(node->next_sister, nullptr);
  Link(*tree, {node, nullptr}, daughters, LastSister(daughters));
  // The moved daughters and what hangs below them are one generation further down: under a mother
  // at depth 1, a daughter goes from 2 to 3.
  WalkDataNodes(daughters, [tree](Node* below) {
    SetDepth(*tree, below, below->depth + 1);
    return true;
  });
  return node;
}

// The new node goes to the end of the row, however far that is from `node`. TREE_add_sister_after
// puts it directly behind.
tree_node_s* TREE_add_sister(TREE_s* tree, tree_node_s* node, void* data) {
  Node* sister = NewNode(*tree, data);
  TREE_connect_sister_node(tree, node, sister);
  return sister;
}

tree_node_s* TREE_add_sister_after(TREE_s* tree, tree_node_s* node, void* data) {
  if (node == nullptr || tree->root == nullptr) return AddAt(*tree, kInFrontOfRoot, 0, data);
  return AddAt(*tree, Behind(node), node->depth, data);
}

tree_node_s* TREE_add_sister_begin(TREE_s* tree, tree_node_s* node, void* data) {
  if (node == nullptr || tree->root == nullptr) return AddAt(*tree, kInFrontOfRoot, 0, data);
  // A place without a previous sister is the front of the row.
  return AddAt(*tree, {node->mother, nullptr}, node->depth, data);
}

// A depth of 2 appends a null top-level node, a null daughter and below her the node with the
// data. In an empty tree the depth is not used, and the data becomes the root.
tree_node_s* TREE_add_branch(TREE_s* tree, int depth, void* data) {
  if (tree->root == nullptr) return TREE_add_daughter(tree, nullptr, data);
  Node* node = AddNullLine(*tree, depth);
  node->data = data;
  return node;
}

int TREE_connect_sister_node(TREE_s* tree, tree_node_s* target, tree_node_s* node) {
  if (node == nullptr) return Succeed();
  // Only this node is linked, with its daughters. Sisters that followed it before are not taken
  // along.
  node->next_sister = nullptr;
  if (target == nullptr || tree->root == nullptr) {
    LinkChain(*tree, kInFrontOfRoot, 0, node);
  } else {
    LinkChain(*tree, Behind(LastSister(target)), target->depth, node);
  }
  return Succeed();
}

int TREE_connect_daughter_node(TREE_s* tree, tree_node_s* mother, tree_node_s* node) {
  // Checked before the test for a null node, so that a missing tree or mother is reported even
  // when there is nothing to link. The call still succeeds in that case.
  const bool can_adopt = CanAdopt(tree, mother);
  if (node == nullptr) return Succeed();
  if (!can_adopt) return 0;
  Link(*tree, AfterLastDaughterOf(mother), node, node);
  RepairDepths(*tree, node);
  return Succeed();
}

int TREE_add_subtree_as_child(TREE_s* tree, tree_node_s* mother, TREE_s* subtree) {
  const bool can_adopt = CanAdopt(tree, mother);
  if (subtree == nullptr || subtree->root == nullptr) return Succeed();
  if (!can_adopt) return 0;
  Link(*tree, AfterLastDaughterOf(mother), subtree->root, LastSister(subtree->root));
  WalkEveryNode(subtree->root, [tree](Node* node) { return RepairDepth(*tree, node); });
  // The subtree's nodes now belong to the tree and only its record is released, so the caller must
  // not use `subtree` after this. An empty subtree returned earlier and keeps its record.
  Zanth::Pool::Release(kSourceName, subtree);
  return Succeed();
}

void TREE_append_branch_to_tree(TREE_s* tree, tree_node_s* node, TREE_s* branch) {
  NoteIfPoolsDiffer(*tree, *branch,
                    "TREE_append_branch_to_tree: trees allocated in different pools");
  if (branch->root != nullptr && tree->root == nullptr) {
    LinkChain(*tree, kInFrontOfRoot, 0, branch->root);
  } else if (branch->root != nullptr) {
    Node* anchor = AnchorFor(*tree, node);
    LinkChain(*tree, Behind(anchor), anchor->depth, branch->root);
  }
  Succeed();
}

void TREE_append_tree(TREE_s* tree, TREE_s* other) {
  NoteIfPoolsDiffer(*tree, *other, "TREE_append_tree: trees allocated in different pools");
  // A tree appended to itself is left as it is; its row would otherwise be linked behind itself
  // and then lose its root.
  if (other->root != nullptr && other != tree) {
    if (tree->root != nullptr) {
      TREE_append_branch_to_tree(tree, nullptr, other);
    } else {
      // An empty tree takes over the whole of the other one, whose depths hold as they are.
      tree->root = other->root;
      tree->max_depth = other->max_depth;
    }
    // TREE_append_branch_to_tree leaves the branch's root set. Clearing it here leaves `other` an
    // empty tree that can be used again, and not a second owner of the same nodes.
    other->root = nullptr;
    other->max_depth = 0;
  }
  Succeed();
}

void TREE_replace_node_with_branch(TREE_s* tree, tree_node_s* node, TREE_s* branch) {
  NoteIfPoolsDiffer(*tree, *branch,
                    "TREE_replace_node_with_branch: trees allocated in different pools");
  if (branch->root != nullptr) {
    if (node != nullptr && tree->root != nullptr) {
      ReplaceNode(*tree, node, branch->root);
    } else {
      // With no node to replace, the branch goes to the end of the top-level row.
      LinkChain(*tree, {nullptr, LastSister(tree->root)}, 0, branch->root);
    }
    // The record of a branch that was linked ends here, while an empty branch is left to the
    // caller.
    Zanth::Pool::Release(kSourceName, branch);
  }
  Succeed();
}
