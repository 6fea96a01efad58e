#include "qelutils/units/custom_units.h"

#include "model/access.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/enumerations.h"
#include "qelutils/units/system_units.h"
#include "traces.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

void RefuseBadges(bool isMetric, bool isSi, bool isEnglish) {
  if (isMetric) return;
  if (isSi) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitSystemError,
                "Attempt to create a unit Type object that is SI but not metric");
  }
  if (!isEnglish) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitSystemError,
                "Attempt to create a unit Type object that is neither metric nor English");
  }
}

}  // namespace

TypeRef CreateType(const MeasureRef& measure, const UString& name, const UString& symbol,
                   const UString& description, const ConversionData& data, bool isMetric, bool isSi,
                   bool isEnglish) {
  // Unitless is a valid handle without a measure object to add to.
  if (!measure.IsValid() || measure.GetMyMeasure() == nullptr) Private::RaiseInvalidMeasureRef();
  RefuseBadges(isMetric, isSi, isEnglish);
  // A measure looked up without a context is seen in the system root.
  const OM::MethodicObject* context = measure.GetContext() != nullptr
                                          ? measure.GetContext()
                                          : Private::GetUnitRoot()->GetBaseOMObject();
  // The measure as the context sees it: in a part, the part's own copy of a built-in measure.
  Measure* owner = MeasureRef(context, measure).GetMeasure();
  CustomType* type = CustomTypeFactory::CreateCustomType(
      Private::Receiving(context), name, symbol, description, data, isMetric, isSi, isEnglish);
  owner->AddType(type);
  if (RDEBUG_is_on(Private::kCreateTypeToken)) {
    RDEBUG_print_message(
        "Part_Unit_CreateType Created %s Type with name %s, symbol %s, "
        "description %s\n",
        isMetric ? "metric" : "English", name, symbol, description);
  }
  return TypeRef(type);
}

void CopyUserDefinedTypes(unsigned fromContextTag, unsigned toContextTag) {
  TypeRefVector types;
  GetTypes(fromContextTag, &types);
  for (TypeRef& type : types) {
    if (!type.IsInContext() || !type.IsUserDefined()) continue;
    type.SetContext(toContextTag);
    type.GetTag();  // finds the type of that name there, or copies this one
  }
}

}  // namespace Zanth::Part::Unit
