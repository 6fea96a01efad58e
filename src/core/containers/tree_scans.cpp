/*
 * Runs a caller's callback over the nodes of a tree in many orders. Most entry points pack the
 * callback, its tree and its user data into one visitor and give it with a walk to a common
 * function, which turns the outcome into 1 or 0. A zero from the callback ends such a walk at
 * once. The walks keep their pending nodes on a stack of their own, and they differ in what they
 * push and in whether they visit before or after pushing. The scan by levels from the bottom and
 * the scan of single branches call the callback directly.
 */
#include "containers/outcome.h"
#include "containers/tree_walks.h"
#include "qelutils/core/ring.h"

using namespace Zanth::Containers::Tree;
using Zanth::Containers::Fail;
using Zanth::Containers::Succeed;

namespace {

enum class Nodes { WithData, All };

/// A caller's callback as a visitor.
struct Callback {
  bool operator()(Node* node) const {
    // A null node that is passed over counts as a yes, so it doesn't end the walk and its
    // daughters are still reached.
    return (nodes == Nodes::WithData && node->data == nullptr) || function(tree, node, user_data);
  }

  // The entry points fill these fields by position, so their order matters.
  TREE_s* tree;
  TREE_scan_fn_t function;
  void* user_data;
  Nodes nodes = Nodes::WithData;
};

// A null start is no failure and answers 1 without recording success. A walk that stops early
// answers 0 and records nothing here, so an error set by the callback stays.
int Scan(bool (*walk)(Node*, Callback), Node* start, const Callback& callback) {
  if (start == nullptr) return 1;
  return walk(start, callback) ? Succeed() : 0;
}

bool WalkByEarlierLinks(Node* start, Callback visit) {
  WorkList<Node*> pending;
  pending.Push(start);
  while (!pending.IsEmpty()) {
    Node* node = pending.Pop();
    // Both links are read before the visit, so the callback may unlink or replace the node.
    // Daughters that it adds to a leaf are not visited.
    if (node->next_sister != nullptr) pending.Push(node->next_sister);
    if (node->first_daughter != nullptr) pending.Push(node->first_daughter);
    if (!visit(node)) return false;
  }
  return true;
}

// The two ways along the sisters from `start` on: where each begins, and what follows a node.

struct LeftToRight {
  static Node* Begin(Node* start) { return start; }
  static Node* Next(Node* node, const Node*) { return node->next_sister; }
};

struct RightToLeft {
  static Node* Begin(Node* start) { return LastSister(start); }
  static Node* Next(Node* node, const Node* start) {
    // Ends at `start`, so sisters to its left are left out. Among daughters, further down, the
    // null link of the first one ends the run.
    return node != start ? node->previous_sister : nullptr;
  }
};

bool WalkDownRightToLeft(Node* start, Callback visit) {
  WorkList<Node*> pending;
  pending.Push(RightToLeft::Begin(start));
  while (!pending.IsEmpty()) {
    Node* node = pending.Pop();
    if (!visit(node)) return false;
    // The daughter is pushed last and so comes first: A with daughters a1 and a2, followed by a
    // sister B, gives B, A, a2, a1.
    if (Node* sister = RightToLeft::Next(node, start)) pending.Push(sister);
    if (Node* daughter = RightToLeft::Begin(node->first_daughter)) pending.Push(daughter);
  }
  return true;
}

template <class Direction>
bool WalkUp(Node* start, Callback visit) {
  WorkList<Node*> waiting;
  // Pushes a node and the line of beginning daughters below it, so each mother waits beneath her
  // daughters on the stack.
  const auto descend = [&](Node* node) {
    for (; node != nullptr; node = Direction::Begin(node->first_daughter)) waiting.Push(node);
  };
  descend(Direction::Begin(start));
  while (!waiting.IsEmpty()) {
    Node* node = waiting.Pop();
    if (!visit(node)) return false;
    // Only now is the next sister taken, with her own line of daughters. From left to right, A
    // with daughters a1 and a2, followed by a sister B, gives a1, a2, A, B.
    descend(Direction::Next(node, start));
  }
  return true;
}

// A null node's depth may be out of date. Starting at a leaf, the climb still misses nothing.
Node* DeepestLeafOfChain(Node* start) {
  Node* deepest = nullptr;
  WalkEveryNode(start, [&](Node* node) {
    const bool is_leaf = node->first_daughter == nullptr;
    // Among leaves of equal depth the first in walking order wins, because only a greater depth
    // replaces it.
    if (is_leaf && (deepest == nullptr || node->depth > deepest->depth)) deepest = node;
    return true;
  });
  return deepest;
}

/// A step of the climb to `top`, or through the whole tree when that is null.
struct Climb {
  Node* top;
  Node* node;  ///< Null until the climb has begun.
};

/// Queues what follows `node` in its climb, the last of it first.
void QueueWhatFollows(Node* top, Node* node, WorkList<Climb>& pending) {
  // The stack reverses the order: for the second of four sisters, the third and fourth come next,
  // then the first, and the mother after them all.
  if (node->mother != nullptr) pending.Push({top, node->mother});
  for (Node* earlier = node->previous_sister; earlier != nullptr;
       earlier = earlier->previous_sister) {
    // Each sister becomes the top of a climb of her own, so her whole branch is done before the
    // mother's turn.
    pending.Push({earlier, nullptr});
  }
  for (Node* later = LastSister(node); later != node; later = later->previous_sister) {
    pending.Push({later, nullptr});
  }
}

bool WalkBottomUp(Node* root, Callback visit) {
  WorkList<Climb> pending;
  // With a null top no node ends this climb, so it goes on up to the top level and takes in the
  // sisters there.
  pending.Push({nullptr, DeepestLeafOfChain(root)});
  while (!pending.IsEmpty()) {
    auto [top, node] = pending.Pop();
    if (node == nullptr) {
      node = top->first_daughter != nullptr ? DeepestLeafOfChain(top->first_daughter) : top;
    }
    // At its own top a climb queues nothing: the sisters and the mother were queued by the climb
    // that queued this one.
    if (node != top) QueueWhatFollows(top, node, pending);
    if (!visit(node)) return false;
  }
  return true;
}

bool WalkLevelsDown(Node* start, Callback visit) {
  // Only the first level begins at `start`. Each deeper one is looked up from the root and is
  // walked whole, including nodes that lie to the left of the branch of `start`.
  for (int depth = start->depth; start != nullptr;
       start = FirstOnLevel(visit.tree->root, ++depth)) {
    if (!WalkLevel(start, visit)) return false;
  }
  return true;
}

// Null nodes are collected too. If an insertion fails, the walk stops and the ring holds the nodes
// up to there.
RING_header_s* CollectLevel(Node* first, CMEM_pool_s* pool) {
  RING_header_s* level =
      RING_create_in_pool_private(nullptr, RING_PLAIN, pool, kSourceName, __LINE__);
  WalkLevel(first, [level](Node* node) { return RING_insert_after(level, level->last, node); });
  return level;
}

}  // namespace

