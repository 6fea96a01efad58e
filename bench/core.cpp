#include <vector>

#include "bench.h"
#include "block_workload.h"
#include "qelutils/core/carr.h"
#include "qelutils/core/cmem.h"

namespace {

void FillPool(bench::Timer&) {
  CMEM_pool_s* pool = CMEM_create_multi_threading_enabled_pool(8, "bench");
  bench::FillWithBlocks([&](std::size_t size) {
    return CMEM_private_alloc_in_pool(pool, 1, size, __LINE__, __FILE__);
  });
  CMEM_private_delete_pool(pool, __LINE__, __FILE__);
}

void AppendToPoolArray(bench::Timer& timer, std::size_t count) {
  CMEM_pool_s* pool = CMEM_create_multi_threading_enabled_pool(8, "bench");
  CARR_array_t_tag* array = CARR_create_pool_array(sizeof(double), 1, 5, pool);
  timer.Measure([&] {
    for (std::size_t i = 0; i < count; ++i) {
      double value = static_cast<double>(i);
      CARR_append_to_array(array, &value);
    }
  });
  bench::Require(array->length == static_cast<int>(count) &&
                     static_cast<double*>(array->data)[count - 1] == count - 1.0,
                 "every element is appended");
  CMEM_private_delete_pool(pool, __LINE__, __FILE__);
}

const bench::Row kPoolAgainstApr({.area = bench::Area::kContainers,
                                  .name = "core/a million pool blocks, then the pool deleted",
                                  .ours = FillPool,
                                  .peer_name = "APR pool",
                                  .peer = bench::FillAprPool,
                                  .limit = 1});
const bench::Row kPoolAgainstMonotonic({.area = bench::Area::kContainers,
                                        .name = "core/a million pool blocks, then the pool deleted",
                                        .ours = FillPool,
                                        .peer_name = "std::pmr::monotonic_buffer_resource",
                                        .peer = bench::FillMonotonicBuffer});
const bench::GrowthRow kPoolArray({.area = bench::Area::kContainers,
                                   .name = "core/appending to a pool array with grow step 5",
                                   .run = AppendToPoolArray,
                                   .size = 100'000,
                                   .limit = 25});

}  // namespace
