// Listing the units that a context can see: the built-in ones, then the part's own.
#pragma once

#include "qelutils/export.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"

namespace Zanth::Part::Unit {

/// Replaces the contents of `measures` with those that have exactly these dimensions. Without a
/// context that has a unit root it reports an assertion and lists the built-in ones.
QELUTILS_API void GetMeasures(const OM::MethodicObject* context, const Dimensions& dimensions,
                              MeasureRefVector* measures);
QELUTILS_API void GetMeasures(unsigned contextTag, const Dimensions& dimensions,
                              MeasureRefVector* measures);

}  // namespace Zanth::Part::Unit
