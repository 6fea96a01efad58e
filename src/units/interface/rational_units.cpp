/*
 * Finds or makes the measure, unit type or quantity that stands for a product of constituents
 * raised to exponents, and brings the data of existing rational types up to date. Lookups come
 * before creation: an object with the same definition is reused, then one with the generated name
 * is considered, and only then is a new one made and registered. A type first needs the measure of
 * its product, and a new quantity does too, so both go through GetRationalMeasure. An invalid
 * handle is the answer when the lists are unusable or a name is already taken by something
 * different.
 */
#include "qelutils/units/rational_units.h"

#include "model/access.h"
#include "model/exponent_limit.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/enumerations.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/rational_def.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/rational_type.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

using Private::kLimitOfExponents;
using Private::Stored;

// Reports each broken condition. False when the lists cannot define a product at all.
template <class Handles, class IsUsable>
bool CheckDefinition(const Handles& handles, const std::vector<int>& exponents,
                     const char* sameSize, const char* notEmpty, const char* valid,
                     IsUsable isUsable) {
  // Only the sizes, the validity of the handles and isUsable decide the result. The exponent
  // checks below report but do not refuse.
  bool usable = Error::Always(exponents.size() == handles.size(), sameSize, kSourceName, __LINE__);
  // The check stands left of "&& usable" so that it runs, and reports, even after an earlier one
  // failed.
  usable = Error::Always(!handles.empty(), notEmpty, kSourceName, __LINE__) && usable;
  for (const int exponent : exponents) {
    // A zero exponent gets this one report and skips the range check.
    if (Error::Always(exponent != 0, "exponent != 0", kSourceName, __LINE__)) {
      // The message spells out 100 instead of taking it from kLimitOfExponents, so the two must be
      // kept in step.
      Error::Always(exponent < kLimitOfExponents && exponent > -kLimitOfExponents,
                    "exponent < 100 && exponent > -100", kSourceName, __LINE__);
    }
  }
  for (const auto& handle : handles)
    usable = Error::Always(handle.IsValid(), valid, kSourceName, __LINE__) && usable;
  // Here usable stands first, so isUsable is not asked about handles once any check above, or an
  // earlier handle, has failed.
  for (const auto& handle : handles) usable = usable && isUsable(handle);
  return usable;
}

template <class Range>
std::vector<int> ExponentsOf(const Range& range) {
  return std::vector<int>(range.begin(), range.end());
}

// Looks through the measures of the context for a rational one whose constituents and exponents
// equal the wanted definition. The first match wins, and an invalid handle means none was found.
MeasureRef FindRationalMeasure(const OM::MethodicObject* context, const RationalDef& wanted) {
  MeasureRefVector measures;
  GetMeasures(context, &measures);
  for (const MeasureRef& measure : measures) {
    const auto* rational = OM::Cast<RationalMeasure>(Stored(measure));
    if (rational == nullptr) continue;
    MeasureRefVector constituents;
    for (Measure* constituent : rational->GetConstituentMeasuresRange()) {
      constituents.push_back(MeasureRef(constituent));
    }
    if (RationalDef(constituents, ExponentsOf(rational->GetExponentsRange())) == wanted) {
      return measure;
    }
  }
  return {};
}

// The same search among the types of one measure, so the caller must have settled the measure of
// the product first.
TypeRef FindRationalType(const MeasureRef& measure, const RationalDef& wanted) {
  TypeRefVector types;
  GetTypes(measure, &types);
  for (const TypeRef& type : types) {
    const auto* rational = OM::Cast<RationalType>(Stored(type));
    if (rational == nullptr) continue;
    TypeRefVector constituents;
    for (Type* constituent : rational->GetConstituentTypesRange()) {
      constituents.push_back(TypeRef(constituent));
    }
    if (RationalDef(constituents, ExponentsOf(rational->GetExponentsRange())) == wanted) {
      return type;
    }
  }
  return {};
}

}  // namespace

