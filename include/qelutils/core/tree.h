// Trees of any width, in a memory pool. A node knows its mother, its first daughter and its
// sisters. The top level may hold several sisters, of which the first is the root.
//
//   TREE_s tree{.pool = pool};
//   tree_node_s* level = TREE_add_daughter(&tree, nullptr, level_data);
//   TREE_add_daughter(&tree, level, region_data);
//   TREE_scan_down_left_right(&tree, tree.root, Machine, &context);
//
// A tree never owns its data. Its nodes stay where they are until the pool is deleted: removal only
// unlinks. A node without data, a *null node*, is legal, and stands for an empty level of a branch.
// A node's *chain* is the node, its later sisters and all their descendants.
//
// After linking existing nodes, the depths of their chain are repaired, but those of null nodes
// are left as they were unless said otherwise.
//
// An operation that succeeds records 0 as the last error of cerr.h; one that fails records 1 and
// answers 0. Nothing here recurses, so a tree may be of any depth. One thread at a time may use it.
#pragma once

#include <vector>

#include "korv/memory.h"
#include "qelutils/export.h"

struct CMEM_pool_s;
struct RING_header_s;

struct tree_node_s {
  void* data;
  void* user_field;  ///< Not used by the tree.
  tree_node_s* next_sister;
  tree_node_s* previous_sister;
  tree_node_s* first_daughter;
  tree_node_s* mother;  ///< Null at the top level.
  int depth;            ///< 0 at the top level.
};

/// A zero-filled record with a pool is an empty tree.
struct TREE_s {
  void* user_fields[2];  ///< Not used by the tree.
  tree_node_s* root;
  CMEM_pool_s* pool;
  int max_depth;  ///< The greatest depth ever reached; removal does not lower it.
};

// Adding nodes. Each answers the new node. In an empty tree it becomes the root.

/// As the last daughter of `mother`, or as the last top-level node when that is null.
QELUTILS_API tree_node_s* TREE_add_daughter(TREE_s* tree, tree_node_s* mother, void* data);
/// Between `mother` and all her daughters.
QELUTILS_API tree_node_s* TREE_insert_daughter(TREE_s* tree, tree_node_s* mother, void* data);
/// As the last sister of `node`, as its next one, or as its first one. A null `node` means in front
/// of the root.
QELUTILS_API tree_node_s* TREE_add_sister(TREE_s* tree, tree_node_s* node, void* data);
QELUTILS_API tree_node_s* TREE_add_sister_after(TREE_s* tree, tree_node_s* node, void* data);
QELUTILS_API tree_node_s* TREE_add_sister_begin(TREE_s* tree, tree_node_s* node, void* data);
/// At `depth`, below a new last top-level line of null nodes.
QELUTILS_API tree_node_s* TREE_add_branch(TREE_s* tree, int depth, void* data);

// Linking what exists. Nodes stay in the pool that they were made in.

/// Links an unlinked node, with its descendants, where TREE_add_sister would add one.
QELUTILS_API int TREE_connect_sister_node(TREE_s* tree, tree_node_s* target, tree_node_s* node);
/// Links it as the last daughter of `mother`. Answers 0 when the tree or the mother is null.
QELUTILS_API int TREE_connect_daughter_node(TREE_s* tree, tree_node_s* mother, tree_node_s* node);
/// Makes the top-level nodes of `subtree` the last daughters of `mother` and repairs every depth,
/// of null nodes too. Unless it is empty, `subtree`, a block of cmem.h, **is released**.
QELUTILS_API int TREE_add_subtree_as_child(TREE_s* tree, tree_node_s* mother, TREE_s* subtree);
/// Links the top-level nodes of `branch` at the end of the top level when `node` is null, behind
/// `node` when it is at the top level, and else at the depth of its mother, behind the end of a
/// new line of null nodes. The record `branch` is left as it is.
QELUTILS_API void TREE_append_branch_to_tree(TREE_s* tree, tree_node_s* node, TREE_s* branch);
/// Moves the nodes of `other` to the end of the top level and leaves `other` empty.
QELUTILS_API void TREE_append_tree(TREE_s* tree, TREE_s* other);
/// Puts the top-level nodes of `branch` in the place of `node`, which is released and whose
/// descendants are dropped; a null `node` means the end of the top level. Unless it is empty,
/// `branch`, a block of cmem.h, **is released**.
QELUTILS_API void TREE_replace_node_with_branch(TREE_s* tree, tree_node_s* node, TREE_s* branch);

