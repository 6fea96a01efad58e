#include <pthread.h>

#include "os/thread_end_list.h"
#include "os/thread_exit.h"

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

// ELF's thread storage lasts until the thread is gone, past the destructors of every key.
thread_local bool t_endBegun = false;

}  // namespace

void* ThreadEndList() { return pthread_getspecific(TheKey()); }

// The system clears the key before it hands its list to RunThreadEndList, so that work left from
// then on starts a list of its own, which the system hands over in its next round of the keys.
void SetThreadEndList(void* list) { pthread_setspecific(TheKey(), list); }

void BeginThreadEnd() { t_endBegun = true; }

bool ThreadEndHasBegun() { return t_endBegun; }

}  // namespace Zanth::Os
