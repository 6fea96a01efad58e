// The work that the rows of the storage manager and of the pools share with their peers: a million
// zero-filled blocks of 16 to 256 bytes in one pool, and then the pool freed.
#pragma once

#include <apr_pools.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory_resource>
#include <new>
#include <random>
#include <utility>
#include <vector>

#include "bench.h"

namespace bench {

inline const std::vector<std::uint16_t>& BlockSizes() {
  static const std::vector<std::uint16_t> sizes = [] {
    std::vector<std::uint16_t> made(1'000'000);
    std::mt19937 random(1);
    for (auto& size : made) size = std::uniform_int_distribution(16, 256)(random);
    return made;
  }();
  return sizes;
}

/// Asks `allocate(size)` for each block, checks that it is clear, and leaves a mark for the next
/// round to find if it is not.
template <class Allocate>
void FillWithBlocks(Allocate allocate) {
  char marks = 0;
  for (const std::size_t size : BlockSizes()) {
    char& last = static_cast<char*>(allocate(size))[size - 1];
    Keep(&last);
    marks |= last;
    last = 1;
  }
  Require(marks == 0, "blocks are zero-filled");
}

inline void FillAprPool(Timer&) {
  static const apr_status_t started = apr_initialize();
  apr_pool_t* pool = nullptr;
  Require(started == APR_SUCCESS && apr_pool_create(&pool, nullptr) == APR_SUCCESS, "an APR pool");
  FillWithBlocks([&](std::size_t size) { return apr_pcalloc(pool, size); });
  apr_pool_destroy(pool);
}

/// Keeps what it is given back and hands it out again for a request of the same size and
/// alignment, as a long-lived pool keeps its memory. Our pools take their memory from a storage
/// area that keeps its pages when a pool is deleted; a buffer that took its memory from `new` and
/// gave it back each round would pay a page fault for every page of it, every round, where ours
/// pays none. It lives for the process and serves one thread.
class KeepingResource : public std::pmr::memory_resource {
 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    const auto kept = m_kept.find({bytes, alignment});
    if (kept == m_kept.end()) return ::operator new(bytes, std::align_val_t(alignment));
    void* block = kept->second;
    m_kept.erase(kept);
    return block;
  }
  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
    m_kept.emplace(std::pair(bytes, alignment), block);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  std::multimap<std::pair<std::size_t, std::size_t>, void*> m_kept;
};

/// The standard library's quickest pool, which releases no single block and clears none, on an
/// upstream that keeps its memory between rounds.
inline void FillMonotonicBuffer(Timer&) {
  static KeepingResource upstream;
  std::pmr::monotonic_buffer_resource buffer(&upstream);
  FillWithBlocks([&](std::size_t size) {
    return std::memset(buffer.allocate(size, alignof(std::max_align_t)), 0, size);
  });
}

}  // namespace bench