// Both lists run in parallel: exponents[i] belongs to measures[i]. Length and time with exponents
// 1 and -1, for example, ask for the measure of length per time.
MeasureRef GetRationalMeasure(const OM::MethodicObject* context, const MeasureRefVector& measures,
                              const std::vector<int>& exponents) {
  const bool usable = CheckDefinition(
      measures, exponents, "exponents.size() == measureRefs.size()", "!measureRefs.empty()",
      "measureRef.IsValid()", [](const MeasureRef& measure) {
        // The unitless measure is refused as a constituent.
        return Error::Always(measure != MeasureRef(QF_MEASURE_UNITLESS),
                             "measureRef != Zanth::Part::Unit::MeasureRef(QF_MEASURE_UNITLESS)",
                             kSourceName, __LINE__);
      });
  if (!usable) return {};
  // Compared by definition before any name is generated, so a product that exists already is
  // returned whatever its name is.
  if (const MeasureRef found = FindRationalMeasure(context, RationalDef(measures, exponents));
      found.IsValid()) {
    return found;
  }
  // Another measure may have the product's name, such as the built-in "Per Area".
  const UString name = RationalMeasure::GenerateName(measures, exponents);
  // A measure that bears the name is taken only if its dimensions match. Otherwise the call gives
  // up, since creating the product would put a second measure of that name in the context.
  if (const MeasureRef named = GetMeasureWithName(context, name); named.IsValid()) {
    const bool same =
        GetDimensions(named) == RationalMeasure::CalculateDimensions(measures, exponents);
    return same ? MeasureRef(context, named) : MeasureRef();
  }
  // Without a context, the new measure belongs to the unit root's base object.
  const OM::MethodicObject* owner =
      context != nullptr ? context : Private::GetUnitRoot()->GetBaseOMObject();
  RationalMeasure* made =
      RationalMeasureFactory::CreateRationalMeasure(Private::Receiving(owner), measures, exponents);
  // Creating the measure and entering it in the table are separate steps, and the handle is given
  // out only after both.
  Private::AddMeasureToTable(made);
  return MeasureRef(made);
}

// Derives the measure of the product from the measures of the types, with the same exponents, then
// finds or makes the type within that measure.
TypeRef GetRationalType(const OM::MethodicObject* context, const TypeRefVector& types,
                        const std::vector<int>& exponents) {
  // The condition for single types accepts them all. A type of the unitless measure is turned away
  // later, when GetRationalMeasure checks the measures.
  const bool usable =
      CheckDefinition(types, exponents, "exponents.size() == typeRefs.size()", "!typeRefs.empty()",
                      "typeRef.IsValid()", [](const TypeRef&) { return true; });
  if (!usable) return {};
  MeasureRefVector measures;
  for (const TypeRef& type : types) measures.push_back(type.GetMeasureRef());
  const MeasureRef measure = GetRationalMeasure(context, measures, exponents);
  // No type can be made without a measure to own it, so a refused measure refuses the type too.
  if (!measure.IsValid()) return {};
  if (const TypeRef found = FindRationalType(measure, RationalDef(types, exponents));
      found.IsValid()) {
    return found;
  }
  // Handles of other contexts never equal the constituents, so the name decides.
  UString name, symbol, description;
  // Filled in by the call below along with symbol and description, but only the name is used here.
  ConversionData data;
  RationalType::GeneratePropertiesFromConstituentData(exponents, types, name, symbol, description,
                                                      data);
  if (const TypeRef named = GetTypeWithName(measure, name); named.IsValid()) return named;
  Measure* owner = measure.GetMeasure();
  RationalType* made = RationalTypeFactory::CreateRationalType(owner, exponents, types);
  // The type is added to its measure explicitly after creation, before its handle is given out.
  owner->AddType(made);
  return TypeRef(made);
}

// A quantity is looked up by name first. If one exists, the localized texts, description and
// abbreviation passed in are ignored, and the measures and exponents only serve to check that it
// means the same product.
QuantityRef GetQuantity(const OM::MethodicObject* context, const MeasureRefVector& measures,
                        const std::vector<int>& exponents, const UString& name,
                        const UString& localizedName, const UString& description,
                        const UString& localizedDescription, const UString& abbreviation) {
  // The name is the key of the lookup, so an empty one is refused before anything is searched or
  // made.
  if (name.empty()) return {};
  const QuantityRef found = GetQuantityWithName(context, name);
  if (!found.IsValid()) {
    // The measure may be newly created here, and it stays in its table as a result of this call.
    const MeasureRef measure = GetRationalMeasure(context, measures, exponents);
    if (!measure.IsValid()) return {};
    const OM::MethodicObject* owner =
        context != nullptr ? context : Private::GetUnitRoot()->GetBaseOMObject();
    Quantity* quantity = CustomQuantityFactory::CreateCustomQuantity(
        Private::Receiving(owner), name, localizedName, description, localizedDescription,
        abbreviation, NO_DB_FORMAT, measure.GetTag());
    Private::AddQuantityToTable(quantity);
    return QuantityRef(quantity);
  }
  const MeasureRef root = found.GetRootMeasure();
  const Measure* object = root.IsValid() ? root.GetMyMeasure() : nullptr;
  if (object == nullptr) return {};
  if (const auto* rational = OM::Cast<RationalMeasure>(object)) {
    MeasureRefVector constituents;
    for (Measure* constituent : rational->GetConstituentMeasuresRange()) {
      constituents.push_back(MeasureRef(constituent));
    }
    const RationalDef stored(constituents, ExponentsOf(rational->GetExponentsRange()));
    // A quantity of that name built from another product gives an invalid handle rather than a
    // quantity with an unexpected meaning.
    return stored == RationalDef(measures, exponents) ? found : QuantityRef();
  }
  // A measure that is not rational, such as the built-in "Per Area", may stand for the product.
  const bool stands =
      object->GetName() == RationalMeasure::GenerateName(measures, exponents) &&
      object->GetDimensions() == RationalMeasure::CalculateDimensions(measures, exponents);
  return stands ? found : QuantityRef();
}

