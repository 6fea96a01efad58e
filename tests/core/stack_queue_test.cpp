/*
 * Runs a stack and a queue side by side with the same elements and compares them with standard
 * containers, then checks their allocations, error codes and descriptor tables. Popped and Got
 * turn a removal into a plain number in which -1 stands for an empty container, so the tests store
 * only values from 0 up. Block and area counts taken before and after show whether deletion gives
 * the memory back.
 */
#include "qelutils/core/stack_queue.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

#include "pool_support.h"

namespace {

// The value and padding take 28 bytes, which alignment may round up to 32, so an element is larger
// than a pointer and its size differs from the sum of its members.
struct Element {
  std::int64_t value;
  char padding[20];
};

Element Of(std::int64_t value) { return {value, {}}; }

std::int64_t Popped(STACK_s* stack) {
  Element element = Of(-1);
  return STACK_pop(stack, &element) ? element.value : -1;
}

std::int64_t Got(QUEUE_s* queue) {
  Element element = Of(-1);
  return QUEUE_get(queue, &element) ? element.value : -1;
}

TEST(StackQueue, RandomChangesAgreeWithTheStandardContainers) {
  // The generator is seeded anew with 7 in each round, so both settings of keep_elements go
  // through the same sequence of changes.
  for (const int keep : {1, 0}) {
    test::Pool pool;
    STACK_s* stack = STACK_create_in_pool(sizeof(Element), pool);
    QUEUE_s* queue = QUEUE_create_in_pool(sizeof(Element), pool);
    stack->keep_elements = queue->keep_elements = keep;
    std::vector<std::int64_t> stack_model;
    std::deque<std::int64_t> queue_model;
    std::mt19937 random(7);
    for (std::int64_t step = 1; step < 5000 && !HasFailure(); ++step) {
      Element element = Of(step);
      // Of the hundred outcomes, 0 and 1 reset, 2 to 44 add and 45 to 99 remove. Removals
      // outnumber additions, so the empty case comes up often.
      const int choice = random() % 100;
      if (choice < 2) {
        STACK_reset(stack);
        QUEUE_reset(queue);
        stack_model.clear();
        queue_model.clear();
      } else if (choice < 45) {
        STACK_push(stack, &element);
        stack_model.push_back(step);
        const bool first = random() % 4 == 0;
        (first ? queue->descriptor->put_first : QUEUE_put)(queue, &element);
        first ? queue_model.push_front(step) : queue_model.push_back(step);
      } else {
        // The models are read here but popped below, and only when they hold something, since
        // calling back or pop_back on an empty standard container is undefined.
        EXPECT_EQ(Popped(stack), stack_model.empty() ? -1 : stack_model.back());
        EXPECT_EQ(Got(queue), queue_model.empty() ? -1 : queue_model.front());
        if (!stack_model.empty()) stack_model.pop_back();
        if (!queue_model.empty()) queue_model.pop_front();
      }
      EXPECT_EQ(STACK_ask_depth(stack), std::ssize(stack_model));
      EXPECT_EQ(QUEUE_ask_length(queue), std::ssize(queue_model));
    }
    // Taken while both containers may still hold elements, so deletion has to lower the count.
    const std::size_t blocks_in_use = pool.LiveBlocks();
    STACK_delete(stack);
    QUEUE_delete(queue);
    EXPECT_LT(pool.LiveBlocks(), blocks_in_use);
    // The temporary pool shows what an unused pool costs, which is all that may remain.
    EXPECT_EQ(pool.LiveBlocks(), test::Pool().LiveBlocks()) << "only the pool's own blocks remain";
  }
}

TEST(StackQueue, NothingIsAllocatedOnceTheGreatestSizeIsReached) {
  test::Pool pool;
  STACK_s* stack = STACK_create_in_pool(sizeof(Element), pool);
  QUEUE_s* queue = QUEUE_create_in_pool(sizeof(Element), pool);
  const auto fill_and_empty = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Element element = Of(i);
      STACK_push(stack, &element);
      QUEUE_put(queue, &element);
    }
    // When the stack runs dry, the && skips Got. Both hold the same number of elements, so the
    // queue is empty by then too.
    while (Popped(stack) >= 0 && Got(queue) >= 0) {
    }
  };
  fill_and_empty(3);
  const std::uint64_t allocations = test::AllocationsIn(pool.area());
  for (int round = 0; round < 10; ++round) fill_and_empty(3);
  EXPECT_EQ(test::AllocationsIn(pool.area()), allocations);
  // The first two checks rule out a ring of one or two cells, and the third closes it after three.
  // The emptied queue thus still has the cells of its greatest size.
  QUEUE_cell_s* const head = queue->head;
  EXPECT_NE(head->next, head);
  EXPECT_NE(head->next->next, head);
  EXPECT_EQ(head->next->next->next, head) << "three cells in a closed ring";
  // The fourth element goes beyond the earlier maximum of three: two new blocks for the stack and
  // two for the queue make the 4.
  fill_and_empty(4);
  EXPECT_EQ(test::AllocationsIn(pool.area()), allocations + 4);  // a cell and an element each
  STACK_reset(stack);
  EXPECT_EQ(STACK_ask_depth(stack), 0);
}

