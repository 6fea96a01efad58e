// Base types: the unit types in which values are stored.
//
//   GetBaseType(english_part, MeasureRef(QF_MEASURE_LENGTH));  // "Inch"
//
// A form with a context answers a handle seen in it; the others answer one seen in the measure's
// own context. The handle is empty for a measure without such a type. Nothing is created. An
// invalid measure raises kInvalidMeasureError, and no or an unknown unit system
// kInvalidUnitSystemError.
#pragma once

#include "qelutils/export.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/systems.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

/// Those of the built-in measure, where there is one of that kind or name.
QELUTILS_API TypeRef GetBaseType(const System& system, const MeasureRef& measure);
QELUTILS_API TypeRef GetBaseType(const System& system, const Measure* measure);

/// For the base system of the context.
QELUTILS_API TypeRef GetBaseType(const MeasureRef& measure);
QELUTILS_API TypeRef GetBaseType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetBaseType(const OM::MethodicObject* context, const MeasureRef& measure);
QELUTILS_API TypeRef GetBaseType(const Measure* measure);

/// The type in which temperatures are shown by default: for the Temperature measure Fahrenheit in
/// an English context and Celsius in any other, for every other measure its base type.
QELUTILS_API TypeRef GetStandardTemperatureBaseType(const MeasureRef& measure);
QELUTILS_API TypeRef GetStandardTemperatureBaseType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetStandardTemperatureBaseType(const OM::MethodicObject* context,
                                                    const MeasureRef& measure);
QELUTILS_API TypeRef GetStandardTemperatureBaseType(const Measure* measure);

/// The degree-based type of a measure of angles, such as Degrees for Angle; for any other measure
/// its base type.
QELUTILS_API TypeRef GetDegreeBaseType(const MeasureRef& measure);
QELUTILS_API TypeRef GetDegreeBaseType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetDegreeBaseType(const OM::MethodicObject* context,
                                       const MeasureRef& measure);
QELUTILS_API TypeRef GetDegreeBaseType(const Measure* measure);

/// The type in which the modelling kernel takes values of the measure: the SI base type in metric
/// and English contexts, and a scaled one in SI and micro-scale contexts, where a measure without
/// one is reported and answers its base type.
QELUTILS_API TypeRef GetFerrolithType(const MeasureRef& measure);
QELUTILS_API TypeRef GetFerrolithType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetFerrolithType(const OM::MethodicObject* context, const MeasureRef& measure);
QELUTILS_API TypeRef GetFerrolithType(const Measure* measure);

QELUTILS_API TypeRef GetMetricBaseType(const MeasureRef& measure);
QELUTILS_API TypeRef GetMetricBaseType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetMetricBaseType(const OM::MethodicObject* context,
                                       const MeasureRef& measure);
QELUTILS_API TypeRef GetMetricBaseType(const Measure* measure);

QELUTILS_API TypeRef GetEnglishBaseType(const MeasureRef& measure);
QELUTILS_API TypeRef GetEnglishBaseType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetEnglishBaseType(const OM::MethodicObject* context,
                                        const MeasureRef& measure);
QELUTILS_API TypeRef GetEnglishBaseType(const Measure* measure);

QELUTILS_API TypeRef GetSiBaseType(const MeasureRef& measure);
QELUTILS_API TypeRef GetSiBaseType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetSiBaseType(const OM::MethodicObject* context, const MeasureRef& measure);
QELUTILS_API TypeRef GetSiBaseType(const Measure* measure);

QELUTILS_API TypeRef GetMicroScaleBaseType(const MeasureRef& measure);
QELUTILS_API TypeRef GetMicroScaleBaseType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetMicroScaleBaseType(const OM::MethodicObject* context,
                                           const MeasureRef& measure);
QELUTILS_API TypeRef GetMicroScaleBaseType(const Measure* measure);

}  // namespace Zanth::Part::Unit