QuantityRef GetQuantity(unsigned contextTag, const MeasureRefVector& measures,
                        const std::vector<int>& exponents, const UString& name,
                        const UString& localizedName, const UString& description,
                        const UString& localizedDescription, const UString& abbreviation) {
  return GetQuantity(Private::ContextOf(contextTag), measures, exponents, name, localizedName,
                     description, localizedDescription, abbreviation);
}

// Passes empty texts for the localized name and the localized description.
QuantityRef GetQuantity(const OM::MethodicObject* context, const MeasureRefVector& measures,
                        const std::vector<int>& exponents, const UString& name,
                        const UString& description, const UString& abbreviation) {
  return GetQuantity(context, measures, exponents, name, {}, description, {}, abbreviation);
}

QuantityRef GetQuantity(unsigned contextTag, const MeasureRefVector& measures,
                        const std::vector<int>& exponents, const UString& name,
                        const UString& description, const UString& abbreviation) {
  return GetQuantity(Private::ContextOf(contextTag), measures, exponents, name, {}, description, {},
                     abbreviation);
}

// Works out afresh the conversion data of rational types whose measure has an angle dimension,
// from their constituents as seen in the context. Measures of that kind also get their base types
// set again where a type is built wholly from base types.
void FixUpConversionDataForRationalMeasures(unsigned contextTag) {
  const OM::MethodicObject* context = Private::ContextOf(contextTag);
  if (!Error::Always(context != nullptr, "context != nullptr", kSourceName, __LINE__)) return;
  const IRootObject* root = context->GetUnitRoot();
  const MeasuresTable* table = root != nullptr ? root->GetMeasuresTable() : nullptr;
  if (table == nullptr) return;
  for (Measure* object : table->GetMeasureObjects()) {
    auto* measure = OM::Cast<RationalMeasure>(object);
    // A nonzero angle exponent is required, so a plain length per time is passed over while an
    // angle per time is handled.
    if (measure == nullptr || measure->GetDimensions()[ANGLE_DIMENSION] == 0 ||
        measure->GetNumberOfTypes() == 0) {
      continue;
    }
    for (Type* candidate : Private::TypesOf(*measure)) {
      auto* type = OM::Cast<RationalType>(candidate);
      if (type == nullptr) continue;
      // Kept so that the new data can be compared with it and written only on a difference.
      const ConversionData old = type->GetConversionData(METRIC_UNIT_SYSTEM);
      // Each flag stays true only while every constituent so far is the base type of its own
      // measure in that system. One other constituent clears it for good.
      bool metricBase = true, englishBase = true, siBase = true;
      TypeRefVector constituents;
      std::vector<int> exponents;
      // The shorter of the two lists sets the limit, so neither is read past its end if their
      // lengths differ.
      const int count = std::min(type->GetNumberOfConstituents(), type->GetExponentsRange().size());
      for (int i = 0; i < count; ++i) {
        // Seen in the context, so that it is compared below with base types reached through the
        // same handle. Handles of different contexts would not be equal.
        const TypeRef constituent(context, type->GetConstituent(i));
        constituents.push_back(constituent);
        exponents.push_back(type->GetExponentOfConstituent(i));
        const MeasureRef of = constituent.GetMeasureRef();
        metricBase = metricBase && GetMetricBaseType(of) == constituent;
        englishBase = englishBase && GetEnglishBaseType(of) == constituent;
        siBase = siBase && GetSiBaseType(of) == constituent;
      }
      UString name, symbol, description;
      ConversionData data;
      RationalType::GeneratePropertiesFromConstituentData(exponents, constituents, name, symbol,
                                                          description, data);
      // Unchanged types are left alone, so a second run on settled data writes nothing here.
      if (data != old) type->SetConversionData(data);
      // A base type is replaced only by a type that qualifies for that system. If the flag is
      // false, the measure keeps the base type it has.
      if (metricBase && measure->GetMetricBaseType() != type) measure->SetMetricBaseType(type);
      if (englishBase && measure->GetEnglishBaseType() != type) measure->SetEnglishBaseType(type);
      if (siBase && measure->GetSiBaseType() != type) measure->SetSiBaseType(type);
    }
  }
}

}  // namespace Zanth::Part::Unit
