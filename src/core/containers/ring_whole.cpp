// The operations on a ring as a whole.
#include <utility>

#include "containers/ring_common.h"

using namespace Zanth::Containers::Ring;

namespace {

bool AreAlike(const RING_header_s* a, const RING_header_s* b) {
  if (a == nullptr || b == nullptr) return Refuse(RING_ERROR_BAD_ARGUMENT, kNullRing);
  return a->type == b->type || Refuse(RING_ERROR_DIFFERENT_TYPES, kDifferentTypes);
}

bool CanAppend(const RING_header_s* ring1, const RING_header_s* ring2) {
  if (!AreAlike(ring1, ring2)) return false;
  return (!IsClosed(*ring1) && !IsClosed(*ring2)) ||
         Refuse(RING_ERROR_NOT_OPEN, "Only open rings can be appended");
}

void ReportDifferentPools(const RING_header_s& ring1, const RING_header_s& ring2) {
  if (!IsDebugging() || AreaOf(ring1) == AreaOf(ring2)) return;
  kTrace("-> Rings allocated in different pools at RING_append_ring()\n");
  kTrace("   (%s) vs. (%s)\n", PoolNameOf(ring2), PoolNameOf(ring1));
  kTrace("   One ring was created at (%s:%d)\n", ring1.file, ring1.line);
  kTrace("   The other ring was created at (%s:%d)\n", ring2.file, ring2.line);
}

/// Moves the nodes of `source` behind `after`, which an empty `target` does not need.
void Splice(RING_header_s& target, RING_node_s* after, RING_header_s& source) {
  if (source.first == nullptr || &source == &target) return;
  if (target.first == nullptr) {
    target.first = source.first;
    target.last = source.last;
  } else {
    RING_node_s* next = std::exchange(after->next, source.first);
    source.first->previous = after;
    source.last->next = next;
    (next != nullptr ? next->previous : target.last) = source.last;
  }
  target.count += source.count;
  ForgetNodes(source);
}

}  // namespace

int RING_append_ring(RING_header_s* ring1, RING_header_s* ring2) {
  if (!CanAppend(ring1, ring2)) return 0;
  if (ring2->first != nullptr) ReportDifferentPools(*ring1, *ring2);
  Splice(*ring1, ring1->last, *ring2);
  return 1;
}

int RING_append_ring_after(RING_header_s* ring1, RING_node_s* after, RING_header_s* ring2) {
  if (!CanAppend(ring1, ring2) || after == nullptr) return 0;
  if (after == ring1->last) return RING_append_ring(ring1, ring2);
  Splice(*ring1, after, *ring2);
  return 1;
}

int RING_dup_reference(const RING_header_s* from, RING_header_s* to) {
  if (!AreAlike(from, to)) return 0;
  ForEachNode(*from, [to](const RING_node_s& node) {
    RING_node_s* twin = RING_insert_after(to, to->last, nullptr);
    twin->data = node.data;
    twin->app_data = node.app_data;
    if (OwnsSubRings(*to)) twin->sub_ring = node.sub_ring;
  });
  return 1;
}

int RING_reverse(RING_header_s* ring) {
  if (ring->first == nullptr || ring->last == nullptr) return 1;
  for (RING_node_s* node = ring->first; node != nullptr; node = node->previous) {
    std::swap(node->next, node->previous);
    if (node == ring->last) break;
  }
  std::swap(ring->first, ring->last);
  return 1;
}

int RING_set_open_ring_start(RING_header_s* ring, RING_node_s* node) {
  if (ring == nullptr || node == nullptr) return Refuse(RING_ERROR_BAD_ARGUMENT, kNullRingOrNode);
  const int position = IsClosed(*ring) ? 0 : RING_GetNodeIdx(ring, node);
  if (position == 0) return 1;
  ring->first = node;
  node->previous = nullptr;
  ring->count -= position - 1;
  return 1;
}
