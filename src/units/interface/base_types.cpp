/*
 * Finds the base type of a measure, which is the type its values are stored in under a given unit
 * system. The system is either named by the caller or read from the unit root of the measure's
 * context; it selects a getter, which is then applied to the measure's counterpart. The forms for
 * fixed systems and for other contexts forward to these two paths. Temperature has a variant that
 * answers Celsius or Fahrenheit.
 */
#include "qelutils/units/base_types.h"

#include "interface/forms.h"
#include "interface/type_selection.h"
#include "qelutils/units/lookups.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

// Of the unit types of the built-in Temperature measure.
constexpr int kCelsiusId = 1;
constexpr int kFahrenheitId = 2;

// The handle is taken by value, so the new context is set on a copy and the caller's handle keeps
// its own.
template <class Context>
TypeRef SeenIn(Context context, TypeRef type) {
  type.SetContext(context);
  return type;
}

}  // namespace

TypeRef GetBaseType(const System& system, const MeasureRef& measure) {
  Private::RequireValid(measure);
  // A null getter means that the system has no base type to offer, which is reported before the
  // getter could be called.
  const Private::TypeGetter getter = Private::BaseTypeGetter(system);
  if (getter == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitSystemError,
                "For this operation, the unit system must be either Metric or English");
  }
  return Private::TypeOfCounterpart(measure, getter);
}

TypeRef GetBaseType(const System& system, const Measure* measure) {
  return GetBaseType(system, MeasureRef(measure));
}

TypeRef GetBaseType(const MeasureRef& measure) {
  Private::RequireValid(measure);
  // The context carried by the handle decides the system, so the same measure can answer
  // differently in two parts. A context without a root has no system and ends in the error below.
  const IRootObject* root = Private::AsRoot(measure.GetContext());
  const Private::TypeGetter getter =
      root != nullptr ? Private::BaseTypeGetter(root->GetBaseSystem()) : nullptr;
  if (getter == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitSystemError,
                "Attempt to get the base type of a measure. No valid unit system specified.");
  }
  return Private::TypeOfCounterpart(measure, getter);
}

UNITS_FORWARD_MEASURE_FORMS(GetBaseType)

TypeRef GetStandardTemperatureBaseType(const MeasureRef& measure) {
  const IRootObject* root = Private::AsRoot(measure.GetContext());
  // Other measures, and a context without a root, take the ordinary base type.
  if (measure != MeasureRef(QF_MEASURE_TEMPERATURE) || root == nullptr) {
    return GetBaseType(measure);
  }
  // A part based on English units gets id 2, and one with another base system gets id 1.
  return GetTypeWithId(measure,
                       root->GetBaseSystem() == ENGLISH_UNIT_SYSTEM ? kFahrenheitId : kCelsiusId);
}

UNITS_FORWARD_MEASURE_FORMS(GetStandardTemperatureBaseType)

#define UNITS_BASE_TYPE_OF_SYSTEM(Operation, system)                                    \
  TypeRef Operation(const MeasureRef& measure) { return GetBaseType(system, measure); } \
  TypeRef Operation(const Measure* measure) { return GetBaseType(system, measure); }    \
  TypeRef Operation(unsigned contextTag, const MeasureRef& measure) {                   \
    return SeenIn(contextTag, Operation(measure));                                      \
  }                                                                                     \
  TypeRef Operation(const OM::MethodicObject* context, const MeasureRef& measure) {     \
    return SeenIn(context, Operation(measure));                                         \
  }

UNITS_BASE_TYPE_OF_SYSTEM(GetMetricBaseType, METRIC_UNIT_SYSTEM)
UNITS_BASE_TYPE_OF_SYSTEM(GetEnglishBaseType, ENGLISH_UNIT_SYSTEM)
UNITS_BASE_TYPE_OF_SYSTEM(GetSiBaseType, SI_UNIT_SYSTEM)
UNITS_BASE_TYPE_OF_SYSTEM(GetMicroScaleBaseType, MICRO_SCALE_UNIT_SYSTEM)

}  // namespace Zanth::Part::Unit
