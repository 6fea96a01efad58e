// Typed blocks in a memory pool. The caller's position is what the pool's traces show.
#pragma once

#include <cstddef>
#include <source_location>
#include <type_traits>

#include "qelutils/core/cmem.h"

namespace Zanth::Pool {

/// `rows` times `columns` zero-filled values in `pool`, or in persistent storage when it is null.
template <class T>
T* AllocateTable(CMEM_pool_s* pool, int rows, int columns,
                 std::source_location where = std::source_location::current()) {
  static_assert(std::is_trivially_destructible_v<T>, "deleting a pool runs no destructor");
  return static_cast<T*>(CMEM_private_alloc_in_pool(
      pool, rows, static_cast<std::size_t>(columns) * sizeof(T), where.line(), where.file_name()));
}

template <class T>
T* Allocate(CMEM_pool_s* pool, int count = 1,
            std::source_location where = std::source_location::current()) {
  return AllocateTable<T>(pool, count, 1, where);
}

/// Releases a block, if there is one, and clears the reference to it.
template <class T>
void Release(T*& block, std::source_location where = std::source_location::current()) {
  if (block == nullptr) return;
  CMEM_private_delete_object(block, where.line(), where.file_name());
  block = nullptr;
}

}  // namespace Zanth::Pool
