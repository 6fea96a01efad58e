/*
 * Hands out a skip list's keys, elements and nodes slot by slot from blocks in the list's pool,
 * and rebuilds the list in a new pool when too many are dead. Nothing is given back singly: an
 * unlinked element stays in its block until the whole pool is deleted. StartPool resets the used
 * counters and gets the first blocks, so it has to run before NewElement or NewNode.
 */
#include "containers/skiplist_storage.h"

#include <cstring>

#include "containers/carr_common.h"
#include "pool_blocks.h"

namespace Zanth::Containers::SkipList {
namespace {

constexpr int kPoolSizeKb = 100;
constexpr unsigned kElementsPerBlock = 200;
constexpr unsigned kNodesPerBlock = 400;
constexpr int kFirstLevels = 2;
constexpr int kFirstThreshold = 4;
constexpr unsigned kElementsWorthConsolidating = 4000;
constexpr int kLevelsWorthDropping = 5;

void StartElementBlock(SKIPLIST_s& list) {
  list.key_block =
      CARR_create_pool_array(list.key_size, kElementsPerBlock, kElementsPerBlock, list.pool);
  list.element_block = Pool::Allocate<SKIPLIST_elem_s>(kSourceName, list.pool, kElementsPerBlock);
}

void StartNodeBlock(SKIPLIST_s& list) {
  list.node_block = Pool::Allocate<SKIPLIST_node_s>(kSourceName, list.pool, kNodesPerBlock);
}

void StartPool(SKIPLIST_s& list, const char* name) {
  list.pool = CMEM_private_create_pool(kPoolSizeKb, name, __LINE__, kSourceName);
  list.nodes_used = list.elements_used = 0;
  StartElementBlock(list);
  StartNodeBlock(list);
}

// The threshold stays at 2 to the power of the levels, as it does in growth. With 10 elements, 6
// levels and a threshold of 64, two rounds leave 4 levels and 16, where the limit on levels ends
// the loop.
void DropSpareLevels(SKIPLIST_s& list) {
  while (list.count < list.threshold / 2 && list.levels >= kLevelsWorthDropping) {
    --list.levels;
    list.threshold /= 2;
  }
}

/// Copies every linked element, with its key and its height, into the list's present pool.
void CopyElements(SKIPLIST_s& list) {
  // Slots from list.levels up keep null cursors, which ends the inner loop below for an element as
  // tall as the list.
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
    // Each level holds some of the elements of the level below in the same order, so if this
    // element has a node here, it is the one under the cursor.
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
  const unsigned slot = list.elements_used % kElementsPerBlock;
  if (slot == 0 && list.elements_used > 0) StartElementBlock(list);
  ++list.elements_used;
  list.element_block[slot] = {Slot(*list.key_block, slot), data};
  return &list.element_block[slot];
}

SKIPLIST_node_s* NewNode(SKIPLIST_s& list, SKIPLIST_elem_s* element, SKIPLIST_node_s* before,
                         SKIPLIST_node_s* down) {
  const unsigned slot = list.nodes_used % kNodesPerBlock;
  if (slot == 0 && list.nodes_used > 0) StartNodeBlock(list);
  ++list.nodes_used;
  list.node_block[slot] = {element, before->next, down};
  return before->next = &list.node_block[slot];
}

void ConsolidateIfWasteful(SKIPLIST_s& list) {
  if (list.elements_used <= kElementsWorthConsolidating) return;
  // 4001 used elements with 2000 linked bring a move; with 2001 linked they do not. Elements that
  // SKIPLIST_add made and then rejected count as used too.
  if (list.elements_used <= 2 * static_cast<unsigned>(list.count)) return;
  CMEM_pool_s* old_pool = list.pool;
  StartPool(list, "SKIPLIST_consolidate");
  DropSpareLevels(list);
  CopyElements(list);
  // Comes last, since CopyElements reads the old nodes, elements and keys. Element pointers taken
  // before the move end here, while the data pointers are carried over.
  CMEM_private_delete_pool(old_pool, __LINE__, kSourceName);
}

}  // namespace Zanth::Containers::SkipList
