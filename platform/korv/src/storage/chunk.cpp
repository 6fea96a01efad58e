/*
 * Answers questions about addresses within one chunk. A slab has a bitmap of block starts, which
 * BlockAtOrBefore searches backwards from an address; the header before the block found then tells
 * its size and whether it is live. A large block has no bitmap, which is how IsSlab tells the
 * kinds apart, and its only block starts where the chunk does.
 */
#include "storage/chunk.h"

#include <bit>

#include "storage/sanitizer.h"

namespace Zanth::Storage {

static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kAlignment);

Chunk::Chunk(Kind kind, std::size_t capacity)
    : m_memory(std::make_unique_for_overwrite<std::byte[]>(capacity)),
      m_capacity(capacity),
      m_starts(kind == Kind::Slab ? capacity / kAlignment / kBitsPerWord : 0) {}

bool Chunk::Holds(const std::byte* pointer) const {
  std::byte* block = IsSlab() ? BlockAtOrBefore(pointer) : Begin();
  if (block == nullptr || (IsSlab() && !SlotHeader::Of(block).IsLive())) return false;
  // The first test lets a block of size 0 hold its own address.
  return pointer == block || static_cast<std::size_t>(pointer - block) < SizeOf(block);
}

bool Chunk::HoldsBlockAt(const std::byte* pointer) const {
  if (!IsSlab()) return pointer == Begin();
  std::byte* block = BlockAtOrBefore(pointer);
  // A null result differs from any address in the chunk, so no header is read for it.
  return block == pointer && SlotHeader::Of(block).IsLive() && SlotHeader::Of(block).IsIntact();
}

bool Chunk::HoldsFreedBlockAt(const std::byte* pointer) const {
  std::byte* block = IsSlab() ? BlockAtOrBefore(pointer) : nullptr;
  return block == pointer && !SlotHeader::Of(block).IsLive();
}

void Chunk::SetSizeOf(std::byte* block, std::size_t size) {
  if (IsSlab()) return SlotHeader::Of(block).SetSize(size);
  m_large_size.store(size, std::memory_order_relaxed);
  LimitAccess(block, size, m_capacity);
}

// Must run before a reused slab enters the index, or the starts of its former blocks would still
// be found.
void Chunk::ForgetSlots() {
  for (auto& word : m_starts) word.store(0, std::memory_order_relaxed);
}

bool Chunk::Check(std::uint64_t& live_blocks) const {
  if (!IsSlab()) ++live_blocks;
  for (std::size_t word = 0; word < m_starts.size(); ++word) {
    // Each round clears the lowest set bit, as in 1100 to 1000, so each start is visited once.
    for (auto bits = m_starts[word].load(std::memory_order_relaxed); bits != 0; bits &= bits - 1) {
      const std::size_t granule = word * kBitsPerWord + std::countr_zero(bits);
      const SlotHeader& header = SlotHeader::Of(Begin() + granule * kAlignment);
      if (!header.IsIntact()) return false;
      if (header.IsLive()) ++live_blocks;
    }
  }
  return true;
}

std::byte* Chunk::BlockAtOrBefore(const std::byte* pointer) const {
  constexpr std::size_t kWordsInReach = kLargestSlot / kAlignment / kBitsPerWord;
  const std::size_t granule = static_cast<std::size_t>(pointer - Begin()) / kAlignment;
  std::size_t word = granule / kBitsPerWord;
  const std::size_t last_word = word > kWordsInReach ? word - kWordsInReach : 0;

  // Keeps the bits up to the pointer's own: for bit 5, 64 - 1 keeps bits 0 to 5. For bit 63 the
  // shift gives 0 and the subtraction all ones, where shifting 1 by 64 would be undefined.
  const std::uint64_t up_to_pointer = (std::uint64_t{2} << granule % kBitsPerWord) - 1;
  // Pairs with the release in MarkStart: whoever sees the bit also sees the header written before
  // it.
  std::uint64_t bits = m_starts[word].load(std::memory_order_acquire) & up_to_pointer;
  while (bits == 0 && word > last_word) bits = m_starts[--word].load(std::memory_order_acquire);
  if (bits == 0) return nullptr;
  // The highest bit left is the nearest start: bit 3 of word 1 is granule 67, 1072 bytes in.
  return Begin() + (word * kBitsPerWord + std::bit_width(bits) - 1) * kAlignment;
}

}  // namespace Zanth::Storage
