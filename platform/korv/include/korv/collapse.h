// The end of a process that cannot go on.
#pragma once

#include <string>

#include "korv/export.h"
#include "korv/format.h"

namespace Zanth::Error::Detail {
[[noreturn]] KORV_API void Collapse(const char* file, int line, int code, const std::string& text);
}

/// Writes the error to the log and the standard error stream, flushes every open stream and aborts.
/// Nothing is unwound, so no handler can absorb it.
template <class... Args>
[[noreturn]] void ERROR_collapse(const char* file, int line, int code, const char* format,
                                 const Args&... args) {
  Zanth::Error::Detail::Collapse(file, line, code, Zanth::Format(format, args...));
}
