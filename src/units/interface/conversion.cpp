/*
 * Supplies the factor and addend that lead from one unit to another, and applies them to values.
 * Tag, pointer and handle forms reduce to a few lookups, and the conversions to and from base
 * types pair a type with the base type of its measure in the given context. Conversions between
 * the bases of two systems share a record of the last answer across threads. Angles and
 * temperatures have their own functions, which work from the exponent of that dimension in the
 * measure.
 */
#include "qelutils/units/conversion.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "interface/forms.h"
#include "interface/seen_conversion.h"
#include "model/access.h"
#include "model/kept_answers.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/properties.h"
#include "traces.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

// A degree in radians and its square, a few units in the last place off pi / 180; stored data were
// converted with exactly these.
constexpr double kRadiansPerDegree = 0.01745329251994328;
constexpr double kSquareRadiansPerSquareDegree = 0.0003046174197867081;
// The way back has constants of its own instead of dividing by the ones above, so a round trip can
// differ from the start in the last places.
constexpr double kDegreesPerRadian = 57.29577951308235;
constexpr double kSquareDegreesPerSquareRadian = 3282.8063500117473;
// Plain angles this close to a whole number of degrees are taken as that number.
constexpr double kWholeDegreeSnap = 1e-7;

// Without a root there is no base system to ask for, and metric is assumed.
ConversionData ToBaseOf(const IRootObject* root, const Type& type) {
  return type.GetConversionData(root != nullptr ? root->GetBaseSystem() : METRIC_UNIT_SYSTEM);
}

// The last base-to-base answer. The measure is kept by name and dimensions, which is all that the
// comparison of handles looks at, so that the record outlives the part that asked. Any thread may
// convert, so the answer lies in a sequenced slot, whole or not at all, with the name copied into
// the record. A name too long for it is kept as no name, which nothing matches.
struct BaseToBaseAnswer {
  static constexpr std::size_t kNameBytes = 63;

  std::int32_t from = INVALID_UNIT_SYSTEM;
  std::int32_t to = INVALID_UNIT_SYSTEM;
  Dimensions dimensions;
  std::uint32_t nameLength = kNoName;
  // The zero fill matters. A name of 64 characters has the same length as kNoName and passes the
  // length test in Names, and it is these zeros that then make the comparison fail.
  char name[kNameBytes + 1] = {};
  ConversionData data;

  // One more than the longest name that can be stored, so it cannot be mistaken for the length of
  // a kept name.
  static constexpr std::uint32_t kNoName = kNameBytes + 1;

  // A name of 63 bytes is kept and one of 64 is not. The bytes are left untouched in the second
  // case, so this should be called on a fresh record.
  void SetName(std::string_view text) {
    nameLength = text.size() <= kNameBytes ? static_cast<std::uint32_t>(text.size()) : kNoName;
    if (nameLength != kNoName) std::memcpy(name, text.data(), text.size());
  }
  bool Names(std::string_view text) const {
    return nameLength == text.size() && std::memcmp(name, text.data(), text.size()) == 0;
  }
};

// Created on first use and never deleted, so conversions that run during shutdown still find it.
Private::SequencedSlot<BaseToBaseAnswer>& LastBaseToBase() {
  static auto* slot = new Private::SequencedSlot<BaseToBaseAnswer>();
  return *slot;
}

// Rounds before the cast, since a cast alone would cut an exponent stored as slightly under 2 down
// to 1.
int AngleExponentOf(const DimensionsKey& key) {
  return static_cast<int>(std::round(key.GetDimensions()[ANGLE_DIMENSION]));
}

// The measure of a base type in its part, where the part's standard temperature type is found.
// Seen without copying the measure or the type into a part that lacks them, as GetMeasure would:
// a conversion only reads, on any thread, and the part may belong to another thread.
MeasureRef MeasureInPart(const TypeRef& base) { return MeasureRef(base.GetContext(), base); }

bool IsUnitlessOrInvalid(const MeasureRef& measure) {
  return !measure.IsValid() || measure == MeasureRef(QF_MEASURE_UNITLESS);
}

}  // namespace

