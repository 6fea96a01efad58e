// Work that a thread leaves for its own end.
#pragma once

namespace Zanth::Os {

/// Calls `release(value)` on the calling thread as it ends, the latest first, once the thread's
/// own work has returned. A `thread_local` object with a destructor cannot stand in for this
/// everywhere: where the compiler emulates thread storage, that storage may be freed before such
/// destructors run, and they would then read and free through released memory.
void AtThreadExit(void (*release)(void*), void* value);

/// Whether the calling thread's end has begun the work left with AtThreadExit. Answers on to the
/// thread's last instruction, in whatever the system or other libraries run after that work.
bool ThreadEndHasBegun();

/// A word of each thread in the system's own thread storage, for a pointer that must be read and
/// cleared at any point of a thread's end: unlike emulated thread storage, it lasts until the
/// thread is gone. Null in every thread at first. Needed only where `thread_local` variables do not
/// last that long (emulated thread storage): ELF's lasts, and ELF systems define none of these.
#if !defined(__ELF__)
inline constexpr unsigned long kNoThreadWord = ~0UL;

/// A new word, or kNoThreadWord when the system has none left: that one reads null and keeps
/// nothing. Reading and writing a word leave the system's last error as it was.
unsigned long NewThreadWord();
void* ReadThreadWord(unsigned long word);
void WriteThreadWord(unsigned long word, void* value);
#endif

}  // namespace Zanth::Os
