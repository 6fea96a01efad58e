// Where a skip list's keys, elements and nodes come from, and how it sheds the dead ones.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qelutils/core/skiplist.h"

namespace Zanth::Containers::SkipList {

/// Makes the list an empty one of two levels in a new pool. The old pool is left to the caller.
void StartEmpty(SKIPLIST_s& list, const char* pool_name);

/// Makes `level` an empty one.
void ClearLevel(SKIPLIST_s& list, int level);

/// An unlinked element with room for its key.
SKIPLIST_elem_s* NewElement(SKIPLIST_s& list, void* data);

/// Links a new node for `element` behind `before`, and above `down`.
SKIPLIST_node_s* NewNode(SKIPLIST_s& list, SKIPLIST_elem_s* element, SKIPLIST_node_s* before,
                         SKIPLIST_node_s* down);

/// The room that a key takes before the nodes of its element.
inline std::size_t KeyRoom(const SKIPLIST_s& list) {
  constexpr std::size_t kAlignment = alignof(SKIPLIST_node_s);
  return (static_cast<std::size_t>(list.key_size) + kAlignment - 1) / kAlignment * kAlignment;
}

/// Where the key of `node`, a node of `level`, lies when the node was taken in one run with its
/// element and the nodes below, as most are. A guess to warm the cache with before the node
/// arrives; nothing is read through it.
inline const void* LikelyKey(const SKIPLIST_node_s* node, int level, std::size_t key_room) {
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(node);
  return reinterpret_cast<const void*>(at - key_room - level * sizeof(SKIPLIST_node_s));
}

/// Moves the list to a fresh pool when most of its elements are dead.
void ConsolidateIfWasteful(SKIPLIST_s& list);

}  // namespace Zanth::Containers::SkipList