bool IsUnsetValue(const double& value) { return Private::IsUnset(value); }

// Compares dimensions and not measures, so types of two different measures agree if their
// dimensions are equal.
bool Private::DimensionsAgree(const Type& from, const Type& to) {
  return Error::Always(GetDimensions(&from) == GetDimensions(&to),
                       "(fromType == nullptr) || (toType == nullptr) || "
                       "(Part::Unit::GetDimensions(fromType) == Part::Unit::GetDimensions(toType))",
                       kSourceName, __LINE__);
}

void Private::TraceConversion(const Type& from, const Type& to, double value, double result) {
  RDEBUG_print_message("Converting value %.16g from Type %s to Type %s, resulting in value %.16g\n",
                       value, from.GetNameChars(), to.GetNameChars(), result);
}

// Hands the result back unchanged, so that a conversion can wrap its return value in this call.
// The token is tested first, which keeps the cost low when tracing is off.
double Private::TraceIfAsked(const Type& from, const Type& to, double value, double result) {
  if (RDEBUG_is_on(kConvertToken)) TraceConversion(from, to, value, result);
  return result;
}

// A null type gets a default ConversionData, the same answer that two equal systems get below. The
// handle and tag forms end here.
ConversionData GetConversionData(const System& system, const Type* type) {
  return type != nullptr ? type->GetConversionData(system) : ConversionData();
}

ConversionData GetConversionData(const System& system, const TypeRef& type) {
  // A handle whose type is gone answers as an empty one.
  return GetConversionData(system, type.IsValid() ? Private::Stored(type) : nullptr);
}

ConversionData GetConversionData(const System& system, unsigned typeTag) {
  return GetConversionData(system, OM::FromTag<Type>(typeTag));
}

// Uses the base system of the context in the handle, while the pointer form below uses the root of
// the type itself. The two can differ when a type is seen from another part.
ConversionData GetConversionData(const TypeRef& type) {
  const Type* object = type.IsValid() ? Private::Stored(type) : nullptr;
  return object != nullptr ? ToBaseOf(Private::RootOf(type.GetContext()), *object)
                           : ConversionData();
}

ConversionData GetConversionData(const Type* type) {
  return type != nullptr ? ToBaseOf(type->GetUnitRoot(), *type) : ConversionData();
}

ConversionData GetConversionData(unsigned typeTag) {
  return GetConversionData(OM::FromTag<Type>(typeTag));
}

// Gives the step from the base type of `from` to the base type of `to` for one measure. If those
// are the inch and the millimetre, the factor is 25.4 and the addend 0. The preconditions are
// asserted only while checking is on.
ConversionData GetConversionData(const System& from, const System& to, const MeasureRef& measure) {
  if (Error::IsChecking()) {
    Error::Assert(from != INVALID_UNIT_SYSTEM, "fromSystemType != System::INVALID_UNIT_SYSTEM",
                  kSourceName, __LINE__);
    Error::Assert(to != INVALID_UNIT_SYSTEM, "toSystemType != System::INVALID_UNIT_SYSTEM",
                  kSourceName, __LINE__);
    Error::Assert(measure != MeasureRef() && measure != MeasureRef(QF_MEASURE_UNITLESS),
                  "(measureRef != Zanth::Part::Unit::MeasureRef()) && (measureRef != "
                  "Zanth::Part::Unit::MeasureRef(QF_MEASURE_UNITLESS))",
                  kSourceName, __LINE__);
  }
  if (from == to) return ConversionData();
  if (measure.IsValid()) {
    BaseToBaseAnswer last;
    // Systems, name and dimensions must all match. The name alone is not enough, because measures
    // of different parts may share a name and differ in dimensions.
    if (LastBaseToBase().Read(last) && last.from == from && last.to == to &&
        last.Names(Private::View(Private::Stored(measure)->GetNameChars())) &&
        last.dimensions == GetDimensions(measure)) {
      return last.data;
    }
  }
  BaseToBaseAnswer answer;
  // The base type of `from` is asked for its conversion in the system `to`; swapping the two would
  // give the inverse step.
  answer.data = GetConversionData(to, GetBaseType(from, measure));
  answer.from = from;
  answer.to = to;
  answer.SetName(Private::View(Private::Stored(measure)->GetNameChars()));
  answer.dimensions = GetDimensions(measure);
  // Written only once the record is complete, replacing the previous answer. Calls that alternate
  // between two measures therefore compute afresh each time.
  LastBaseToBase().Write(answer);
  return answer.data;
}

