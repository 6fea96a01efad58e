/*
 * Tests rings, linked lists whose nodes carry data, a sub ring and data stored under keys. Small
 * helpers build rings of integers, find nodes by index and read the values back, checking the
 * links on the way, so that many tests need only compare values. MACH__checking_level decides how
 * a failure shows: at 0 it is recorded and the call returns zero, at 1 it is raised. Where
 * ownership matters, the tests count live blocks or allocations in a storage area before and
 * after.
 */
#include "qelutils/core/ring.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "pool_support.h"

namespace {

using test::NewIn;
using testing::ElementsAre;
using testing::HasSubstr;
using Zanth::Format;
using Values = std::vector<int>;

int ValueOf(const RING_node_s* node) { return *static_cast<int*>(node->data); }

RING_node_s* Append(RING_header_s* ring, int value) {
  // The value is allocated where the ring lives, in its pool or persistently without one. In an
  // empty ring the last node is null, which places the new node at the front.
  return RING_insert_after(ring, ring->last, NewIn(ring->pool, value));
}

RING_header_s* RingOf(const Values& values, CMEM_pool_s* pool = nullptr,
                      RING_type_t type = RING_PLAIN) {
  // The file and line given here are fixed because the validation trace prints them as the place
  // where the ring was made.
  RING_header_s* ring = RING_create_in_pool_private(nullptr, type, pool, "maker.c", 7);
  for (int value : values) Append(ring, value);
  return ring;
}

// Links the two ends to each other by hand. The ring must have at least one node, since both ends
// are followed.
RING_header_s* Close(RING_header_s* ring) {
  ring->first->previous = ring->last;
  ring->last->next = ring->first;
  return ring;
}

/// Null for the index -1.
RING_node_s* NodeAt(const RING_header_s* ring, int index) {
  RING_node_s* node = index < 0 ? nullptr : ring->first;
  while (index-- > 0) node = node->next;
  return node;
}

/// The values, once the links are found to agree in both directions and at both ends.
Values Contents(const RING_header_s* ring, bool closed = false) {
  Values values;
  // In a closed ring the node before the first is the last one; in an open ring there is none.
  const RING_node_s* previous = closed ? ring->last : nullptr;
  const RING_node_s* node = ring->first;
  // The count ends the walk, because a closed ring has no null link to stop at. Afterwards the
  // node is the one past the last: null in an open ring, the first again in a closed one.
  for (; std::ssize(values) < ring->count; previous = node, node = node->next) {
    EXPECT_EQ(node->previous, previous);
    values.push_back(ValueOf(node));
  }
  EXPECT_EQ(previous, ring->last);
  EXPECT_EQ(node, closed ? ring->first : nullptr);
  return values;
}

// Makes one random change to the ring and the same change to the vector. Of 100 draws, 55 insert,
// 30 remove, 8 move a node, 3 reverse, 3 cut off the tail and 1 empties the ring; an empty ring
// gets an insertion whatever is drawn.
void ChangeAtRandom(RING_header_s* ring, Values& model, int value, std::mt19937& random) {
  const int choice = random() % 100, size = model.size();
  // A gap is a place between nodes, from 0 before the first to size after the last, while an index
  // names an existing node. The test for zero keeps an empty ring from dividing by zero.
  const int gap = random() % (size + 1), index = size > 0 ? random() % size : 0;
  if (choice < 55 || size == 0) {
    // The new node goes after the node before the gap; gap 0 asks for the node at -1, which is
    // null and means the front.
    RING_insert_after(ring, NodeAt(ring, gap - 1), NewIn(ring->pool, value));
    model.insert(model.begin() + gap, value);
  } else if (choice < 85) {
    (choice % 2 ? RING_delete_node : RING_recycle_node)(ring, NodeAt(ring, index));
    model.erase(model.begin() + index);
  } else if (choice < 93) {
    // The ring counts its nodes from 1, the vector from 0.
    EXPECT_EQ(RING_GetNodeIdx(ring, NodeAt(ring, index)), index + 1);
    RING_node_s* node = NodeAt(ring, index);
    RING_disconnect_node(ring, node);
    model.erase(model.begin() + index);
    // With the node taken out, size - 1 nodes and therefore size gaps are left, hence the
    // remainder. With a size of 4, gap 4 becomes 0 and the node goes to the front in the ring and
    // the vector alike.
    RING_connect_node(ring, NodeAt(ring, gap % size - 1), node);
    model.insert(model.begin() + gap % size, ValueOf(node));
  } else if (choice < 96) {
    RING_reverse(ring);
    std::ranges::reverse(model);
  } else if (choice < 99) {
    RING_recycle_node_to_end(ring, NodeAt(ring, index));
    // The node at the index goes as well as those after it, so exactly as many values as the index
    // says are left.
    model.resize(index);
  } else {
    (value % 2 ? RING_recycle : RING_delete_all_nodes)(ring);
    model.clear();
  }
}

TEST(Ring, RandomChangesAgreeWithAVectorOpenOrClosed) {
  for (const bool closed : {false, true}) {
    const test::Pool pool;
    RING_header_s* ring = RingOf({}, pool);
    Values model;
    // A fixed seed repeats the same changes in every run, so a failure can be reproduced.
    std::mt19937 random(1);
    for (int step = 0; step < 5000 && !HasFailure(); ++step) {
      ChangeAtRandom(ring, model, step, random);
      // An empty ring has no ends to link, so a ring that has just got its first node is closed by
      // hand. From then on the ring's own functions have to keep it closed.
      if (closed && ring->count == 1) Close(ring);
      EXPECT_EQ(Contents(ring, closed), model);
    }
    EXPECT_EQ(CERR_ask_error(), 0);
  }
}

TEST(Ring, NodesMoveAndRingsJoin) {
  RING_header_s* ring = RingOf({});
  RING_header_s* other = RingOf({1, 2, 3});
  RING_append_ring(ring, other);
  EXPECT_THAT(Contents(other), ElementsAre());
  RING_append_ring_after(ring, ring->first, RingOf({4, 5}));
  RING_append_ring_after(ring, ring->last, RingOf({6}));
  // Appending a ring to itself must leave it as it is. The next call, which gives no node to
  // append after, returns 0 and adds nothing either.
  RING_append_ring(ring, ring);
  EXPECT_EQ(RING_append_ring_after(ring, nullptr, RingOf({7})), 0);
  EXPECT_THAT(Contents(ring), ElementsAre(1, 4, 5, 2, 3, 6));

  // The 6 goes to the front of the other ring, leaving 1, 4, 5, 2, 3. The 1 then moves behind the
  // 3, and moving the first node behind itself changes nothing, which gives 4, 5, 2, 3, 1.
  RING_move_node(other, nullptr, ring, ring->last);
  RING_move_node(ring, ring->last, ring, ring->first);
  RING_move_node(ring, ring->first, ring, ring->first);
  // The node at index 2 holds the 2, so the 4 and 5 before it are dropped. A start that belongs to
  // another ring, as in the next call, changes nothing.
  RING_set_open_ring_start(ring, NodeAt(ring, 2));
  RING_set_open_ring_start(ring, other->first);
  EXPECT_THAT(Contents(ring), ElementsAre(2, 3, 1));
  // On a closed ring the call leaves the order alone, as the 2, 3, 1 in the duplicate shows.
  RING_set_open_ring_start(Close(ring), ring->last);
  RING_dup_reference(ring, other);
  EXPECT_THAT(Contents(other), ElementsAre(6, 2, 3, 1));
  // The duplicate has nodes of its own but shares the data pointers, so both rings refer to the
  // same values.
  EXPECT_EQ(other->last->data, ring->last->data);
  EXPECT_EQ(CERR_ask_error(), 0);
}

TEST(Ring, AFailureIsRecordedOrInACheckingRunRaised) {
  const test::Pool pool;
  const auto move_first = [](RING_header_s* to, RING_header_s* from) {
    return RING_move_node(to, nullptr, from, from->first);
  };
  const struct {
    // Each call runs three times, once for the record and twice for the raised error, so it builds
    // its rings anew instead of sharing any that a previous run might have changed.
    std::function<bool()> call;
    int code;
    const char* text;
  } cases[] = {
      {[&] { return move_first(RingOf({}, pool), RingOf({1})); }, RING_ERROR_DIFFERENT_POOLS,
       "Move node between two different pools"},
      {[] { return RING_insert_after(nullptr, nullptr, nullptr); }, RING_ERROR_BAD_ARGUMENT,
       "NULL Ring pointer entered"},
      {[] { return RING_recycle(nullptr); }, RING_ERROR_BAD_ARGUMENT, "NULL ring pointer entered"},
      {[] { return RING_delete_node(RingOf({}), nullptr); }, RING_ERROR_BAD_ARGUMENT,
       "NULL ring or ring node pointer entered"},
      {[] {
         return RING_disconnect_node(RingOf({1}), RingOf({1, 2})->last);
       },
       RING_ERROR_BAD_ARGUMENT, "Ring node does not exist"},
      {[] { return RING_add_node_to_current(nullptr); }, RING_ERROR_BAD_ARGUMENT,
       "Current active ring does not exist"},
      {[] { return RING_recycle_node_to_end(RingOf({1}), RingOf({1})->first); },
       RING_ERROR_NODE_NOT_FOUND, "Can not find the specified node in the ring"},
      {[] { return RING_append_ring(RingOf({}), RingOf({}, nullptr, RING_WITH_SUBRINGS)); },
       RING_ERROR_DIFFERENT_TYPES, "Rings are of different types"},
      {[] { return RING_append_ring(RingOf({}), Close(RingOf({1}))); }, RING_ERROR_NOT_OPEN,
       "Only open rings can be appended"},
  };
  for (const auto& c : cases) {
    MACH__checking_level = 0;
    EXPECT_FALSE(c.call());
    EXPECT_EQ(CERR_ask_error(), c.code) << c.text;
    MACH__checking_level = 1;
    EXPECT_EQ(test::RaisedCode(c.call), c.code);
    EXPECT_EQ(test::RaisedMessage(c.call), c.text);
  }

  MACH__checking_level = 0;
  RING_header_s* from = RingOf({1, 2});
  EXPECT_EQ(RING_recycle_node(from, RingOf({1})->first), 0);
  EXPECT_EQ(CERR_ask_error(), RING_ERROR_CANNOT_DISCONNECT);
  EXPECT_EQ(move_first(RingOf({}, nullptr, RING_WITH_SUBRINGS), from), 0);
  EXPECT_THAT(Contents(from), ElementsAre(2));
}

TEST(Ring, RecycledNodesComeBackAsTheyWereWithoutAllocation) {
  const test::Pool pool;
  RING_header_s* ring = RingOf({1, 2, 3}, pool, RING_WITH_SUBRINGS);
  RING_node_s* first = ring->first;
  RING_header_s* sub_ring = first->sub_ring = RingOf({4}, pool);
  // The nodes exist by now, so from here on each step has to manage with recycled ones and this
  // number must not move.
  const auto allocations = test::AllocationsIn(pool.area());

  RING_recycle_single(ring);
  EXPECT_TRUE(RING_IsRecycledNode(ring, first->next));
  // A recycled node keeps its old data when it is inserted again with null, and the nodes come
  // back in their old order, so 1, 2, 3 reappears along with the sub ring of the first.
  for (int i = 0; i < 3; ++i) RING_insert_after(ring, ring->last, nullptr);
  EXPECT_THAT(Contents(ring), ElementsAre(1, 2, 3));
  EXPECT_FALSE(RING_IsRecycledNode(ring, first));
  EXPECT_EQ(RING_ask_node_subring(ring->first), sub_ring);
  EXPECT_EQ(sub_ring->count, 1);
  // Unlike RING_recycle_single above, which left the sub ring its node, this empties the sub rings
  // too.
  RING_recycle(ring);
  EXPECT_EQ(sub_ring->count, 0);
  EXPECT_EQ(test::AllocationsIn(pool.area()), allocations);
}

// Node data and keyed data are noted in the same list, so their order relative to each other can
// be checked.
Values g_released;

int ReleaseValue(void* data) {
  // The value has to be read before the block is freed.
  if (data != nullptr) g_released.push_back(*static_cast<int*>(data));
  CMEM_private_delete_object(data, 1, "a.c");
  return 1;
}

TEST(Ring, EverythingIsReleasedExactlyOnce) {
  MACH__checking_level = 1;
  const std::size_t blocks_before = test::PersistentBlocks();
  RING_header_s* ring = RING_create_private(NewIn(nullptr, 0), RING_WITH_SUBRINGS, "a.c", 1);
  ring->delete_node_data = [](RING_header_s*, RING_node_s* node) {
    return ReleaseValue(node->data);
  };
  RING_set_app_data_key(ring, APP_DATA_key_stock, ReleaseValue);
  const auto append_laden = [&](int value) {
    RING_node_s* node = Append(ring, value);
    // The keyed value is ten times the node's, so the list of released values shows which node
    // each one came from.
    RING_put_node_app_data(ring, node, NewIn(nullptr, value * 10), APP_DATA_key_stock);
    RING_set_node_subring(node, RingOf({value}));
  };

  for (int value : {1, 2, 3}) append_laden(value);
  RING_recycle(ring);
  RING_delete_recycled_nodes(ring);
  for (int value : {4, 5}) append_laden(value);
  // One node is recycled and one still linked when the ring is deleted, and RING_delete has to
  // release what both hold. The main data is not noted in the list; that it was freed shows only
  // in the block count.
  RING_recycle_node(ring, ring->last);
  RING_delete(ring);
  EXPECT_THAT(g_released, ElementsAre(1, 10, 2, 20, 3, 30, 4, 40, 5, 50));
  EXPECT_EQ(test::PersistentBlocks(), blocks_before);
}

TEST(Ring, WithoutDeleteFunctionsItsContentsSurviveIt) {
  int* main_data = NewIn(nullptr, 1);
  RING_header_s* ring = RING_create_private(main_data, RING_WITH_SUBRINGS, "a.c", 1);
  const void* data = Append(ring, 2)->data;
  const void* sub_ring = ring->first->sub_ring = RingOf({});
  RING_set_main_data_delfunc(ring, nullptr);
  RING_set_node_main_data_delfunc(ring, nullptr);
  RING_set_sub_ring_delfunc(ring, nullptr);
  RING_delete(ring);
  // With the delete functions set to null, the main data, the node's data and the sub ring must
  // all still be valid blocks after the ring is gone.
  for (const void* block : {data, sub_ring, static_cast<const void*>(main_data)})
    SM_validate(block);
}

TEST(Ring, KeyedDataIsReleasedAsItsKeyWasSetUp) {
  test::LogCapture output;
  const test::Pool pool;
  RING_header_s* ring = RingOf({1, 2}, pool);
  // Places two blocks under a key, one on the header and one on the last node.
  const auto put_everywhere = [&](APP_DATA_key_e key) {
    RING_put_header_app_data(ring, NewIn(nullptr, 0), key);
    RING_put_node_app_data(ring, ring->last, NewIn(nullptr, 0), key);
  };
  RING_set_key_having_delete_func(ring, APP_DATA_key_stock);
  put_everywhere(APP_DATA_key_stock);
  EXPECT_EQ(output.notes(), "");
  put_everywhere(APP_DATA_key_done);
  EXPECT_THAT(output.notes(), HasSubstr("The given Application Data has not been setup"));
  put_everywhere(APP_DATA_key_grid);
  // The value itself is persistent, but the record that ties it to the node is kept in the ring's
  // pool.
  EXPECT_EQ(SM_ask_area(ring->last->app_data), pool.area());

  const std::size_t blocks = test::PersistentBlocks();
  // Deleting what is under this key frees no persistent block. The stock key then gives back its
  // two blocks, and the two calls for the grid key give back one each, which makes the 4 below.
  RING_delete_app_data(ring, APP_DATA_key_done);
  EXPECT_EQ(test::PersistentBlocks(), blocks);
  RING_delete_app_data(ring, APP_DATA_key_stock);
  RING_delete_key_and_associated_data_from_ring_header(ring, APP_DATA_key_grid);
  RING_delete_key_and_associated_data_from_ring_nodes(ring, APP_DATA_key_grid);
  EXPECT_EQ(test::PersistentBlocks(), blocks - 4);
  EXPECT_EQ(ring->app_data, nullptr);
  EXPECT_EQ(ring->last->app_data, nullptr);
}

TEST(Ring, ValidationReportsStrayAndDeadRecords) {
  test::Traces traces;
  const test::Pool pool("own");
  RING_header_s* ring = RingOf({1}, pool, RING_WITH_SUBRINGS);
  RING_header_s* stray = RingOf({2}, nullptr, RING_WITH_SUBRINGS);
  RING_header_s* dead = stray->first->sub_ring = RingOf({}, pool);
  // The sub ring is deleted while its node still refers to it, so that the validation meets a dead
  // pointer.
  RING_delete(dead);
  char file[] = "a.c";
  RING_validate(ring, 0, file, 1);
  EXPECT_EQ(traces.Take(), "");

  // Until this flag is set, the validation prints nothing even in a checking run.
  RDEBUG_set_flag("cam_ring", 1);
  // Rings from different pools are joined all the same and the mismatch is only traced. That puts
  // a persistent node into the pool's ring, which the validation then reports as node 2.
  RING_append_ring(ring, stray);
  EXPECT_THAT(traces.Take(), HasSubstr("RING_append_ring()\n   () vs. (CAM:own)\n"));
  // Starting from level 10, the two sub rings are reported at levels 11 and 12.
  RING_validate(ring, 10, file, 1);
  EXPECT_EQ(traces.Take(), Format("-> Validating ring %p (level 10) (pool: CAM:own (%d)\n"
                                  "   from (a.c:1)\n"
                                  "   Ring was created at (maker.c:7)\n"
                                  "-> Validating subring %p (level 11) of 1th node %p\n"
                                  "(Level 11)Node 2 (allocated in 1) is not in Ring's pool (%d)\n"
                                  "-> Validating subring %p (level 12) of 2th node %p\n"
                                  "ERROR: Bad (RING_validate(ring)) pointer at (a.c:1)\n"
                                  "       SM error code is 910\n"
                                  "-> End validation of ring %p\n",
                                  ring, pool.area(), ring->first->sub_ring, ring->first,
                                  pool.area(), dead, ring->last, ring));
}

// Traces and validations of the procedural layer belong to checking runs: with both tokens on,
// a run below level 1 neither traces a ring nor walks it.
TEST(Ring, TracesAndValidatesOnlyInACheckingRun) {
  test::Traces traces;
  RDEBUG_set_flag("cam_ring", 1);
  // The constructor of the trace collector has raised the level to 1, so it is lowered only after
  // that.
  MACH__checking_level = 0;
  RING_header_s* ring = RingOf({1});
  char file[] = "a.c";
  RING_validate(ring, 0, file, 1);
  EXPECT_EQ(traces.Take(), "");
  MACH__checking_level = 1;
  RING_validate(ring, 0, file, 1);
  EXPECT_THAT(traces.Take(), HasSubstr(Format("-> End validation of ring %p\n", ring)));
  RING_delete(ring);
}

TEST(Ring, ADeletedCurrentRingIsTracedToItsSetter) {
  test::Traces traces;
  RDEBUG_set_flag("cam_ring", 1);
  RING_header_s* ring = RingOf({1});
  char setter[] = "setter.c";
  // The file and line are remembered with the ring, so that a later check can say who set it.
  RING_private_set_current_ring(ring, setter, 12);
  RING_add_node_to_current(NewIn(nullptr, 2));
  EXPECT_THAT(Contents(RING_ask_current_ring()), ElementsAre(1, 2));
  // The deletion does not reset the current ring, and the check that follows finds its pointer
  // bad.
  RING_delete(ring);
  EXPECT_EQ(RING_check_statics(), SM_ERROR_BAD_POINTER);
  EXPECT_THAT(traces.Take(), HasSubstr("RING_set_current_ring last called at setter.c:12\n"));
}

}  // namespace
