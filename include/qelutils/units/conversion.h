// Converting values between unit types.
//
//   Convert(GetTypeWithName(length, "Inch"), GetTypeWithName(length, "MilliMeter"), 1.0);  // 25.4
//   ConvertToBaseType(english_part_tag, feet, 1.0);                                   // 12 (inch)
//
// A value of a unit type is worth value * factor + addend in the metric base type of its measure.
// The unset value kUnsetValue passes every conversion unchanged; so does any value when a unit type
// is missing. Unit types of other dimensions are reported, and the value is converted all the same.
#pragma once

#include "qelutils/export.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/systems.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

/// Marks a real value that was never set.
inline constexpr double kUnsetValue = -777777.0;

/// Whether `value` is kUnsetValue, to within 1e-10.
QELUTILS_API bool IsUnsetValue(const double& value);

/// The conversion from a unit type to its measure's base type in `system`; the identity for no
/// type.
QELUTILS_API ConversionData GetConversionData(const System& system, const TypeRef& type);
QELUTILS_API ConversionData GetConversionData(const System& system, const Type* type);
QELUTILS_API ConversionData GetConversionData(const System& system, unsigned typeTag);

/// For the base system of the handle's context, or of the type's own root.
QELUTILS_API ConversionData GetConversionData(const TypeRef& type);
QELUTILS_API ConversionData GetConversionData(const Type* type);
QELUTILS_API ConversionData GetConversionData(unsigned typeTag);

/// From the base type of `from` to that of `to`, both of the measure. The last answer is kept, so
/// that converting many values of one measure asks for its base type once; any thread that
/// converts may ask, and reads a kept answer whole or not at all.
QELUTILS_API ConversionData GetConversionData(const System& from, const System& to,
                                              const MeasureRef& measure);

/// The handle forms see both unit types in their contexts without copying anything into a part, on
/// any thread: a type that TypeRef::GetType would copy converts with the part's own type of its
/// name, or else with its own data, which the copy would carry.
QELUTILS_API QELUTILS_CALLED_DIRECTLY double Convert(const Type* from, const Type* to,
                                                     const double& value);
QELUTILS_API QELUTILS_CALLED_DIRECTLY double Convert(const TypeRef& from, const TypeRef& to,
                                                     const double& value);
QELUTILS_API QELUTILS_CALLED_DIRECTLY double Convert(unsigned fromTag, unsigned toTag,
                                                     const double& value);

/// Between a unit type and the base type of its measure in the base system of the context (tag 0:
/// the built-in units, which are metric).
QELUTILS_API double ConvertToBaseType(unsigned contextTag, const TypeRef& type,
                                      const double& value);
QELUTILS_API double ConvertToBaseType(unsigned contextTag, unsigned typeTag, const double& value);
QELUTILS_API double ConvertToBaseType(unsigned contextTag, const Type* type, const double& value);
QELUTILS_API double ConvertFromBaseType(unsigned contextTag, const TypeRef& type,
                                        const double& value);
QELUTILS_API double ConvertFromBaseType(unsigned contextTag, unsigned typeTag, const double& value);
QELUTILS_API double ConvertFromBaseType(unsigned contextTag, const Type* type, const double& value);

/// From the base type of one unit system to that of another. An invalid measure and Unitless leave
/// the value as it is.
QELUTILS_API double ConvertFromBaseTypeToBaseType(const double& value, const MeasureRef& measure,
                                                  const System& from, const System& to);
QELUTILS_API double ConvertFromEnglishToMetricBaseType(const double& value,
                                                       const MeasureRef& measure);
QELUTILS_API double ConvertFromEnglishToSiBaseType(const double& value, const MeasureRef& measure);
QELUTILS_API double ConvertFromMetricToEnglishBaseType(const double& value,
                                                       const MeasureRef& measure);
QELUTILS_API double ConvertFromMetricToSiBaseType(const double& value, const MeasureRef& measure);
QELUTILS_API double ConvertFromSiToEnglishBaseType(const double& value, const MeasureRef& measure);
QELUTILS_API double ConvertFromSiToMetricBaseType(const double& value, const MeasureRef& measure);

/// Scales by the degree, raised to the angle exponent. Back to degrees, a plain angle within 1e-7
/// of a whole number of degrees becomes that number.
QELUTILS_API double ConvertFromDegreesToRadians(const double& value, int angleExponent);
QELUTILS_API double ConvertFromDegreesToRadians(const double& value, const MeasureRef& measure);
QELUTILS_API double ConvertFromDegreesToRadians(const double& value, const DimensionsKey& key);
QELUTILS_API double ConvertFromRadiansToDegrees(const double& value, int angleExponent);
QELUTILS_API double ConvertFromRadiansToDegrees(const double& value, const MeasureRef& measure);
QELUTILS_API double ConvertFromRadiansToDegrees(const double& value, const DimensionsKey& key);

/// Between the base type of a measure and its standard temperature type (Celsius, or Fahrenheit in
/// an English context). Only the Temperature measure has a standard type other than its base type.
QELUTILS_API double ConvertFromBaseToStandardTemperature(const double& value,
                                                         const MeasureRef& measure);
QELUTILS_API double ConvertFromStandardTemperatureToBase(const double& value,
                                                         const MeasureRef& measure);

}  // namespace Zanth::Part::Unit
