/*
 * Decides which type a measure or quantity is shown in when its user has not named one. For a
 * quantity, its own override comes first, then the override of its root measure, then the default
 * of the context's unit system; a measure starts at the second step. The object and tag forms wrap
 * their arguments in handles and forward to the handle forms. Unitless input gives an empty
 * handle, which callers must accept as a proper answer.
 */
#include "qelutils/units/default_types.h"

#include "interface/forms.h"
#include "interface/type_selection.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/settings.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

using Private::Stored;

// Picks a member function instead of calling it, so that TypeOfCounterpart can apply it to the
// measure that it finds. SI has no separate default here and answers with its base type.
Private::TypeGetter DefaultTypeGetter(System system) {
  switch (system) {
    case METRIC_UNIT_SYSTEM:
      return &Measure::GetMetricSystemDefaultType;
    case ENGLISH_UNIT_SYSTEM:
      return &Measure::GetEnglishSystemDefaultType;
    case SI_UNIT_SYSTEM:
      return &Measure::GetSiBaseType;
    case MICRO_SCALE_UNIT_SYSTEM:
      return &Measure::GetMicroScaleSystemDefaultType;
    default:
      ERROR_raise(kSourceName, __LINE__, kInvalidUnitSystemError,
                  "For this operation, the unit system must be either Metric, English or SI");
  }
}

// Falls back on AskDefaultUnitSystem only if the context has no valid system of its own, and
// requires a valid one in the end.
System SystemToShow(const OM::MethodicObject* context) {
  System system = GetDefaultSystem(context);
  if (system == INVALID_UNIT_SYSTEM) system = Private::AskDefaultUnitSystem();
  Error::Always(system != INVALID_UNIT_SYSTEM, "system != Part::Unit::System::INVALID_UNIT_SYSTEM",
                kSourceName, __LINE__);
  return system;
}

// The object that carries the context's override of `quantity`, or null.
const Quantity* OverrideHolder(const QuantityRef& quantity) {
  // A quantity that is not in its context may still have a customized equivalent in the part's
  // table, and the override sits on that object.
  if (quantity.IsInContext()) return Stored(quantity);
  const QuantitiesTable* table = Private::RootOf(quantity.GetContext())->GetQuantitiesTable(true);
  return Stored(table->GetEquivalentCustomizedQuantity(quantity));
}

// Accepts null, so the result of a failed lookup can be passed in unchecked.
const Type* OverrideOf(const Quantity* quantity) {
  return quantity != nullptr ? quantity->GetDefaultTypeOverride() : nullptr;
}

}  // namespace

TypeRef GetSystemDefaultType(const System& system, const MeasureRef& measure) {
  Private::RequireValid(measure);
  return Private::TypeOfCounterpart(measure, DefaultTypeGetter(system));
}

TypeRef GetSystemDefaultType(const MeasureRef& measure) {
  Private::RequireValid(measure);
  // Without a context there is no default system to read, so this form raises; the form that is
  // given a system needs none.
  if (measure.GetContext() == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitSystemError,
                "Attempt to get the system default type of a measure in an invalid context");
  }
  return GetSystemDefaultType(GetDefaultSystem(measure.GetContext()), measure);
}

// With useOverride false the measure's override is skipped and the system default answers even
// where an override is set.
TypeRef SelectDefaultType(const MeasureRef& measure, bool useOverride) {
  if (Private::IsUnitless(Private::RequireSeenInPart(measure))) return {};
  TypeRef type = useOverride ? GetDefaultTypeOverride(measure) : TypeRef();
  if (!type.IsValid()) type = GetSystemDefaultType(SystemToShow(measure.GetContext()), measure);
  if (!type.IsValid()) Private::RaiseInvalidMeasureRef();
  return type;
}

TypeRef GetDefaultType(const MeasureRef& measure) { return SelectDefaultType(measure, true); }

TypeRef GetDefaultTypeOverride(const MeasureRef& measure) {
  return Private::FindOverride(measure, &Measure::GetDefaultTypeOverride);
}

void SetDefaultTypeOverride(const MeasureRef& measure, const TypeRef& type) {
  Private::StoreOverride(measure, type, &Measure::SetDefaultTypeOverride);
}

UNITS_FORWARD_MEASURE_FORMS(GetSystemDefaultType)
UNITS_FORWARD_MEASURE_FORMS(GetDefaultType)
UNITS_FORWARD_MEASURE_FORMS(GetDefaultTypeOverride)

TypeRef GetDefaultType(const QuantityRef& quantity) {
  Private::RequireValid(quantity);
  if (Private::PartRootOf(quantity.GetContext()) == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidQuantityError,
                "Attempt to get a default Type from a Quantity or Measure in global context (no "
                "assigned unit system)");
  }
  // Must come before the lookups, since their empty result would end in an error below.
  if (quantity.IsRepresentingUnitlessMeasure()) return {};
  TypeRef type = GetDefaultTypeOverride(quantity);
  if (!type.IsValid()) type = SelectDefaultTypeOfQuantity(quantity);
  if (!type.IsValid()) Private::RaiseInvalidQuantityRef();
  return type;
}

// Returns an empty handle where GetDefaultType would raise. The root measure is seen in the
// quantity's context, so that context's override and system apply.
TypeRef SelectDefaultTypeOfQuantity(const QuantityRef& quantity) {
  if (!quantity.IsValid() || Private::PartRootOf(quantity.GetContext()) == nullptr) return {};
  const MeasureRef measure = quantity.GetRootMeasure();
  return measure.IsValid() ? GetDefaultType(quantity.GetContext(), measure) : TypeRef();
}

TypeRef GetDefaultTypeOverride(const QuantityRef& quantity) {
  Private::RequireValid(quantity);
  if (Stored(quantity) == nullptr) return {};
  const Type* type = OverrideOf(OverrideHolder(quantity));
  // The context's override wins; failing that, the built-in quantity of the same name is asked for
  // one.
  if (type == nullptr)
    type = OverrideOf(Stored(Private::GetSystemQuantityWithName(Stored(quantity)->GetName())));
  return TypeRef(quantity.GetContext(), type);
}

TypeRef GetDefaultType(const Quantity* quantity) { return GetDefaultType(QuantityRef(quantity)); }

TypeRef GetDefaultTypeOverride(const Quantity* quantity) {
  return GetDefaultTypeOverride(QuantityRef(quantity));
}

}  // namespace Zanth::Part::Unit
