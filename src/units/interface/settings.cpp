#include "qelutils/units/settings.h"

#include "model/access.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

using Private::ContextOf;

constexpr struct {
  PART_units units;
  System system;
} kPartUnits[] = {
    {PART_UNITS_METRIC, METRIC_UNIT_SYSTEM},
    {PART_UNITS_ENGLISH, ENGLISH_UNIT_SYSTEM},
    {PART_UNITS_SI, SI_UNIT_SYSTEM},
    {PART_UNITS_MICRO_SCALE, MICRO_SCALE_UNIT_SYSTEM},
};

IRootObject& RootTo(const char* purpose, const OM::MethodicObject* context) {
  IRootObject* root = context != nullptr ? context->GetUnitRoot() : nullptr;
  if (root == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitContextError,
                "Attempt to use invalid context to %s", purpose);
  }
  return *root;
}

}  // namespace

System GetBaseSystem(const OM::MethodicObject* context) {
  return RootTo("determine a base unit system", context).GetBaseSystem();
}

System GetDefaultSystem(const OM::MethodicObject* context) {
  const IRootObject& root = RootTo("determine a default unit system", context);
  const System chosen = root.GetDefaultSystem();
  return chosen != INVALID_UNIT_SYSTEM ? chosen : root.GetBaseSystem();
}

InfoUnits GetInfoUnits(const OM::MethodicObject* context) {
  return RootTo("determine the info unit system", context).GetInfoUnits();
}

System GetBaseSystem(unsigned contextTag) { return GetBaseSystem(ContextOf(contextTag)); }
System GetDefaultSystem(unsigned contextTag) { return GetDefaultSystem(ContextOf(contextTag)); }
InfoUnits GetInfoUnits(unsigned contextTag) { return GetInfoUnits(ContextOf(contextTag)); }

void SetDefaultSystem(unsigned contextTag, const System& system) {
  RootTo("set the default unit system", ContextOf(contextTag)).SetDefaultSystem(system);
}

void SetInfoUnits(unsigned contextTag, const InfoUnits& units) {
  RootTo("set the info unit system", ContextOf(contextTag)).SetInfoUnits(units);
}

System PartUnitsToUnitSystem(const PART_units& units) {
  for (const auto& pair : kPartUnits) {
    if (pair.units == units) return pair.system;
  }
  return INVALID_UNIT_SYSTEM;
}

PART_units UnitSystemToPartUnits(const System& system) {
  for (const auto& pair : kPartUnits) {
    if (pair.system == system) return pair.units;
  }
  return PART_UNITS_OTHER;
}

}  // namespace Zanth::Part::Unit
