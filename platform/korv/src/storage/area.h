// One storage area. Small blocks are carved from slabs that double in size and are reused through
// a free list for each size class; large blocks stand alone.
//
// Nothing here raises: a raise writes to the log, whose sink may allocate in this very area.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "korv/compiler.h"
#include "korv/storage.h"
#include "storage/chunk_store.h"
#include "storage/sanitizer.h"

namespace Zanth::Storage {

/// Costs nothing until it is enabled, and one atomic operation afterwards. An allocation holds it
/// for a few instructions, so waiting threads yield rather than sleep.
class AreaLock {
 public:
  void Enable() { m_enabled.store(true, std::memory_order_relaxed); }

  void lock() {
    if (!m_enabled.load(std::memory_order_relaxed)) return;
    if (m_held.exchange(true, std::memory_order_acquire)) [[unlikely]]
      WaitAndLock();
  }
  void unlock() { m_held.store(false, std::memory_order_release); }

  /// Takes the lock unless another thread holds it: false then, and nothing is changed.
  bool try_lock() {
    return !m_enabled.load(std::memory_order_relaxed) ||
           !m_held.exchange(true, std::memory_order_acquire);
  }

 private:
  // Out of line, so that taking a free lock needs no registers saved for the wait.
  KORV_NOINLINE void WaitAndLock() {
    do {
      while (m_held.load(std::memory_order_relaxed)) std::this_thread::yield();
    } while (m_held.exchange(true, std::memory_order_acquire));
  }

  std::atomic<bool> m_enabled = false;
  std::atomic<bool> m_held = false;
};

class Area {
 public:
  Area(int number, std::string name, std::size_t size_hint);

  int Number() const { return m_number; }
  const char* Name() const { return m_name.c_str(); }
  void EnableMultithreading() { m_lock.Enable(); }

  /// Throws std::bad_alloc.
  void* Allocate(std::size_t size) {
    const std::lock_guard lock(m_lock);
    return IsSmall(size) ? AllocateSmall(size) : AllocateLarge(size, size);
  }

  /// A zero-filled block, cleared once the lock is let go, so that other threads wait only for the
  /// bookkeeping. Throws std::bad_alloc.
  void* AllocateCleared(std::size_t size) { return std::memset(Allocate(size), 0, size); }

  /// The common case of Allocate, inlined into its caller: a small block that a free list or the
  /// slab being carved can give, while no other thread holds the lock. It calls nothing, and so
  /// needs no frame. Null, and nothing changed, in every other case: the caller then calls
  /// Allocate.
  KORV_ALWAYS_INLINE std::byte* TryAllocateSmall(std::size_t size) {
    if (!IsSmall(size) || !m_lock.try_lock()) return nullptr;
    std::byte* block = TakeSmall(size);
    m_lock.unlock();
    return block;
  }

  /// Resizes a live block of `chunk`. Throws std::bad_alloc and then leaves the block as it was.
  void* Resize(Chunk& chunk, std::byte* block, std::size_t size);

  /// Frees a live block of `chunk`.
  void Free(Chunk& chunk, std::byte* block);

  SM_usage_s Usage();

  /// Whether headers, free lists and counts agree.
  bool IsSound();

 private:
  static bool IsSmall(std::size_t size) {
    return !kKeepEveryBlockApart && size <= kLargestSlot - kHeaderSize;
  }

  /// A freed block begins with the address of the next one of its class.
  static std::byte* NextFree(const std::byte* block) {
    std::byte* next;
    std::memcpy(&next, block, sizeof next);
    return next;
  }

  /// Under the lock. Starts a new slab when the one being carved has no room left.
  std::byte* AllocateSmall(std::size_t size) {
    if (std::byte* block = TakeSmall(size)) return block;
    StartSlab(SlotSize(SizeClassOf(size)));
    return TakeSmall(size);
  }

  /// Under the lock. A block from the free list of its class or from the slab being carved; null,
  /// and nothing changed, when the list is empty and the slab has no room left.
  KORV_ALWAYS_INLINE std::byte* TakeSmall(std::size_t size) {
    const unsigned size_class = SizeClassOf(size);
    const std::size_t slot_size = SlotSize(size_class);
    std::byte* block = m_free_lists[size_class];
    if (block != nullptr) {
      m_free_lists[size_class] = NextFree(block);
      SlotHeader::Of(block).SetSize(size);
    } else {
      // Held in locals: the header and the slab's marks are written through pointers that the
      // optimiser must assume could alias these members.
      std::byte* const slot = m_next_slot;
      std::byte* const slab_end = m_slab_end;
      if (static_cast<std::size_t>(slab_end - slot) < slot_size) return nullptr;
      std::byte* const next_slot = slot + slot_size;
      m_next_slot = next_slot;
      block = slot + kHeaderSize;
      new (slot) SlotHeader(size_class, size);
      m_slab->MarkStart(block);
      PrefetchAhead(next_slot, slab_end);
    }
    CountAllocation(size, slot_size);
    return block;
  }

  // Taking the lock waits for every earlier write, such as the clearing of the last block, so
  // those writes had better find their memory in the cache. Inlined, as the prefetches are: as a
  // call of its own, which changes nothing that the optimiser can see, it was dropped whole.
  KORV_ALWAYS_INLINE static void PrefetchAhead(std::byte* next_slot, const std::byte* slab_end) {
    constexpr std::ptrdiff_t kDistance = 2048, kCacheLine = 64, kLines = 4;
    if (slab_end - next_slot < kDistance + kLines * kCacheLine) return;
    for (std::ptrdiff_t line = 0; line < kLines; ++line) {
      Zanth::PrefetchForWrite(next_slot + kDistance + line * kCacheLine);
    }
  }

  void CountAllocation(std::size_t size, std::size_t footprint) {
    ++m_usage.allocs;
    m_usage.bytes_in_use += size;
    m_usage.bytes_with_overhead += footprint;
  }

  void StartSlab(std::size_t slot_size);
  std::byte* AllocateLarge(std::size_t size, std::size_t capacity);
  void Release(Chunk& chunk, std::byte* block);
  Chunk& AddChunk(Chunk::Kind kind, std::size_t capacity);
  void RemoveChunk(Chunk& chunk);
  void NotePeak();
  bool FreeListsAreSound() const;

  const int m_number;
  const std::string m_name;
  AreaLock m_lock;
  SM_usage_s m_usage{};     ///< The peak of bytes in use is brought up to date only before a fall.
  Chunk* m_slab = nullptr;  ///< The one being carved.
  std::byte* m_next_slot = nullptr;
  std::byte* m_slab_end = nullptr;
  std::size_t m_next_slab_capacity;
  std::array<std::byte*, kSizeClasses> m_free_lists{};
  std::vector<ChunkPtr> m_chunks;
};

}  // namespace Zanth::Storage
