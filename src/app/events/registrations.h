// What timeouts and work procedures share.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <source_location>

#include "korv/error.h"

namespace Zanth::App {

/// Callers keep handles after their registration is over, and the address of a freed record would
/// soon name a new one. So the memory of a freed record is held back until kHeldBack later records
/// have been freed: a handle that is over names no later registration before then, and since a
/// handle is looked up among the live records before it is used, it is never read once freed.
template <class Record>
class Retired {
 public:
  static constexpr std::size_t kHeldBack = 1024;

  void Hold(std::unique_ptr<Record> record) {
    m_records.push_back(std::move(record));
    if (m_records.size() > kHeldBack) m_records.pop_front();
  }

 private:
  std::deque<std::unique_ptr<Record>> m_records;
};

/// Inside a handler: throws the exception on, a standard one converted and with this position,
/// named `source` after the module.
[[noreturn]] inline void RethrowLocated(
    const char* source, std::source_location where = std::source_location::current()) {
  try {
    throw;
  } catch (const std::exception& caught) {
    Error::Capture(caught, source, static_cast<int>(where.line())).Rethrow();
  }
}

}  // namespace Zanth::App
