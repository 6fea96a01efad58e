/*
 * Checks CMEM's pools and persistent blocks: where a block lands, which requests are refused, and
 * what the debug switches print. Most cases set a switch, make a few calls with invented file
 * names and line numbers, and compare the captured trace with the expected text. Take is called
 * between steps so that each comparison covers only the output since the last one. Addresses and
 * area numbers vary from run to run, so they are formatted into the expected text.
 */
#include "qelutils/core/cmem.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

#include "pool_support.h"
#include "qelutils/core/cmem_debug.h"
#include "support/sanitizers.h"

namespace {

using test::RaisedCode;
using test::RaisedMessage;
using testing::HasSubstr;
using testing::Not;
using Zanth::Format;
using Zanth::Error::kInternalError;

TEST(Cmem, APoolIsNamedAfterItsNameOrTheEndOfItsFile) {
  // This is 32 characters but 33 bytes, as é takes two bytes in UTF-8. The longer path in the
  // third case must lose exactly "dir/ü", which shows that the limit counts characters and does
  // not split one.
  const std::string tail = std::string(31, 'f') + "é";
  const struct {
    const char* name;
    std::string file, area_name;
  } cases[] = {{"p", "a.c", "CAM:p"},
               {nullptr, tail, "CAM:" + tail},
               {nullptr, "dir/ü" + tail, "CAM:" + tail}};
  for (const auto& c : cases) {
    CMEM_pool_s* pool = CMEM_private_create_pool(3, c.name, 7, c.file.c_str());
    EXPECT_EQ(pool->name, c.area_name);
    EXPECT_EQ(SM_ask_area_name(pool->area), c.area_name);
    // The requested size of 3 comes out as 8.
    EXPECT_EQ(pool->size, 8);
    EXPECT_EQ(pool->file, c.file);
    // The file name lies in the pool's own area, so the pool keeps a copy and does not depend on
    // the caller's string.
    EXPECT_EQ(SM_ask_area(pool->file), pool->area);
    CMEM_private_delete_pool(pool, 1, "a.c");
  }
}

TEST(Cmem, BlocksAreClearedAndLandBesideTheirNeighbour) {
  const test::Pool pool;
  // Fills a block and frees it, so that the next request of the same size may get the used bytes
  // back and has to clear them.
  char* dirty = static_cast<char*>(CMEM_private_alloc_in_pool(pool, 4, 8, 1, "a.c"));
  std::memset(dirty, 'x', 32);
  CMEM_private_delete_object(dirty, 1, "a.c");
  char* block = static_cast<char*>(CMEM_private_alloc_in_pool(pool, 4, 8, 1, "a.c"));
  EXPECT_EQ(std::string(block, 32), std::string(32, '\0'));

  // Allocates next to the given object and reports the area in which the new block landed.
  const auto area_beside = [](const void* object) {
    return SM_ask_area(CMEM_private_alloc_in_same_pool(object, 1, 8, 1, "a.c"));
  };
  // An address inside a block is enough to find its pool. Null and stack addresses belong to no
  // pool and fall back to persistent storage, whereas a transient neighbour is an error.
  EXPECT_EQ(area_beside(block + 8), pool.area());
  EXPECT_EQ(area_beside(test::NewIn<int>(nullptr)), SM_PERSISTENT_AREA);
  EXPECT_EQ(area_beside(nullptr), SM_PERSISTENT_AREA);
  EXPECT_EQ(area_beside(&block), SM_PERSISTENT_AREA);
  EXPECT_EQ(RaisedMessage([&] { area_beside(SM_alloc(1)); }),
            "CMEM_private_alloc_in_same_pool asked to allocate in TRANSIENT area");

  // Marks the last of the 32 bytes, so the resize to 100,000 bytes must carry over the whole old
  // block.
  block[31] = 'k';
  block = static_cast<char*>(CMEM_private_reall_in_same_pool(block, 1000, 100, 1, "a.c"));
  EXPECT_EQ(SM_ask_area(block), pool.area());
  EXPECT_EQ(block[31], 'k');
}

using Request = std::function<void*(int n, std::size_t size)>;

/// Each way of asking for storage, with the line that announces it when storage is damaged.
std::vector<std::pair<Request, std::string>> EveryRequest(CMEM_pool_s* pool) {
  // The block that the two resizing requests work on. Its address is formatted into their
  // announcements here, which stay true as long as no request succeeds and moves it.
  void* block = test::NewIn<int>(nullptr);
  // The lambdas capture by value because they outlive this function. The announced 8 bytes fit
  // only calls whose count and size multiply to 8, such as 2 times 4.
  return {
      {[=](int n, auto size) { return CMEM_private_alloc_in_pool(pool, n, size, 5, "a.c"); },
       "-> Requesting 8 bytes in pool at a.c:5\n"},
      {[=](int n, auto size) { return CMEM_private_alloc_in_same_pool(pool, n, size, 5, "a.c"); },
       "-> Requesting 8 bytes in same pool at a.c:5\n"},
      {[=](int n, auto size) { return CMEM_private_alloc_persistent(n, size, 5, "a.c"); },
       "-> Requesting 8 persistent bytes at a.c:5\n"},
      {[=](int n, auto size) { return CMEM_private_reall_in_same_pool(block, n, size, 5, "a.c"); },
       Format("-> Re-allocating 8 bytes in same pool for object %p at a.c:5\n", block)},
      {[=](int n, auto size) { return CMEM_private_realloc_persistent(block, n, size, 5, "a.c"); },
       Format("-> Re-Allocating 8 bytes for object %p at a.c:5\n", block)},
  };
}

TEST(Cmem, ARequestThatWouldWrapRaises) {
  const test::Pool pool;
  // A negative count is refused even with size 0. The other products are 2^31, one more than an
  // int holds; 2^32 + 65,536, which would pass for 65,536 in 32 bits; and, with a 64-bit size_t,
  // 2^64 + 2, which would pass for 2.
  const std::pair<int, std::size_t> sizes[] = {
      {-1, 8}, {-1, 0}, {1 << 16, 1 << 15}, {1 << 16, (1 << 16) + 1}, {2, SIZE_MAX / 2 + 2}};
  for (const auto& request : EveryRequest(pool)) {
    for (const auto& size : sizes) {
      EXPECT_EQ(RaisedCode([&] { std::apply(request.first, size); }), kInternalError);
    }
  }
}

TEST(Cmem, DamagedStorageStopsEveryRequestWhenValidating) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "the sanitizer reports the overrun at once";
  test::Traces traces;
  const test::Pool pool;
  // Prepared before the damage, because building the list allocates a block itself.
  const auto requests = EveryRequest(pool);
  char* overrun = static_cast<char*>(CMEM_private_alloc_in_pool(pool, 1, 8, 1, "a.c"));
  test::NewIn<int>(pool);
  // Writes 12 bytes into a block of 8, running 4 bytes past its end.
  std::memset(overrun, 'x', 12);

