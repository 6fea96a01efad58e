// The degree-based and kernel types of a measure.
#include "interface/forms.h"
#include "model/access.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/settings.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

// The degree-based type of each measure of angles, by its id in the measure.
constexpr struct {
  QF_UNIT_MEASURE_TYPE_e measure;
  int id;
} kDegreeTypes[] = {
    {QF_MEASURE_ANGLE, 2},                             // Degrees
    {QF_MEASURE_ANGULAR_VELOCITY, 3},                  // DegreesPerSecond
    {QF_MEASURE_ANGULAR_ACCELERATION, 3},              // DegreesPerSecondSquared
    {QF_MEASURE_MOMENT_PER_ANGLE, 1},                  // MilliNewtonMilliMeterPerDegree
    {QF_MEASURE_ANGULAR_MOMENTUM_PER_UNIT_ANGLE, 1},   // MilliNewtonMilliMeterSecondPerDegree
    {QF_MEASURE_VOLTAGE_PER_ANGULAR_VELOCITY, 8},      // MicroVoltSecondPerDegree
    {QF_MEASURE_ANGULAR_JERK, 3},                      // DegreesPerSecondCubed
    {QF_MEASURE_FORCE_PER_UNIT_ANGLE, 1},              // MilliNewtonPerDeg
    {QF_MEASURE_LENGTH_PER_ANGLE, 3},                  // MillimeterPerDegree
    {QF_MEASURE_PER_ANGLE, 2},                         // PerDegree
    {QF_MEASURE_PER_ANGLE_SQUARED, 2},                 // PerDegreeSquared
    {QF_MEASURE_MASS_MOMENT_OF_INERTIA_PER_ANGLE, 1},  // KilogramMilliMeterSquaredPerDegree
};

// The kernel's types in SI and in micro-scale contexts, where they are not the base types.
constexpr struct {
  QF_UNIT_MEASURE_TYPE_e measure;
  const char* si;
  const char* microScale;
} kKernelTypes[] = {
    {QF_MEASURE_LENGTH, "HectoMeter", "CentiMeter"},
    {QF_MEASURE_AREA, "SquareHectoMeter", "SquareCentiMeter"},
    {QF_MEASURE_VOLUME, "CubicHectoMeter", "CubicCentiMeter"},
    {QF_MEASURE_MASS, "GigaGram", "MilliGram"},
    {QF_MEASURE_MASS_DENSITY, "GigaGramPerCubicHectoMeter", "MilliGramPerCubicCentiMeter"},
    {QF_MEASURE_FORCE, "MegaNewton", "MicroNewton"},
    {QF_MEASURE_MASS_MOMENT_OF_INERTIA, "GigaGramHectoMeterSquared", "MilliGramCentiMeterSquared"},
    {QF_MEASURE_MOMENT_OF_INERTIA_AREA, "HectoMeterFourth", "CentiMeterFourth"},
    {QF_MEASURE_MASS_PER_UNIT_AREA, "GigagramPerHectoMeterSquared",
     "MilligramPerCentiMeterSquared"},
    {QF_MEASURE_MASS_LENGTH, "GigaGramHectoMeter", "MilliGramCentiMeter"},
};

TypeRef ScaledKernelType(const MeasureRef& measure, bool si) {
  const int type = measure.GetQfUnitMeasureType();
  for (const auto& row : kKernelTypes) {
    if (row.measure == type) return GetTypeWithName(measure, si ? row.si : row.microScale);
  }
  ERROR_assertion_failed(kSourceName, __LINE__, "Measure %s is not supported for GetFerrolithType",
                         Private::Stored(measure)->GetNameChars());
  return GetBaseType(measure);
}

}  // namespace

TypeRef GetDegreeBaseType(const MeasureRef& measure) {
  for (const auto& row : kDegreeTypes) {
    if (measure == MeasureRef(row.measure)) return GetTypeWithId(measure, row.id);
  }
  return GetBaseType(measure);
}

TypeRef GetFerrolithType(const MeasureRef& measure) {
  Private::RequireValid(measure);
  const IRootObject* root = Private::RootOf(measure.GetContext());
  switch (root != nullptr ? root->GetBaseSystem() : INVALID_UNIT_SYSTEM) {
    case METRIC_UNIT_SYSTEM:
    case ENGLISH_UNIT_SYSTEM:
      return GetBaseType(SI_UNIT_SYSTEM, measure);
    case SI_UNIT_SYSTEM:
      return ScaledKernelType(measure, true);
    case MICRO_SCALE_UNIT_SYSTEM:
      return ScaledKernelType(measure, false);
    default:
      ERROR_raise(kSourceName, __LINE__, kInvalidUnitSystemError,
                  "For this operation, the unit system must be either Metric, English, SI, or "
                  "MicroScale");
  }
}

UNITS_FORWARD_MEASURE_FORMS(GetDegreeBaseType)
UNITS_FORWARD_MEASURE_FORMS(GetFerrolithType)

}  // namespace Zanth::Part::Unit
