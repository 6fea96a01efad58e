#include <algorithm>
#include <atomic>

#include "files/names.h"
#include "korv/file_names.h"
#include "korv/memory.h"
#include "korv/scope_exit.h"

namespace {

constinit std::atomic<CFI_set_spec_fn_t> g_routine = nullptr;
constinit thread_local bool g_insideRoutine = false;

}  // namespace

int CFI_native_udsetspec(const char* spec, unsigned /*type*/, unsigned /*mode*/, char** file,
                         char** /*second*/) {
  *file = nullptr;
  if (const int code = Zanth::Files::CheckName(spec)) return code;
  *file = SM_string_copy_persistent(CFI_normalize_path(spec).view());
  return 0;
}

void CFI_install_set_spec_routine(CFI_set_spec_fn_t routine) { g_routine = routine; }
CFI_set_spec_fn_t CFI_ask_set_spec_routine() { return g_routine; }

int Zanth::Files::ResolveName(const char* name, int type, int access, UString* path) {
  if (const int code = CheckName(name)) return code;
  const CFI_set_spec_fn_t routine = g_routine;
  if (routine == nullptr || g_insideRoutine) return Deliver(CFI_normalize_path(name), path);

  const ScopedValue inside(g_insideRoutine, true);
  char* file = nullptr;
  const ScopeExit release([&] { SM_free(file); });
  if (const int code = routine(name, std::max(type, 0), access, &file, nullptr)) return code;
  if (const int code = CheckName(file)) return code;
  return Deliver(CFI_normalize_path(file), path);
}
