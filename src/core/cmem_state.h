// What the pools keep for checking runs.
#pragma once

#include <array>
#include <atomic>
#include <cstring>

#include "checking.h"
#include "korv/storage.h"
#include "qelutils/core/cmem_debug.h"

namespace Zanth::Pool {

/// The name by which the pools are known in their reports and traces.
inline constexpr const char* kSourceName = "cmem";
inline constexpr Checking::Tracer kTrace{kSourceName};

struct DebugState {
  /// Whether the blocks of `area` are traced.
  bool TracesBlocksOf(int area) const;

  Checking::Switch persistent, validate, watch, pool, object, unfreed;
  std::atomic<int> persistent_allocations = 0;
  std::atomic<int> persistent_releases = 0;
  std::array<int, CMEM_DEBUG_POOL_ARRAY_SIZE> traced_areas{};
  void (*chain_debug_function)(CMEM_pool_s*, char*) = nullptr;
};

extern constinit DebugState g_debug;

/// Null gives null.
inline char* CopyIntoArea(int area, const char* text) {
  if (text == nullptr) return nullptr;
  return std::strcpy(static_cast<char*>(SM_alloc_in_area(area, std::strlen(text) + 1)), text);
}

/// Runs a validation of the storage manager; answers the code that it raises, or 0.
template <class Validation>
int CodeRaisedBy(Validation validation) {
  try {
    validation();
    return 0;
  } catch (const std::exception& caught) {
    return Error::Capture(caught, kSourceName, __LINE__).GetCode();
  }
}

}  // namespace Zanth::Pool

/// Takes `old_block` off the list of unreleased persistent blocks and puts `new_block` on it.
/// Either may be null.
void CMEM__track_persistent(void* new_block, const void* old_block, int line, const char* file,
                            int size);

void CMEM_report_unfreed_persistent(const char* file, int line, const char* caller);
