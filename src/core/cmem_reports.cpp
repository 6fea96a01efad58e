#include <cstdint>
#include <string_view>

#include "cmem_state.h"
#include "korv/storage.h"
#include "qelutils/core/cmem_debug.h"

using Zanth::Checking::Trace;
using Zanth::Error::IsChecking;
using Zanth::Pool::g_debug;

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
  Trace("# persistent bytes in use %llu\n", usage.bytes_in_use);
  Trace("# persistent bytes with overhead %llu\n", usage.bytes_with_overhead);
  Trace("# persistent max bytes from BSM %llu\n", usage.max_bytes_from_system);
  Trace("# persistent bytes from BSM %llu\n", usage.bytes_from_system);
  Trace("# persistent allocs %llu\n", usage.allocs);
  Trace("# persistent frees %llu\n", usage.frees);
}

void PrintTransientUsage(const SM_usage_s& usage) {
  Trace("# transient max bytes in use %llu\n", usage.max_bytes_in_use);
  Trace("# transient bytes in use %llu\n", usage.bytes_in_use);
  Trace("# transient bytes with overhead %llu\n", usage.bytes_with_overhead);
  Trace("# transient max bytes from BSM %llu\n", usage.max_bytes_from_system);
  Trace("# transient bytes from BSM %llu\n", usage.bytes_from_system);
  Trace("# transient allocs %llu\n", usage.allocs);
  Trace("# transient frees %llu\n", usage.frees);
}

void PrintArea(int area, const char* name) {
  if (area >= SM_FIRST_NAMED_AREA && !IsPoolName(name)) return;
  SM_statistics_s statistics;
  SM_ask_area_statistics(area, &statistics);
  Trace("Area %d %s\n", area, name);
  Trace("======================\n");
  if (statistics.persistent.allocs != 0) return PrintPersistentUsage(statistics.persistent);
  PrintTransientUsage(statistics.transient);
}

void CMEM__report_unfreed_pools(const char* caller, int line, const char* file) {
  int count = 0;
  ForEachArea([&](int area, const char* name) {
    if (!IsPoolName(name)) return;
    if (count++ == 0) Trace("-> Report unfreed CMEM pools from %s (%s:%d):\n", caller, file, line);
    Trace("    ->SM Area %d (%s)\n", area, name);
  });
  if (count > 0) Trace("-> %d unfreed pools found at (%s:%d)\n", count, file, line);
}

void CMEM__print_pool_statistics() {
  if (const int code = Zanth::Pool::CodeRaisedBy(SM_validate_all)) {
    ERROR_internal(KORV_HERE, "SM possibly corrupted, error code = %d", code);
  }
  Trace("CMEM (Storage manager) statistics\n");
  Trace("==========================\n");
  ForEachArea(PrintArea);
  CMEM__report_unfreed_pools("CMEM__print_pool_statistics", __LINE__, __FILE__);
  CMEM_report_unfreed_persistent(KORV_HERE, "CMEM__print_pool_statistics");
  Trace("======================\n");
  Trace("-> # of CMEM_create_object called: %d\n", g_debug.persistent_allocations.load());
  Trace("-> # of CMEM_delete_object called on persistent storage\n");
  Trace("   (objects created in non-CAM pool): %d\n", g_debug.persistent_releases.load());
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
  Trace("   Total %d (CAM: %d, non-CAM: %d) persistent allocs (%d bytes)\n", since_last.blocks,
        since_last.our_blocks, since_last.OtherBlocks(), since_last.bytes);
  Trace("       are not deleted since last watch point\n");
  Trace("-> %d CMEM_create_object called in session\n", g_debug.persistent_allocations.load());
  Trace("-> %d CMEM_delete_object called on persistent storage\n",
        g_debug.persistent_releases.load());
  Trace("-> %d CAM persistent allocs not yet deleted since first watch pt.\n",
        since_first.our_blocks);
  Trace("-> %d non-CAM persistent allocs not yet deleted since first watch pt.\n",
        since_first.OtherBlocks());
  Trace("-> %d bytes of persistent allocs not deleted since first watch pt.\n", since_first.bytes);
}

}  // namespace

void CMEM_print_statistics() {
  if (IsChecking()) CMEM__print_pool_statistics();
}

void CMEM_print_pool_names() {
  if (IsChecking()) CMEM__report_unfreed_pools("CMEM_print_pool_names", __LINE__, __FILE__);
}

void CMEM_watch_persistent_storage(const char* caller, int line, const char* file) {
  if (!g_debug.watch) return;
  const Outstanding now = Outstanding::Now();
  if (++g_watch_points.count == 1) {
    g_watch_points.first = now;
    Trace("-> Set first Persistent Storage watch point from %s (%s:%d)\n", caller, file, line);
  } else {
    Trace("---------------------------------------------------\n");
    Trace("-> Watch point %d from %s (%s:%d),\n", g_watch_points.count, caller, file, line);
    PrintGrowth(now.Since(g_watch_points.last), now.Since(g_watch_points.first));
  }
  g_watch_points.last = now;
}
