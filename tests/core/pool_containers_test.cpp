// Containers side by side in one pool, freed with it.
#include <gtest/gtest.h>

#include "pool_support.h"
#include "qelutils/core/carr.h"
#include "qelutils/core/ring.h"
#include "qelutils/core/stack_queue.h"
#include "qelutils/core/tree.h"

namespace {

TEST(PoolContainers, OneDeletionFreesThemAll) {
  const std::size_t persistent_blocks = test::PersistentBlocks();
  CMEM_pool_s* pool = CMEM_private_create_pool(8, "together", __LINE__, __FILE__);
  // The area number is read while the pool still exists, because it is needed after the deletion
  // to show that the area has gone too.
  const int area = pool->area;

  CARR_array_t_tag* array = CARR_create_pool_array(sizeof(double), 16, 1000, pool);
  CARR_maparray_t_tag* pages =
      CARR_create_maparray(sizeof(double), 1000, 1000, CARR_MAPARRAY_ELEMENTS, pool);
  for (int i = 0; i < 250'000; ++i) {
    double value = i;
    CARR_append_to_array(array, &value);
    CARR_append_to_maparray(pages, &value);
  }

  RING_header_s* ring =
      RING_create_in_pool_private(nullptr, RING_WITH_SUBRINGS, pool, __FILE__, __LINE__);
  // The key is set up before any data is put under it, since data under a key that was not set up
  // brings a note.
  RING_set_key_having_delete_func(ring, APP_DATA_key_stock);
  for (int i = 0; i < 10'000; ++i) {
    RING_node_s* node = RING_insert_after(ring, ring->last, test::NewIn<double>(pool, i));
    RING_header_s* sub_ring =
        RING_create_in_pool_private(nullptr, RING_PLAIN, pool, __FILE__, __LINE__);
    for (int j = 0; j < 4; ++j) RING_insert_after(sub_ring, nullptr, test::NewIn<int>(pool, j));
    RING_set_node_subring(node, sub_ring);
    RING_put_node_app_data(ring, node, test::NewIn<double>(pool), APP_DATA_key_stock);
  }

  TREE_s tree{.pool = pool};
  tree_node_s* level = nullptr;
  for (int i = 0; i < 20'000; ++i) {
    tree_node_s* node = TREE_add_daughter(&tree, level, test::NewIn<int>(pool, i));
    // Every tenth node becomes the parent of the ten that follow: nodes 1 to 10 hang under node 0
    // and nodes 11 to 20 under node 10. The tree thus gets some 2,000 levels deep.
    if (i % 10 == 0) level = node;
  }

  QUEUE_s* queue = QUEUE_create_in_pool(64, pool);
  char element[64] = {};
  for (int i = 0; i < 40'000; ++i) QUEUE_put(queue, element);

  SM_statistics_s statistics;
  SM_ask_area_statistics(area, &statistics);
  // The two arrays hold 2 * 250,000 * 8 = 4,000,000 bytes of values and the queue 40,000 * 64 =
  // 2,560,000. The ring and the tree have to bring the rest of the 10,485,760.
  EXPECT_GE(statistics.persistent.bytes_in_use, 10u << 20);
  EXPECT_EQ(ring->count, 10'000);
  EXPECT_EQ(QUEUE_ask_length(queue), 40'000);

  CMEM_private_delete_pool(pool, __LINE__, __FILE__);
  EXPECT_EQ(SM_ask_area_name(area), nullptr);
  EXPECT_EQ(test::PersistentBlocks(), persistent_blocks);
  // The pointer now names a deleted pool, and making that current must raise instead of being
  // accepted.
  EXPECT_EQ(test::RaisedCode([&] { CMEM_private_set_current_pool(pool, __LINE__, __FILE__); }),
            CMEM_ERROR_INVALID_POOL);
}

}  // namespace
