/*
 * Exercises the pointer list and the tag list through their calls and compares them with contents
 * known in advance. The Walk overloads read a list back from both ends, so a broken link in either
 * direction fails the comparison. A long random run keeps a std::deque in step with the pointer
 * list, while the other tests pin down searches, copies, joins and raised errors. Two tests also
 * compare the number of persistent blocks before and after, so each list they create must be
 * released within the test.
 */
#include "qelutils/core/linked_list.h"

#include <gmock/gmock.h>

#include <deque>
#include <random>
#include <vector>

#include "pool_support.h"

namespace {

using testing::ElementsAre;

// Lets small integers serve as list data; the pointers are compared and cast back but not
// dereferenced. P(0) stands for the null that an empty list returns.
void* P(std::intptr_t value) { return reinterpret_cast<void*>(value); }

/// Forward and backward, so that both chains of links are checked.
std::vector<std::intptr_t> Walk(LL_ptr_s* list) {
  std::vector<std::intptr_t> forward, backward;
  for (auto* e = LL_PTR_head(list); e != nullptr; e = LL_PTR_next(e)) {
    forward.push_back(reinterpret_cast<std::intptr_t>(LL_PTR_data(e)));
  }
  for (auto* e = LL_PTR_tail(list); e != nullptr; e = LL_PTR_prev(e)) {
    backward.insert(backward.begin(), reinterpret_cast<std::intptr_t>(LL_PTR_data(e)));
  }
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(LL_PTR_count(list), std::ssize(forward));
  return forward;
}

std::vector<unsigned int> Walk(LL_tag_s* list) {
  std::vector<unsigned int> forward, backward;
  // This pass reads the field and the backward one calls LL_TAG_data, so both ways of reading are
  // compared. The count is not checked here.
  for (auto* e = LL_TAG_head(list); e != nullptr; e = LL_TAG_next(e)) forward.push_back(e->data);
  for (auto* e = LL_TAG_tail(list); e != nullptr; e = LL_TAG_prev(e)) {
    backward.insert(backward.begin(), LL_TAG_data(e));
  }
  EXPECT_EQ(forward, backward);
  return forward;
}

LL_ptr_element_s* At(LL_ptr_s* list, int index) {
  auto* element = LL_PTR_head(list);
  while (index-- > 0) element = LL_PTR_next(element);
  return element;
}

TEST(LinkedList, RandomChangesAgreeWithADeque) {
  const std::size_t blocks_before = test::PersistentBlocks();
  LL_ptr_s* list = LL_PTR_create();
  LL_tag_s* tags = LL_TAG_create();
  std::deque<std::intptr_t> model;
  std::mt19937 random(4);
  // Values start at 1 and don't repeat, so none can be mistaken for the null of an empty list, and
  // removal by value hits exactly the element at the model's index.
  for (std::intptr_t step = 1; step < 3000 && !HasFailure(); ++step) {
    const int choice = random() % 100;
    const int index = model.empty() ? 0 : random() % model.size();
    if (choice < 25) {
      // The model changes first, so a size of 1 in the next line means that the list itself is
      // still empty and has no element to insert beside. With {4, 8} and index 0, the new value
      // lands between them.
      model.insert(model.begin() + (model.empty() ? 0 : index + 1), step);
      LL_PTR_add_after(list, model.size() == 1 ? nullptr : At(list, index), P(step));
    } else if (choice < 45) {
      model.insert(model.begin() + index, step);
      LL_PTR_add_before(list, model.size() == 1 ? nullptr : At(list, index), P(step));
    } else if (choice < 60) {
      model.push_back(step);
      LL_PTR_push(list, P(step));
      LL_TAG_push(tags, step);
    } else if (choice < 70) {
      EXPECT_EQ(LL_PTR_pop(list), P(model.empty() ? 0 : model.back()));
      if (!model.empty()) model.pop_back();
    } else if (choice < 80) {
      EXPECT_EQ(LL_PTR_shift(list), P(model.empty() ? 0 : model.front()));
      if (!model.empty()) model.pop_front();
    } else if (choice < 95 && !model.empty()) {
      // LL_PTR_remove returns the element after the removed one. After the last element that is
      // null, whose data must read as null, hence the 0.
      const auto following = index + 1 < std::ssize(model) ? model[index + 1] : 0;
      EXPECT_EQ(LL_PTR_data(LL_PTR_remove(list, At(list, index))), P(following));
      model.erase(model.begin() + index);
    } else if (choice < 97) {
      // Reached for 95 and 96, and also for 80 to 94 when the model is empty, so clearing an empty
      // list is covered too.
      LL_PTR_clear(list);
      model.clear();
    } else if (!model.empty()) {
      EXPECT_TRUE(LL_PTR_find_and_remove(list, P(model[index])));
      model.erase(model.begin() + index);
    }
    EXPECT_EQ(Walk(list), std::vector(model.begin(), model.end()));
  }
  EXPECT_FALSE(LL_PTR_find_and_remove(list, P(-1)));
  // Every tag pushed above is at least 1, so a 0 can only mean that the list has run empty.
  while (LL_TAG_shift(tags) != 0) {
  }
  EXPECT_EQ(LL_TAG_count(tags), 0);
  LL_PTR_delete(list);
  LL_TAG_delete(tags);
  EXPECT_EQ(test::PersistentBlocks(), blocks_before);
}

TEST(LinkedList, SearchesStartBesideTheGivenElement) {
  LL_ptr_s* list = LL_PTR_create();
  for (std::intptr_t value : {1, 2, 1, 3, 1}) LL_PTR_push(list, P(value));
  // A null element starts the search at the head, or at the tail when searching backward; a given
  // element is itself left out. After index 0 of 1, 2, 1, 3, 1 the next match is therefore index
  // 2.
  LL_ptr_element_s* first = LL_PTR_find_next(list, nullptr, P(1));
  EXPECT_EQ(first, LL_PTR_head(list));
  EXPECT_EQ(LL_PTR_find_next(list, first, P(1)), At(list, 2));
  EXPECT_EQ(LL_PTR_find_prev(list, nullptr, P(1)), LL_PTR_tail(list));
  EXPECT_EQ(LL_PTR_find_prev(list, At(list, 2), P(1)), first);
  EXPECT_EQ(LL_PTR_find_next(list, LL_PTR_tail(list), P(1)), nullptr);
  EXPECT_EQ(LL_PTR_find_prev(list, first, P(1)), nullptr);
  EXPECT_EQ(LL_PTR_find_next(list, nullptr, P(9)), nullptr);
  // Only the first of several equal elements goes.
  EXPECT_TRUE(LL_PTR_find_and_remove(list, P(1)));
  EXPECT_THAT(Walk(list), ElementsAre(2, 1, 3, 1));
  LL_PTR_delete(list);
}

TEST(LinkedList, ArraysCopiesAndJoins) {
  const std::size_t blocks_before = test::PersistentBlocks();
  LL_ptr_s* a = LL_PTR_create();
  LL_ptr_s* b = LL_PTR_create();
  void* stale = nullptr;
  void** array = &stale;
  EXPECT_EQ(LL_PTR_array(a, &array), 0);
  EXPECT_EQ(array, nullptr);
  for (std::intptr_t value : {1, 2}) LL_PTR_push(a, P(value));
  LL_PTR_push(b, P(3));
  ASSERT_EQ(LL_PTR_array(a, &array), 2);
  EXPECT_THAT(std::vector(array, array + 2), ElementsAre(P(1), P(2)));
  SM_free(array);

  LL_ptr_s* copy = LL_PTR_copy(a);
  // Concatenation leaves b as it was, but the join below consumes it, so b must not be used or
  // deleted afterwards.
  EXPECT_EQ(LL_PTR_concat(copy, b), copy);
  EXPECT_THAT(Walk(copy), ElementsAre(1, 2, 3));
  EXPECT_THAT(Walk(b), ElementsAre(3));
  EXPECT_EQ(LL_PTR_join(a, b), a);  // b is released
  EXPECT_THAT(Walk(a), ElementsAre(1, 2, 3));
  // Appending a list to itself ends, and joining it to itself keeps it.
  EXPECT_THAT(Walk(LL_PTR_concat(a, a)), ElementsAre(1, 2, 3, 1, 2, 3));
  EXPECT_THAT(Walk(LL_PTR_join(copy, copy)), ElementsAre(1, 2, 3, 1, 2, 3));
  LL_PTR_delete(a);
  LL_PTR_delete(copy);

  LL_tag_s* tags = LL_TAG_create();
  // With a null element the value goes to the front: 7, then 0, 7. Placing 5 after the head gives
  // 0, 5, 7.
  LL_TAG_add_before(tags, nullptr, 7);
  LL_TAG_add_before(tags, nullptr, 0);
  LL_TAG_add_after(tags, LL_TAG_head(tags), 5);
  LL_tag_s* joined = LL_TAG_join(LL_TAG_copy(tags), tags);
  EXPECT_THAT(Walk(joined), ElementsAre(0, 5, 7, 0, 5, 7));
  unsigned int* values = nullptr;
  ASSERT_EQ(LL_TAG_array(joined, &values), 6);
  EXPECT_EQ(values[2], 7u);
  SM_free(values);
  // The stored 0 is really removed, leaving 5, 7, 0, 5, 7; the pop then leaves 5, 7, 0, 5.
  EXPECT_EQ(LL_TAG_shift(joined), 0u);  // as if empty
  EXPECT_EQ(LL_TAG_pop(joined), 7u);
  EXPECT_EQ(LL_TAG_find_prev(joined, nullptr, 5), LL_TAG_tail(joined));
  EXPECT_TRUE(LL_TAG_find_and_remove(joined, 5));
  EXPECT_THAT(Walk(joined), ElementsAre(7, 0, 5));
  LL_TAG_delete(joined);
  EXPECT_EQ(LL_TAG_data(nullptr), 0u);
  EXPECT_EQ(LL_PTR_next(nullptr), nullptr);
  EXPECT_EQ(test::PersistentBlocks(), blocks_before);
}

TEST(LinkedList, ANullListRaisesInACheckingRun) {
  EXPECT_EQ(LL_PTR_remove(LL_PTR_create(), nullptr), nullptr);
  MACH__checking_level = 1;
  const std::function<void()> calls[] = {
      [] { LL_PTR_push(nullptr, nullptr); },
      [] { LL_PTR_count(nullptr); },
      [] { LL_TAG_shift(nullptr); },
      [] { LL_PTR_concat(LL_PTR_create(), nullptr); },
      [] { LL_PTR_join(nullptr, LL_PTR_create()); },
      [] { LL_TAG_head(nullptr); },
  };
  for (const auto& call : calls) {
    const auto error = test::Raised(call);
    // Ends the test if nothing was raised, since error is dereferenced next.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetCode(), Zanth::Error::kInternalError);
    EXPECT_EQ(error->GetMessage(), "Null pointer encountered");
  }
}

TEST(LinkedList, RemovalStopsAtDamagedLinks) {
  LL_ptr_s* list = LL_PTR_create();
  for (std::intptr_t value : {1, 2, 3}) LL_PTR_push(list, P(value));
  LL_ptr_element_s* first = LL_PTR_head(list);
  LL_ptr_element_s* second = LL_PTR_next(first);
  // Gives the head a predecessor, which shift must notice before it unlinks anything. The walk at
  // the end finds all three values once the links are repaired by hand.
  first->prev = second;
  const auto head_error = test::Raised([&] { LL_PTR_shift(list); });
  ASSERT_TRUE(head_error);
  EXPECT_EQ(head_error->GetCode(), LL_ERROR_DAMAGED_LIST);
  EXPECT_EQ(head_error->GetMessage(), "The list->head prev pointer is not NULL.");
  first->prev = nullptr;
  second->prev = nullptr;
  EXPECT_EQ(test::RaisedMessage([&] { LL_PTR_remove(list, second); }),
            "The element prev pointer cannot be NULL.");
  second->prev = first;
  EXPECT_THAT(Walk(list), ElementsAre(1, 2, 3));
}

}  // namespace
