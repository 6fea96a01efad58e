#include "storage/area.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace Zanth::Storage {
namespace {

/// Far beyond any real memory, and small enough that no sum of sizes overflows.
constexpr std::size_t kLargestBlock = std::size_t{1} << 39;

/// Lets the first block of a slab, which follows its header, be aligned.
constexpr std::size_t kSlabLeadIn = kAlignment - kHeaderSize;

std::size_t Footprint(const Chunk& chunk, std::byte* block) {
  return chunk.IsSlab() ? SlotSize(SlotHeader::Of(block).SizeClass()) : chunk.Capacity();
}

/// A block stays where it is while it fits and would not waste most of its room.
bool SuitsInPlace(const Chunk& chunk, std::byte* block, std::size_t size) {
  const std::size_t room = Footprint(chunk, block) - (chunk.IsSlab() ? kHeaderSize : 0);
  return size <= room && (size >= room / 2 || room <= kLargestFineSlot);
}

}  // namespace

Area::Area(int number, std::string name, std::size_t size_hint)
    : m_number(number),
      m_name(std::move(name)),
      m_next_slab_capacity(std::bit_ceil(std::clamp(size_hint, kSmallestSlab, kLargestSlab))) {}

void* Area::Resize(Chunk& chunk, std::byte* block, std::size_t size) {
  const std::lock_guard lock(m_lock);
  const std::size_t old_size = chunk.SizeOf(block);
  if (SuitsInPlace(chunk, block, size)) {
    NotePeak();
    m_usage.bytes_in_use += size - old_size;
    chunk.SetSizeOf(block, size);
    return block;
  }
  // A large block that has grown is likely to grow again: give it room to spare.
  const std::size_t capacity = size > old_size ? std::max(size, old_size + old_size / 2) : size;
  std::byte* moved = IsSmall(size) ? AllocateSmall(size) : AllocateLarge(size, capacity);
  std::memcpy(moved, block, std::min(size, old_size));
  Release(chunk, block);
  --m_usage.allocs;  // To its owner it is still the same block.
  return moved;
}

void Area::Free(Chunk& chunk, std::byte* block) {
  const std::lock_guard lock(m_lock);
  Release(chunk, block);
  ++m_usage.frees;
}

SM_usage_s Area::Usage() {
  const std::lock_guard lock(m_lock);
  NotePeak();
  return m_usage;
}

bool Area::IsSound() {
  const std::lock_guard lock(m_lock);
  std::uint64_t live_blocks = 0;
  for (const ChunkPtr& chunk : m_chunks) {
    if (!chunk->Check(live_blocks)) return false;
  }
  return live_blocks == m_usage.allocs - m_usage.frees && FreeListsAreSound();
}

void Area::StartSlab(std::size_t slot_size) {
  const std::size_t capacity =
      std::max(m_next_slab_capacity, std::bit_ceil(kSlabLeadIn + slot_size));
  m_slab = &AddChunk(Chunk::Kind::Slab, capacity);
  m_next_slot = m_slab->Begin() + kSlabLeadIn;
  m_slab_end = m_slab->Begin() + capacity;
  m_next_slab_capacity = std::min(2 * capacity, kLargestSlab);
}

std::byte* Area::AllocateLarge(std::size_t size, std::size_t capacity) {
  if (capacity > kLargestBlock) throw std::bad_alloc();
  Chunk& chunk = AddChunk(Chunk::Kind::LargeBlock, std::max<std::size_t>(capacity, 1));
  chunk.SetSizeOf(chunk.Begin(), size);
  CountAllocation(size, chunk.Capacity());
  return chunk.Begin();
}

void Area::Release(Chunk& chunk, std::byte* block) {
  NotePeak();
  m_usage.bytes_in_use -= chunk.SizeOf(block);
  m_usage.bytes_with_overhead -= Footprint(chunk, block);
  if (!chunk.IsSlab()) return RemoveChunk(chunk);

  SlotHeader& header = SlotHeader::Of(block);
  header.SetFreed();
  std::byte* next = std::exchange(m_free_lists[header.SizeClass()], block);
  std::memcpy(block, &next, sizeof next);
}

Chunk& Area::AddChunk(Chunk::Kind kind, std::size_t capacity) {
  Chunk& chunk = *m_chunks.emplace_back(AcquireChunk(*this, kind, capacity));
  chunk.place_in_owner = m_chunks.size() - 1;
  m_usage.bytes_from_system += capacity;
  m_usage.max_bytes_from_system =
      std::max(m_usage.max_bytes_from_system, m_usage.bytes_from_system);
  return chunk;
}

void Area::RemoveChunk(Chunk& chunk) {
  m_usage.bytes_from_system -= chunk.Capacity();
  m_chunks.back()->place_in_owner = chunk.place_in_owner;
  std::swap(m_chunks[chunk.place_in_owner], m_chunks.back());
  m_chunks.pop_back();
}

void Area::NotePeak() {
  m_usage.max_bytes_in_use = std::max(m_usage.max_bytes_in_use, m_usage.bytes_in_use);
}

// A write to a freed block spoils its link, so no link is followed before it is known to lead into
// a slab of this area, and no list for longer than the area could have slots.
bool Area::FreeListsAreSound() const {
  std::uint64_t slots_left = m_usage.bytes_from_system / kAlignment;
  for (unsigned size_class = 0; size_class < kSizeClasses; ++size_class) {
    for (std::byte* block = m_free_lists[size_class]; block != nullptr; block = NextFree(block)) {
      if (slots_left-- == 0 || !IsFreedBlockOf(*this, block)) return false;
      if (SlotHeader::Of(block).SizeClass() != size_class) return false;
    }
  }
  return true;
}

}  // namespace Zanth::Storage
