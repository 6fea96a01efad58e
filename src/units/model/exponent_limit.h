// How large the power of one constituent of a rational unit may be.
#pragma once

namespace Zanth::Part::Unit::Private {

/// Each power lies strictly between -kLimitOfExponents and kLimitOfExponents.
inline constexpr int kLimitOfExponents = 100;

}  // namespace Zanth::Part::Unit::Private
