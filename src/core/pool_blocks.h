// Typed blocks in a memory pool. The caller's position, the name by which its module is known and
// the line of the call, is what the pool's traces show:
//
//   auto* cell = Pool::Allocate<QUEUE_cell_s>(kSourceName, queue->pool);
#pragma once

#include <cstddef>
#include <source_location>
#include <type_traits>

#include "qelutils/core/cmem.h"

namespace Zanth::Pool {

/// `rows` times `columns` zero-filled values in `pool`, or in persistent storage when it is null.
template <class T>
T* AllocateTable(const char* source, CMEM_pool_s* pool, int rows, int columns,
                 std::source_location where = std::source_location::current()) {
  static_assert(std::is_trivially_destructible_v<T>, "deleting a pool runs no destructor");
  return static_cast<T*>(CMEM_private_alloc_in_pool(pool, rows,
                                                    static_cast<std::size_t>(columns) * sizeof(T),
                                                    static_cast<int>(where.line()), source));
}

template <class T>
T* Allocate(const char* source, CMEM_pool_s* pool, int count = 1,
            std::source_location where = std::source_location::current()) {
  return AllocateTable<T>(source, pool, count, 1, where);
}

/// Releases a block, if there is one, and clears the reference to it.
template <class T>
void Release(const char* source, T*& block,
             std::source_location where = std::source_location::current()) {
  if (block == nullptr) return;
  CMEM_private_delete_object(block, static_cast<int>(where.line()), source);
  block = nullptr;
}

}  // namespace Zanth::Pool
