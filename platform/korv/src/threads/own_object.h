// An object of each thread, for state that a thread keeps for itself (an undo log, an argument
// list, a parked error) and that needs its destructor run.
#pragma once

#include "korv/compiler.h"
#include "korv/threading.h"
#include "os/thread_exit.h"

namespace Zanth::System::Threading {

/// Makes the calling thread's T and leaves it in `slot`. The main thread's stays for the run, as
/// static state does; another thread's is destroyed as that thread ends. Not a thread_local
/// object itself: where the compiler emulates thread storage, that storage may be freed before
/// the destructors of such objects run, and they would then read and free through released
/// memory.
template <class T>
KORV_NOINLINE KORV_COLD T& MakeOwnObject(T*& slot) {
  auto* made = new T();
  if (!Thread::IsMainThread()) {
    Os::AtThreadExit([](void* ending) { delete static_cast<T*>(ending); }, made);
  }
  slot = made;
  return *made;
}

/// The calling thread's T, made on its first use. `slot` is the caller's own `thread_local T*`,
/// null at first, which only this reads and writes; a pointer needs nothing as the thread ends.
template <class T>
KORV_ALWAYS_INLINE inline T& OwnObject(T*& slot) {
  return slot != nullptr ? *slot : MakeOwnObject(slot);
}

}  // namespace Zanth::System::Threading
