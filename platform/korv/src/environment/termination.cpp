/*
 * Runs registered functions at the end of the program, last registered first. The first
 * registration hooks RunTerminations into the program's end, and that loop then empties the list
 * one function at a time.
 */
#include "korv/termination.h"

#include <mutex>
#include <vector>

#include "korv/error.h"
#include "korv/log.h"
#include "os/environment.h"

namespace {

struct Terminations {
  std::mutex mutex;
  std::vector<SYS_termination_fn_t> functions;
};

// Never destroyed: the functions may run after other static state is gone.
Terminations& TheTerminations() {
  static auto* terminations = new Terminations;
  return *terminations;
}

void RunTerminations() {
  Terminations& terminations = TheTerminations();
  for (;;) {
    SYS_termination_fn_t function = nullptr;
    {
      // The lock covers only the removal, so a running function can register another one, which
      // the loop then picks up.
      const std::lock_guard lock(terminations.mutex);
      if (terminations.functions.empty()) return;
      function = terminations.functions.back();
      terminations.functions.pop_back();
    }
    // A function that throws is reported and the remaining ones still run.
    try {
      function();
    } catch (const std::exception& caught) {
      Zanth::Error::Capture(caught).Report();
    } catch (...) {
      ERROR_lprintf("An end-of-run function raised something that is no exception.\n");
    }
  }
}

}  // namespace

void SYS_register_termination_fn(SYS_termination_fn_t function) {
  if (function == nullptr) return;
  Terminations& terminations = TheTerminations();
  const std::lock_guard lock(terminations.mutex);
  // Tried once, on the first registration. If it fails, that result stays and later registrations
  // are dropped as well.
  static const bool installed = Zanth::Os::RunAtProgramEnd(&RunTerminations);
  if (!installed) return;
  for (SYS_termination_fn_t known : terminations.functions) {
    // A repeated function keeps its first place in the order.
    if (known == function) return;
  }
  terminations.functions.push_back(function);
}
