/*
 * Tests the area allocator, both by random use checked against a model that keeps its own record
 * of the blocks and by direct cases for lookup, misuse, reclaiming, damage and threads. The
 * allocator's state is shared by the whole process, so tests that compare figures do it on areas
 * they created. SM_validate_all looks beyond a single area, so a test that damages a block must
 * free its area before it ends.
 */
#include "korv/storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "korv/memory.h"
#include "support/errors.h"
#include "support/sanitizers.h"

namespace {

using test::RaisedCode;

char* AllocateIn(int area, std::size_t size) {
  return static_cast<char*>(SM_alloc_in_area(area, size));
}

// Created areas report their figures in the persistent part; only the transient area uses the
// other.
SM_usage_s UsageOf(int area) {
  SM_statistics_s statistics;
  SM_ask_area_statistics(area, &statistics);
  return area == SM_TRANSIENT_AREA ? statistics.transient : statistics.persistent;
}

/// Blocks filled with a byte of their own, so that any overlap or lost content shows.
class Model {
 public:
  explicit Model(unsigned seed) : m_random(seed) {}

  // Of four choices two allocate, one resizes and one frees, so the set tends to grow. An empty
  // set always allocates.
  void Step(int area) {
    const unsigned choice = m_random() % 4;
    if (choice < 2 || m_blocks.empty()) return Allocate(area);
    // The chosen block is moved to the back so that it can be removed cheaply; the order of blocks
    // has no meaning.
    std::swap(m_blocks[m_random() % m_blocks.size()], m_blocks.back());
    // Checked before the block is changed, so damage done by earlier work on other blocks is found
    // here.
    Check(m_blocks.back());
    if (choice == 2) return Resize(m_blocks.back());
    SM_free(m_blocks.back().data);
    m_blocks.pop_back();
  }

  // Must accompany SM_free_area, which releases the blocks itself; records left behind would make
  // later steps touch or free dead memory.
  void Forget(int area) {
    std::erase_if(m_blocks, [&](const Block& block) { return block.area == area; });
  }

  void ExpectFiguresOf(int area) const {
    std::size_t count = 0, bytes = 0;
    for (const Block& block : m_blocks) {
      if (block.area != area) continue;
      Check(block);
      ++count;
      bytes += block.size;
    }
    EXPECT_EQ(SM_ask_live_blocks(area), count);
    EXPECT_EQ(UsageOf(area).bytes_in_use, bytes);
  }

  void FreeAll() {
    for (const Block& block : m_blocks) SM_free(block.data);
    m_blocks.clear();
  }

 private:
  struct Block {
    int area;
    char* data;
    std::size_t size;
    char fill;
  };

  // The shift is 0 to 17, so sizes run from 0 to 131071 with small ones favoured: a shift of 3
  // gives 0 to 7, and a shift of 0 gives only 0.
  std::size_t RandomSize() { return m_random() % (std::size_t{1} << m_random() % 18); }

  void Allocate(int area) {
    const std::size_t size = RandomSize();
    // The fill starts as 0, so the Check that follows also proves that calloc cleared the memory.
    Block block{area, static_cast<char*>(SM_calloc_in_area(area, 1, size)), size, 0};
    Check(block);
    m_blocks.push_back(Refill(block));
  }

  void Resize(Block& block) {
    const std::size_t size = RandomSize();
    block.data = static_cast<char*>(SM_realloc(block.data, size));
    // Only the shorter of both lengths must survive: 100 to 40 checks 40 bytes, 100 to 300 checks
    // 100. The full new size is recorded after that and refilled.
    block.size = std::min(block.size, size);
    Check(block);
    block.size = size;
    Refill(block);
  }

  Block& Refill(Block& block) {
    block.fill = static_cast<char>(m_random());
    std::memset(block.data, block.fill, block.size);
    return block;
  }

  static void Check(const Block& block) {
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block.data) % 16, 0u);
    ASSERT_EQ(SM_ask_area(block.data), block.area);
    // Without this, size - 1 would wrap round and the reads below would leave the block.
    if (block.size == 0) return;
    ASSERT_EQ(SM_ask_area(block.data + block.size - 1), block.area);
    ASSERT_EQ(block.data[0], block.fill);
    // Compares the block with itself shifted by one byte: if each byte equals its neighbour and
    // the first is the fill, all are.
    ASSERT_EQ(std::memcmp(block.data, block.data + 1, block.size - 1), 0);
  }

  std::mt19937 m_random;
  std::vector<Block> m_blocks;
};

