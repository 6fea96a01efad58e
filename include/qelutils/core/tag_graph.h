// Directed graphs over tags, the identifiers of persistent objects: add the tags, link each to its
// parents with a datum on every link, then ask for an order in which every tag follows all its
// parents. When the links close a loop, the sort names the tags of one loop instead.
//
//   DAG_s* graph;
//   DAG_initialize_dag(&graph);
//   for (unsigned int tag : {hole, pocket}) DAG_add_element_to_dag(graph, tag);
//   DAG_add_link_to_dag(graph, hole, pocket, nullptr);  // the pocket comes first
//   int count, loop_count;
//   unsigned int *order, *loop;
//   DAG_sort_dag(graph, &count, &order, &loop_count, &loop);
//
// A graph lives in transient storage of the storage manager until DAG_delete_dag. It never owns
// the data on its links. Arrays handed out by the sort belong to the caller, who frees them with
// SM_free. Elements and links are only ever added. One thread at a time may use a graph.
#pragma once

#include "qelutils/export.h"

struct DAG_element_s {
  unsigned int tag;
  DAG_element_s** parents;
  int parent_count;
  int parent_capacity;
  void** link_data;  ///< One per parent, in step with them.
  int sorted;        ///< 1 once a sort has placed the element.
  int depth;         ///< -1, except along the path that a sort follows, and on a reported loop.
};

struct DAG_s {
  DAG_element_s** elements;  ///< In the order in which their tags were added.
  int count;
  int capacity;
};

using DAG_link_fn_t = void (*)(unsigned int parent, unsigned int child, void* data,
                               void* user_data);

/// Stores a new empty graph in `*dag`.
QELUTILS_API void DAG_initialize_dag(DAG_s** dag);
/// Does nothing for a tag that is present already.
QELUTILS_API void DAG_add_element_to_dag(DAG_s* dag, unsigned int tag);
QELUTILS_API bool DAG_does_element_exist_in_dag(DAG_s* dag, unsigned int tag);
/// Makes `parent` a parent of `child`. A link that exists keeps its first datum. A tag that was
/// never added, or a link from a tag to itself, raises an internal error.
QELUTILS_API void DAG_add_link_to_dag(DAG_s* dag, unsigned int child, unsigned int parent,
                                      void* data);
/// Calls `function` once for each link, element by element in the order of addition, and once
/// with parent 0 and null data for an element without parents.
QELUTILS_API void DAG_for_all_in_dag_unsorted(DAG_s* dag, DAG_link_fn_t function, void* user_data);
/// Without a loop: `*sorted` receives every tag after all its parents, `*sort_count` their number,
/// and the loop outputs 0 and null. With a loop: `*loop` receives its tags, each followed by its
/// parent and the last by the first, and `*loop_count` their number; the sorted outputs are 0 and
/// null. The tags
/// placed before the loop was met stay placed, and so a second sort lists only the others; after
/// a complete sort it finds nothing to do and answers an empty loop array, which is not null.
QELUTILS_API void DAG_sort_dag(DAG_s* dag, int* sort_count, unsigned int** sorted, int* loop_count,
                               unsigned int** loop);
/// Writes each element with its parents to the log.
QELUTILS_API void DAG_debug_dag(DAG_s* dag);
QELUTILS_API void DAG_delete_dag(DAG_s* dag);
