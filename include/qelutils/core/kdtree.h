// A static k-d tree over the caller's entries, in any number of dimensions: add, build, search.
//
//   KDTREE_s* tree = KDTREE_create(3, count, nullptr, nullptr, nullptr, pool);
//   for (int i = 0; i < count; ++i) KDTREE_add_entry(tree, points[i], i);
//   KDTREE_build(tree);
//   const int nearest = KDTREE_search_nearest(tree, probe).id;
//   KDTREE_delete(tree);
//
// Wherever a box is passed, its maximum corner comes first. A search writes to the tree record, so
// a tree serves one search at a time, and its callbacks must not search it.
#pragma once

#include "qelutils/export.h"

struct CMEM_pool_s;
struct TREE_s;

using KDTREE_coordinate_fn_t = double (*)(void* data, int id, int dimension);
using KDTREE_box_fn_t = void (*)(void* data, int id, void* user_data, double* max, double* min);

/// How a box lies to the region that is searched.
enum KDTREE_relation_t : int {
  KDTREE_OUTSIDE = 0,
  KDTREE_OVERLAP = 1,
  KDTREE_INSIDE = 2,  ///< The box lies wholly within the region.
};

/// May also write how far the box is from the region.
using KDTREE_relation_fn_t = KDTREE_relation_t (*)(void* context, double* max, double* min,
                                                   double* distance);

struct KDTREE_output_s {
  int id;
  void* data;
};

struct KDTREE_entry_s {
  int id;
  int dimension;  ///< Of the list that holds it.
  KDTREE_coordinate_fn_t coordinate;
  void* data;
};

/// The data of every node of the node tree. A node has no daughters, or a lower and an upper one.
struct KDTREE_node_s {
  double* max;
  double* min;
  double* point;         ///< At a leaf: the entry's coordinates. Else null.
  KDTREE_entry_s entry;  ///< At a leaf.
};

struct KDTREE_s {
  int dimensions;
  int capacity;
  KDTREE_coordinate_fn_t coordinate;
  KDTREE_box_fn_t box;
  void* user_data;
  CMEM_pool_s* pool;
  int entry_count;
  KDTREE_entry_s** entry_lists;  ///< One per dimension; null once the tree is built.
  TREE_s* node_tree;  ///< In a pool of its own; its first user field is the searches' own.
  int depth;          ///< Of the deepest leaf; the root has 0.

  // The state of the last search.
  bool single_mode;
  int nodes_visited;
  int result_count;
  KDTREE_output_s* result_buffer;
  KDTREE_output_s single_result;
  bool found;
};

/// An empty tree in `pool`; null when `dimensions` is below 1. Without `coordinate`, the data of an
/// entry points to its coordinates. `box` gives entries an extent, which should hold their point.
QELUTILS_API KDTREE_s* KDTREE_create(int dimensions, int capacity,
                                     KDTREE_coordinate_fn_t coordinate, KDTREE_box_fn_t box,
                                     void* user_data, CMEM_pool_s* pool);

/// Releases the tree, but neither the entries' data nor the arrays that searches have answered.
QELUTILS_API void KDTREE_delete(KDTREE_s* tree);

/// False when the tree is full or already built. Ids should be unique; the build writes a note
/// when a repeated one stands on both sides of a split.
QELUTILS_API bool KDTREE_add_entry(KDTREE_s* tree, void* data, int id);

/// Reads the entries' coordinates and boxes and builds the tree, once. False without entries.
/// Until it has succeeded, searches find nothing.
QELUTILS_API bool KDTREE_build(KDTREE_s* tree);

// The three collecting searches answer `*count` results in a block of the tree's pool, for the
// caller to release with CMEM_private_delete_object; null when there are none.

/// The entries that meet a box, its faces included.
QELUTILS_API KDTREE_output_s* KDTREE_search_box(KDTREE_s* tree, double* max, double* min,
                                                int* count);

/// The entries that come within `radius` of `center`, give or take the number tolerance.
QELUTILS_API KDTREE_output_s* KDTREE_search_sphere(KDTREE_s* tree, double* center, double radius,
                                                   int* count);

/// The entries that meet a region described by `relation`, which is asked about groups of entries
/// as well as single ones.
QELUTILS_API KDTREE_output_s* KDTREE_search_range(KDTREE_s* tree, KDTREE_relation_fn_t relation,
                                                  void* context, int* count);

/// The first entry whose point lies inside the sphere. When `*found` is false there is none, and
/// the answer is some entry nearby.
QELUTILS_API KDTREE_output_s KDTREE_search_single(KDTREE_s* tree, double* point, double radius,
                                                  bool* found);

/// The entry whose point is nearest to `point`.
QELUTILS_API KDTREE_output_s KDTREE_search_nearest(KDTREE_s* tree, double* point);
