// How the containers that never raise record an outcome as the last error.
#pragma once

#include <source_location>

#include "qelutils/core/cerr.h"

namespace Zanth::Containers {

/// Records 0 and answers 1.
inline int Succeed() {
  CERR_reset_error();
  return 1;
}

/// Records 1, with `text` for the trace, and answers 0. The trace shows `source`, the name by
/// which the calling module is known, and the line of the call.
inline int Fail(const char* source, const char* text,
                std::source_location where = std::source_location::current()) {
  CERR__set_error_code(1, text, static_cast<int>(where.line()), source);
  return 0;
}

/// The same for an operation that answers a pointer.
inline std::nullptr_t FailWithNull(const char* source, const char* text,
                                   std::source_location where = std::source_location::current()) {
  Fail(source, text, where);
  return nullptr;
}

}  // namespace Zanth::Containers