  // The statistics check the storage even while validation is still switched off.
  EXPECT_EQ(RaisedMessage(CMEM_print_statistics), "SM possibly corrupted, error code = 912");
  CMEM_set_validate_sm_dbg_status(1);
  for (const auto& request : requests) {
    EXPECT_EQ(RaisedMessage([&] { request.first(2, 4); }),
              "SM (error code 912) possibly corrupted at a.c:5");
    // The request is announced before the storage is checked, so the trace names the call that met
    // the damage ahead of the error.
    EXPECT_EQ(traces.Take(),
              request.second + "ERROR:  SM (error code 912) possibly corrupted at a.c:5\n");
  }
}

TEST(Cmem, ADeletedPoolIsNotCurrentAndCannotBecomeSo) {
  for (const int level : {0, 1}) {
    MACH__checking_level = level;
    CMEM_pool_s* pool = CMEM_private_create_pool(8, "p", 1, nullptr);
    EXPECT_EQ(CMEM_private_set_current_pool(pool, 1, "a.c"), 1);
    EXPECT_EQ(CMEM_ask_current_pool(), pool);
    CMEM_private_delete_pool(pool, 1, "a.c");
    // Deleting the current pool also clears the setting, so no stale pool is handed out.
    EXPECT_EQ(CMEM_ask_current_pool(), nullptr);
    // The pointer is stale by now and must be recognised as such at both checking levels. Deleting
    // a null pool raises only in a checking run and is otherwise ignored.
    EXPECT_EQ(RaisedCode([&] { CMEM_private_set_current_pool(pool, 1, "a.c"); }), 920);
    EXPECT_EQ(RaisedCode([] { CMEM_private_delete_pool(nullptr, 1, "a.c"); }), level ? 920 : 0);
  }
}

