// Where chunks come from and go to, and the index that leads from an address to its chunk.
// Everything here may be called from any thread.
#pragma once

#include <cstddef>
#include <memory>

#include "storage/chunk.h"

namespace Zanth::Storage {

/// A slab's capacity is a power of two in this range.
inline constexpr std::size_t kSmallestSlab = 4 * 1024;
inline constexpr std::size_t kLargestSlab = 4 * 1024 * 1024;

/// Takes a chunk out of the index; keeps it for reuse or gives it back to the system.
struct ChunkReturner {
  void operator()(Chunk* chunk) const noexcept;
};
using ChunkPtr = std::unique_ptr<Chunk, ChunkReturner>;

/// An empty chunk, entered in the index as `owner`'s. Throws std::bad_alloc.
ChunkPtr AcquireChunk(Area& owner, Chunk::Kind kind, std::size_t capacity);

/// The chunk in which a live block begins at `pointer`, else null.
Chunk* FindChunkOfBlock(const void* pointer);

/// Whether a freed small block of `area` begins at `pointer`.
bool IsFreedBlockOf(const Area& area, const void* pointer);

/// The area of the live block that `pointer` points at or into, else SM_NO_AREA.
int FindAreaNumber(const void* pointer);

}  // namespace Zanth::Storage
