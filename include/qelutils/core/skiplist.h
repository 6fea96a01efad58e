// A list ordered by keys, with search, insertion and removal in expected logarithmic time.
//
//   SKIPLIST_s* list;
//   SKIPLIST_init(&list, nullptr, sizeof(int), nullptr, CopyIntKey, PrepareHead, nullptr);
//   SKIPLIST_add(list, tool, &tool->number, nullptr);
//   auto* lowest = static_cast<Tool*>(SKIPLIST_get_first(list)->data);
//   SKIPLIST_delete(list);
//
// The list owns its keys and elements, in a pool of its own, but never the data. **An add may move
// every element and key**: removed elements pile up until an add copies the rest to a fresh pool.
// One thread at a time may use a list, even to search it, and its callbacks must not use it.
#pragma once

#include "qelutils/export.h"

struct CARR_array_t_tag;
struct CMEM_pool_s;

struct SKIPLIST_elem_s {
  void* key;
  void* data;
};

enum SKIPLIST_cmpr_t : int {
  SKIPLIST_LESS = 1,
  SKIPLIST_EQUAL = 2,
  SKIPLIST_GREATER = 3,
};

enum SKIPLIST_place_t : int {
  SKIPLIST_FOUND = 0,
  SKIPLIST_NOT_TRAVERSED = 1,  ///< A miss of SKIPLIST_traverse.
  SKIPLIST_NOT_FOUND = 2,      ///< A miss of SKIPLIST_find.
};

/// Where `a` orders relative to `b`.
using SKIPLIST_compare_fn_t = SKIPLIST_cmpr_t (*)(SKIPLIST_elem_s* a, SKIPLIST_elem_s* b);
/// Fills the key of `element`; false refuses the element.
using SKIPLIST_key_fn_t = bool (*)(SKIPLIST_elem_s* element, void* key_source);
/// Prepares the head element, once. The list never compares with it.
using SKIPLIST_head_fn_t = void (*)(SKIPLIST_elem_s* head);
/// Meets an element whose key is stored already. It answers the data of `added` to keep both, and
/// anything else to drop `added`; it may change the data of `existing`.
using SKIPLIST_duplicate_fn_t = void* (*)(SKIPLIST_elem_s* existing, SKIPLIST_elem_s* added,
                                          void* context);

inline constexpr int SKIPLIST_LEVEL_SLOTS = 30;

/// An element's place on one level. Level 0 holds every element, in order.
struct SKIPLIST_node_s {
  SKIPLIST_elem_s* element;
  SKIPLIST_node_s* next;
  SKIPLIST_node_s* down;
};

struct SKIPLIST_s {
  CMEM_pool_s* pool;
  CARR_array_t_tag* key_block;  ///< The blocks from which keys, nodes and elements are taken now.
  SKIPLIST_node_s* node_block;
  SKIPLIST_elem_s* element_block;
  unsigned int nodes_used;
  unsigned int elements_used;  ///< Refused and removed ones too.
  int count;                   ///< The elements in the list.
  int levels;
  int threshold;  ///< A level is added when the count would exceed it.
  SKIPLIST_node_s headers[SKIPLIST_LEVEL_SLOTS];
  SKIPLIST_node_s* update[SKIPLIST_LEVEL_SLOTS];  ///< What the last search found on each level.
  SKIPLIST_elem_s head;
  int key_size;
  SKIPLIST_compare_fn_t compare_function;
  SKIPLIST_key_fn_t key_function;
  SKIPLIST_head_fn_t head_function;
  SKIPLIST_duplicate_fn_t duplicate_function;
};

/// Stores a new list in `list`. A null `compare` orders by the 32-bit signed integer that begins
/// each key; a null `duplicate` drops an element whose key is stored. Raises an internal error
/// when `key_size` is too small for a key.
QELUTILS_API void SKIPLIST_init(SKIPLIST_s** list, void* head_data, int key_size,
                                SKIPLIST_compare_fn_t compare, SKIPLIST_key_fn_t key,
                                SKIPLIST_head_fn_t head, SKIPLIST_duplicate_fn_t duplicate);
QELUTILS_API void SKIPLIST_delete(SKIPLIST_s* list);

/// Answers `data` when it was added, null when the key function refused it, and else what the
/// duplicate function answered. Three or more equal keys do not keep their order of arrival.
QELUTILS_API void* SKIPLIST_add(SKIPLIST_s* list, void* data, void* key_source, void* context);
/// Adds the data of every element of `source`, in order.
QELUTILS_API void SKIPLIST_add_all(SKIPLIST_s* target, SKIPLIST_s* source, void* key_source,
                                   void* context);

/// Null when the list is empty.
QELUTILS_API SKIPLIST_elem_s* SKIPLIST_get_first(SKIPLIST_s* list);

// Below, `element` is only compared: it may be a stored one, or the caller's own with a key.

/// Leaves in `update` the nodes of an equal element, or else those after which the key belongs.
QELUTILS_API SKIPLIST_place_t SKIPLIST_find(SKIPLIST_s* list, SKIPLIST_elem_s* element);
/// Leaves in `update`, for each level, the node before the first equal one; null when the level
/// has a greater key in its place, and the last node when it has only lesser ones.
QELUTILS_API SKIPLIST_place_t SKIPLIST_traverse(SKIPLIST_s* list, SKIPLIST_elem_s* element);

/// Removes the first element with an equal key, if there is one.
QELUTILS_API void SKIPLIST_remove(SKIPLIST_s* list, SKIPLIST_elem_s* element);
/// Gives the first element with an equal key a new key and its new place, without asking the
/// duplicate function. If a callback throws on the way, the element may be left removed.
QELUTILS_API void SKIPLIST_readd(SKIPLIST_s* list, SKIPLIST_elem_s* element, void* key_source);
QELUTILS_API void SKIPLIST_remove_all(SKIPLIST_s* list);
