// What a thread keeps for itself: variables that a hot path reads at a fixed place, and memory
// freed as the thread ends.
//
//   KORV_FIXED_THREAD_STORAGE constinit thread_local Last t_last{};
//   t_own = new (Zanth::System::Threading::AllocateForThisThread(sizeof(Own))) Own();
#pragma once

#include <cstddef>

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

/// Memory of `bytes` for the calling thread, aligned for any standard type, that this library
/// frees as the thread ends, once the thread's own work has returned; the main thread's may stay
/// until the process ends. For what a thread keeps behind a `thread_local` pointer: a
/// `thread_local` object with a destructor cannot stand in for it everywhere, since where thread
/// storage is emulated that storage may be gone before such destructors run. Nothing is destroyed
/// in it, so that the library which asked may be unloaded before the thread ends: what it holds
/// must need no destructor.
KORV_API void* AllocateForThisThread(std::size_t bytes);

}  // namespace Zanth::System::Threading
