#include <cstdint>
#include <string_view>

#include "cmem_state.h"
#include "korv/storage.h"
#include "qelutils/core/cmem_debug.h"

using Zanth::Error::IsChecking;
using Zanth::Pool::g_debug;
using Zanth::Pool::kSourceName;
using Zanth::Pool::kTrace;

namespace {

template <class Visit>
void ForEachArea(Visit visit) {
  for (int area = SM_next_area(SM_AREA_ITERATION_END); area != SM_AREA_ITERATION_END;
       area = SM_next_area(area)) {
    const char* name = SM_ask_area_name(area);
    visit(area, name != nullptr ? name : "** Unknown name **");
  }
}

bool IsPoolName(std::string_view name) {
  return name.starts_with("CAM:") || name.starts_with("CMEM");
}

void PrintPersistentUsage(const SM_usage_s& usage) {
  kTrace("# persistent bytes in use %llu\n", usage.bytes_in_use);
  kTrace("# persistent bytes with overhead %llu\n", usage.bytes_with_overhead);
  kTrace("# persistent max bytes from BSM %llu\n", usage.max_bytes_from_system);
  kTrace("# persistent bytes from BSM %llu\n", usage.bytes_from_system);
  kTrace("# persistent allocs %llu\n", usage.allocs);
  kTrace("# persistent frees %llu\n", usage.frees);
}

void PrintTransientUsage(const SM_usage_s& usage) {
  kTrace("# transient max bytes in use %llu\n", usage.max_bytes_in_use);
  kTrace("# transient bytes in use %llu\n", usage.bytes_in_use);
  kTrace("# transient bytes with overhead %llu\n", usage.bytes_with_overhead);
  kTrace("# transient max bytes from BSM %llu\n", usage.max_bytes_from_system);
  kTrace("# transient bytes from BSM %llu\n", usage.bytes_from_system);
  kTrace("# transient allocs %llu\n", usage.allocs);
  kTrace("# transient frees %llu\n", usage.frees);
}

void PrintArea(int area, const char* name) {
  if (area >= SM_FIRST_NAMED_AREA && !IsPoolName(name)) return;
  SM_statistics_s statistics;
  SM_ask_area_statistics(area, &statistics);
  kTrace("Area %d %s\n", area, name);
  kTrace("======================\n");
  if (statistics.persistent.allocs != 0) return PrintPersistentUsage(statistics.persistent);
  PrintTransientUsage(statistics.transient);
}

void CMEM__report_unfreed_pools(const char* caller, int line, const char* file) {
  int count = 0;
  ForEachArea([&](int area, const char* name) {
    if (!IsPoolName(name)) return;
    if (count++ == 0) kTrace("-> Report unfreed CMEM pools from %s (%s:%d):\n", caller, file, line);
    kTrace("    ->SM Area %d (%s)\n", area, name);
  });
  if (count > 0) kTrace("-> %d unfreed pools found at (%s:%d)\n", count, file, line);
}

void CMEM__print_pool_statistics() {
  if (const int code = Zanth::Pool::CodeRaisedBy(SM_validate_all)) {
    ERROR_internal(kSourceName, __LINE__, "SM possibly corrupted, error code = %d", code);
  }
  kTrace("CMEM (Storage manager) statistics\n");
  kTrace("==========================\n");
  ForEachArea(PrintArea);
  CMEM__report_unfreed_pools("CMEM__print_pool_statistics", __LINE__, kSourceName);
  CMEM_report_unfreed_persistent(kSourceName, __LINE__, "CMEM__print_pool_statistics");
  kTrace("======================\n");
  kTrace("-> # of CMEM_create_object called: %d\n", g_debug.persistent_allocations.load());
  kTrace("-> # of CMEM_delete_object called on persistent storage\n");
  kTrace("   (objects created in non-CAM pool): %d\n", g_debug.persistent_releases.load());
}

/// What is outstanding in persistent storage, or the difference between two such states.
struct Outstanding {
  static Outstanding Now() {
    SM_statistics_s statistics;
    SM_ask_area_statistics(SM_PERSISTENT_AREA, &statistics);
    const SM_usage_s& usage = statistics.persistent;
    return {
        .blocks = static_cast<std::int64_t>(usage.allocs - usage.frees),
        .our_blocks = std::int64_t{g_debug.persistent_allocations} - g_debug.persistent_releases,
        .bytes = static_cast<std::int64_t>(usage.bytes_in_use)};
  }

  Outstanding Since(const Outstanding& then) const {
    return {blocks - then.blocks, our_blocks - then.our_blocks, bytes - then.bytes};
  }
  std::int64_t OtherBlocks() const { return blocks - our_blocks; }

  std::int64_t blocks;
  std::int64_t our_blocks;  ///< Those that came through this module.
  std::int64_t bytes;
};

struct WatchPoints {
  int count;
  Outstanding first, last;
};

WatchPoints g_watch_points;

void PrintGrowth(const Outstanding& since_last, const Outstanding& since_first) {
  kTrace("   Total %d (CAM: %d, non-CAM: %d) persistent allocs (%d bytes)\n", since_last.blocks,
         since_last.our_blocks, since_last.OtherBlocks(), since_last.bytes);
  kTrace("       are not deleted since last watch point\n");
  kTrace("-> %d CMEM_create_object called in session\n", g_debug.persistent_allocations.load());
  kTrace("-> %d CMEM_delete_object called on persistent storage\n",
         g_debug.persistent_releases.load());
  kTrace("-> %d CAM persistent allocs not yet deleted since first watch pt.\n",
         since_first.our_blocks);
  kTrace("-> %d non-CAM persistent allocs not yet deleted since first watch pt.\n",
         since_first.OtherBlocks());
  kTrace("-> %d bytes of persistent allocs not deleted since first watch pt.\n", since_first.bytes);
}

}  // namespace

void CMEM_print_statistics() {
  if (IsChecking()) CMEM__print_pool_statistics();
}

void CMEM_print_pool_names() {
  if (IsChecking()) CMEM__report_unfreed_pools("CMEM_print_pool_names", __LINE__, kSourceName);
}

void CMEM_watch_persistent_storage(const char* caller, int line, const char* file) {
  if (!g_debug.watch) return;
  const Outstanding now = Outstanding::Now();
  if (++g_watch_points.count == 1) {
    g_watch_points.first = now;
    kTrace("-> Set first Persistent Storage watch point from %s (%s:%d)\n", caller, file, line);
  } else {
    kTrace("---------------------------------------------------\n");
    kTrace("-> Watch point %d from %s (%s:%d),\n", g_watch_points.count, caller, file, line);
    PrintGrowth(now.Since(g_watch_points.last), now.Since(g_watch_points.first));
  }
  g_watch_points.last = now;
}
