#include "qelutils/units/conversion.h"

#include <cmath>
#include <string>

#include "interface/forms.h"
#include "interface/type_pair.h"
#include "model/access.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/properties.h"
#include "traces.h"

namespace Zanth::Part::Unit {
namespace {

constexpr double kUnsetTolerance = 1e-10;
// A degree in radians and its square, a few units in the last place off pi / 180; stored data were
// converted with exactly these.
constexpr double kRadiansPerDegree = 0.01745329251994328;
constexpr double kSquareRadiansPerSquareDegree = 0.0003046174197867081;
constexpr double kDegreesPerRadian = 57.29577951308235;
constexpr double kSquareDegreesPerSquareRadian = 3282.8063500117473;
// Plain angles this close to a whole number of degrees are taken as that number.
constexpr double kWholeDegreeSnap = 1e-7;

ConversionData ToBaseOf(const IRootObject* root, const Type& type) {
  return type.GetConversionData(root != nullptr ? root->GetBaseSystem() : METRIC_UNIT_SYSTEM);
}

void TraceConversion(const Type& from, const Type& to, double value, double result) {
  RDEBUG_print_message("Converting value %.16g from Type %s to Type %s, resulting in value %.16g\n",
                       value, from.GetNameChars(), to.GetNameChars(), result);
}

// The last base-to-base answer. The measure is kept by name and dimensions, which is all that the
// comparison of handles looks at, so that the record outlives the part that asked.
struct BaseToBaseCache {
  System from = INVALID_UNIT_SYSTEM;
  System to = INVALID_UNIT_SYSTEM;
  std::string measureName;
  Dimensions dimensions;
  ConversionData data;
};

BaseToBaseCache& Cache() {
  static BaseToBaseCache* cache = new BaseToBaseCache();
  return *cache;
}

// A value of one unit type in another, through the metric base type of their measure, in this
// order of operations; stored values were converted so.
double ThroughMetricBase(const ConversionData& source, const ConversionData& target, double value) {
  double t = source.GetFactor() * value;
  t = source.GetAddend() + t;
  t = t - target.GetAddend();
  return t / target.GetFactor();
}

int AngleExponentOf(const DimensionsKey& key) {
  return static_cast<int>(std::round(key.GetDimensions()[ANGLE_DIMENSION]));
}

bool IsUnitlessOrInvalid(const MeasureRef& measure) {
  return !measure.IsValid() || measure == MeasureRef(QF_MEASURE_UNITLESS);
}

}  // namespace

bool IsUnsetValue(const double& value) { return std::fabs(value - kUnsetValue) <= kUnsetTolerance; }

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

ConversionData GetConversionData(const System& from, const System& to, const MeasureRef& measure) {
  if (Error::IsChecking()) {
    Error::Assert(from != INVALID_UNIT_SYSTEM, "fromSystemType != System::INVALID_UNIT_SYSTEM");
    Error::Assert(to != INVALID_UNIT_SYSTEM, "toSystemType != System::INVALID_UNIT_SYSTEM");
    Error::Assert(measure != MeasureRef() && measure != MeasureRef(QF_MEASURE_UNITLESS),
                  "(measureRef != Zanth::Part::Unit::MeasureRef()) && (measureRef != "
                  "Zanth::Part::Unit::MeasureRef(QF_MEASURE_UNITLESS))");
  }
  if (from == to) return ConversionData();
  BaseToBaseCache& cache = Cache();
  if (measure.IsValid() && cache.from == from && cache.to == to &&
      cache.measureName == Private::View(Private::Stored(measure)->GetNameChars()) &&
      cache.dimensions == GetDimensions(measure)) {
    return cache.data;
  }
  const ConversionData data = GetConversionData(to, GetBaseType(from, measure));
  cache.from = from;
  cache.to = to;
  cache.measureName = Private::View(Private::Stored(measure)->GetNameChars());
  cache.dimensions = GetDimensions(measure);
  cache.data = data;
  return data;
}

double Private::ConvertBetween(const TypePair& pair, double value) {
  const double result = pair.from == pair.to || IsUnsetValue(value)
                            ? value
                            : ThroughMetricBase(pair.source, pair.target, value);
  if (RDEBUG_is_on(Private::kConvertToken)) TraceConversion(*pair.from, *pair.to, value, result);
  return result;
}

double Private::ConvertSeen(const SeenType& from, const SeenType& to, double value,
                            std::optional<TypePair>* kept) {
  if (from.type == nullptr || to.type == nullptr) return value;
  const bool same = from.type == to.type;
  // Unit types of one measure have its dimensions.
  bool reported = false;
  if (!same && from.measure != to.measure) {
    reported = !Error::Always(GetDimensions(from.type) == GetDimensions(to.type),
                              "(fromType == nullptr) || (toType == nullptr) || "
                              "(Part::Unit::GetDimensions(fromType) == "
                              "Part::Unit::GetDimensions(toType))");
  }
  TypePair pair{from.type, to.type};
  const bool readsData = !same && !IsUnsetValue(value);
  if (readsData) {
    pair.source = from.type->GetConversionData(METRIC_UNIT_SYSTEM);
    pair.target = to.type->GetConversionData(METRIC_UNIT_SYSTEM);
  }
  if (kept != nullptr && !reported && (same || readsData)) *kept = pair;
  return ConvertBetween(pair, value);
}

double Convert(const Type* from, const Type* to, const double& value) {
  if (from == nullptr || to == nullptr) return value;
  const auto seen = [](const Type* type) -> Private::SeenType {
    return {const_cast<Type*>(type), Private::Access::MeasureOf(*type)};
  };
  return Private::ConvertSeen(seen(from), seen(to), value);
}

double Convert(const TypeRef& from, const TypeRef& to, const double& value) {
  // The source is seen first, should either be copied into its part.
  const Private::SeenType source = Private::SeeInContext(from);
  return Private::ConvertSeen(source, Private::SeeInContext(to), value);
}

double Convert(unsigned fromTag, unsigned toTag, const double& value) {
  return Convert(TypeRef(fromTag), TypeRef(toTag), value);
}

double ConvertToBaseType(unsigned contextTag, const TypeRef& type, const double& value) {
  return Convert(type, GetBaseType(MeasureRef(contextTag, type)), value);
}

double ConvertToBaseType(unsigned contextTag, unsigned typeTag, const double& value) {
  const TypeRef type(contextTag, typeTag);
  return Convert(type, GetBaseType(MeasureRef(contextTag, typeTag)), value);
}

double ConvertToBaseType(unsigned contextTag, const Type* type, const double& value) {
  if (type == nullptr) return value;
  const TypeRef handle(type);
  return Convert(handle, GetBaseType(MeasureRef(contextTag, handle.GetMeasureRef())), value);
}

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
  if (angleExponent == 0 || IsUnsetValue(value)) return value;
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
  if (angleExponent == 1) {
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

double ConvertFromBaseToStandardTemperature(const double& value, const MeasureRef& measure) {
  if (GetDimensionExponent(measure, TEMPERATURE_DIMENSION) == 0) return value;
  const TypeRef base = GetBaseType(measure);
  return Convert(base, GetStandardTemperatureBaseType(GetMeasure(base)), value);
}

double ConvertFromStandardTemperatureToBase(const double& value, const MeasureRef& measure) {
  if (GetDimensionExponent(measure, TEMPERATURE_DIMENSION) == 0) return value;
  const TypeRef base = GetBaseType(measure);
  return Convert(GetStandardTemperatureBaseType(GetMeasure(base)), base, value);
}

}  // namespace Zanth::Part::Unit
