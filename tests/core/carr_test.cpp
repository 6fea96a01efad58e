/*
 * Checks the CARR plain, pointer and paged arrays by comparing the memory behind them with an
 * expected list of values. ArrayOf builds an array by appending, Slots reads raw slots, and
 * Contents and PagedContents cut that down to the elements in use, so the same matchers serve the
 * different array kinds. The readers assume elements as wide as std::intptr_t, which holds a
 * number or a pointer. Refused calls are checked as a false result plus a recorded text, growth
 * that cannot be met as a raised error.
 */
#include "qelutils/core/carr.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "pool_support.h"

namespace {

using testing::ElementsAre;
using Values = std::vector<std::intptr_t>;

void* AsPointer(std::intptr_t value) { return reinterpret_cast<void*>(value); }

// Copies raw bytes and ignores the array's length, so a count above the length shows the spare
// slots too. The count must stay within the capacity.
template <class Array>
Values Slots(const Array* array, int count) {
  Values values(count);
  std::copy_n(reinterpret_cast<const char*>(array->data), count * sizeof(std::intptr_t),
              reinterpret_cast<char*>(values.data()));
  return values;
}

template <class Array>
Values Contents(Array* array) {
  return Slots(array, array->length);
}

/// Through the pages, so that their lengths are checked too.
Values PagedContents(CARR_maparray_t_tag* array) {
  Values values;
  // Steps from the first index of one page to the first of the next, up to the capacity, so pages
  // beyond the length are visited as well.
  for (int index = 0; index < array->capacity; index += array->page_size) {
    void* page;
    int slot;
    CARR__resolve_maparray_index(array, index, &page, &slot);
    const Values held = array->kind == CARR_MAPARRAY_POINTERS
                            ? Contents(static_cast<CARR_ptrarray_t_tag*>(page))
                            : Contents(static_cast<CARR_array_t_tag*>(page));
    // With 3 elements in pages of 2, the pages must hold 2 and 1. A page that starts past the
    // length gives a negative difference, which the clamp turns into 0.
    EXPECT_EQ(std::ssize(held), std::clamp(array->length - index, 0, array->page_size));
    values.insert(values.end(), held.begin(), held.end());
  }
  return values;
}

// A capacity below the number of values makes the appends grow the array on the way.
CARR_array_t_tag* ArrayOf(const Values& values, int capacity, int grow_step = 0) {
  CARR_array_t_tag* array = CARR_create_array(sizeof(std::intptr_t), capacity, grow_step);
  for (auto value : values) CARR_append_to_array(array, &value);
  return array;
}

// Receives the addresses of two slots, for pointer arrays too, where the slot holds the pointer
// itself. The difference is narrowed to int, which suits the small values sorted here.
int CompareValues(const void* a, const void* b) {
  return static_cast<int>(*static_cast<const std::intptr_t*>(a) -
                          *static_cast<const std::intptr_t*>(b));
}

// Applies the same random change to a std::vector and to four arrays, then compares them after
// each step. The tiny starting sizes force growth and page changes early.
TEST(Carr, RandomChangesAgreeWithAVector) {
  const std::size_t blocks_before = test::PersistentBlocks();
  auto* array = CARR_create_array(sizeof(std::intptr_t), 1, 2);
  auto* pointers = CARR_create_ptrarray(1, 2);
  auto* paged = CARR_create_maparray(sizeof(std::intptr_t), 2, 3, CARR_MAPARRAY_ELEMENTS, nullptr);
  // A pointer map array accepts only 4 as its element size (8 is refused further down), yet it
  // hands back whole pointers, as the values above 32 bits prove.
  auto* paged_pointers = CARR_create_maparray(4, 3, 1, CARR_MAPARRAY_POINTERS, nullptr);
  Values model;
  std::mt19937 random(1);
  for (std::intptr_t step = 1; step < 4000 && !HasFailure(); ++step) {
    // The set bits lie above the low 32, so a copy that moved only four bytes of an element would
    // read back as 0. Starting at step 1 also keeps the pointers from being null.
    std::intptr_t value = step << 33;
    // The index may equal the size: an insertion there goes at the end, a deletion there must be
    // refused. Of 200 choices, 0 resets the length, 1 resets the whole array, 113 insert and 85
    // delete, so the arrays tend to grow between resets.
    const int choice = random() % 200, index = random() % (model.size() + 1);
    if (choice < 2) {
      model.clear();
      (choice ? CARR_reset_array : CARR_reset_array_length)(array);
      (choice ? CARR_reset_ptrarray : CARR_reset_ptrarray_length)(pointers);
      (choice ? CARR_reset_maparray : CARR_reset_maparray_length)(paged);
      (choice ? CARR_reset_maparray : CARR_reset_maparray_length)(paged_pointers);
    } else if (choice < 115) {
      model.insert(model.begin() + index, value);
      CARR_insert_into_array(array, &value, index);
      CARR_insert_into_ptrarray(pointers, AsPointer(value), index);
      CARR_insert_into_maparray(paged, &value, index);
      CARR_insert_into_maparray(paged_pointers, AsPointer(value), index);
      // For an element array the answer is the address of the slot, for a pointer array it is the
      // stored pointer.
      EXPECT_EQ(*static_cast<std::intptr_t*>(CARR_ask_maparray_element(paged, index)), value);
      EXPECT_EQ(CARR_ask_maparray_element(paged_pointers, index), AsPointer(value));
    } else {
      const int exists = index < std::ssize(model);
      if (exists) model.erase(model.begin() + index);
      EXPECT_EQ(CARR_delete_from_array(array, index), exists);
      EXPECT_EQ(CARR_delete_from_ptrarray(pointers, index), exists);
      EXPECT_EQ(CARR_delete_from_maparray(paged, index), exists);
      EXPECT_EQ(CARR_delete_from_maparray(paged_pointers, index), exists);
    }
    EXPECT_EQ(Contents(array), model);
    EXPECT_EQ(Contents(pointers), model);
    EXPECT_EQ(PagedContents(paged), model);
    EXPECT_EQ(PagedContents(paged_pointers), model);
  }
  CARR_free_array(array);
  CARR_free_ptrarray(pointers);
  CARR_free_maparray(paged);
  CARR_free_maparray(paged_pointers);
  EXPECT_EQ(test::PersistentBlocks(), blocks_before);
}

TEST(Carr, GrowsByItsStepAndKeepsSpareSlotsClear) {
  CARR_array_t_tag* array = ArrayOf({1, 2, 3}, 2, 3);
  // The third append finds the capacity of 2 used up and adds the step of 3, giving 5 slots of
  // which the last two read as zero.
  EXPECT_THAT(Slots(array, array->capacity), ElementsAre(1, 2, 3, 0, 0));
  CARR_delete_from_array(array, 0);
  // Deletion moves the later elements down and clears the slot that falls free, while max_length
  // stays at the highest length reached.
  EXPECT_THAT(Slots(array, 3), ElementsAre(2, 3, 0));
  EXPECT_EQ(array->max_length, 3);
  CARR_reset_array_length(array);
  // Resetting only the length leaves the old elements in memory; the full reset below clears them.
  EXPECT_THAT(Slots(array, 2), ElementsAre(2, 3));
  CARR_reset_array(array);
  EXPECT_THAT(Slots(array, 2), ElementsAre(0, 0));
  // With a step of 0 the array still grows: the second append takes the capacity from 1 to 6.
  EXPECT_EQ(ArrayOf({1, 2}, 1)->capacity, 6);
}

TEST(Carr, OnlyAppendingUsesTheCopyFunction) {
  CARR_array_t_tag* array = ArrayOf({1, 2}, 2, 1);
  // Multiplying by ten leaves a mark in the value: one use turns 1 into 10, a second would make it
  // 100.
  array->copy_function = [](const void* source, void* destination) {
    *static_cast<std::intptr_t*>(destination) = *static_cast<const std::intptr_t*>(source) * 10;
  };
  std::intptr_t value = 3;
  CARR_insert_into_array(array, &value, 2);
  CARR_insert_into_array(array, &value, 0);
  CARR_array_t_tag* copy;
  CARR_copy_array(array, &copy);
  // The 3 inserted at the front is kept as it is, and the other elements carry the mark exactly
  // once.
  EXPECT_THAT(Contents(copy), ElementsAre(3, 10, 20, 30));
  EXPECT_EQ(copy->copy_function, nullptr);
}

TEST(Carr, AnArrayTakesItsOwnElements) {
  CARR_array_t_tag* array = ArrayOf({1, 2, 3}, 3, 1);
  // Reads array->data afresh on each call, because growth may move the elements and leave an
  // earlier address stale.
  const auto own = [&](int index) { return static_cast<std::intptr_t*>(array->data) + index; };
  // The array is full before each of these three calls, so it must grow while the source lies in
  // its own storage. The second source, at index 2, is also among the elements that shift to make
  // room at index 1, and must still arrive as 3.
  CARR_append_to_array(array, own(0));
  CARR_insert_into_array(array, own(2), 1);
  CARR_insert_into_array(array, own(0), 3);
  EXPECT_THAT(Contents(array), ElementsAre(1, 3, 2, 1, 3, 1));

  auto* paged = CARR_create_maparray(sizeof(std::intptr_t), 2, 2, CARR_MAPARRAY_ELEMENTS, nullptr);
  for (int index : {0, 1}) CARR_append_to_maparray(paged, own(index));
  CARR_insert_into_maparray(paged, CARR_ask_maparray_element(paged, 1), 0);
  EXPECT_THAT(PagedContents(paged), ElementsAre(3, 1, 3));
}

TEST(Carr, RearrangesAndMerges) {
  CARR_array_t_tag* array = ArrayOf({3, 1, 2}, 3);
  CARR_array_t_tag* source = ArrayOf({5, 4}, 2);
  CARR_merge_arrays(array, source);
  // Merging makes room for exactly 3 + 2 elements instead of growing by a step, and leaves the
  // source empty with its slots cleared.
  EXPECT_EQ(array->capacity, 5);
  EXPECT_EQ(source->length, 0);
  EXPECT_THAT(Slots(source, 2), ElementsAre(0, 0));
  CARR_reverse_array(array);
  CARR_swap_array_elements(array, 0, 3);
  // The merged 3 1 2 5 4 reverses to 4 5 2 1 3, and swapping positions 0 and 3 gives this order.
  EXPECT_THAT(Contents(array), ElementsAre(1, 5, 2, 4, 3));
  CARR_sort_array(array, CompareValues);
  EXPECT_THAT(Contents(array), ElementsAre(1, 2, 3, 4, 5));

  CARR_ptrarray_t_tag* pointers = CARR_create_ptrarray(1, 1);
  for (int value : {2, 4, 1, 3}) CARR_append_to_ptrarray(pointers, AsPointer(value));
  CARR_sort_ptrarray(pointers, CompareValues);
  CARR_reverse_ptrarray(pointers);
  EXPECT_THAT(Contents(pointers), ElementsAre(4, 3, 2, 1));
}

TEST(Carr, FailuresAreRecordedAndChangeNothing) {
  CARR_array_t_tag* array = ArrayOf({1}, 1);
  auto* paged = CARR_create_maparray(8, 1, 1, CARR_MAPARRAY_ELEMENTS, nullptr);
  void* page;
  int slot;
  // The texts are compared whole, so the trailing space or full stop of the null pointer messages
  // matters. Insertion is tried at index 2 because index 1, the length, would be a valid append.
  const std::pair<std::function<bool()>, const char*> cases[] = {
      {[] { return CARR_create_array(8, 0, 3); }, "Invalid size of Array"},
      {[] { return CARR_create_maparray(0, 1, 1, {}, nullptr); }, "Invalid size of Array"},
      {[] { return CARR_create_pool_array(8, 1, 1, nullptr); },
       "Invalid pool to allocate array in"},
      {[] { return CARR_create_pool_ptrarray(1, 1, nullptr); },
       "Invalid pool to allocate ptrarray in"},
      {[] { return CARR_create_maparray(8, 1, 1, CARR_MAPARRAY_POINTERS, nullptr); },
       "Pointers must be 4 bytes"},
      {[] { return CARR_append_to_ptrarray(CARR_create_ptrarray(1, 1), nullptr); },
       "Unexpected Null Pointer "},
      {[&] { return CARR_ask_array_length(nullptr, &slot); }, "Unexpected Null Pointer "},
      {[&] { return CARR__resolve_maparray_index(nullptr, 0, &page, &slot); },
       "Unexpected Null Pointer."},
      {[&] { return CARR__resolve_maparray_index(paged, -1, &page, &slot); },
       "Invalid array index."},
      {[&] { return CARR_insert_into_array(array, &page, 2); }, "Exceeded Array Bounds"},
      {[&] { return CARR_insert_into_maparray(paged, &page, -1); }, "Exceeded Array Bounds"},
      {[&] { return CARR_swap_array_elements(array, 0, 1); }, "Exceeded Array Bounds"},
      {[&] { return CARR_ask_maparray_element(paged, 0); }, "Index out of range"},
      {[&] { return CARR_merge_arrays(array, CARR_create_array(4, 1, 1)); }, "Invalid arguments"},
      {[&] { return CARR_merge_arrays(array, array); }, "Invalid arguments"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(test::RecordedText([&] { EXPECT_FALSE(c.first()); }), c.second);
  }
  EXPECT_THAT(Contents(array), ElementsAre(1));

  CARR_reverse_array(array);
  // The code is 1 after reversing a one-element array, and the successful length query puts it
  // back to 0, so it has to be read before the next call.
  EXPECT_EQ(CERR_ask_error(), 1);
  CARR_ask_array_length(array, &slot);
  EXPECT_EQ(CERR_ask_error(), 0);
}

TEST(Carr, GrowthBeyondWhatAPoolCanGiveRaises) {
  // A step of 1 << 29 asks for 2^29 + 1 elements of 8 bytes, which is 2^32 + 8 and would wrap to 8
  // in 32 bits. INT_MAX added to the capacity of 1 no longer fits an int.
  for (const int grow_step : {1 << 29, INT_MAX}) {
    CARR_array_t_tag* array = ArrayOf({1}, 1, grow_step);
    EXPECT_EQ(test::RaisedCode([&] { CARR_append_to_array(array, array->data); }),
              Zanth::Error::kInternalError);
    EXPECT_THAT(Contents(array), ElementsAre(1));
  }
}

TEST(CarrThreads, EightThreadsFillTheirOwnArraysInOnePool) {
  // Declared before the threads so that it is destroyed after them, once their destructors have
  // joined.
  const test::Pool pool;
  std::vector<std::jthread> threads;
  for (std::intptr_t id = 0; id < 8; ++id) {
    threads.emplace_back([&pool, id]() mutable {
      CARR_array_t_tag* array = CARR_create_pool_array(sizeof id, 1, 5, pool);
      // Growing from 1 by 5 takes 2,000 growths per thread, all drawing on the shared pool, and a
      // slot written by another thread would show that thread's id.
      for (int i = 0; i < 10'000; ++i) CARR_append_to_array(array, &id);
      EXPECT_EQ(Contents(array), Values(10'000, id));
      EXPECT_EQ(CARR_delete_from_array(array, -1), 0);
    });
  }
}

}  // namespace
