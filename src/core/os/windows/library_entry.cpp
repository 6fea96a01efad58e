// The entry point that Windows calls as it loads and unloads the library, and for each thread
// that starts or ends until told not to.
#include "korv/windows.h"

namespace {

constexpr unsigned long kProcessAttach = 1;

}  // namespace

// By the time of the first call the library's static state is built, in the order of its sources.
// Nothing of the library needs to hear of threads.
extern "C" int __stdcall DllMain(void* module, unsigned long reason, void* /*reserved*/) {
  if (reason == kProcessAttach) Zanth::Windows::DisableThreadLibraryCalls(module);
  return 1;
}