TEST(Cmem, NothingIsSwitchedOnOrPrintedOutsideACheckingRun) {
  test::Traces traces;
  CMEM_set_pool_debug_status(1);
  MACH__checking_level = 0;
  // Dropped for good, since checking is off: the status is still 0 once the level returns to 1.
  // The pool status set earlier is only hidden in the meantime and comes back.
  CMEM_set_object_debug_status(1);
  const test::Pool pool;
  CMEM_print_statistics();
  CMEM_print_pool_names();
  EXPECT_EQ(CMEM_get_pool_debug_status(), 0);
  EXPECT_EQ(CMEM_get_debug_pool_array(), nullptr);
  // A stack address is not a valid block, yet outside a checking run this returns 0 and prints
  // nothing.
  EXPECT_EQ(CMEM_validate_pointer(&pool, "stack", "a.c", 1), 0);
  EXPECT_EQ(traces.capture().log() + traces.Take(), "");

  MACH__checking_level = 1;
  EXPECT_EQ(CMEM_get_pool_debug_status(), 1);
  EXPECT_EQ(CMEM_get_object_debug_status(), 0);
}

TEST(Cmem, TracesFollowAPoolThroughItsLife) {
  test::Traces traces;
  CMEM_set_pool_debug_status(1);
  // The function receives the pool and the name of the calling function. In the expected text it
  // prints on deletion, after the deletion's own trace, and can still read the pool's name.
  CMEM_set_chain_debug_function([](CMEM_pool_s* pool, char* caller) {
    Zanth::System::KORV_printf("%s saw %s\n", caller, pool->name);
  });
  // The percent sign in the name shows that names are printed as they are and not used as a
  // format.
  CMEM_pool_s* pool = CMEM_private_create_pool(8, "100%s", 1, "a.c");
  // Kept in a variable because the pool is gone by the time the expected text is built.
  const int area = pool->area;
  EXPECT_EQ(traces.capture().log(), traces.capture().console());
  EXPECT_EQ(traces.Take(),
            Format("->Created new pool %d at a.c:1\n     pool name: CAM:100%%s\n\n", area));

  test::NewIn<int>(pool);
  EXPECT_EQ(traces.Take(), "");
  // Blocks are traced only in areas entered in this array: the int allocated before this line left
  // no trace, and the persistent one after it leaves none either. An entry as far along as 49 is
  // found although the ones before it were not filled here.
  CMEM_get_debug_pool_array()[49] = area;
  test::NewIn<int>(nullptr);
  void* block = CMEM_private_alloc_in_pool(pool, 2, 4, 2, "a.c");
  CMEM_private_delete_object(block, 3, "a.c");
  CMEM_private_delete_pool(pool, 4, "a.c");
  EXPECT_EQ(traces.Take(), Format("-> Allocated 8 bytes for object %p in pool %d at a.c:2\n"
                                  "   pool_name: CAM:100%%s\n"
                                  "-> Deleting object %p in pool %d at a.c:3\n"
                                  "->Deleted pool %d at a.c:4\n   pool name: CAM:100%%s\n"
                                  "CMEM_private_delete_pool saw CAM:100%%s\n",
                                  block, area, block, area, area));
}

