#include "qelutils/core/skiplist.h"

#include "qelutils/core/carr.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <random>
#include <set>
#include <vector>

#include "pool_support.h"

namespace {

using testing::ElementsAre;

int& KeyOf(const SKIPLIST_elem_s* element) { return *static_cast<int*>(element->key); }

/// Without a key source the data is the key; without either, the element is refused.
bool FillKey(SKIPLIST_elem_s* element, void* source) {
  if (source == nullptr) source = element->data;
  if (source != nullptr) KeyOf(element) = *static_cast<int*>(source);
  return source != nullptr;
}

void* KeepBoth(SKIPLIST_elem_s*, SKIPLIST_elem_s* added, void*) { return added->data; }

class SkipList : public testing::Test {
 protected:
  void Start(SKIPLIST_duplicate_fn_t duplicate) {
    const auto lowest = [](SKIPLIST_elem_s* head) { KeyOf(head) = INT_MIN; };
    SKIPLIST_init(&list, nullptr, sizeof(int), nullptr, FillKey, lowest, duplicate);
  }
  void TearDown() override { SKIPLIST_delete(list); }

  void* Add(int key) { return SKIPLIST_add(list, this, &key, nullptr); }

  SKIPLIST_elem_s* Probe(int key) {
    m_probe_key = key;
    return &m_probe;
  }

  std::vector<int> Keys(int level = 0) const {
    std::vector<int> keys;
    for (const auto* node = list->headers[level].next; node != nullptr; node = node->next) {
      keys.push_back(KeyOf(node->element));
      EXPECT_TRUE(level == 0 ? node->down == nullptr : node->down->element == node->element);
    }
    return keys;
  }

  SKIPLIST_s* list = nullptr;

