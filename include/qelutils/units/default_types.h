// Default types: the unit types in which a part shows values and takes them in.
//
//   const MeasureRef length(part, QF_MEASURE_LENGTH);
//   SetDefaultTypeOverride(length, GetTypeWithName(length, "Feet"));
//   GetDefaultType(length);  // "Feet"
//
// A form with a context first sees the measure in it. Only the setter copies units into a part. An
// invalid handle raises kInvalidMeasureError or kInvalidQuantityError.
#pragma once

#include "qelutils/export.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/systems.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

/// The built-in choice for a system; that of SI is its base type.
QELUTILS_API TypeRef GetSystemDefaultType(const System& system, const MeasureRef& measure);
/// For the default system of the context.
QELUTILS_API TypeRef GetSystemDefaultType(const MeasureRef& measure);
QELUTILS_API TypeRef GetSystemDefaultType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetSystemDefaultType(const OM::MethodicObject* context,
                                          const MeasureRef& measure);
QELUTILS_API TypeRef GetSystemDefaultType(const Measure* measure);

/// The user's choice, else the built-in one; empty for Unitless. Only parts have default types: a
/// measure seen in the system root raises kInvalidMeasureError.
QELUTILS_API TypeRef GetDefaultType(const MeasureRef& measure);
QELUTILS_API TypeRef GetDefaultType(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetDefaultType(const OM::MethodicObject* context, const MeasureRef& measure);
QELUTILS_API TypeRef GetDefaultType(const Measure* measure);
QELUTILS_API TypeRef SelectDefaultType(const MeasureRef& measure, bool useOverride);

/// The user's choice in the context, else in the system root; empty when there is none.
QELUTILS_API TypeRef GetDefaultTypeOverride(const MeasureRef& measure);
QELUTILS_API TypeRef GetDefaultTypeOverride(unsigned contextTag, const MeasureRef& measure);
QELUTILS_API TypeRef GetDefaultTypeOverride(const OM::MethodicObject* context,
                                            const MeasureRef& measure);
QELUTILS_API TypeRef GetDefaultTypeOverride(const Measure* measure);
/// An empty `type` removes the choice. Unitless raises kInvalidMeasureError.
QELUTILS_API void SetDefaultTypeOverride(const MeasureRef& measure, const TypeRef& type);

/// The quantity's own override, else the default type of its root measure; the overrides of parent
/// quantities do not count. Raises kInvalidQuantityError outside a part and when neither exists.
QELUTILS_API TypeRef GetDefaultType(const QuantityRef& quantity);
QELUTILS_API TypeRef GetDefaultType(const Quantity* quantity);
/// The default type of the root measure alone; empty where GetDefaultType would raise.
QELUTILS_API TypeRef SelectDefaultTypeOfQuantity(const QuantityRef& quantity);
/// Gives the part an empty quantities table if it has none.
QELUTILS_API TypeRef GetDefaultTypeOverride(const QuantityRef& quantity);
QELUTILS_API TypeRef GetDefaultTypeOverride(const Quantity* quantity);

}  // namespace Zanth::Part::Unit