double Convert(unsigned fromTag, unsigned toTag, const double& value) {
  return Convert(TypeRef(fromTag), TypeRef(toTag), value);
}

// The measure is looked up in the given context, so that part's base system decides the target.
// The value is in units of `type` on entry.
double ConvertToBaseType(unsigned contextTag, const TypeRef& type, const double& value) {
  return Convert(type, GetBaseType(MeasureRef(contextTag, type)), value);
}

double ConvertToBaseType(unsigned contextTag, unsigned typeTag, const double& value) {
  const TypeRef type(contextTag, typeTag);
  return Convert(type, GetBaseType(MeasureRef(contextTag, typeTag)), value);
}

// There is nothing to convert from without a type, so the value comes back unchanged. The type
// keeps its own part, while the base type is sought in the given context.
double ConvertToBaseType(unsigned contextTag, const Type* type, const double& value) {
  if (type == nullptr) return value;
  const TypeRef handle(type);
  return Convert(handle, GetBaseType(MeasureRef(contextTag, handle.GetMeasureRef())), value);
}

// The mirror of ConvertToBaseType: the same two types, with the base type now as the source.
double ConvertFromBaseType(unsigned contextTag, const TypeRef& type, const double& value) {
  return Convert(GetBaseType(MeasureRef(contextTag, type)), type, value);
}

double ConvertFromBaseType(unsigned contextTag, unsigned typeTag, const double& value) {
  const TypeRef type(contextTag, typeTag);
  return Convert(GetBaseType(MeasureRef(contextTag, typeTag)), type, value);
}

double ConvertFromBaseType(unsigned contextTag, const Type* type, const double& value) {
  if (type == nullptr) return value;
  const TypeRef handle(type);
  return Convert(GetBaseType(MeasureRef(contextTag, handle.GetMeasureRef())), handle, value);
}

double ConvertFromBaseTypeToBaseType(const double& value, const MeasureRef& measure,
                                     const System& from, const System& to) {
  // The unset value is not a length or a mass, and so is never scaled.
  if (IsUnitlessOrInvalid(measure) || IsUnsetValue(value)) return value;
  const ConversionData data = GetConversionData(from, to, measure);
  // Scales first and shifts afterwards. With a factor of 1.8 and an addend of 32, a value of 100
  // becomes 212.
  return value * data.GetFactor() + data.GetAddend();
}

#define UNITS_BASE_TO_BASE(Operation, from, to)                      \
  double Operation(const double& value, const MeasureRef& measure) { \
    return ConvertFromBaseTypeToBaseType(value, measure, from, to);  \
  }

UNITS_BASE_TO_BASE(ConvertFromEnglishToMetricBaseType, ENGLISH_UNIT_SYSTEM, METRIC_UNIT_SYSTEM)
UNITS_BASE_TO_BASE(ConvertFromEnglishToSiBaseType, ENGLISH_UNIT_SYSTEM, SI_UNIT_SYSTEM)
UNITS_BASE_TO_BASE(ConvertFromMetricToEnglishBaseType, METRIC_UNIT_SYSTEM, ENGLISH_UNIT_SYSTEM)
UNITS_BASE_TO_BASE(ConvertFromMetricToSiBaseType, METRIC_UNIT_SYSTEM, SI_UNIT_SYSTEM)
UNITS_BASE_TO_BASE(ConvertFromSiToEnglishBaseType, SI_UNIT_SYSTEM, ENGLISH_UNIT_SYSTEM)
UNITS_BASE_TO_BASE(ConvertFromSiToMetricBaseType, SI_UNIT_SYSTEM, METRIC_UNIT_SYSTEM)