// Removing and moving. A removed node keeps its own links.

/// Unlinks a node with its descendants. Fails in an empty tree.
QELUTILS_API int TREE_remove_sister(TREE_s* tree, tree_node_s* node);
/// Unlinks a leaf, or lets the daughters of an only child take its place with their depths
/// unchanged. A node that has both daughters and sisters stays. Fails in an empty tree.
QELUTILS_API int TREE_remove_daughter(TREE_s* tree, tree_node_s* node);
/// Drops the descendants of `node`.
QELUTILS_API void TREE_remove_branch(TREE_s* tree, tree_node_s* node);
/// Unlinks each top-level node that has no data in or below it.
QELUTILS_API void TREE_remove_branches_with_all_null_nodes(TREE_s* tree);
/// Unlinks null leaves until there is none.
QELUTILS_API void TREE_remove_null_leaf_nodes(TREE_s* tree);
/// TREE_remove_sister, then TREE_connect_sister_node. `target` must not be a descendant of `node`.
QELUTILS_API int TREE_move_sister_node(TREE_s* tree, tree_node_s* node, tree_node_s* target);
/// Exchanges the places of two sisters; fails for nodes of different mothers.
QELUTILS_API int TREE_swap_sister_node(TREE_s* tree, tree_node_s* a, tree_node_s* b);

// Queries. Those that answer a node answer null when there is none.

/// The first node of depth `level`, or `level` + 1, found from `node` downwards and to the right.
QELUTILS_API tree_node_s* TREE_ask_level_node(TREE_s* tree, tree_node_s* node, int level);
QELUTILS_API tree_node_s* TREE_ask_next_level_node(TREE_s* tree, tree_node_s* node, int level);
/// The next node to the right at the same depth, under whichever mother.
QELUTILS_API tree_node_s* TREE_ask_next_right_level_node(TREE_s* tree, tree_node_s* node);
/// The next sister; else, below the nearest later sister of an ancestor that has daughters, the
/// first daughter at the node's depth, or the leaf at which the line of first daughters ends.
QELUTILS_API tree_node_s* TREE_ask_next_right_level_above(TREE_s* tree, tree_node_s* node);
/// The next sister of the node, or of its nearest ancestor that has one.
QELUTILS_API tree_node_s* TREE_ask_next_right_node(TREE_s* tree, tree_node_s* node);
/// From there down the first daughters to a node with data or a leaf; null on meeting `stop`.
QELUTILS_API tree_node_s* TREE_ask_next_right_non_null_or_leaf_node(TREE_s* tree, tree_node_s* node,
                                                                    tree_node_s* stop);
/// The number of nodes with data that TREE_scan_down_left_right visits.
QELUTILS_API int TREE_ask_num_of_nodes(TREE_s* tree);
/// Appends the leaves of the chain of `node` to `ring`, which must not delete its node data.
QELUTILS_API int TREE_ask_leaf_nodes(TREE_s* tree, tree_node_s* node, RING_header_s* ring);
/// Appends the nodes of a level, null nodes only with `all`. False when the tree never had that
/// level, or when `nodes` is empty afterwards.
QELUTILS_API bool TREE_GetLevelNodes(
    TREE_s* tree, int level, bool all,
    std::vector<tree_node_s*, Zanth::Memory::SMAlloc<tree_node_s*>>* nodes);
