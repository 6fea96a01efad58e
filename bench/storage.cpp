#include "korv/storage.h"

#include <talloc.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "bench.h"
#include "block_workload.h"

namespace {

void FillArea(bench::Timer&) {
  const int area = SM_create_area("bench", 8 * 1024);
  bench::FillWithBlocks([&](std::size_t size) { return SM_calloc_in_area(area, 1, size); });
  SM_free_area(area);
}

void FillTallocContext(bench::Timer&) {
  void* context = talloc_new(nullptr);
  bench::FillWithBlocks([&](std::size_t size) { return talloc_zero_size(context, size); });
  talloc_free(context);
}

// The number of blocks asked about is fixed, so that only the index can make the time grow. They
// are picked at random: blocks at an even stride (48 KB among a million) share a few cache sets,
// and their misses, not the index, would make the time grow.
void AskAreaAmong(bench::Timer& timer, std::size_t block_count) {
  constexpr std::size_t kAsked = 1000, kRounds = 200;
  const int area = SM_create_area("bench", 8 * 1024);
  std::vector<const char*> blocks(block_count);
  for (const char*& block : blocks) block = static_cast<char*>(SM_alloc_in_area(area, 48));
  std::vector<const char*> asked;
  std::ranges::sample(blocks, std::back_inserter(asked), kAsked, std::mt19937(1));
  for (const char*& pointer : asked) pointer += 20;
  std::size_t found = 0;
  timer.Measure([&] {
    for (std::size_t round = 0; round < kRounds; ++round) {
      for (const char* pointer : asked) found += SM_ask_area(pointer) == area;
    }
  });
  bench::Require(found == kAsked * kRounds, "every pointer is found in its area");
  SM_free_area(area);
}

const bench::Row kAgainstApr({.area = bench::Area::kBaseServices,
                              .name = "storage/a million blocks, then the area freed",
                              .ours = FillArea,
                              .peer_name = "APR pool",
                              .peer = bench::FillAprPool,
                              .limit = 1.25});
const bench::Row kAgainstTalloc({.area = bench::Area::kBaseServices,
                                 .name = "storage/a million blocks, then the area freed",
                                 .ours = FillArea,
                                 .peer_name = "talloc",
                                 .peer = FillTallocContext,
                                 .limit = 1});
const bench::GrowthRow kAskArea({.area = bench::Area::kBaseServices,
                                 .name = "storage/SM_ask_area among a million blocks",
                                 .run = AskAreaAmong,
                                 .size = 100'000,
                                 .limit = 2});

}  // namespace
