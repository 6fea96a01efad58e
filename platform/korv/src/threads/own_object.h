// An object of each thread, for state that a thread keeps for itself (an undo log, an argument
// list, a parked error) and that needs its destructor run.
//
//   struct MarksTag;
//   using Marks = Zanth::System::Threading::OwnObject<std::vector<int>, MarksTag>;
//   Marks::Get().push_back(7);                  // made on the thread's first use
//   if (const std::vector<int>* marks = Marks::Find()) ...   // null before, and once destroyed
#pragma once

#include <cstddef>
#include <new>

#include "korv/compiler.h"
#include "korv/thread_storage.h"
#include "os/thread_exit.h"

namespace Zanth::System::Threading {

/// Makes an object of `bytes` with `make` for the calling thread and leaves it in `owner`. The
/// main thread's stays for the run, as static state does. Another thread's is destroyed with
/// `destroy` as the thread ends, with the work left for the end, the latest first; the end first
/// sets `owner` to null if it still holds the object, so that what runs after (the object's own
/// destructor included) never finds it. Made also once the end has begun: the end destroys one made
/// while the end's work still runs; one made after all of it has run is never destroyed, a small
/// loss on a thread that is going, where using freed memory would not be. Throws std::bad_alloc
/// where memory or the system's thread storage has run out.
void* MakeOwnObject(std::size_t bytes, BlockOwner owner, void (*make)(void*),
                    void (*destroy)(void*));

/// The calling thread's T, made on its first use: see MakeOwnObject for its end. `Tag` tells apart
/// two kinds of state of one type. The pointer to it lies where it lasts until the thread is gone
/// (the thread's fixed storage on ELF, a word of the system's thread storage elsewhere), since
/// emulated thread storage may be freed before the end destroys the object.
template <class T, class Tag = T>
class OwnObject {
  static_assert(alignof(T) <= alignof(std::max_align_t), "a thread's object is aligned as any");

 public:
  /// The calling thread's T; null before its first Get, and again once the thread's end has
  /// destroyed it.
  KORV_ALWAYS_INLINE static T* Find() {
#if defined(__ELF__)
    return static_cast<T*>(t_object);
#else
    return static_cast<T*>(Os::ReadThreadWord(Owner()));
#endif
  }

  /// The calling thread's T, made on its first call, and anew after the end has destroyed it.
  KORV_ALWAYS_INLINE static T& Get() {
    if (T* own = Find()) [[likely]]
      return *own;
    return Make();
  }

 private:
  KORV_NOINLINE KORV_COLD static T& Make() {
    void* made = MakeOwnObject(
        sizeof(T), Owner(), [](void* place) { new (place) T(); },
        [](void* object) { static_cast<T*>(object)->~T(); });
    return *static_cast<T*>(made);
  }

#if defined(__ELF__)
  static BlockOwner Owner() { return &t_object; }

  // A pointer of no type, as the end clears it.
  KORV_FIXED_THREAD_STORAGE static constinit inline thread_local void* t_object = nullptr;
#else
  static BlockOwner Owner() {
    static const BlockOwner owner = MakeBlockOwner();
    return owner;
  }
#endif
};

}  // namespace Zanth::System::Threading
