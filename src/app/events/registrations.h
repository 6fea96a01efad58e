// What timeouts and work procedures share.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <source_location>

#include "korv/error.h"

namespace Zanth::App {

/// Records by handle, newest first. Adding one disturbs no walk and moves no record.
template <class Handle, class Record>
using Registrations = std::map<Handle*, Record, std::greater<>>;

/// Callers keep handles after their registration is over, and the address of a freed record would
/// soon name a new one. So a handle is a serial number, and is never dereferenced.
template <class Handle>
Handle* NewHandle() {
  static std::uintptr_t last = 0;
  return reinterpret_cast<Handle*>(++last);
}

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