TEST(Cmem, TracesCountPersistentBlocks) {
  test::Traces traces;
  CMEM_set_object_debug_status(1);
  CMEM_set_persistent_dbg_status(1);
  // A null pool means persistent storage. This path announces the block twice in different
  // wording, hence the address of first appears twice before that of second.
  void* first = CMEM_private_alloc_in_pool(nullptr, 1, 8, 1, "a.c");
  void* second = CMEM_private_alloc_in_same_pool(first, 1, 4, 2, "a.c");
  CMEM_private_delete_object(first, 3, "a.c");
  // Deleting null is reported but neither raises nor counts as a free.
  CMEM_private_delete_object(nullptr, 4, "a.c");
  EXPECT_EQ(traces.Take(),
            Format("-> # alloc_persistent: 1 at a.c:1\n"
                   "-> Allocated 8 bytes for object %p in SM persistent storage at a.c:1\n"
                   "-> Allocated 8 bytes for object %p at a.c:1 in SM persistent storage\n"
                   "-> # alloc_persistent: 2 (a.c:2)\n"
                   "-> Allocated 4 bytes for object %p in pool -1 at a.c:2\n"
                   "   pool name: Persistent\n"
                   "-> Deleting object %p in pool 1 at a.c:3\n"
                   "-> # free_persistent: 1 (a.c:3)\n"
                   "-> Trying to delete NULL pointer at a.c:4\n",
                   first, first, second, first));
}

TEST(Cmem, ACurrentPoolFreedBehindItsBackIsTracedToItsSetter) {
  test::Traces traces;
  CMEM_pool_s* pool = CMEM_private_create_pool(8, "p", 1, "a.c");
  CMEM_private_set_current_pool(pool, 12, "setter.c");
  // Frees the area without going through CMEM, which therefore still holds the pool as current.
  // The next query has to notice this and name the place where the pool was set.
  SM_free_area(pool->area);
  CMEM_ask_current_pool();
  const std::string text = traces.Take();
  EXPECT_THAT(text, HasSubstr("ERROR: Bad (cmem_current_active_pool) pointer at ("));
  EXPECT_THAT(text, HasSubstr("       SM error code is 910\n"
                              "CMEM_set_current_pool last called at setter.c:12\n"));
}

TEST(Cmem, TheStatisticsListWhatWasNeverFreed) {
  test::Traces traces;
  CMEM_set_unfreed_dbg_status(1);
  const test::Pool kept("kept");
  CMEM_private_delete_pool(CMEM_private_create_pool(8, "deleted", 1, "a.c"), 1, "a.c");
  // Resized below to 4,000 bytes, after which it is listed with the size and place of the resize
  // but keeps its position ahead of the younger block.
  void* resized = CMEM_private_alloc_persistent(1, 10, 1, "a.c");
  void* freed = CMEM_private_alloc_in_pool(nullptr, 1, 20, 2, "a.c");
  void* untouched = CMEM_private_alloc_in_same_pool(freed, 1, 30, 3, "a.c");
  resized = CMEM_private_realloc_persistent(resized, 1, 4000, 4, "b.c");
  CMEM_private_delete_object(freed, 5, "a.c");

  CMEM_print_statistics();
  const std::string report = traces.Take();
  // The 20-byte block was freed and drops out, leaving 4,000 + 30 bytes.
  EXPECT_THAT(report, HasSubstr(Format(" 1: Unfreed obj %p (4000 bytes)created at b.c:4\n"
                                       " 2: Unfreed obj %p (30 bytes)created at a.c:3\n"
                                       "    Total 2 (4030 bytes) unfreed",
                                       resized, untouched)));
  EXPECT_THAT(report, HasSubstr(Format("Area %d CAM:kept\n======================\n"
                                       "# persistent bytes in use ",
                                       kept.area())));
  EXPECT_THAT(report, HasSubstr(Format("    ->SM Area %d (CAM:kept)\n", kept.area())));
  EXPECT_THAT(report, HasSubstr("Area 0 Transient\n======================\n# transient max"));
  // Counts the three allocations; the resize and the creation of pools are left out.
  EXPECT_THAT(report, HasSubstr("-> # of CMEM_create_object called: 3\n"));
  EXPECT_THAT(report, Not(HasSubstr("CAM:deleted")));

  // The list of unfreed blocks takes up an area of its own. It goes away with the last listed
  // block, returns with the next allocation, and is dropped by the reset even though a block is
  // still outstanding.
  const int areas = test::AreaCount();
  CMEM_private_delete_object(resized, 6, "a.c");
  CMEM_private_delete_object(untouched, 7, "a.c");
  EXPECT_EQ(test::AreaCount(), areas - 1);
  test::NewIn<int>(nullptr);
  EXPECT_EQ(test::AreaCount(), areas);
  CMEM_reset_unfreed_debug_pool();
  EXPECT_EQ(test::AreaCount(), areas - 1);
}

