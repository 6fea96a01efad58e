#include "qelutils/core/cmem_debug.h"

#include <algorithm>
#include <cstring>

#include "cmem_state.h"
#include "korv/storage.h"

using Zanth::Error::IsChecking;
using Zanth::Pool::g_debug;

namespace Zanth::Pool {

constinit DebugState g_debug;

bool DebugState::TracesBlocksOf(int area) const {
  return object || (area >= SM_FIRST_NAMED_AREA && std::ranges::count(traced_areas, area) > 0);
}

}  // namespace Zanth::Pool

int CMEM_get_persistent_dbg_status() { return g_debug.persistent.Get(); }
void CMEM_set_persistent_dbg_status(int status) { g_debug.persistent.Set(status); }

int CMEM_get_validate_debug_status() { return g_debug.validate.Get(); }
void CMEM_set_validate_sm_dbg_status(int status) { g_debug.validate.Set(status); }

int CMEM_get_watch_debug_status() { return g_debug.watch.Get(); }
void CMEM_set_watch_dbg_status(int status) { g_debug.watch.Set(status); }

int CMEM_get_pool_debug_status() { return g_debug.pool.Get(); }
void CMEM_set_pool_debug_status(int status) { g_debug.pool.Set(status); }

int CMEM_get_object_debug_status() { return g_debug.object.Get(); }
void CMEM_set_object_debug_status(int status) { g_debug.object.Set(status); }

int CMEM_get_unfreed_debug_status() { return g_debug.unfreed.Get(); }
void CMEM_set_unfreed_dbg_status(int status) { g_debug.unfreed.Set(status); }

int* CMEM_get_debug_pool_array() { return IsChecking() ? g_debug.traced_areas.data() : nullptr; }

void CMEM_set_debug_pool_array(int* areas) {
  // `areas` may be the live list itself.
  if (IsChecking()) std::memmove(g_debug.traced_areas.data(), areas, sizeof g_debug.traced_areas);
}

void CMEM_set_chain_debug_function(void (*function)(CMEM_pool_s*, char*)) {
  if (IsChecking()) g_debug.chain_debug_function = function;
}

void CMEM_note_err_null_pool_pointer(int, const char*) {}
