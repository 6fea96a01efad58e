// Which system the library is built for, for the few places outside this layer where the answer
// comes from a different source on each: they ask this and never the compiler.
#pragma once

namespace Zanth::Os {

/// On Windows the system itself answers what elsewhere comes from tables that the host fills, and
/// per-user values live in its registry.
#if defined(_WIN32)
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

}  // namespace Zanth::Os
