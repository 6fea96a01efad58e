// The memory that an area takes from the system: slabs, from which small blocks are carved, and
// large blocks, which stand alone.
//
// Only the owning area changes a chunk, but any thread may ask it about any address at any time,
// so what Holds reads is atomic.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "storage/size_classes.h"

namespace Zanth::Storage {

class Area;

/// Precedes each small block.
class SlotHeader {
 public:
  /// The header of a live block of `size` bytes.
  SlotHeader(unsigned size_class, std::size_t size)
      : m_sealed_class(kSeal + size_class), m_size(static_cast<std::uint32_t>(size)) {}

  static SlotHeader& Of(std::byte* block) {
    return *std::launder(reinterpret_cast<SlotHeader*>(block - kHeaderSize));
  }

  unsigned SizeClass() const { return m_sealed_class - kSeal; }
  std::size_t Size() const { return m_size.load(std::memory_order_relaxed); }
  bool IsLive() const { return Size() != kFreed; }
  void SetSize(std::size_t size) { m_size.store(size, std::memory_order_relaxed); }
  void SetFreed() { SetSize(kFreed); }

  /// False once an overrun of the block before has reached it.
  bool IsIntact() const {
    return SizeClass() < kSizeClasses &&
           (!IsLive() || Size() + kHeaderSize <= SlotSize(SizeClass()));
  }

 private:
  static constexpr std::uint32_t kSeal = 0x5EA1ED00;
  static constexpr std::uint32_t kFreed = 0xF4EEB10C;

  std::uint32_t m_sealed_class;
  std::atomic<std::uint32_t> m_size = kFreed;
};
static_assert(sizeof(SlotHeader) == kHeaderSize);

class Chunk {
 public:
  enum class Kind { Slab, LargeBlock };

  /// Throws std::bad_alloc.
  Chunk(Kind kind, std::size_t capacity);

  std::byte* Begin() const { return m_memory.get(); }
  std::size_t Capacity() const { return m_capacity; }
  bool IsSlab() const { return !m_starts.empty(); }

  /// Whether `pointer`, an address in this chunk, points at or into a live block.
  bool Holds(const std::byte* pointer) const;
  /// Whether a live block with an undamaged header begins at `pointer`, an address in this chunk.
  bool HoldsBlockAt(const std::byte* pointer) const;
  bool HoldsFreedBlockAt(const std::byte* pointer) const;

  /// The size that was asked for one of its live blocks.
  std::size_t SizeOf(std::byte* block) const {
    return IsSlab() ? SlotHeader::Of(block).Size() : m_large_size.load(std::memory_order_relaxed);
  }
  void SetSizeOf(std::byte* block, std::size_t size);

  /// Records that a slot of the slab has its block at `block`. Slots are never split or merged.
  void MarkStart(const std::byte* block) {
    const std::size_t granule = static_cast<std::size_t>(block - Begin()) / kAlignment;
    std::atomic<std::uint64_t>& word = m_starts[granule / kBitsPerWord];
    const std::uint64_t bit = std::uint64_t{1} << granule % kBitsPerWord;
    word.store(word.load(std::memory_order_relaxed) | bit, std::memory_order_release);
  }
  void ForgetSlots();

  /// Adds the chunk's live blocks to `live_blocks`; false when a header is damaged.
  bool Check(std::uint64_t& live_blocks) const;

  Area* owner = nullptr;
  std::size_t place_in_owner = 0;

 private:
  static constexpr std::size_t kBitsPerWord = 64;

  /// The block of the last slot that starts at or before `pointer`; null when none is in reach.
  std::byte* BlockAtOrBefore(const std::byte* pointer) const;

  std::unique_ptr<std::byte[]> m_memory;
  std::size_t m_capacity;
  std::vector<std::atomic<std::uint64_t>> m_starts;  ///< A slab's blocks, a bit for each 16 bytes.
  std::atomic<std::size_t> m_large_size = 0;
};

}  // namespace Zanth::Storage
