// What the tests of the pools and containers share.
#pragma once

#include <cstddef>
#include <regex>
#include <string>

#include "korv/debug.h"
#include "korv/error.h"
#include "korv/storage.h"
#include "qelutils/core/cerr.h"
#include "qelutils/core/cmem.h"
#include "support/errors.h"

namespace test {

/// A pool that lasts as long as its scope.
class Pool {
 public:
  explicit Pool(const char* name = "test")
      : m_pool(CMEM_create_multi_threading_enabled_pool(8, name)) {}
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool() { CMEM_private_delete_pool(m_pool, __LINE__, __FILE__); }

  operator CMEM_pool_s*() const { return m_pool; }
  int area() const { return m_pool->area; }
  std::size_t LiveBlocks() const { return SM_ask_live_blocks(area()); }

 private:
  CMEM_pool_s* m_pool;
};

/// A copy of `value` in the pool; persistent for a null pool.
template <class T>
T* NewIn(CMEM_pool_s* pool, T value = {}) {
  return &(*static_cast<T*>(CMEM_private_alloc_in_pool(pool, 1, sizeof(T), 1, "test")) = value);
}

inline std::size_t PersistentBlocks() { return SM_ask_live_blocks(SM_PERSISTENT_AREA); }

inline std::uint64_t AllocationsIn(int area) {
  SM_statistics_s statistics;
  SM_ask_area_statistics(area, &statistics);
  return statistics.persistent.allocs;
}

inline int AreaCount() {
  int count = 0;
  for (int area = SM_next_area(-2); area != -2; area = SM_next_area(area)) ++count;
  return count;
}

/// Makes this a checking run with traces on, and collects them.
class Traces {
 public:
  Traces() {
    MACH__checking_level = 1;
    RDEBUG_set_flag("cam_group", 1);
  }

  /// The traces since the last call, without the module name and line that begin each.
  std::string Take() {
    static const std::regex kPosition(R"((^|\n)[A-Za-z_]+\(\d+\): )");
    std::string text = std::regex_replace(m_capture.console(), kPosition, "$1");
    m_capture.Clear();
    return text;
  }

  LogCapture& capture() { return m_capture; }

 private:
  LogCapture m_capture;
};

/// The text of the last failure that `body` records, which must have the code 1.
template <class Body>
std::string RecordedText(Body body) {
  Traces traces;
  CERR_set_error_debug_status(1);
  CERR_reset_error();
  body();
  const std::string text = traces.Take();
  const std::size_t begin = text.rfind("\n: ");
  if (CERR_ask_error() != 1 || begin == text.npos) return "(nothing recorded)";
  return text.substr(begin + 3, text.size() - begin - 4);
}

}  // namespace test
