#include "os/thread_end_list.h"
#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

void WINAPI RunAtEnd(void* list) { RunThreadEndList(list); }

// The slot's value, not the thread's storage, holds the list, so it is still there at the end.
// The system calls RunAtEnd as each thread with a list ends, also after the host has closed this
// library: from the slot's making on, the library stays loaded until the process ends, as it does
// elsewhere.
DWORD TheSlot() {
  static const DWORD slot = [] {
    HMODULE own = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&RunAtEnd), &own);
    return FlsAlloc(RunAtEnd);
  }();
  return slot;
}

}  // namespace

void* ThreadEndList() { return FlsGetValue(TheSlot()); }

void SetThreadEndList(void* list) { FlsSetValue(TheSlot(), list); }

}  // namespace Zanth::Os
