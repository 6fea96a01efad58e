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

/// The type of `measure`, seen in its context, that converts as `type` does, preferring one of the
/// same symbol; empty when there is none of the same dimensions. Nothing is created.
QELUTILS_API TypeRef GetEquivalentType(const MeasureRef& measure, const TypeRef& type);
QELUTILS_API TypeRef GetEquivalentType(const MeasureRef& measure, const Type* type);
QELUTILS_API TypeRef GetEquivalentType(unsigned contextTag, const MeasureRef& measure,
                                       const TypeRef& type);
QELUTILS_API TypeRef GetEquivalentType(unsigned contextTag, const MeasureRef& measure,
                                       const Type* type);
QELUTILS_API TypeRef GetEquivalentType(unsigned contextTag, const Measure* measure,
                                       const Type* type);
QELUTILS_API TypeRef GetEquivalentType(const Measure* measure, const Type* type);

/// The measure's dimensions in the packed code of korv/units_code.h.
QELUTILS_API unsigned long long MeasureToUNITS(const MeasureRef& measure);

}  // namespace Zanth::Part::Unit
