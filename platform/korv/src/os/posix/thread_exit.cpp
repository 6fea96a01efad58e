#include <pthread.h>

#include "os/thread_end_list.h"

namespace Zanth::Os {
namespace {

// The key's value, not the thread's storage, holds the list, so it is still there at the end.
pthread_key_t TheKey() {
  static const pthread_key_t key = [] {
    pthread_key_t made{};
    pthread_key_create(&made, RunThreadEndList);
    return made;
  }();
  return key;
}

}  // namespace

void* ThreadEndList() { return pthread_getspecific(TheKey()); }

void SetThreadEndList(void* list) { pthread_setspecific(TheKey(), list); }

}  // namespace Zanth::Os
