// What each system gives for the work that threads leave for their ends: one pointer of each
// thread, which the system hands back as the thread ends. The list itself is kept in one place.
#pragma once

namespace Zanth::Os {

/// The calling thread's list, as SetThreadEndList left it; null before.
void* ThreadEndList();

/// Makes `list` the calling thread's. As a thread whose list is not null ends, the system calls
/// RunThreadEndList with it, once the thread's own work has returned; not through the thread's
/// own storage, which may be gone by then.
void SetThreadEndList(void* list);

/// Runs the work of a thread's list, the latest first, and frees the list. From its start on,
/// ThreadEndHasBegun answers true on the thread.
void RunThreadEndList(void* list);

/// Makes ThreadEndHasBegun answer true on the calling thread from now on.
void BeginThreadEnd();

}  // namespace Zanth::Os
