// What the library's class registrations share beyond the object manager's own names: flags that
// it keeps without reading them, and the mark of a class or attribute number that is never stored.
#pragma once

#include <cstdint>

#include "korv/om/registration.h"

namespace Zanth::Registration {

inline constexpr std::uint32_t kUntyped = 0x1000000;  ///< A reference that names no class.
/// A text attribute.
inline constexpr std::uint32_t kText = 0x30000000 | OM::kVariableLength;

/// The number of a class or attribute that is never stored.
constexpr std::uint32_t Transient(std::uint32_t index) { return 0x80000000 | index; }

}  // namespace Zanth::Registration
