// Information types: the unit types in which a part's listings report values.
//
//   SetInfoUnits(part->GetTag(), CENTIMETER_GRAM_NEWTON_INFO_UNITS);
//   GetInfoType(part, MeasureRef(QF_MEASURE_LENGTH));  // "CentiMeter"
//
// A form with a context first sees the measure in it. Only the setter copies units into a part.
// Unitless has no information type, and an invalid handle raises kInvalidMeasureError.
#pragma once

#include "qelutils/export.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/systems.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

/// The type that `units` choose for the measure; where they choose none, the built-in default type
/// of the part's default system.
QELUTILS_API TypeRef SelectInfoType(const InfoUnits& units, const MeasureRef& measure,
                                    bool useOverride);

/// The user's choice, else that of the part's information units. A measure seen in the system root
/// raises kInvalidMeasureError.
QELUTILS_API TypeRef GetInfoType(const MeasureRef& measure);
QELUTILS_API TypeRef GetInfoType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetInfoType(const OM::MethodicObject* context, const MeasureRef& measure);
QELUTILS_API TypeRef GetInfoType(const Measure* measure);

/// The user's choice, else that of the given information units.
QELUTILS_API TypeRef GetInfoType(const InfoUnits& units, const MeasureRef& measure);
QELUTILS_API TypeRef GetInfoType(unsigned contextTag, const InfoUnits& units,
                                 const MeasureRef& measure);
QELUTILS_API TypeRef GetInfoType(const OM::MethodicObject* context, const InfoUnits& units,
                                 const MeasureRef& measure);
QELUTILS_API TypeRef GetInfoType(const InfoUnits& units, const Measure* measure);

/// That of the part's information units, whatever the user has chosen.
QELUTILS_API TypeRef GetSystemInfoType(const MeasureRef& measure);
QELUTILS_API TypeRef GetSystemInfoType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetSystemInfoType(const OM::MethodicObject* context,
                                       const MeasureRef& measure);
QELUTILS_API TypeRef GetSystemInfoType(const Measure* measure);

/// The user's choice in the context, else in the system root; empty when there is none.
QELUTILS_API TypeRef GetInfoTypeOverride(const MeasureRef& measure);
QELUTILS_API TypeRef GetInfoTypeOverride(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetInfoTypeOverride(const OM::MethodicObject* context,
                                         const MeasureRef& measure);
QELUTILS_API TypeRef GetInfoTypeOverride(const Measure* measure);
/// An empty `type` removes the choice. Unitless raises kInvalidMeasureError.
QELUTILS_API void SetInfoTypeOverride(const MeasureRef& measure, const TypeRef& type);

}  // namespace Zanth::Part::Unit
