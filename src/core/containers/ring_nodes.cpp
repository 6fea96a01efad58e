// Linking, unlinking and recycling the nodes of a ring.
#include <utility>

#include "containers/ring_common.h"
#include "pool_blocks.h"

using namespace Zanth::Containers::Ring;

namespace {

void LinkInFront(RING_header_s& ring, RING_node_s& node) {
  if (IsClosed(ring)) ring.last->next = &node;
  node.next = ring.first;
  node.previous = std::exchange(ring.first->previous, &node);
  ring.first = &node;
}

void LinkBehind(RING_header_s& ring, RING_node_s& after, RING_node_s& node) {
  node.previous = &after;
  node.next = std::exchange(after.next, &node);
  if (node.next != nullptr) node.next->previous = &node;
  if (ring.last == &after) ring.last = &node;
}

void Link(RING_header_s& ring, RING_node_s* after, RING_node_s& node) {
  if (ring.first == nullptr || ring.last == nullptr) {
    node.next = node.previous = nullptr;
    ring.first = ring.last = &node;
  } else if (after == nullptr) {
    LinkInFront(ring, node);
  } else {
    LinkBehind(ring, *after, node);
  }
  ++ring.count;
}

/// Whether the ends that the node's links claim for it are the ring's.
bool CanBeIn(const RING_header_s& ring, const RING_node_s& node) {
  if (node.previous == nullptr) return ring.first == &node;
  return node.next != nullptr || ring.last == &node;
}

/// Puts the nodes from `first` to `last` in front of those recycled before.
void Recycle(RING_header_s& ring, RING_node_s& first, RING_node_s& last) {
  last.next = std::exchange(ring.recycled, &first);
}

}  // namespace

RING_node_s* RING_insert_after(RING_header_s* ring, RING_node_s* after, void* data) {
  if (ring == nullptr) {
    Refuse(RING_ERROR_BAD_ARGUMENT, "NULL Ring pointer entered");
    return nullptr;
  }
  RING_node_s* node = ring->recycled != nullptr
                          ? std::exchange(ring->recycled, ring->recycled->next)
                          : Zanth::Pool::Allocate<RING_node_s>(kSourceName, ring->pool);
  if (data != nullptr) node->data = data;
  Link(*ring, after, *node);
  return node;
}

int RING_connect_node(RING_header_s* ring, RING_node_s* after, RING_node_s* node) {
  if (ring == nullptr || node == nullptr) {
    return Refuse(RING_ERROR_BAD_ARGUMENT, kNullRingOrNodeCapitalised);
  }
  Link(*ring, after, *node);
  return 1;
}

int RING_disconnect_node(RING_header_s* ring, const RING_node_s* node) {
  if (ring == nullptr || node == nullptr) {
    return Refuse(RING_ERROR_BAD_ARGUMENT, kNullRingOrNodeCapitalised);
  }
  if (!CanBeIn(*ring, *node)) return Refuse(RING_ERROR_BAD_ARGUMENT, "Ring node does not exist");

  RING_node_s* const next = node->next;
  RING_node_s* const previous = node->previous;
  // A ring counts as closed even when only its last node is linked round.
  if (ring->first == node && IsClosed(*ring)) ring->last->next = next;
  if (previous != nullptr) previous->next = next;
  if (next != nullptr) next->previous = previous;
  if (ring->first == node) ring->first = next;
  if (ring->last == node) ring->last = previous;
  if (--ring->count <= 0 || ring->first == nullptr) ForgetNodes(*ring);
  return 1;
}

int RING_move_node(RING_header_s* to, RING_node_s* after, RING_header_s* from, RING_node_s* node) {
  if (after != nullptr && (after->next == node || after == node)) return 1;
  if (to == nullptr) return Refuse(RING_ERROR_BAD_ARGUMENT, kNullRingOrNodeCapitalised);
  if (!RING_disconnect_node(from, node)) {
    return Refuse(RING_ERROR_CANNOT_DISCONNECT, "Unable to disconnect node");
  }
  if (to->type != from->type) return Refuse(RING_ERROR_DIFFERENT_TYPES, kDifferentTypes);
  if (to->pool != from->pool) {
    return Refuse(RING_ERROR_DIFFERENT_POOLS, "Move node between two different pools");
  }
  return RING_connect_node(to, after, node);
}

int RING_recycle_node(RING_header_s* ring, RING_node_s* node) {
  if (!RING_disconnect_node(ring, node)) {
    return Refuse(RING_ERROR_CANNOT_DISCONNECT, kCannotDisconnect);
  }
  node->previous = nullptr;
  Recycle(*ring, *node, *node);
  return 1;
}

int RING_recycle_node_to_end(RING_header_s* ring, RING_node_s* node) {
  if (ring == nullptr) return Refuse(RING_ERROR_BAD_ARGUMENT, kNullRingOrNodeCapitalised);
  if (ring->first == nullptr) return 1;
  const int position = RING_GetNodeIdx(ring, node);
  if (position == 0) {
    return Refuse(RING_ERROR_NODE_NOT_FOUND, "Can not find the specified node in the ring");
  }
  if (position == 1) return RING_recycle_single(ring);

  Recycle(*ring, *node, *ring->last);
  ring->count = position - 1;
  ring->last = node->previous;
  const bool closed = ring->first->previous != nullptr;
  ring->last->next = closed ? ring->first : nullptr;
  if (closed) ring->first->previous = ring->last;
  return 1;
}

int RING_recycle(RING_header_s* ring) {
  if (ring != nullptr && OwnsSubRings(*ring)) {
    ForEachNode(*ring, [](RING_node_s& node) {
      if (node.sub_ring != nullptr) RING_recycle(node.sub_ring);
    });
  }
  return RING_recycle_single(ring);
}

int RING_recycle_single(RING_header_s* ring) {
  if (ring == nullptr) return Refuse(RING_ERROR_BAD_ARGUMENT, kNullRing);
  if (ring->first == nullptr) return 1;
  Recycle(*ring, *ring->first, *ring->last);
  ForgetNodes(*ring);
  return 1;
}

bool RING_IsRecycledNode(const RING_header_s* ring, const RING_node_s* node) {
  if (ring == nullptr) return false;
  const RING_node_s* recycled = ring->recycled;
  while (recycled != nullptr && recycled != node) recycled = recycled->next;
  return recycled != nullptr;
}

int RING_GetNodeIdx(const RING_header_s* ring, const RING_node_s* node) {
  if (ring == nullptr) return 0;
  const RING_node_s* candidate = ring->first;
  for (int position = 1; position <= ring->count && candidate != nullptr; ++position) {
    if (candidate == node) return position;
    candidate = candidate->next;
  }
  return 0;
}

RING_header_s* RING_ask_node_subring(const RING_node_s* node) { return node->sub_ring; }

void RING_set_node_subring(RING_node_s* node, RING_header_s* sub_ring) {
  node->sub_ring = sub_ring;
}

void RING_swap_node_subring(RING_node_s* a, RING_node_s* b) { std::swap(a->sub_ring, b->sub_ring); }