 private:
  int m_probe_key = 0;
  SKIPLIST_elem_s m_probe{&m_probe_key, nullptr};
};

// The list record is exported: a caller may read its blocks, so each must be what its field says.
TEST_F(SkipList, TakesEachElementAndItsKeyFromTheSameSlotOfTheirBlocks) {
  Start(nullptr);
  ASSERT_NE(list->key_block, nullptr);
  EXPECT_EQ(list->key_block->element_size, sizeof(int));
  EXPECT_EQ(list->key_block->capacity, 200);
  EXPECT_EQ(list->key_block->grow_step, 200);
  ASSERT_NE(list->node_block, nullptr);
  ASSERT_NE(list->element_block, nullptr);

  Add(7);
  Add(5);
  const SKIPLIST_elem_s* first = list->headers[0].next->element;
  const SKIPLIST_elem_s* second = list->headers[0].next->next->element;
  EXPECT_EQ(second, &list->element_block[0]);
  EXPECT_EQ(first, &list->element_block[1]);
  EXPECT_EQ(second->key, list->key_block->data);
  EXPECT_EQ(first->key, static_cast<char*>(list->key_block->data) + sizeof(int));
  const SKIPLIST_node_s* node = list->headers[0].next;
  EXPECT_TRUE(node >= list->node_block && node < list->node_block + 400);
}

TEST_F(SkipList, HoldsTheKeysOfAMultisetThroughConsolidations) {
  Start(KeepBoth);
  const int areas = test::AreaCount();
  std::multiset<int> model;
  std::set<int> pools;
  std::mt19937 random(1);
  for (int step = 0; step < 60'000; ++step) {
    int key = random() % 300, new_key = random() % 300;
    const auto stored = model.find(key);
    const bool found = stored != model.end();
    ASSERT_EQ(SKIPLIST_find(list, Probe(key)), found ? 0 : 2);
    ASSERT_EQ(SKIPLIST_traverse(list, Probe(key)), found ? 0 : 1);
    const int choice = random() % 10, adds_in_ten = step / 10'000 % 2 == 0 ? 5 : 1;
    if (choice < adds_in_ten) {
      ASSERT_EQ(Add(key), this);
      model.insert(key);
    } else if (choice < 9) {
      SKIPLIST_remove(list, Probe(key));
      if (found) model.erase(stored);
    } else {
      SKIPLIST_readd(list, Probe(key), &new_key);
      if (found) model.erase(stored), model.insert(new_key);
    }
    pools.insert(list->pool->area);
    if (step % 500 != 0) continue;
    ASSERT_EQ(Keys(), std::vector(model.begin(), model.end()));
    ASSERT_EQ(list->count, std::ssize(model));
    for (int level = 1; level < list->levels; ++level) {
      ASSERT_TRUE(std::ranges::includes(Keys(level - 1), Keys(level)));
    }
  }
  EXPECT_GE(pools.size(), 4u);
  EXPECT_EQ(test::AreaCount(), areas);
}

TEST_F(SkipList, OrdersExtremeKeysAndDropsWhatIsRefusedOrRepeated) {
  Start(nullptr);
  EXPECT_EQ(SKIPLIST_get_first(list), nullptr);
  for (int key : {5, INT_MAX, INT_MIN, -3}) EXPECT_EQ(Add(key), this);
  EXPECT_EQ(list->levels, 2);
  EXPECT_EQ(SKIPLIST_add(list, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(Add(5), nullptr);
  EXPECT_THAT(Keys(), ElementsAre(INT_MIN, -3, 5, INT_MAX));
  EXPECT_EQ(list->elements_used, 6u);
  EXPECT_EQ(list->levels, 3);
  EXPECT_EQ(list->threshold, 8);

  SKIPLIST_remove(list, SKIPLIST_get_first(list));
  EXPECT_EQ(KeyOf(SKIPLIST_get_first(list)), -3);
  SKIPLIST_remove_all(list);
  Add(1);
  EXPECT_THAT(Keys(), ElementsAre(1));
  EXPECT_EQ(list->levels, 2);
}

TEST_F(SkipList, TheDuplicateFunctionDecidesBetweenEqualKeys) {
  Start([](SKIPLIST_elem_s* existing, SKIPLIST_elem_s* added, void* keep_both) {
    return keep_both != nullptr ? added->data : existing->data;
  });
  int older = 7, newer = 7;
  SKIPLIST_add(list, &older, nullptr, nullptr);
  EXPECT_EQ(SKIPLIST_add(list, &newer, nullptr, nullptr), &older);
  EXPECT_EQ(SKIPLIST_add(list, &newer, nullptr, this), &newer);
  SKIPLIST_remove(list, Probe(7));
  EXPECT_EQ(SKIPLIST_get_first(list)->data, &newer);

  SKIPLIST_add_all(list, list, nullptr, this);
  EXPECT_THAT(Keys(), ElementsAre(7, 7));
}

TEST_F(SkipList, ConsolidationShedsDeadElementsAndSpareLevels) {
  Start(nullptr);
  for (int key = 0; key <= 4000; ++key) Add(key);
  for (int key = 1; key <= 4000; ++key) SKIPLIST_remove(list, Probe(key));
  EXPECT_EQ(list->levels, 12);
  Add(-1);
  EXPECT_STREQ(list->pool->name, "CAM:SKIPLIST_consolidate");
  EXPECT_EQ(list->elements_used, 2u);
  EXPECT_EQ(list->levels, 4);
  EXPECT_THAT(Keys(), ElementsAre(-1, 0));
}

TEST(SkipListRecord, EndsWithTheDuplicateFunction) {
  EXPECT_EQ(offsetof(SKIPLIST_s, duplicate_function) + sizeof(SKIPLIST_duplicate_fn_t),
            sizeof(SKIPLIST_s));
}

TEST_F(SkipList, AKeyTooShortToCompareIsRefused) {
  EXPECT_EQ(test::RaisedCode([&] { SKIPLIST_init(&list, nullptr, 2, nullptr, FillKey, {}, {}); }),
            Zanth::Error::kInternalError);
}

}  // namespace
