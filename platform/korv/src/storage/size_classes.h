// The sizes in which small blocks are carved. A slot is a header and the block after it.
#pragma once

#include <bit>
#include <cstddef>

namespace Zanth::Storage {

inline constexpr std::size_t kAlignment = 16;
inline constexpr std::size_t kHeaderSize = 8;

// Slots come in every multiple of the alignment up to kLargestFineSlot, and from there in four
// sizes for each doubling, which is what amortises the growth of a small block.
inline constexpr std::size_t kLargestFineSlot = 512;
inline constexpr std::size_t kLargestSlot = 32 * 1024;
inline constexpr unsigned kFineClasses = kLargestFineSlot / kAlignment;
inline constexpr unsigned kClassesPerDoubling = 4;
inline constexpr std::size_t kFirstCoarseStep = kLargestFineSlot / kClassesPerDoubling;

/// The class of the smallest slot that holds a block of `size` bytes.
constexpr unsigned SizeClassOf(std::size_t size) {
  const std::size_t last_byte = size + kHeaderSize - 1;
  if (last_byte < kLargestFineSlot) return last_byte / kAlignment;
  const unsigned doublings = std::bit_width(last_byte / kLargestFineSlot) - 1;
  const unsigned steps = last_byte / (kFirstCoarseStep << doublings) - kClassesPerDoubling;
  return kFineClasses + doublings * kClassesPerDoubling + steps;
}

constexpr std::size_t SlotSize(unsigned size_class) {
  if (size_class < kFineClasses) return (size_class + 1) * kAlignment;
  const unsigned coarse = size_class - kFineClasses;
  const std::size_t step = kFirstCoarseStep << (coarse / kClassesPerDoubling);
  return step * (kClassesPerDoubling + coarse % kClassesPerDoubling + 1);
}

inline constexpr unsigned kSizeClasses = SizeClassOf(kLargestSlot - kHeaderSize) + 1;
static_assert(SlotSize(kSizeClasses - 1) == kLargestSlot);

}  // namespace Zanth::Storage