TEST(Cmem, AResizeCountsNoAllocationEvenOfANullBlock) {
  test::Traces traces;
  CMEM_set_unfreed_dbg_status(1);
  // Resizing a null block allocates one. It is missing from the count of creations but appears
  // among the unfreed blocks, here 16 + 24 bytes.
  void* in_pool = CMEM_private_reall_in_same_pool(nullptr, 1, 16, 1, "a.c");
  void* persistent = CMEM_private_realloc_persistent(nullptr, 1, 24, 2, "a.c");
  CMEM_print_statistics();
  const std::string report = traces.Take();
  EXPECT_THAT(report, HasSubstr("-> # of CMEM_create_object called: 0\n"));
  EXPECT_THAT(report, HasSubstr("    Total 2 (40 bytes) unfreed")) << "both are still listed";
  CMEM_private_delete_object(in_pool, 3, "a.c");
  CMEM_private_delete_object(persistent, 4, "a.c");
}

TEST(Cmem, WatchPointsTellOurBlocksFromOthers) {
  test::Traces traces;
  CMEM_set_watch_dbg_status(1);
  // Allocated before the first watch point, so it counts towards the session's 3 creations but not
  // towards the totals since that point.
  test::NewIn<int>(nullptr);
  CMEM_watch_persistent_storage("first", 1, "a.c");
  EXPECT_EQ(traces.Take(), "-> Set first Persistent Storage watch point from first (a.c:1)\n");
  test::NewIn<int>(nullptr);
  CMEM_watch_persistent_storage("second", 2, "a.c");
  // Discards the second report; only the third is compared.
  traces.Take();

  test::NewIn<int>(nullptr);
  // Called directly, past CMEM, so these two blocks are counted as non-CAM.
  SM_alloc_persistent(10);
  SM_alloc_persistent(10);
  CMEM_watch_persistent_storage("third", 3, "a.c");
  // Since the second point there are one int and two blocks of 10, so 4 + 20 = 24 bytes. Since the
  // first point there is one more int, which gives 28.
  EXPECT_EQ(traces.Take(),
            "---------------------------------------------------\n"
            "-> Watch point 3 from third (a.c:3),\n"
            "   Total 3 (CAM: 1, non-CAM: 2) persistent allocs (24 bytes)\n"
            "       are not deleted since last watch point\n"
            "-> 3 CMEM_create_object called in session\n"
            "-> 0 CMEM_delete_object called on persistent storage\n"
            "-> 2 CAM persistent allocs not yet deleted since first watch pt.\n"
            "-> 2 non-CAM persistent allocs not yet deleted since first watch pt.\n"
            "-> 28 bytes of persistent allocs not deleted since first watch pt.\n");
}

}  // namespace
