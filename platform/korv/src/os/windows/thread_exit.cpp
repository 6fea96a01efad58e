#include "os/thread_end_list.h"
#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

void WINAPI RunAtEnd(void* list) { RunThreadEndList(list); }

// The slot's value, not the thread's storage, holds the list, so it is still there at the end.
DWORD TheSlot() {
  static const DWORD slot = FlsAlloc(RunAtEnd);
  return slot;
}

}  // namespace

void* ThreadEndList() { return FlsGetValue(TheSlot()); }

void SetThreadEndList(void* list) { FlsSetValue(TheSlot(), list); }

}  // namespace Zanth::Os
