// Whether measures, or unit types, can stand in for each other. Two invalid handles can.
#pragma once

#include "qelutils/export.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

/// Equal dimensions. Between handles, Unitless is equivalent to no other measure.
QELUTILS_API bool IsEquivalent(const MeasureRef& a, const MeasureRef& b);
QELUTILS_API bool IsEquivalent(const Measure* a, const Measure* b);
/// An invalid handle raises kInvalidMeasureError.
QELUTILS_API bool IsEquivalent(const MeasureRef& measure, const Dimensions& dimensions);
QELUTILS_API bool IsEquivalent(const Measure* measure, const Dimensions& dimensions);

/// Equal dimensions and equal metric conversion data.
QELUTILS_API bool IsEquivalent(const TypeRef& a, const TypeRef& b);
QELUTILS_API bool IsEquivalent(const Type* a, const Type* b);

}  // namespace Zanth::Part::Unit