/// Reorders a ring of tree nodes, with their keyed data, deepest first. It is not stable, and takes
/// quadratic time. Ring nodes without data keep their places.
QELUTILS_API void TREE_SortNodesByLargestDepth(RING_header_s* ring);

// Scans. They pass null nodes to the callback only where that is said. A scan answers 1, also for a
// null `start`, or 0 when the callback stopped it. A callback may unlink the node that it is given;
// only that of TREE_scan_down_replace_safe may also move or replace it.

/// Answers 0 to stop the scan.
using TREE_scan_fn_t = int (*)(TREE_s* tree, tree_node_s* node, void* user_data);

/// The chain of `start`, mothers before daughters. So that a damaged tree cannot hang it, it gives
/// up with 0 after a million runs of sisters.
QELUTILS_API int TREE_scan_down_left_right(TREE_s* tree, tree_node_s* start,
                                           TREE_scan_fn_t callback, void* user_data);
/// The same with null nodes, and without a limit.
QELUTILS_API int TREE_scan_down_left_right_all(TREE_s* tree, tree_node_s* start,
                                               TREE_scan_fn_t callback, void* user_data);
/// Mothers before daughters, following the links that a node had before its callback.
QELUTILS_API int TREE_scan_down_replace_safe(TREE_s* tree, tree_node_s* start,
                                             TREE_scan_fn_t callback, void* user_data);
/// The chain of `start`, mothers before daughters and last sisters first.
QELUTILS_API int TREE_scan_down_right_left(TREE_s* tree, tree_node_s* start,
                                           TREE_scan_fn_t callback, void* user_data);
/// The chain of `start`, daughters before mothers.
QELUTILS_API int TREE_scan_up_left_right(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                                         void* user_data);
QELUTILS_API int TREE_scan_up_right_left(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                                         void* user_data);
/// The whole tree, daughters before mothers: from the deepest node upwards, and on each level its
/// later sisters, then its earlier ones, each in this same way. Does nothing unless `start` is the
/// root.
QELUTILS_API int TREE_scan_bottom_up(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                                     void* user_data);

// A scan by levels looks for each level from the root: it is slow on a tree of very many levels.

inline constexpr int TREE_LEFT_TO_RIGHT = 1;
inline constexpr int TREE_RIGHT_TO_LEFT = 2;

/// Every node, null nodes too, level by level from the deepest. A callback's 0 ends only its level.
/// Answers what the last callback did; fails for an empty tree. It records no success.
QELUTILS_API int TREE_scan_bottom_up_level_first(TREE_s* tree, int direction,
                                                 TREE_scan_fn_t callback, void* user_data);
/// `start` and the nodes to its right at the same depth; the second form with null nodes.
QELUTILS_API int TREE_scan_layer(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                                 void* user_data);
QELUTILS_API int TREE_scan_layer_all(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                                     void* user_data);
/// TREE_scan_layer, then each deeper level whole.
QELUTILS_API int TREE_scan_layer_down(TREE_s* tree, tree_node_s* start, TREE_scan_fn_t callback,
                                      void* user_data);
/// Every node, null nodes too, level by level from the top.
QELUTILS_API int TREE_scan_all_by_layer(TREE_s* tree, tree_node_s* unused, TREE_scan_fn_t callback,
                                        void* user_data);

/// `before` and `callback` for `node`, `callback` for its descendants, then `after` for `node`,
/// whose answer it gives. Any of the three may be null. It records no success.
QELUTILS_API int TREE_scan_one_branch(TREE_s* tree, tree_node_s* node, TREE_scan_fn_t before,
                                      TREE_scan_fn_t callback, TREE_scan_fn_t after,
                                      void* user_data);
/// The same for `node` and each later sister.
QELUTILS_API int TREE_scan_branches(TREE_s* tree, tree_node_s* node, TREE_scan_fn_t before,
                                    TREE_scan_fn_t callback, TREE_scan_fn_t after, void* user_data);
