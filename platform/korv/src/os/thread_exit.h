// Work that a thread leaves for its own end.
#pragma once

namespace Zanth::Os {

/// Calls `release(value)` on the calling thread as it ends, the latest first, once the thread's
/// own work has returned. A `thread_local` object with a destructor cannot stand in for this
/// everywhere: where the compiler emulates thread storage, that storage may be freed before such
/// destructors run, and they would then read and free through released memory.
void AtThreadExit(void (*release)(void*), void* value);

}  // namespace Zanth::Os
