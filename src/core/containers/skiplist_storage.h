// Where a skip list's keys, elements and nodes come from, and how it sheds the dead ones.
#pragma once

#include "qelutils/core/skiplist.h"

namespace Zanth::Containers::SkipList {

/// The name by which the skip list is known in its reports.
inline constexpr const char* kSourceName = "skiplist";

/// Makes the list an empty one of two levels in a new pool. The old pool is left to the caller.
void StartEmpty(SKIPLIST_s& list, const char* pool_name);

/// Makes `level` an empty one.
void ClearLevel(SKIPLIST_s& list, int level);

/// An unlinked element with room for its key.
SKIPLIST_elem_s* NewElement(SKIPLIST_s& list, void* data);

/// Links a new node for `element` behind `before`, and above `down`.
SKIPLIST_node_s* NewNode(SKIPLIST_s& list, SKIPLIST_elem_s* element, SKIPLIST_node_s* before,
                         SKIPLIST_node_s* down);

/// Moves the list to a fresh pool when most of its elements are dead.
void ConsolidateIfWasteful(SKIPLIST_s& list);

}  // namespace Zanth::Containers::SkipList
