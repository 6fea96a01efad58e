// Unit types that users add to a part, and carrying them to another part.
//
//   const MeasureRef length(part, QF_MEASURE_LENGTH);
//   const TypeRef furlong = CreateType(length, "Furlong", "fur", "furlongs",
//                                      ConversionData(201168, 0), false, false, true);
//   CopyUserDefinedTypes(part->GetTag(), other_part->GetTag());
#pragma once

#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

/// Adds a new custom type to the measure as its context sees it (the system root for a handle
/// without one), which copies a built-in measure into a part. `data` lead to the metric base type.
/// A type must be metric or English, and SI only when metric: other badges raise
/// kInvalidUnitSystemError, an invalid measure or Unitless kInvalidMeasureError, before anything is
/// made. Names, symbols and factors are not checked.
QELUTILS_API TypeRef CreateType(const MeasureRef& measure, const UString& name,
                                const UString& symbol, const UString& description,
                                const ConversionData& data, bool isMetric, bool isSi,
                                bool isEnglish);

/// Copies the user-defined types of the first context into the second, where a type of the same
/// name that is there already stays as it is. A failure leaves the copies made so far.
QELUTILS_API void CopyUserDefinedTypes(unsigned fromContextTag, unsigned toContextTag);

}  // namespace Zanth::Part::Unit
