// Ordered keys: a million distinct keys with values added in one shuffled order, then each found
// in another and its value read, by the skip list and by the ordered maps that users compare.
#include <absl/container/btree_map.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "bench.h"
#include "qelutils/core/skiplist.h"

namespace {

constexpr int kKeyCount = 1'000'000;

struct Workload {
  std::vector<int> added, sought;
};

/// Each key's value, distinct from the key so that a value read from the wrong key shows.
std::uintptr_t ValueOf(int key) { return static_cast<std::uintptr_t>(key) * 7 + 3; }

/// The sought keys that a side failed on: not found, or found with a value not their own.
struct Misses {
  std::size_t missing = 0;
  std::size_t wrong = 0;

  /// Counts the answer for `key`: the value read, or null when the key was not found.
  void Read(int key, const std::uintptr_t* value) {
    if (value == nullptr) {
      ++missing;
    } else if (*value != ValueOf(key)) {
      ++wrong;
    }
  }
};

const Workload& Keys() {
  static const Workload workload = [] {
    Workload made;
    made.added.resize(kKeyCount);
    std::iota(made.added.begin(), made.added.end(), -kKeyCount / 2);
    made.sought = made.added;
    std::shuffle(made.added.begin(), made.added.end(), std::mt19937_64(1));
    std::shuffle(made.sought.begin(), made.sought.end(), std::mt19937_64(2));
    return made;
  }();
  return workload;
}

void CheckFound(const Misses& misses) {
  bench::Require(misses.missing == 0, "every key is found");
  bench::Require(misses.wrong == 0, "every key's own value is read");
}

int& KeyOf(SKIPLIST_elem_s* element) { return *static_cast<int*>(element->key); }

bool CopyKey(SKIPLIST_elem_s* element, void* source) {
  KeyOf(element) = *static_cast<const int*>(source);
  return true;
}

void LowestKey(SKIPLIST_elem_s* head) { KeyOf(head) = INT_MIN; }

void InSkipList(bench::Timer& timer) {
  const Workload& keys = Keys();
  SKIPLIST_s* list;
  SKIPLIST_init(&list, nullptr, sizeof(int), nullptr, CopyKey, LowestKey, nullptr);
  Misses misses;
  timer.Measure([&] {
    for (int key : keys.added) {
      auto* value = reinterpret_cast<void*>(ValueOf(key));
      bench::Require(SKIPLIST_add(list, value, &key, nullptr) == value, "every key is added");
    }
    int probe_key = 0;
    SKIPLIST_elem_s probe{&probe_key, nullptr};
    for (int key : keys.sought) {
      probe_key = key;
      if (SKIPLIST_find(list, &probe) != SKIPLIST_FOUND) {
        misses.Read(key, nullptr);
        continue;
      }
      const auto value = reinterpret_cast<std::uintptr_t>(list->update[0]->element->data);
      misses.Read(key, &value);
    }
  });
  bench::Require(list->count == kKeyCount, "the list holds every key");
  SKIPLIST_delete(list);
  CheckFound(misses);
}

template <class Map>
void InMap(bench::Timer& timer) {
  const Workload& keys = Keys();
  Map map;
  Misses misses;
  timer.Measure([&] {
    for (int key : keys.added) map.emplace(key, ValueOf(key));
    for (int key : keys.sought) {
      const auto place = map.find(key);
      misses.Read(key, place != map.end() ? &place->second : nullptr);
    }
  });
  bench::Require(map.size() == static_cast<std::size_t>(kKeyCount), "the map holds every key");
  CheckFound(misses);
}

/// Times `kRound` right after an untimed run of its own. Where a structure's records land decides
/// much of its time: the map's nodes come from the allocator's free lists, which hold what ran
/// last, and the list's blocks from the slabs that its storage keeps. Made on fresh pages, or on
/// the large blocks that another container gave back, the map's nodes lie in the order they are
/// made; made where the last map's nodes were freed, they lie scattered, as they do in a process
/// that has run for a while. After a run of its own, each side meets that state whatever ran
/// before.
template <void (*kRound)(bench::Timer&)>
void AfterItsOwnRound(bench::Timer& timer) {
  bench::Timer untimed;
  kRound(untimed);
  kRound(timer);
}

constexpr char kName[] = "core/a million shuffled keys added to a skip list, then found and read";
/// The list's element, its key and its nodes are three blocks, each a wait of its own on every
/// step of a search, where a map's node holds its key; and what each wait costs moves with where
/// the process's memory lands, by more for the list than for the map. See docs/performance.md.
constexpr double kLimitOfTheLayout = 1.75;

const bench::Row kAgainstMap({.area = bench::Area::kContainers,
                              .name = kName,
                              .ours = AfterItsOwnRound<InSkipList>,
                              .peer_name = "std::map",
                              .peer = AfterItsOwnRound<InMap<std::map<int, std::uintptr_t>>>,
                              .limit = kLimitOfTheLayout});
const bench::Row kAgainstBtree(
    {.area = bench::Area::kContainers,
     .name = kName,
     .ours = AfterItsOwnRound<InSkipList>,
     .peer_name = "absl::btree_map",
     .peer = AfterItsOwnRound<InMap<absl::btree_map<int, std::uintptr_t>>>});

}  // namespace
