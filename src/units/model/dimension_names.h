// The names of the dimensions, in their order. The same words name the attributes of a unit file's
// dimensions and are the untranslated texts of the dimensions shown to users.
#pragma once

#include <array>

#include "qelutils/units/dimensions.h"

namespace Zanth::Part::Unit::Private {

inline constexpr std::array<const char*, kDimensionCount> kDimensionNames = {"Mass",
                                                                             "Length",
                                                                             "Time",
                                                                             "Temperature",
                                                                             "ElectricCharge",
                                                                             "Angle",
                                                                             "DeltaTemperature",
                                                                             "LuminousIntensity",
                                                                             "AmountOfSubstance"};

}  // namespace Zanth::Part::Unit::Private
