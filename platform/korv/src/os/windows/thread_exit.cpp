#include "os/thread_exit.h"

#include <utility>
#include <vector>

#include "os/windows/wide.h"

namespace Zanth::Os {
namespace {

using Releases = std::vector<std::pair<void (*)(void*), void*>>;

// The slot's value, not the thread's storage, holds the list, so it is still there at the end.
void WINAPI ReleaseAll(void* list) {
  if (list == nullptr) return;
  auto* releases = static_cast<Releases*>(list);
  while (!releases->empty()) {
    const auto [release, value] = releases->back();
    releases->pop_back();
    release(value);
  }
  delete releases;
}

DWORD TheSlot() {
  static const DWORD slot = FlsAlloc(ReleaseAll);
  return slot;
}

}  // namespace

void AtThreadExit(void (*release)(void*), void* value) {
  const DWORD slot = TheSlot();
  auto* releases = static_cast<Releases*>(FlsGetValue(slot));
  if (releases == nullptr) {
    releases = new Releases;
    FlsSetValue(slot, releases);
  }
  releases->emplace_back(release, value);
}

}  // namespace Zanth::Os
