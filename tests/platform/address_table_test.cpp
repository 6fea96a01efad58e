#include "korv/address_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <span>
#include <thread>
#include <vector>

namespace {

using Zanth::AddressMap;
using Zanth::AddressSet;
using Zanth::SharedAddressSet;

// Storage whose bytes serve as keys; nothing is read through them.
std::vector<char>& Bytes() {
  static std::vector<char> bytes(1 << 20);
  return bytes;
}

// Keys whose search starts at `home` in a table of 64 slots, found by the table's own spreading of
// addresses, so that a test can lay out runs that cross the end of the array.
std::vector<const char*> KeysAtHome(std::size_t home, std::size_t count) {
  std::vector<const char*> keys;
  for (const char& byte : Bytes()) {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&byte));
    if (((address * 0x9E3779B97F4A7C15u) >> 58) == home) keys.push_back(&byte);
    if (keys.size() == count) break;
  }
  return keys;
}

TEST(AddressTable, KeysComeOnceAndGoOnce) {
  AddressSet<char> set;
  const char* key = &Bytes()[10];
  EXPECT_FALSE(set.contains(key));
  EXPECT_FALSE(set.erase(key));
  EXPECT_TRUE(set.insert(key));
  EXPECT_FALSE(set.insert(key));
  EXPECT_FALSE(set.insert(nullptr));
  EXPECT_FALSE(set.contains(nullptr));
  EXPECT_EQ(set.size(), 1u);
  EXPECT_TRUE(set.erase(key));
  EXPECT_FALSE(set.erase(key));
  EXPECT_FALSE(set.contains(key));
  EXPECT_TRUE(set.empty());
}

TEST(AddressTable, AMapKeepsTheLastValueAndAnswersZeroForOthers) {
  AddressMap<char, std::uint64_t> map;
  const char* key = &Bytes()[10];
  EXPECT_EQ(map.get(key), 0u);
  map.insert_or_assign(key, 7);
  map.insert_or_assign(key, 9);
  map.insert_or_assign(nullptr, 5);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(map.get(key), 9u);
  EXPECT_EQ(map.get(nullptr), 0u);
  EXPECT_EQ(map.get(key + 1), 0u);
  map.erase(key);
  EXPECT_EQ(map.get(key), 0u);
}

TEST(AddressTable, EveryEntrySurvivesGrowth) {
  AddressMap<char, std::uint64_t> map(2);
  const std::size_t count = 100'000;
  for (std::size_t i = 0; i < count; ++i) map.insert_or_assign(&Bytes()[8 * i], i + 1);
  EXPECT_EQ(map.size(), count);
  std::size_t visited = 0;
  map.ForEach(
      [&](const char* key, std::uint64_t value) { visited += key == &Bytes()[8 * (value - 1)]; });
  EXPECT_EQ(visited, count);
  for (std::size_t i = 0; i < count; ++i) {
    ASSERT_EQ(map.get(&Bytes()[8 * i]), i + 1) << i;
    ASSERT_EQ(map.get(&Bytes()[8 * i + 4]), 0u) << i;
  }
}

// Each case inserts keys with the homes given, in order, then erases one of them. The runs of the
// first cases wrap from the last slot to the first; an entry must move back across the end when
// the hole lies before it, and must stay where a move would place it before its home.
TEST(AddressTable, ErasureMovesRunsBackAcrossTheEndOfTheArray) {
  const struct {
    std::vector<std::size_t> homes;
    std::size_t erased;  ///< an index into homes
  } cases[] = {
      {{63, 63, 63, 0}, 0},  // all move back, the first across the end
      {{63, 0, 0}, 0},       // none may move into the last slot
      {{62, 62, 63, 63}, 0}, {{62, 63, 62, 0}, 1}, {{63, 63, 63}, 2},
      {{63, 1, 63, 0}, 0},   {{5, 5, 6, 5}, 0},  // a run that does not wrap
  };
  for (const auto& c : cases) {
    std::map<std::size_t, std::size_t> used;
    std::vector<const char*> keys;
    for (const std::size_t home : c.homes) keys.push_back(KeysAtHome(home, ++used[home]).back());
    AddressSet<char> set;
    for (const char* key : keys) ASSERT_TRUE(set.insert(key));
    EXPECT_TRUE(set.erase(keys[c.erased]));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(set.contains(keys[i]), i != c.erased)
          << "key " << i << " after erasing " << c.erased << " of " << c.homes.size();
    }
  }
}

// Random insertions and erasures on a few keys, so that runs form, wrap and break up again, checked
// against a plain map after every step.
TEST(AddressTable, LookupsAgreeWithAPlainMapAfterManyErasures) {
  std::vector<const char*> keys;
  for (const std::size_t home : {0, 1, 30, 61, 62, 63}) {
    for (const char* key : KeysAtHome(home, 4)) keys.push_back(key);
  }
  std::mt19937 random(4711);
  std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
  AddressMap<char, std::uint64_t> map;
  std::map<const char*, std::uint64_t> model;
  for (std::uint64_t step = 1; step <= 20'000; ++step) {
    const char* key = keys[pick(random)];
    if (random() % 2 == 0) {
      map.insert_or_assign(key, step);
      model[key] = step;
    } else {
      ASSERT_EQ(map.erase(key), model.erase(key) == 1) << step;
    }
    ASSERT_EQ(map.size(), model.size()) << step;
    for (const char* other : keys) {
      const auto found = model.find(other);
      ASSERT_EQ(map.get(other), found == model.end() ? 0 : found->second) << step;
      ASSERT_EQ(map.contains(other), found != model.end()) << step;
    }
  }
  std::set<const char*> visited;
  map.ForEach([&](const char* key, std::uint64_t) { visited.insert(key); });
  EXPECT_EQ(visited.size(), model.size());
}

// Each thread adds its own keys, asks for them and erases them again, while the others do the same
// in the same run of slots, so that their erasures move its keys as it asks. Now and then one adds
// many keys at once, and the set grows.
TEST(AddressTableThread, EachThreadFindsItsOwnKeysWhileOthersMoveThem) {
  constexpr int kThreads = 4;
  constexpr std::size_t kOwn = 3;
  SharedAddressSet<char> set(64);
  const std::vector<const char*> keys = KeysAtHome(5, kThreads * kOwn);
  static char many[kThreads][400];
  std::atomic<int> wrong = 0;
  std::vector<std::thread> threads;
  for (int number = 0; number < kThreads; ++number) {
    threads.emplace_back([&, number] {
      const auto own = std::span(keys).subspan(number * kOwn, kOwn);
      for (int round = 0; round < 3'000; ++round) {
        for (const char* key : own) {
          const auto changing = set.Change();
          set.insert(changing, key);
        }
        if (round == 1'000 + 500 * number) {
          for (const char& key : many[number]) {
            const auto changing = set.Change();
            set.insert(changing, &key);
          }
        }
        for (int ask = 0; ask < 4; ++ask) {
          for (const char* key : own) wrong += !set.contains(key);
        }
        for (const char* key : own) {
          const auto changing = set.Change();
          set.erase(changing, key);
        }
        for (const char* key : own) wrong += set.contains(key);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
  const auto changing = set.Change();
  EXPECT_EQ(set.size(changing), kThreads * std::size(many[0]));
}

}  // namespace
