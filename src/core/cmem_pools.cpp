#include <algorithm>
#include <atomic>
#include <new>
#include <string>

#include "cmem_state.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "qelutils/core/cmem.h"

using Zanth::Error::IsChecking;
using Zanth::Pool::CopyIntoArea;
using Zanth::Pool::g_debug;
using Zanth::Pool::kSourceName;
using Zanth::Pool::kTrace;

namespace {

constexpr int kSmallestPoolKb = 8;
constexpr std::size_t kBytesPerKb = 1024;
constexpr std::size_t kFileCharactersInName = 32;

constinit std::atomic<CMEM_pool_s*> g_current_pool = nullptr;
constinit Zanth::Checking::KeptPosition g_current_pool_set_at;

std::string AreaName(const char* name, const char* file) {
  std::string area_name = "CAM:";
  if (name != nullptr) return area_name += name;
  return area_name += Zanth::Checking::EndOfFileName(file ? file : "", kFileCharactersInName);
}

CMEM_pool_s* CMEM__create_pool(int size_kb, const char* name, int line, const char* file) {
  const std::string area_name = AreaName(name, file);
  const int size = std::max(size_kb, kSmallestPoolKb);
  const int area = SM_create_area(area_name.c_str(), size * kBytesPerKb);
  Zanth::ScopeExit undo([area] { SM_free_area(area); });
  SM_enable_multithreading(area);

  auto* pool = new (SM_alloc_in_area(area, sizeof(CMEM_pool_s))) CMEM_pool_s{
      area, CopyIntoArea(area, area_name.c_str()), size, line, CopyIntoArea(area, file)};
  if (g_debug.pool) {
    kTrace("->Created new pool %d at %s:%d\n     pool name: %s\n\n", area, file, line, area_name);
  }
  undo.Dismiss();
  return pool;
}

// The handle went with its pool, so it is read only once it is known to lie in live storage.
bool IsLivePool(const CMEM_pool_s* pool) {
  const int area = SM_ask_area(pool);
  return area >= SM_FIRST_NAMED_AREA && area == pool->area;
}

void TraceNewCurrentPool(const CMEM_pool_s* pool, int line, const char* file) {
  if (pool == nullptr) return kTrace("->Reset active memory pool to NULL at %s:%d\n", file, line);
  kTrace("->Set active memory pool to %d at %s:%d\n       pool name: %s\n", pool->area, file, line,
         pool->name);
}

}  // namespace

CMEM_pool_s* CMEM_private_create_pool(int size_kb, const char* name, int line, const char* file) {
  return CMEM__create_pool(size_kb, name, line, file);
}

CMEM_pool_s* CMEM_create_multi_threading_enabled_pool(int size_kb, const char* name) {
  return CMEM__create_pool(size_kb, name, __LINE__, kSourceName);
}

void CMEM_private_delete_pool(CMEM_pool_s* pool, int line, const char* file) {
  if (g_current_pool == pool) g_current_pool = nullptr;
  if (pool == nullptr) {
    if (!IsChecking()) return;
    ERROR_raise(kSourceName, __LINE__, CMEM_ERROR_INVALID_POOL,
                "Trying to free an invalid pool(NULL pointer entered)");
  }
  if (g_debug.pool) {
    kTrace("->Deleted pool %d at %s:%d\n   pool name: %s\n", pool->area, file, line, pool->name);
  }
  if (IsChecking() && g_debug.chain_debug_function != nullptr) {
    char caller[] = "CMEM_private_delete_pool";
    g_debug.chain_debug_function(pool, caller);
  }
  SM_free_area(pool->area);
}

int CMEM_private_set_current_pool(CMEM_pool_s* pool, int line, const char* file) {
  CMEM_validate_pointer(pool, "pool", kSourceName, __LINE__);
  if (pool != nullptr && !IsLivePool(pool)) {
    ERROR_raise(kSourceName, __LINE__, CMEM_ERROR_INVALID_POOL,
                "Trying to set the active pool to an invalid pool");
  }
  g_current_pool = pool;
  if (g_debug.object) TraceNewCurrentPool(pool, line, file);
  if (IsChecking()) g_current_pool_set_at.Keep(file, line);
  return 1;
}

CMEM_pool_s* CMEM_ask_current_pool() {
  CMEM_pool_s* pool = g_current_pool;
  if (!IsChecking()) return pool;
  if (pool == nullptr) {
    kTrace("-> No current memory pool\n");
  } else if (IsLivePool(pool)) {
    kTrace("-> Current memory pool is %d: %s\n", pool->area, pool->name);
  }
  CMEM_check_statics();
  return pool;
}

void CMEM_check_statics() {
  if (CMEM_validate_pointer(g_current_pool, "cmem_current_active_pool", kSourceName, __LINE__) == 0)
    return;
  kTrace("CMEM_set_current_pool last called at %s:%d\n", g_current_pool_set_at.file,
         g_current_pool_set_at.line);
}

int CMEM_validate_pointer(const void* pointer, const char* label, const char* file, int line) {
  if (!IsChecking() || pointer == nullptr) return 0;
  const int code = Zanth::Pool::CodeRaisedBy([pointer] { SM_validate(pointer); });
  if (code == 0) return 0;
  try {
    kTrace("ERROR: Bad (%s) pointer at (%s:%d)\n", label, file, line);
    kTrace("       SM error code is %d\n", code);
  } catch (const std::exception&) {
    // The caller is promised the code, whatever becomes of the trace.
  }
  return code;
}
