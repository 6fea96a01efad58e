#include "os/thread_exit.h"
#include "os/thread_end_list.h"
#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

void WINAPI RunAtEnd(void* list);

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

// The slot may still hold the list once its callback has returned, and the thread's end goes on
// after it (other slots' callbacks, the libraries' detaching and, on a thread that the system
// rather than the MinGW run-time started, the run-time's thread_local destructors): work left
// then must not find the freed list.
void WINAPI RunAtEnd(void* list) {
  RunThreadEndList(list);
  FlsSetValue(TheSlot(), nullptr);
}

// Whether the thread's end has begun, in a word of the system's thread storage, which the
// emulated thread storage of the MinGW run-time does not outlast.
unsigned long EndBegunWord() {
  static const unsigned long word = NewThreadWord();
  return word;
}

}  // namespace

void* ThreadEndList() { return FlsGetValue(TheSlot()); }

void SetThreadEndList(void* list) { FlsSetValue(TheSlot(), list); }

void BeginThreadEnd() { WriteThreadWord(EndBegunWord(), reinterpret_cast<void*>(1)); }

bool ThreadEndHasBegun() { return ReadThreadWord(EndBegunWord()) != nullptr; }

unsigned long NewThreadWord() {
  const DWORD index = TlsAlloc();
  return index == TLS_OUT_OF_INDEXES ? kNoThreadWord : index;
}

void* ReadThreadWord(unsigned long word) {
  if (word == kNoThreadWord) return nullptr;
  // A successful read sets the last error to 0.
  const DWORD error = GetLastError();
  void* value = TlsGetValue(word);
  SetLastError(error);
  return value;
}

void WriteThreadWord(unsigned long word, void* value) {
  if (word == kNoThreadWord) return;
  const DWORD error = GetLastError();
  TlsSetValue(word, value);
  SetLastError(error);
}

}  // namespace Zanth::Os