TEST(StackQueue, PutFirstComesOutNext) {
  QUEUE_s* queue = QUEUE_create(sizeof(Element));
  for (std::int64_t value : {1, 2}) {
    Element element = Of(value);
    QUEUE_put(queue, &element);
  }
  // After 1 and 2 are queued, 3 goes in front of both, which gives 3, 1, 2 and then -1 for empty.
  Element first = Of(3);
  queue->descriptor->put_first(queue, &first);
  EXPECT_EQ(Got(queue), 3);
  EXPECT_EQ(Got(queue), 1);
  EXPECT_EQ(Got(queue), 2);
  EXPECT_EQ(Got(queue), -1);
  QUEUE_delete(queue);
}

TEST(StackQueue, AnOwnPoolGoesWithItAndAWrongSizeLeavesNone) {
  const int areas = test::AreaCount();
  STACK_s* stack = STACK_create(sizeof(int));
  QUEUE_s* queue = QUEUE_create(sizeof(int));
  EXPECT_STREQ(stack->pool->name, "CAM:STACK pool");
  EXPECT_STREQ(queue->pool->name, "CAM:QUEUE pool");
  EXPECT_EQ(test::AreaCount(), areas + 2);
  STACK_delete(stack);
  QUEUE_delete(queue);
  EXPECT_EQ(test::AreaCount(), areas);

  test::Pool pool;
  EXPECT_EQ(test::RaisedCode([] { STACK_create(0); }), STACK_ERROR_WRONG_SIZE);
  EXPECT_EQ(test::RaisedCode([] { QUEUE_create(0); }), QUEUE_ERROR_WRONG_SIZE);
  EXPECT_EQ(test::RaisedCode([&] { QUEUE_create_in_pool(-1, pool); }), QUEUE_ERROR_WRONG_SIZE);
  // The one additional area is that of the local pool, so the refused creations left none behind.
  EXPECT_EQ(test::AreaCount(), areas + 1);
}

TEST(StackQueue, EachClassFillsItsTableFromTheBase) {
  const std::size_t blocks = test::PersistentBlocks();
  STACK_s* stack = STACK_create_in_pool(1, nullptr);
  QUEUE_s* queue = QUEUE_create_in_pool(1, nullptr);
  EXPECT_EQ(OBJECT_ask_descriptor()->class_number, OBJECT_CLASS_NUMBER);
  EXPECT_EQ(stack->descriptor, STACK_ask_descriptor());
  EXPECT_EQ(stack->descriptor->object.class_number, STACK_CLASS_NUMBER);
  EXPECT_EQ(queue->descriptor->object.class_number, QUEUE_CLASS_NUMBER);
  EXPECT_EQ(stack->descriptor->object.reserved_after[0], nullptr);
  // The base table's entry returns normally for a stack, while the entries in the stack's and the
  // queue's own tables raise errors.
  OBJECT_ask_descriptor()->refused_operation(stack);
  stack->descriptor->object.operation(stack);
  EXPECT_EQ(test::RaisedMessage([&] { stack->descriptor->object.refused_operation(stack); }),
            "Unimplemented function");
  EXPECT_EQ(test::RaisedCode([&] { queue->descriptor->object.refused_operation(queue); }),
            QUEUE_ERROR_UNIMPLEMENTED);
  // One element stays in each container, so deletion must release elements as well as the
  // containers for the block count to match.
  char c = 'x';
  STACK_push(stack, &c);
  QUEUE_put(queue, &c);
  STACK_delete(stack);
  QUEUE_delete(queue);
  EXPECT_EQ(test::PersistentBlocks(), blocks);
}

}  // namespace
