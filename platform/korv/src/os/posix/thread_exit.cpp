#include "os/thread_exit.h"

#include <pthread.h>

#include <utility>
#include <vector>

namespace Zanth::Os {
namespace {

using Releases = std::vector<std::pair<void (*)(void*), void*>>;

// The key's value, not the thread's storage, holds the list, so it is still there at the end.
void ReleaseAll(void* list) {
  if (list == nullptr) return;
  auto* releases = static_cast<Releases*>(list);
  while (!releases->empty()) {
    const auto [release, value] = releases->back();
    releases->pop_back();
    release(value);
  }
  delete releases;
}

pthread_key_t TheKey() {
  static const pthread_key_t key = [] {
    pthread_key_t made{};
    pthread_key_create(&made, ReleaseAll);
    return made;
  }();
  return key;
}

}  // namespace

void AtThreadExit(void (*release)(void*), void* value) {
  const pthread_key_t key = TheKey();
  auto* releases = static_cast<Releases*>(pthread_getspecific(key));
  if (releases == nullptr) {
    releases = new Releases;
    pthread_setspecific(key, releases);
  }
  releases->emplace_back(release, value);
}

}  // namespace Zanth::Os
