// How far apart two exponents of dimensions may lie and still count as equal.
#pragma once

namespace Zanth::Part::Unit::Private {

inline constexpr double kExponentTolerance = 1e-10;

}  // namespace Zanth::Part::Unit::Private
