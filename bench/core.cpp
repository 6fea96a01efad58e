#include <algorithm>
#include <climits>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "bench.h"
#include "block_workload.h"
#include "qelutils/core/carr.h"
#include "qelutils/core/cmem.h"
#include "qelutils/core/skiplist.h"

namespace {

void FillPool(bench::Timer&) {
  CMEM_pool_s* pool = CMEM_create_multi_threading_enabled_pool(8, "bench");
  bench::FillWithBlocks([&](std::size_t size) {
    return CMEM_private_alloc_in_pool(pool, 1, size, __LINE__, __FILE__);
  });
  CMEM_private_delete_pool(pool, __LINE__, __FILE__);
}

const std::vector<int>& ShuffledKeys() {
  static const std::vector<int> keys = [] {
    std::vector<int> made(1'000'000);
    std::iota(made.begin(), made.end(), 0);
    std::shuffle(made.begin(), made.end(), std::mt19937(3));
    return made;
  }();
  return keys;
}

int& KeyOf(SKIPLIST_elem_s* element) { return *static_cast<int*>(element->key); }

bool CopyKey(SKIPLIST_elem_s* element, void* source) {
  KeyOf(element) = *static_cast<const int*>(source);
  return true;
}

void LowestKey(SKIPLIST_elem_s* head) { KeyOf(head) = INT_MIN; }

void AddAndFindInSkipList(bench::Timer&) {
  SKIPLIST_s* list;
  SKIPLIST_init(&list, nullptr, sizeof(int), nullptr, CopyKey, LowestKey, nullptr);
  std::size_t found = 0;
  int probe_key = 0;
  SKIPLIST_elem_s probe{};
  probe.key = &probe_key;
  for (int key : ShuffledKeys()) SKIPLIST_add(list, &probe, &key, nullptr);
  for (int key : ShuffledKeys()) {
    probe_key = key;
    found += SKIPLIST_find(list, &probe) == SKIPLIST_FOUND;
  }
  bench::Require(list->count == std::ssize(ShuffledKeys()), "every key is added");
  bench::Require(found == ShuffledKeys().size(), "every key is found");
  SKIPLIST_delete(list);
}

void AddAndFindInMap(bench::Timer&) {
  std::map<int, void*> map;
  std::size_t found = 0;
  for (int key : ShuffledKeys()) map.emplace(key, &map);
  for (int key : ShuffledKeys()) found += map.find(key) != map.end();
  bench::Require(found == ShuffledKeys().size(), "every key is found");
}

void AppendToPoolArray(bench::Timer& timer, std::size_t count) {
  CMEM_pool_s* pool = CMEM_create_multi_threading_enabled_pool(8, "bench");
  CARR_array_t_tag* array = CARR_create_pool_array(sizeof(double), 1, 5, pool);
  timer.Measure([&] {
    for (std::size_t i = 0; i < count; ++i) {
      const double value = static_cast<double>(i);
      CARR_append_to_array(array, &value);
    }
  });
  bench::Require(array->length == static_cast<int>(count) &&
                     static_cast<double*>(array->data)[count - 1] == count - 1.0,
                 "every element is appended");
  CMEM_private_delete_pool(pool, __LINE__, __FILE__);
}

const bench::Row kPoolAgainstApr({.area = bench::Area::kContainers,
                                  .name = "core/a million pool blocks, then the pool deleted",
                                  .ours = FillPool,
                                  .peer_name = "APR pool",
                                  .peer = bench::FillAprPool,
                                  .limit = 1.5});
const bench::Row kSkipList({.area = bench::Area::kContainers,
                            .name = "core/a million shuffled keys added to a skip list and found",
                            .ours = AddAndFindInSkipList,
                            .peer_name = "std::map",
                            .peer = AddAndFindInMap,
                            .limit = 3});
const bench::GrowthRow kPoolArray({.area = bench::Area::kContainers,
                                   .name = "core/appending to a pool array with grow step 5",
                                   .run = AppendToPoolArray,
                                   .size = 100'000,
                                   .limit = 25});

}  // namespace