int TREE_scan_down_left_right(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                              void* user_data) {
  return Scan(WalkDataNodes, start, {tree, callback, user_data});
}

int TREE_scan_down_left_right_all(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                                  void* user_data) {
  return Scan(WalkEveryNode, start, {tree, callback, user_data, Nodes::All});
}

int TREE_scan_down_replace_safe(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                                void* user_data) {
  return Scan(WalkByEarlierLinks, start, {tree, callback, user_data});
}

int TREE_scan_down_right_left(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                              void* user_data) {
  return Scan(WalkDownRightToLeft, start, {tree, callback, user_data});
}

int TREE_scan_up_left_right(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                            void* user_data) {
  return Scan(WalkUp<LeftToRight>, start, {tree, callback, user_data});
}

int TREE_scan_up_right_left(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                            void* user_data) {
  return Scan(WalkUp<RightToLeft>, start, {tree, callback, user_data});
}

int TREE_scan_layer(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback, void* user_data) {
  return Scan(WalkLevel, start, {tree, callback, user_data});
}

int TREE_scan_layer_all(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                        void* user_data) {
  return Scan(WalkLevel, start, {tree, callback, user_data, Nodes::All});
}

int TREE_scan_layer_down(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                         void* user_data) {
  return Scan(WalkLevelsDown, start, {tree, callback, user_data});
}

int TREE_scan_all_by_layer(TREE_s* tree, tree_node_s*, TREE_scan_fn_t callback, void* user_data) {
  return Scan(WalkLevelsDown, tree->root, {tree, callback, user_data, Nodes::All});
}

int TREE_scan_bottom_up(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                        void* user_data) {
  // Any start but the root answers 1 without a single call.
  if (start == nullptr || start != tree->root) return 1;
  return Scan(WalkBottomUp, start, {tree, callback, user_data});
}

int TREE_scan_bottom_up_level_first(TREE_s* tree, int direction, TREE_scan_fn_t callback,
                                    void* user_data) {
  constexpr int kWorkPoolKb = 64;
  if (tree == nullptr || tree->root == nullptr) return Fail(kSourceName, "tree is empty");
  int last_answer = 1;
  WithWorkPool(kWorkPoolKb, "TREE_scan_bottom_up_by_layer Work Pool", [&](CMEM_pool_s* pool) {
    // `max_depth` may exceed the depth now in use; such a level gives an empty ring and no calls.
    for (int depth = tree->max_depth; depth >= 0; --depth) {
      RING_header_s* level = CollectLevel(FirstOnLevel(tree->root, depth), pool);
      if (direction == TREE_RIGHT_TO_LEFT) RING_reverse(level);
      for (const RING_node_s* entry = level->first; entry != nullptr; entry = entry->next) {
        last_answer = callback(tree, static_cast<Node*>(entry->data), user_data);
        // A zero ends its own level only. The next level up is still scanned, and the result is
        // the answer of the last call made.
        if (last_answer == 0) break;
      }
    }
  });
  return last_answer;
}

int TREE_scan_one_branch(TREE_s* tree, tree_node_s* node, TREE_scan_fn_t before,
                         TREE_scan_fn_t callback, TREE_scan_fn_t after, void* user_data) {
  if (tree == nullptr || node == nullptr) return 1;
  const auto call = [&](TREE_scan_fn_t function) {
    // A missing function or a null node counts as a yes, so the daughters of a null node are still
    // walked.
    return function != nullptr && node->data != nullptr ? function(tree, node, user_data) : 1;
  };
  if (!call(before) || !call(callback)) return 0;
  // The node itself has had its call, so the walk starts at its daughters. Without `callback` they
  // are skipped, and `after` follows at once.
  if (callback != nullptr &&
      !WalkDataNodes(node->first_daughter, Callback{tree, callback, user_data})) {
    return 0;
  }
  return call(after);
}

int TREE_scan_branches(TREE_s* tree, tree_node_s* node, TREE_scan_fn_t before,
                       TREE_scan_fn_t callback, TREE_scan_fn_t after, void* user_data) {
  for (; node != nullptr; node = node->next_sister) {
    if (!TREE_scan_one_branch(tree, node, before, callback, after, user_data)) return 0;
  }
  return 1;
}
