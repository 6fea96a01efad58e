#include <string_view>
#include <utility>

#include "containers/ring_common.h"
#include "pool_blocks.h"

using namespace Zanth::Containers::Ring;
using Zanth::Pool::Allocate;
using Zanth::Pool::Release;

namespace {

constexpr std::size_t kKeptFileCharacters = 33;

int FreeMainData(RING_header_s* ring) {
  Release(kSourceName, ring->main_data);
  return 1;
}

int FreeNodeData(RING_header_s*, RING_node_s* node) {
  Release(kSourceName, node->data);
  return 1;
}

void KeepCreator(RING_header_s& ring, const char* file, int line) {
  ring.line = line;
  if (file == nullptr) return;
  const std::string_view kept = Zanth::Checking::EndOfFileName(file, kKeptFileCharacters);
  ring.file = Allocate<char>(kSourceName, ring.pool, static_cast<int>(kept.size()) + 1);
  kept.copy(ring.file, kept.size());
}

RING_header_s* Create(void* main_data, RING_type_t type, CMEM_pool_s* pool, const char* file,
                      int line) {
  auto* ring = Allocate<RING_header_s>(kSourceName, pool);
  *ring = {.main_data = main_data,
           .pool = pool,
           .type = type,
           .delete_main_data = FreeMainData,
           .delete_node_data = FreeNodeData,
           .delete_sub_ring = type == RING_WITH_SUBRINGS ? RING_delete_subring : nullptr};
  if (Zanth::Error::IsChecking()) KeepCreator(*ring, file, line);
  return ring;
}

/// What is released is also cleared, since a recycled node will be met again.
void ReleaseContents(RING_header_s& ring, RING_node_s& node) {
  if (ring.delete_node_data != nullptr) {
    ring.delete_node_data(&ring, &node);
    node.data = nullptr;
  }
  RING_cleanup_app_data_of_node(&ring, &node);
  if (OwnsSubRings(ring) && node.sub_ring != nullptr && ring.delete_sub_ring != nullptr) {
    ring.delete_sub_ring(&ring, &node, node.sub_ring);
    node.sub_ring = nullptr;
  }
}

template <class Record>
void ReleaseChain(Record*& first) {
  while (first != nullptr) {
    Record* record = std::exchange(first, first->next);
    Release(kSourceName, record);
  }
}

}  // namespace

RING_header_s* RING_create_in_pool_private(void* main_data, RING_type_t type, CMEM_pool_s* pool,
                                           const char* file, int line) {
  if (!IsDebugging()) return Create(main_data, type, pool, file, line);
  CMEM_validate_pointer(pool, "ring_pool", file, line);
  RING_header_s* ring = Create(main_data, type, pool, file, line);
  kTrace("-> Created ring %p in pool %s (%d) at (%s:%d)\n", ring, PoolNameOf(*ring), AreaOf(*ring),
         ring->file, ring->line);
  if (pool == nullptr) kTrace("A valid pool is required to call RING_create()\n");
  return ring;
}

RING_header_s* RING_create_private(void* main_data, RING_type_t type, const char* file, int line) {
  RING_header_s* ring = Create(main_data, type, nullptr, file, line);
  if (IsDebugging()) kTrace("-> Created ring %p at (%s:%d)\n", ring, ring->file, ring->line);
  return ring;
}

int RING_delete(void* header) {
  auto* ring = static_cast<RING_header_s*>(header);
  if (ring == nullptr) return 1;
  RING_delete_all_nodes(ring);
  if (ring->delete_main_data != nullptr) ring->delete_main_data(ring);
  // Before the key records go: they say how to release the keyed data of recycled nodes.
  RING_delete_recycled_nodes(ring);
  if (ring->pool == nullptr) ReleaseChain(ring->recycled);
  ReleaseChain(ring->first_key);
  Release(kSourceName, ring->file);
  Release(kSourceName, ring);
  return 1;
}

int RING_delete_all_nodes(RING_header_s* ring) {
  while (ring->first != nullptr) {
    if (!RING_delete_node(ring, ring->first)) break;
  }
  ForgetNodes(*ring);
  return 1;
}

int RING_delete_node(RING_header_s* ring, RING_node_s* node) {
  if (ring == nullptr || node == nullptr) return Refuse(RING_ERROR_BAD_ARGUMENT, kNullRingOrNode);
  ReleaseContents(*ring, *node);
  if (!RING_disconnect_node(ring, node)) {
    return Refuse(RING_ERROR_CANNOT_DISCONNECT, kCannotDisconnect);
  }
  Release(kSourceName, node);
  return 1;
}

int RING_delete_recycled_nodes(RING_header_s* ring) {
  for (RING_node_s* node = ring->recycled; node != nullptr; node = node->next) {
    ReleaseContents(*ring, *node);
  }
  return 1;
}

int RING_delete_subring(RING_header_s*, RING_node_s*, RING_header_s* sub_ring) {
  return RING_delete(sub_ring);
}

int RING_set_main_data_delfunc(RING_header_s* ring, RING_main_data_delete_fn_t function) {
  ring->delete_main_data = function;
  return 1;
}

int RING_set_node_main_data_delfunc(RING_header_s* ring, RING_node_data_delete_fn_t function) {
  ring->delete_node_data = function;
  return 1;
}

int RING_set_sub_ring_delfunc(RING_header_s* ring, RING_sub_ring_delete_fn_t function) {
  ring->delete_sub_ring = function;
  return 1;
}
