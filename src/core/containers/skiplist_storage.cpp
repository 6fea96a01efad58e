#include "containers/skiplist_storage.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "qelutils/core/carr.h"
#include "qelutils/core/cmem.h"

namespace Zanth::Containers::SkipList {
namespace {

constexpr int kPoolSizeKb = 100;
constexpr std::size_t kElementsPerBlock = 200;
constexpr std::size_t kNodesPerBlock = 400;
constexpr int kFirstLevels = 2;
constexpr int kFirstThreshold = 4;
constexpr unsigned kElementsWorthConsolidating = 4000;
constexpr int kLevelsWorthDropping = 5;

/// An element's key follows it, aligned as in an array of such keys: a key whose size is a multiple
/// of the widest alignment gets that alignment, any other one that of a pointer.
std::size_t ElementAlignment(const SKIPLIST_s& list) {
  constexpr std::size_t kWidest = alignof(std::max_align_t);
  static_assert(sizeof(SKIPLIST_elem_s) % kWidest == 0);
  return list.key_size % kWidest == 0 ? kWidest : alignof(SKIPLIST_elem_s);
}

constexpr std::uintptr_t RoundUp(std::uintptr_t bytes, std::size_t alignment) {
  return (bytes + alignment - 1) / alignment * alignment;
}

/// An element with the room for its key, up to where its nodes may begin.
std::size_t ElementRoom(const SKIPLIST_s& list) { return sizeof(SKIPLIST_elem_s) + KeyRoom(list); }

// A block is one pool array of bytes whose length is what has been handed out. An element, its key
// and the nodes that an add links for it are taken one after the other, so a search finds an
// element's key beside the node that led to it. A block has the room of 200 elements and keys and
// 400 nodes, the share of an element's nodes that half of them are promoted.
void StartBlock(SKIPLIST_s& list) {
  const std::size_t bytes = kElementsPerBlock * (ElementRoom(list) + alignof(std::max_align_t)) +
                            kNodesPerBlock * sizeof(SKIPLIST_node_s);
  list.key_block = CARR_create_pool_array(1, static_cast<int>(bytes), 0, list.pool);
}

/// Takes `bytes` at the next multiple of `alignment`.
std::byte* Take(SKIPLIST_s& list, std::size_t bytes, std::size_t alignment) {
  const auto base = reinterpret_cast<std::uintptr_t>(list.key_block->data);
  const std::uintptr_t start = RoundUp(base + list.key_block->length, alignment);
  if (start + bytes > base + list.key_block->capacity) {
    StartBlock(list);
    return Take(list, bytes, alignment);
  }
  list.key_block->length = static_cast<int>(start + bytes - base);
  return reinterpret_cast<std::byte*>(start);
}

void StartPool(SKIPLIST_s& list, const char* name) {
  list.pool = CMEM_private_create_pool(kPoolSizeKb, name, __LINE__, __FILE__);
  list.nodes_used = list.elements_used = 0;
  list.node_block = nullptr;
  list.element_block = nullptr;
  StartBlock(list);
}

void DropSpareLevels(SKIPLIST_s& list) {
  while (list.count < list.threshold / 2 && list.levels >= kLevelsWorthDropping) {
    --list.levels;
    list.threshold /= 2;
  }
}

/// Copies every linked element, with its key and its height, into the list's present pool.
void CopyElements(SKIPLIST_s& list) {
  const SKIPLIST_node_s* cursors[SKIPLIST_LEVEL_SLOTS] = {};
  SKIPLIST_node_s* tails[SKIPLIST_LEVEL_SLOTS] = {};
  for (int level = 0; level < list.levels; ++level) {
    cursors[level] = list.headers[level].next;
    tails[level] = &list.headers[level];
    ClearLevel(list, level);
  }
  while (cursors[0] != nullptr) {
    const SKIPLIST_elem_s* old = cursors[0]->element;
    SKIPLIST_elem_s* copy = NewElement(list, old->data);
    std::memcpy(copy->key, old->key, list.key_size);
    SKIPLIST_node_s* below = nullptr;
    for (int level = 0; cursors[level] != nullptr && cursors[level]->element == old; ++level) {
      below = tails[level] = NewNode(list, copy, tails[level], below);
      cursors[level] = cursors[level]->next;
    }
  }
}

}  // namespace

void StartEmpty(SKIPLIST_s& list, const char* pool_name) {
  StartPool(list, pool_name);
  list.count = 0;
  list.levels = kFirstLevels;
  list.threshold = kFirstThreshold;
  for (int level = 0; level < list.levels; ++level) ClearLevel(list, level);
}

void ClearLevel(SKIPLIST_s& list, int level) {
  list.headers[level] = {&list.head, nullptr, level > 0 ? &list.headers[level - 1] : nullptr};
}

SKIPLIST_elem_s* NewElement(SKIPLIST_s& list, void* data) {
  std::byte* room = Take(list, ElementRoom(list), ElementAlignment(list));
  ++list.elements_used;
  return list.element_block = new (room) SKIPLIST_elem_s{room + sizeof(SKIPLIST_elem_s), data};
}

SKIPLIST_node_s* NewNode(SKIPLIST_s& list, SKIPLIST_elem_s* element, SKIPLIST_node_s* before,
                         SKIPLIST_node_s* down) {
  std::byte* room = Take(list, sizeof(SKIPLIST_node_s), alignof(SKIPLIST_node_s));
  ++list.nodes_used;
  list.node_block = new (room) SKIPLIST_node_s{element, before->next, down};
  return before->next = list.node_block;
}

void ConsolidateIfWasteful(SKIPLIST_s& list) {
  if (list.elements_used <= kElementsWorthConsolidating) return;
  if (list.elements_used <= 2 * static_cast<unsigned>(list.count)) return;
  CMEM_pool_s* old_pool = list.pool;
  StartPool(list, "SKIPLIST_consolidate");
  DropSpareLevels(list);
  CopyElements(list);
  CMEM_private_delete_pool(old_pool, __LINE__, __FILE__);
}

}  // namespace Zanth::Containers::SkipList
