#pragma once

#include "korv/debug.h"

namespace Zanth::App {

/// Writes one line to the log while the debug token is on.
template <class... Args>
void Trace(const char* token, const char* format, const Args&... args) {
  if (RDEBUG_is_on(token)) RDEBUG_print_message("%s\n", Format(format, args...));
}

}  // namespace Zanth::App