TEST(Storage, RandomUseOfManyAreasAgreesWithAModel) {
  std::vector<int> areas(12);
  for (int& area : areas) area = SM_create_area("model", 0);
  Model model(1);
  std::mt19937 random(2);
  // An ASSERT in Check leaves only Check, so the loop has to look for failures itself.
  for (int step = 0; step < 40'000 && !HasFailure(); ++step) {
    int& area = areas[random() % areas.size()];
    model.Step(area);
    if (step % 1000 != 999) continue;
    model.ExpectFiguresOf(area);
    SM_validate_all();
    model.Forget(area);
    SM_free_area(area);
    // area is a reference, so the new number replaces the freed one in the vector.
    area = SM_create_area("model", random() % 100'000);
  }
}

TEST(Storage, AreasAreNumberedOnceAndVisitedInOrder) {
  std::vector<int> kept = {SM_TRANSIENT_AREA, SM_PERSISTENT_AREA};
  for (int i = 0; i < 10'000; ++i) {
    const int area = SM_create_area("same", 0);
    ASSERT_GT(area, kept.back());
    ASSERT_EQ(SM_ask_area(SM_alloc_in_area(area, 1)), area);
    if (i % 4 == 0) {
      kept.push_back(area);
    } else {
      SM_free_area(area);
      ASSERT_EQ(SM_ask_area_name(area), nullptr);
    }
  }
  std::vector<int> visited;
  // -2 both starts the walk and ends it. The whole walk is compared with kept, so the test needs a
  // process where no other created area is alive.
  for (int area = SM_next_area(-2); area != -2; area = SM_next_area(area)) visited.push_back(area);
  EXPECT_EQ(visited, kept);
  EXPECT_STREQ(SM_ask_area_name(kept.back()), "same");
}

TEST(Storage, KnowsPointersIntoLiveBlocksFromAllOthers) {
  const int area = SM_create_area("asked", 0), gone = SM_create_area("gone", 0);
  char* small = AllocateIn(area, 20);
  char* large = AllocateIn(area, 100'000);
  char* freed = AllocateIn(area, 20);
  char* in_gone_area = AllocateIn(gone, 20);
  const auto foreign = std::make_unique<int>();
  // Released after the last allocation, so no new block can take over these addresses before they
  // are asked about.
  SM_free(freed);
  SM_free_area(gone);

  for (const char* pointer : {small, small + 19, large, large + 99'999}) {
    EXPECT_EQ(SM_ask_area(pointer), area);
    SM_validate(pointer);
  }
  // The limits follow the requested size, not the rounded one: byte 20 of a 20-byte block is
  // already unknown.
  const void* const unknown[] = {nullptr,      &area,     "literal",  foreign.get(),  freed,
                                 in_gone_area, small - 1, small + 20, large + 100'000};
  for (const void* pointer : unknown) {
    EXPECT_EQ(SM_ask_area(pointer), SM_NO_AREA);
    EXPECT_EQ(RaisedCode([&] { SM_validate(pointer); }), SM_ERROR_BAD_POINTER);
  }
}

TEST(Storage, MisuseRaisesAndHarmsNothing) {
  const int gone = SM_create_area("gone", 0);
  SM_free_area(gone);
  char* live = SM_string_copy("still here");
  void* freed = SM_alloc(8);
  SM_free(freed);

  EXPECT_EQ(RaisedCode([&] { SM_free(freed); }), SM_ERROR_BAD_POINTER);
  // A pointer into the middle of a live block has an area, yet only its start can be freed.
  EXPECT_EQ(RaisedCode([&] { SM_free(live + 1); }), SM_ERROR_BAD_POINTER);
  EXPECT_EQ(RaisedCode([&] { SM_realloc(freed, 1); }), SM_ERROR_BAD_POINTER);
  EXPECT_EQ(RaisedCode([&] { SM_alloc_in_area(gone, 1); }), SM_ERROR_BAD_AREA);
  EXPECT_EQ(RaisedCode([&] { SM_alloc_in_area(SM_NO_AREA, 1); }), SM_ERROR_BAD_AREA);
  EXPECT_EQ(RaisedCode([&] { SM_free_area(gone); }), SM_ERROR_BAD_AREA);
  EXPECT_EQ(RaisedCode([&] { SM_free_area(SM_PERSISTENT_AREA); }), SM_ERROR_BAD_AREA);
  EXPECT_EQ(RaisedCode([&] { SM_realloc(live, SIZE_MAX); }), Zanth::Error::kOutOfMemory);
  // The product wraps round to 2, so an unchecked multiplication would hand out a tiny block.
  EXPECT_EQ(RaisedCode([&] { SM_calloc(SIZE_MAX / 2 + 2, 2); }), Zanth::Error::kOutOfMemory);
  EXPECT_STREQ(live, "still here");
  SM_validate_all();
}

TEST(Storage, FreedBlocksAreReclaimed) {
  const int area = SM_create_area("churn", 0);
  for (int i = 0; i < 10'000; ++i) SM_free(SM_alloc_in_area(area, i % 2 ? 100 : 100'000));
  const SM_usage_s usage = UsageOf(area);
  EXPECT_EQ(usage.allocs, 10'000u);
  EXPECT_EQ(usage.frees, 10'000u);
  EXPECT_EQ(usage.bytes_with_overhead, 0u);
  EXPECT_EQ(usage.max_bytes_in_use, 100'000u);
  // Each block is freed before the next is made, so the peak must stay below the size of two large
  // ones.
  EXPECT_LT(usage.max_bytes_from_system, 200'000u);
}

TEST(Storage, ATextArrayFreesTheCountedTextsAndItself) {
  const int area = SM_create_area("texts", 0);
  auto** texts = static_cast<char**>(SM_calloc_in_area(area, 4, sizeof(char*)));
  texts[0] = AllocateIn(area, 3);
  texts[2] = AllocateIn(area, 5);  // the gap before it holds no text
  // Kept separately because the array is freed before this text is.
  char* beyond = texts[3] = AllocateIn(area, 7);
  ASSERT_EQ(SM_ask_live_blocks(area), 4u);
  SM_free_texts(3, texts);
  EXPECT_EQ(SM_ask_live_blocks(area), 1u);  // only the one past the count is left
  SM_free(beyond);
  SM_free_texts(2, nullptr);
  EXPECT_EQ(SM_ask_live_blocks(area), 0u);
}

TEST(Storage, GrowthInSmallStepsSeldomMovesABlock) {
  void* block = nullptr;
  int moves = 0;
  for (std::size_t size = 40; size < 1'000'000; size += 40) {
    void* grown = SM_realloc_persistent(block, size);
    // exchange stores the new address and returns the old one, so each change counts as a move,
    // including the first step from null.
    moves += std::exchange(block, grown) != grown;
  }
  EXPECT_LT(moves, 60);
  EXPECT_EQ(SM_ask_area(block), SM_PERSISTENT_AREA);
}

TEST(Storage, ValidationFindsOverrunsAndWritesToFreedBlocks) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "the sanitizer reports these at once";
  for (const bool freed : {false, true}) {
    const int area = SM_create_area("damaged", 0);
    char* block = AllocateIn(area, 24);
    AllocateIn(area, 24);
    if (freed) SM_free(block);
    // Writes into the freed block, or one byte past the 24 of the live one.
    std::memset(block, 'x', freed ? 8 : 25);
    EXPECT_EQ(RaisedCode(SM_validate_all), SM_ERROR_CORRUPTED);
    // Freeing the area removes the damage with it; otherwise every later validation would fail.
    SM_free_area(area);
    SM_validate_all();
  }
}

TEST(Storage, TheSanitizerSeesInsideAnArea) {
  if (!test::kAddressSanitizer) GTEST_SKIP() << "needs the address sanitizer";
  const int area = SM_create_area("watched", 0);
  char* freed = AllocateIn(area, 24);
  SM_free(freed);
  char* shrunk = static_cast<char*>(SM_realloc(AllocateIn(area, 24), 20));
  // The deadly write runs in a child process, so this one goes on undamaged.
  EXPECT_DEATH(freed[0] = 1, "use-after-free");
  // Byte 20 lay inside the original 24, so shrinking must close off the tail as well.
  EXPECT_DEATH(shrunk[20] = 1, "AddressSanitizer");
  SM_free_area(area);
  EXPECT_DEATH(shrunk[0] = 1, "use-after-free");
}

// Allocated while statics are being constructed and destroyed after main returns, so the storage
// must work at both times.
const Zanth::Memory::SMPtr<char> kMadeBeforeMain(SM_sprintf("%s %d", "made", 1));

TEST(Storage, WorksDuringStaticConstructionAndDestruction) {
  EXPECT_STREQ(kMadeBeforeMain.get(), "made 1");
  EXPECT_EQ(SM_ask_area(kMadeBeforeMain.get()), SM_TRANSIENT_AREA);
}

TEST(StorageThreads, EightThreadsShareAnAreaWhileOthersComeAndGo) {
  const int shared = SM_create_area("shared", 0);
  // Must come before the first thread starts, as the threads use the area at once.
  SM_enable_multithreading(shared);
  std::vector<std::jthread> threads;
  for (unsigned seed = 0; seed < 8; ++seed) {
    threads.emplace_back([shared, seed] {
      Model model(seed);
      for (int step = 0; step < 1500; ++step) {
        model.Step(step % 3 ? shared : SM_PERSISTENT_AREA);
        const int own = SM_create_area("own", 0);
        const void* stale = SM_alloc_in_area(own, 32);
        SM_free_area(own);
        // Another thread may already have a block at this address, so the area need not be
        // unknown; it just cannot be the freed one.
        EXPECT_NE(SM_ask_area(stale), own);
      }
      model.FreeAll();
    });
  }
  // Destroying the threads joins them, so the figures below are read when nobody uses the area.
  threads.clear();
  EXPECT_EQ(SM_ask_live_blocks(shared), 0u);
  SM_validate_all();
}

}  // namespace
