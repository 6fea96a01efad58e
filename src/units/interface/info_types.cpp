#include "qelutils/units/info_types.h"

#include <array>

#include "interface/forms.h"
#include "interface/type_selection.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/settings.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

// The types of the foot-pound, millimetre-gram and centimetre-gram families.
constexpr struct {
  QF_UNIT_MEASURE_TYPE_e measure;
  std::array<const char*, 3> names;
} kFamilyTypes[] = {
    {QF_MEASURE_LENGTH, {"Feet", "MilliMeter", "CentiMeter"}},
    {QF_MEASURE_AREA, {"SquareFeet", "SquareMilliMeter", "SquareCentiMeter"}},
    {QF_MEASURE_VOLUME, {"CubicFeet", "CubicMilliMeter", "CubicCentiMeter"}},
    {QF_MEASURE_MASS, {"PoundMass", "Gram", "Gram"}},
    {QF_MEASURE_MASS_DENSITY,
     {"PoundMassperCubicFoot", "GramPerCubicMilliMeter", "GramPerCubicCentiMeter"}},
    {QF_MEASURE_ANGLE, {"Degrees", "Degrees", "Degrees"}},
    {QF_MEASURE_FORCE, {"PoundForce", "Newton", "Newton"}},
    {QF_MEASURE_MASS_MOMENT_OF_INERTIA,
     {"PoundMassFeetSquared", "GramMilliMeterSquared", "GramCentiMeterSquared"}},
    {QF_MEASURE_MASS_PER_UNIT_AREA,
     {"PoundPerFootSquared", "GramPerMilliMeterSquared", "GramPerCentiMeterSquared"}},
    {QF_MEASURE_MASS_LENGTH, {"PoundMassFeet", "GramMilliMeter", "GramCentiMeter"}},
};

// Null when `units` is none of those families, or has no type for the measure.
const char* FamilyTypeName(InfoUnits units, QF_UNIT_MEASURE_TYPE_e measure) {
  if (units < FOOT_POUND_INFO_UNITS || units > CENTIMETER_GRAM_NEWTON_INFO_UNITS) return nullptr;
  for (const auto& row : kFamilyTypes) {
    if (row.measure == measure) return row.names[units - FOOT_POUND_INFO_UNITS];
  }
  return nullptr;
}

}  // namespace

TypeRef SelectInfoType(const InfoUnits& units, const MeasureRef& measure, bool useOverride) {
  if (Private::IsUnitless(Private::RequireValid(measure))) return {};
  if (const TypeRef chosen = useOverride ? GetInfoTypeOverride(measure) : TypeRef();
      chosen.IsValid())
    return chosen;
  switch (units) {
    case ENGLISH_DEFAULT_INFO_UNITS:
      return GetSystemDefaultType(ENGLISH_UNIT_SYSTEM, measure);
    case SI_DEFAULT_INFO_UNITS:
      return GetSystemDefaultType(SI_UNIT_SYSTEM, measure);
    case METRIC_DEFAULT_INFO_UNITS:
      return GetSystemDefaultType(METRIC_UNIT_SYSTEM, measure);
    default:
      const char* name = FamilyTypeName(units, measure.GetQfUnitMeasureType());
      return name != nullptr ? GetTypeWithName(measure, name) : SelectDefaultType(measure, false);
  }
}

TypeRef GetInfoType(const MeasureRef& measure) {
  Private::RequireSeenInPart(measure);
  return SelectInfoType(GetInfoUnits(measure.GetContext()), measure, true);
}

TypeRef GetInfoType(const InfoUnits& units, const MeasureRef& measure) {
  return SelectInfoType(units, measure, true);
}

TypeRef GetInfoType(const InfoUnits& units, const Measure* measure) {
  return GetInfoType(units, MeasureRef(measure));
}

TypeRef GetInfoType(unsigned contextTag, const InfoUnits& units, const MeasureRef& measure) {
  return GetInfoType(units, MeasureRef(contextTag, measure));
}

TypeRef GetInfoType(const OM::MethodicObject* context, const InfoUnits& units,
                    const MeasureRef& measure) {
  return GetInfoType(units, MeasureRef(context, measure));
}

TypeRef GetSystemInfoType(const MeasureRef& measure) {
  Private::RequireValid(measure);
  if (measure.GetContext() == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitSystemError,
                "Attempt to get the system info type of a measure in an invalid context");
  }
  return SelectInfoType(GetInfoUnits(measure.GetContext()), measure, false);
}

TypeRef GetInfoTypeOverride(const MeasureRef& measure) {
  return Private::FindOverride(measure, &Measure::GetInfoTypeOverride);
}

void SetInfoTypeOverride(const MeasureRef& measure, const TypeRef& type) {
  Private::StoreOverride(measure, type, &Measure::SetInfoTypeOverride);
}

UNITS_FORWARD_MEASURE_FORMS(GetInfoType)
UNITS_FORWARD_MEASURE_FORMS(GetSystemInfoType)
UNITS_FORWARD_MEASURE_FORMS(GetInfoTypeOverride)

}  // namespace Zanth::Part::Unit