double ConvertFromDegreesToRadians(const double& value, int angleExponent) {
  // An exponent of zero means that no angle is involved, so there is nothing to scale.
  if (angleExponent == 0 || IsUnsetValue(value)) return value;
  // The square has its own constant, and other exponents go through pow. A negative exponent works
  // too: 1 per degree, with exponent -1, becomes about 57.29578 per radian.
  const double factor = angleExponent == 2 ? kSquareRadiansPerSquareDegree
                                           : std::pow(kRadiansPerDegree, angleExponent);
  const double result = value * factor;
  if (RDEBUG_is_on(Private::kConvertToken)) {
    RDEBUG_print_message(
        "Part::Unit::ConvertFromDegreesToRadians: Converting value %.16g from degree base to "
        "radian base, resulting in value %.16g\n",
        value, result);
  }
  return result;
}

double ConvertFromDegreesToRadians(const double& value, const MeasureRef& measure) {
  return ConvertFromDegreesToRadians(value, GetDimensionExponent(measure, ANGLE_DIMENSION));
}

double ConvertFromDegreesToRadians(const double& value, const DimensionsKey& key) {
  return ConvertFromDegreesToRadians(value, AngleExponentOf(key));
}

double ConvertFromRadiansToDegrees(const double& value, int angleExponent) {
  if (angleExponent == 0 || IsUnsetValue(value)) return value;
  double result = angleExponent == 2 ? value * kSquareDegreesPerSquareRadian
                                     : std::pow(kDegreesPerRadian, angleExponent) * value;
  // Snapping is limited to plain angles, since a whole number has no special standing for squared
  // or inverse degrees.
  if (angleExponent == 1) {
    // Both neighbours are tried. For 89.99999999 the floor is 89, and the distance up to 90 is
    // 1e-8, so 90 is taken. As floor rounds downwards, -45.00000001 likewise becomes -45.
    const double below = std::floor(result);
    if (result - below < kWholeDegreeSnap) {
      result = below;
    } else if (below + 1.0 - result < kWholeDegreeSnap) {
      result = below + 1.0;
    }
  }
  if (RDEBUG_is_on(Private::kConvertToken)) {
    RDEBUG_print_message(
        "Part::Unit::ConvertFromRadiansToDegrees: Converting value %.16g from radian base to "
        "degree base, resulting in value %.16g\n",
        value, result);
  }
  return result;
}

double ConvertFromRadiansToDegrees(const double& value, const MeasureRef& measure) {
  return ConvertFromRadiansToDegrees(value, GetDimensionExponent(measure, ANGLE_DIMENSION));
}

double ConvertFromRadiansToDegrees(const double& value, const DimensionsKey& key) {
  return ConvertFromRadiansToDegrees(value, AngleExponentOf(key));
}

// Goes from the base type of the measure to the standard temperature type of the same part. A
// measure with a temperature exponent that is not Temperature itself has its ordinary base type on
// both sides.
double ConvertFromBaseToStandardTemperature(const double& value, const MeasureRef& measure) {
  if (GetDimensionExponent(measure, TEMPERATURE_DIMENSION) == 0) return value;
  const TypeRef base = GetBaseType(measure);
  // The measure is taken from the base type's context, because GetStandardTemperatureBaseType
  // reads the base system from there.
  return Convert(base, GetStandardTemperatureBaseType(MeasureInPart(base)), value);
}

// The reverse of the function above, with the same two types exchanged; the two should be changed
// together so that values survive a round trip.
double ConvertFromStandardTemperatureToBase(const double& value, const MeasureRef& measure) {
  if (GetDimensionExponent(measure, TEMPERATURE_DIMENSION) == 0) return value;
  const TypeRef base = GetBaseType(measure);
  return Convert(GetStandardTemperatureBaseType(MeasureInPart(base)), base, value);
}

}  // namespace Zanth::Part::Unit
