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

// What each use of a context says when the context has no unit root.
constexpr const char* kNoBaseSystem =
    "Attempt to use invalid context to determine a base unit system";
constexpr const char* kNoDefaultSystem =
    "Attempt to use invalid context to determine a default unit system";
constexpr const char* kNoInfoUnits =
    "Attempt to use invalid context to determine the info unit system";
constexpr const char* kCannotSetDefaultSystem =
    "Attempt to use invalid context to set the default unit system";
constexpr const char* kCannotSetInfoUnits =
    "Attempt to use invalid context to set the info unit system";

IRootObject& RootTo(const char* refusal, const OM::MethodicObject* context) {
  IRootObject* root = context != nullptr ? context->GetUnitRoot() : nullptr;
  if (root == nullptr) ERROR_raise(kSourceName, __LINE__, kInvalidUnitContextError, "%s", refusal);
  return *root;
}

}  // namespace

System GetBaseSystem(const OM::MethodicObject* context) {
  return RootTo(kNoBaseSystem, context).GetBaseSystem();
}

System GetDefaultSystem(const OM::MethodicObject* context) {
  const IRootObject& root = RootTo(kNoDefaultSystem, context);
  const System chosen = root.GetDefaultSystem();
  return chosen != INVALID_UNIT_SYSTEM ? chosen : root.GetBaseSystem();
}

InfoUnits GetInfoUnits(const OM::MethodicObject* context) {
  return RootTo(kNoInfoUnits, context).GetInfoUnits();
}

System GetBaseSystem(unsigned contextTag) { return GetBaseSystem(ContextOf(contextTag)); }
System GetDefaultSystem(unsigned contextTag) { return GetDefaultSystem(ContextOf(contextTag)); }
InfoUnits GetInfoUnits(unsigned contextTag) { return GetInfoUnits(ContextOf(contextTag)); }

void SetDefaultSystem(unsigned contextTag, const System& system) {
  RootTo(kCannotSetDefaultSystem, ContextOf(contextTag)).SetDefaultSystem(system);
}

void SetInfoUnits(unsigned contextTag, const InfoUnits& units) {
  RootTo(kCannotSetInfoUnits, ContextOf(contextTag)).SetInfoUnits(units);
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
