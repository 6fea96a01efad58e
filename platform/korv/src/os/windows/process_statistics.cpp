#include "korv/process_statistics.h"

#include <winternl.h>

#include "os/windows/wide.h"

namespace {

/// The process's memory counters, which hold its peak of reserved addresses too; the documented
/// counters leave that one out.
bool ReadCounters(VM_COUNTERS& counters) {
  using Query = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
  static const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  return query != nullptr &&
         query(GetCurrentProcess(), ProcessVmCounters, &counters, sizeof counters, nullptr) >= 0;
}

}  // namespace

void BSM_ask_process_statistics(BSM_process_statistics_s* statistics) {
  VM_COUNTERS counters{};
  if (!ReadCounters(counters)) {
    *statistics = {};
    return;
  }
  *statistics = {counters.PeakVirtualSize, counters.PeakWorkingSetSize};
}
