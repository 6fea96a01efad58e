#include "os/thread_exit.h"

#include <utility>
#include <vector>

#include "os/thread_end_list.h"

namespace Zanth::Os {
namespace {

using Releases = std::vector<std::pair<void (*)(void*), void*>>;

}  // namespace

void RunThreadEndList(void* list) {
  BeginThreadEnd();
  if (list == nullptr) return;
  auto* releases = static_cast<Releases*>(list);
  while (!releases->empty()) {
    const auto [release, value] = releases->back();
    releases->pop_back();
    release(value);
  }
  delete releases;
}

void AtThreadExit(void (*release)(void*), void* value) {
  auto* releases = static_cast<Releases*>(ThreadEndList());
  if (releases == nullptr) {
    releases = new Releases;
    SetThreadEndList(releases);
  }
  releases->emplace_back(release, value);
}

}  // namespace Zanth::Os
