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

/// Records 1, with `text` for the trace, and answers 0.
inline int Fail(const char* text, std::source_location where = std::source_location::current()) {
  CERR__set_error_code(1, text, where.line(), where.file_name());
  return 0;
}

/// The same for an operation that answers a pointer.
inline std::nullptr_t FailWithNull(const char* text,
                                   std::source_location where = std::source_location::current()) {
  Fail(text, where);
  return nullptr;
}

}  // namespace Zanth::Containers
