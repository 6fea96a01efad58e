/*
 * Supplies areas with chunks and finds the chunk around an address. AcquireChunk takes a slab from
 * the cache or makes a new chunk, then enters it in the index; ChunkReturner takes it out again
 * before offering a slab to the cache. Lookups hold the index's lock in shared mode while they
 * examine a chunk and its owner. The locks of the cache and the index are never held together.
 */
#include "storage/chunk_store.h"

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include "storage/area.h"

namespace Zanth::Storage {
namespace {

/// Keeps freed slabs, since touching fresh pages costs far more than carving blocks from them.
class SlabCache {
 public:
  std::unique_ptr<Chunk> Take(std::size_t capacity) {
    const std::lock_guard lock(m_mutex);
    auto& shelf = ShelfFor(capacity);
    if (shelf.empty()) return nullptr;
    std::unique_ptr<Chunk> slab = std::move(shelf.back());
    shelf.pop_back();
    m_bytes -= capacity;
    return slab;
  }

  /// Takes `slab` over when there is room for it.
  void Offer(std::unique_ptr<Chunk>& slab) noexcept {
    const std::size_t capacity = slab->Capacity();
    const std::lock_guard lock(m_mutex);
    // A slab that is refused stays with the caller, whose pointer then frees it.
    if (m_bytes + capacity > kMaxBytes) return;
    try {
      // If the shelf cannot grow, push_back throws before it moves the slab, so the caller still
      // owns it and m_bytes is unchanged.
      ShelfFor(capacity).push_back(std::move(slab));
      m_bytes += capacity;
    } catch (const std::bad_alloc&) {
      // Memory is short, so the slab is better given back.
    }
  }

 private:
  static constexpr std::size_t kMaxBytes = 256 * 1024 * 1024;
  using Shelf = std::vector<std::unique_ptr<Chunk>>;

  // The capacity must be kSmallestSlab times a power of two, up to kLargestSlab: four times the
  // smallest goes on shelf 2.
  Shelf& ShelfFor(std::size_t capacity) {
    return m_shelves[std::countr_zero(capacity / kSmallestSlab)];
  }

  std::mutex m_mutex;
  std::array<Shelf, std::bit_width(kLargestSlab / kSmallestSlab)> m_shelves;
  std::size_t m_bytes = 0;
};

struct Index {
  Chunk* ChunkAround(const void* pointer) const {
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    // In descending order this finds the nearest start at or below the address. With chunks at
    // 1000 and 5000, address 4200 finds the one at 1000; if that holds 2000 bytes, the offset of
    // 3200 lies outside and the answer is null.
    const auto found = chunks.lower_bound(address);
    if (found == chunks.end()) return nullptr;
    return address - found->first < found->second->Capacity() ? found->second : nullptr;
  }

  std::shared_mutex mutex;  ///< While it is held, no chunk of the index, nor its area, goes away.
  std::map<std::uintptr_t, Chunk*, std::greater<>> chunks;
};

SlabCache& TheCache() {
  static SlabCache& cache = *new SlabCache;
  return cache;
}

Index& TheIndex() {
  static Index& index = *new Index;
  return index;
}

std::uintptr_t KeyOf(const Chunk& chunk) { return reinterpret_cast<std::uintptr_t>(chunk.Begin()); }

}  // namespace

void ChunkReturner::operator()(Chunk* returned) const noexcept {
  std::unique_ptr<Chunk> chunk(returned);
  {
    // The entry must go before the memory does: a new chunk could get the same address, and
    // emplace would keep the old entry.
    const std::lock_guard lock(TheIndex().mutex);
    TheIndex().chunks.erase(KeyOf(*chunk));
  }
  if (chunk->IsSlab()) TheCache().Offer(chunk);
}

ChunkPtr AcquireChunk(Area& owner, Chunk::Kind kind, std::size_t capacity) {
  std::unique_ptr<Chunk> chunk = kind == Chunk::Kind::Slab ? TheCache().Take(capacity) : nullptr;
  if (chunk) {
    chunk->ForgetSlots();
  } else {
    chunk = std::make_unique<Chunk>(kind, capacity);
  }
  // Set before the chunk is indexed, since lookups read the owner as soon as they find it.
  chunk->owner = &owner;

  const std::lock_guard lock(TheIndex().mutex);
  TheIndex().chunks.emplace(KeyOf(*chunk), chunk.get());
  // Ownership passes on only once the index has the chunk; if emplace throws, the plain pointer
  // frees it.
  return ChunkPtr(chunk.release());
}

// The lock ends with the call, so the result holds only while the caller keeps the block and its
// area alive.
Chunk* FindChunkOfBlock(const void* pointer) {
  const std::shared_lock lock(TheIndex().mutex);
  Chunk* chunk = TheIndex().ChunkAround(pointer);
  return chunk && chunk->HoldsBlockAt(static_cast<const std::byte*>(pointer)) ? chunk : nullptr;
}

// Runs under the area's own lock, so nothing that holds the index's lock may wait for an area's.
bool IsFreedBlockOf(const Area& area, const void* pointer) {
  const std::shared_lock lock(TheIndex().mutex);
  const Chunk* chunk = TheIndex().ChunkAround(pointer);
  return chunk && chunk->owner == &area &&
         chunk->HoldsFreedBlockAt(static_cast<const std::byte*>(pointer));
}

// Unlike FindChunkOfBlock, this also accepts addresses inside a live block.
int FindAreaNumber(const void* pointer) {
  const std::shared_lock lock(TheIndex().mutex);
  const Chunk* chunk = TheIndex().ChunkAround(pointer);
  const bool live = chunk && chunk->Holds(static_cast<const std::byte*>(pointer));
  return live ? chunk->owner->Number() : SM_NO_AREA;
}

}  // namespace Zanth::Storage
