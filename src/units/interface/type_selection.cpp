/*
 * Chooses unit types for a measure through getter and setter pointers passed in by the caller, so
 * one lookup serves several kinds of type. Reading an override asks the object that holds the
 * context's own overrides first and the system root's counterpart second. Storing one checks the
 * type, resolves it in the measure's context, sets it and then updates the measures table.
 * Returned handles carry the context of the measure that was asked about.
 */
#include "interface/type_selection.h"

#include "qelutils/units/measures_table.h"
#include "qelutils/units/system_units.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit::Private {
namespace {

// The object that carries the context's overrides of `measure`, or null.
const Measure* OverrideHolder(const MeasureRef& measure) {
  // A measure that lies in the context holds its overrides itself; for another one the context's
  // table is searched for its customized equivalent.
  if (measure.IsInContext()) return Stored(measure);
  const MeasuresTable* table = RootOf(measure.GetContext())->GetMeasuresTable();
  return table != nullptr ? Stored(table->GetEquivalentCustomizedMeasure(measure)) : nullptr;
}

}  // namespace

TypeGetter BaseTypeGetter(System system) {
  switch (system) {
    case METRIC_UNIT_SYSTEM:
      return &Measure::GetMetricBaseType;
    case ENGLISH_UNIT_SYSTEM:
      return &Measure::GetEnglishBaseType;
    case SI_UNIT_SYSTEM:
      return &Measure::GetSiBaseType;
    case MICRO_SCALE_UNIT_SYSTEM:
      return &Measure::GetMicroScaleBaseType;
    default:
      return nullptr;
  }
}

TypeRef TypeOfCounterpart(const MeasureRef& measure, TypeGetter getter) {
  const MeasureRef counterpart = GetSystemMeasureOf(measure);
  const Measure* source = Stored(counterpart.IsValid() ? counterpart : measure);
  return TypeRef(measure.GetContext(), (source->*getter)());
}

const Measure& RequireSeenInPart(const MeasureRef& measure) {
  const Measure& object = RequireValid(measure);
  // PartRootOf answers null for a null context and for the system root alike, so both raise here.
  if (PartRootOf(measure.GetContext()) == nullptr) {
    ERROR_raise(
        kSourceName, __LINE__, kInvalidMeasureError,
        "Attempt to get a default Type from a Measure in global context (no assigned unit system)");
  }
  return object;
}

TypeRef FindOverride(const MeasureRef& measure, TypeGetter getter) {
  // Reading answers an empty handle for the unitless measure, while StoreOverride raises for it.
  if (IsUnitless(RequireValid(measure))) return {};
  const auto overrideOf = [getter](const Measure* holder) {
    return holder ? (holder->*getter)() : nullptr;
  };
  const Type* type = overrideOf(OverrideHolder(measure));
  // The fallback also applies when a holder exists but has no override of the kind that the getter
  // reads.
  if (type == nullptr) type = overrideOf(Stored(GetSystemMeasureOf(measure)));
  return TypeRef(measure.GetContext(), type);
}

void StoreOverride(const MeasureRef& measure, const TypeRef& type, TypeSetter setter) {
  if (IsUnitless(RequireValid(measure))) RaiseInvalidMeasureRef();
  // A type of another measure would make the measure show and convert its values in a unit
  // of other dimensions; refuse it before anything is stored.
  if (Stored(type) != nullptr && !(RequireValid(type).AskMeasure() == measure)) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitTypeError,
                "Attempt to set an override with a unit type of another measure");
  }
  // The setter receives the type as the measure's context sees it, not the pointer stored in the
  // caller's handle.
  Type* resolved = TypeRef(measure.GetContext(), Stored(type)).GetType();
  Measure* holder = measure.GetMeasure();
  (holder->*setter)(resolved);
  // Runs after the setter, so that the table sees the measure with its new override.
  if (MeasuresTable* table = holder->GetUnitRoot()->GetMeasuresTable())
    table->UpdateCustomizedMeasuresSet(holder);
}

}  // namespace Zanth::Part::Unit::Private
