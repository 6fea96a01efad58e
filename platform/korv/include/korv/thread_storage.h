// What a thread keeps for itself: variables that a hot path reads at a fixed place, and blocks of
// memory that the platform frees as the thread ends.
//
//   KORV_FIXED_THREAD_STORAGE constinit thread_local Last t_last{};
//   using OwnOfThread = Zanth::System::Threading::ThreadBlock<Own>;
//   if (const Own* own = OwnOfThread::Get()) ...   // null before Make, and again once freed
//   if (Own* own = OwnOfThread::Make()) ...        // null once the thread's end has begun
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "korv/compiler.h"
#include "korv/export.h"

// KORV_FIXED_THREAD_STORAGE, before a `thread_local` variable that a hot path reads: reach it at a
// fixed offset from the thread's pointer, with no call. Where the executable format has no such
// model, it does nothing. A shared library that holds one such variable takes its whole thread
// storage from the small reserve kept for libraries loaded after the program started, so the
// library's thread storage must stay within a few hundred bytes: larger memory of a thread goes
// behind a pointer.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__ELF__)
#define KORV_FIXED_THREAD_STORAGE [[gnu::tls_model("initial-exec")]]
#else
#define KORV_FIXED_THREAD_STORAGE
#endif

namespace Zanth::System::Threading {

// Where a thread keeps its pointer to a block of AllocateForThisThread. ELF's thread storage lasts
// until the thread is gone, so there it is a `thread_local` pointer, given by its address. The
// MinGW run-time emulates thread storage and frees it partway through the thread's end, before
// the system's own thread-end callbacks (which free the blocks) or, on a thread that the run-time
// did not start, after them: there the pointer lies in a word of the system's thread storage,
// which lasts, given by its number.
#if defined(__ELF__)
using BlockOwner = void**;
#else
using BlockOwner = unsigned long;

/// A new word of each thread for a ThreadBlock, null in every thread; one that reads null in
/// every thread and keeps nothing when the system has none left.
KORV_API BlockOwner MakeBlockOwner();

/// The calling thread's value of the word.
KORV_API void* BlockOfThisThread(BlockOwner owner);
#endif

/// Memory of `bytes` for the calling thread, aligned for any standard type, which this library
/// leaves in `owner` and frees as the thread ends, once the thread's own work has returned; the
/// main thread's may stay until the process ends. As it frees the block, the end sets `owner` to
/// null if it still holds the block, so that work which runs later in the thread's end (the
/// destructors of `thread_local` objects, other libraries' work) never finds the freed block.
/// Null, with nothing allocated, once the thread's end has begun: what runs then goes without.
///
/// Nothing is destroyed in the block, so that the library which asked may be unloaded before the
/// thread ends: what it holds must need no destructor. For the same reason the owner must be a
/// variable of the thread's fixed storage (KORV_FIXED_THREAD_STORAGE), whose place in the thread
/// stays mapped until the thread is gone. ThreadBlock keeps to both.
KORV_API void* AllocateForThisThread(std::size_t bytes, BlockOwner owner);

/// Leaves `work(value)` for the calling thread's end, with the blocks that it frees there: all of
/// it the latest first, once the thread's own work has returned. Work left before a block was
/// allocated therefore runs after that block is freed. The main thread's may never run.
KORV_API void AtThisThreadsEnd(void (*work)(void*), void* value);

/// The calling thread's T, in a block of AllocateForThisThread: for what a thread keeps behind a
/// pointer. A `thread_local` object with a destructor cannot stand in for it everywhere, since
/// where thread storage is emulated that storage may be gone before such destructors run, and
/// they may run after the thread's other work has been freed.
template <class T>
class ThreadBlock {
  static_assert(std::is_trivially_destructible_v<T>, "nothing is destroyed in a thread's block");

 public:
  /// The calling thread's T; null before Make, and again once the thread's end has freed it.
  KORV_ALWAYS_INLINE static T* Get() {
#if defined(__ELF__)
    return static_cast<T*>(t_block);
#else
    return static_cast<T*>(BlockOfThisThread(Owner()));
#endif
  }

  /// The calling thread's T, made on its first call; null once the thread's end has begun, and
  /// then nothing is made.
  static T* Make() {
    if (T* made = Get()) [[likely]]
      return made;
    return MakeNew();
  }

 private:
  KORV_NOINLINE KORV_COLD static T* MakeNew() {
#if defined(__ELF__)
    void* block = AllocateForThisThread(sizeof(T), &t_block);
#else
    void* block = AllocateForThisThread(sizeof(T), Owner());
#endif
    return block != nullptr ? new (block) T() : nullptr;
  }

#if defined(__ELF__)
  // A pointer of no type, as the end clears it.
  KORV_FIXED_THREAD_STORAGE static constinit inline thread_local void* t_block = nullptr;
#else
  static BlockOwner Owner() {
    static const BlockOwner owner = MakeBlockOwner();
    return owner;
  }
#endif
};

}  // namespace Zanth::System::Threading
