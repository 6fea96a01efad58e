#include "containers/ring_common.h"
#include "pool_blocks.h"

using namespace Zanth::Containers::Ring;

namespace {

RING_key_s* FindKey(const RING_header_s& ring, APP_DATA_key_e key) {
  RING_key_s* record = ring.first_key;
  while (record != nullptr && record->key != key) record = record->next;
  return record;
}

int FreeBlock(void* data) {
  Zanth::Pool::Release(kSourceName, data);
  return 1;
}

int Put(RING_header_s& ring, application** list, void* data, APP_DATA_key_e key) {
  if (FindKey(ring, key) == nullptr) RING_set_app_data_key(&ring, key, nullptr);
  APP_DATA__add_data(list, data, key, ring.pool);
  return 1;
}

int DeleteEntry(application** list, APP_DATA_key_e key, RING_app_data_delete_fn_t delete_function) {
  void* data = APP_DATA__ask_app_data(*list, key);
  if (data != nullptr && delete_function != nullptr) delete_function(data);
  return APP_DATA__remove_app_data(list, key);
}

RING_app_data_delete_fn_t DeleteFunctionOf(const RING_header_s& ring, APP_DATA_key_e key) {
  const RING_key_s* record = FindKey(ring, key);
  return record != nullptr ? record->delete_function : nullptr;
}

}  // namespace

int RING_set_app_data_key(RING_header_s* ring, APP_DATA_key_e key,
                          RING_app_data_delete_fn_t delete_function) {
  RING_key_s* record = FindKey(*ring, key);
  if (record == nullptr) {
    record = Zanth::Pool::Allocate<RING_key_s>(kSourceName, ring->pool);
    record->key = key;
    (ring->last_key != nullptr ? ring->last_key->next : ring->first_key) = record;
    ring->last_key = record;
  }
  record->delete_function = delete_function;
  return 1;
}

int RING_set_key_having_delete_func(RING_header_s* ring, APP_DATA_key_e key) {
  return RING_set_app_data_key(ring, key, FreeBlock);
}

int RING_put_header_app_data(RING_header_s* ring, void* data, APP_DATA_key_e key) {
  if (FindKey(*ring, key) == nullptr) {
    ERROR_note(kSourceName, __LINE__,
               "The given Application Data has not been setup\n"
               "No callback delete function is supplied\n");
  }
  return Put(*ring, &ring->app_data, data, key);
}

int RING_put_node_app_data(RING_header_s* ring, RING_node_s* node, void* data, APP_DATA_key_e key) {
  return Put(*ring, &node->app_data, data, key);
}

int RING_delete_app_data_of_header(RING_header_s* ring, APP_DATA_key_e key) {
  return DeleteEntry(&ring->app_data, key, DeleteFunctionOf(*ring, key));
}

int RING_delete_app_data_of_node(const RING_header_s* ring, RING_node_s* node, APP_DATA_key_e key) {
  return DeleteEntry(&node->app_data, key, DeleteFunctionOf(*ring, key));
}

int RING_delete_app_data(RING_header_s* ring, APP_DATA_key_e key) {
  RING_delete_app_data_of_header(ring, key);
  ForEachNode(*ring, [&](RING_node_s& node) { RING_delete_app_data_of_node(ring, &node, key); });
  return 1;
}

int RING_cleanup_app_data_of_node(const RING_header_s* ring, RING_node_s* node) {
  if (ring == nullptr || node == nullptr) return Refuse(RING_ERROR_BAD_ARGUMENT, kNullRingOrNode);
  for (const RING_key_s* record = ring->first_key; record != nullptr; record = record->next) {
    DeleteEntry(&node->app_data, record->key, record->delete_function);
  }
  return 1;
}

void RING_delete_key_and_associated_data_from_ring_header(RING_header_s* ring, APP_DATA_key_e key) {
  DeleteEntry(&ring->app_data, key, FreeBlock);
}

void RING_delete_key_and_associated_data_from_ring_nodes(const RING_header_s* ring,
                                                         APP_DATA_key_e key) {
  ForEachNode(*ring, [key](RING_node_s& node) { DeleteEntry(&node.app_data, key, FreeBlock); });
}
