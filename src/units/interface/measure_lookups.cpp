// Finding measures and quantities: among the built-in ones first, then among the part's own.
#include "model/access.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"
#include "traces.h"

namespace Zanth::Part::Unit {
namespace {

using Private::ContextOf;

template <class Handle, class Table, class Key = UString>
struct Search {
  Handle (*builtIn)(const Key&);
  Handle (Table::*inPart)(const Key&) const;
  const char* traced;                               // What the key is, in the trace.
  Handle (*builtInRational)(const Key&) = nullptr;  // The second stage among the built-in ones.
};

using MeasureSearch = Search<MeasureRef, MeasuresTable>;
using QuantitySearch = Search<QuantityRef, QuantitiesTable>;

constexpr MeasureSearch kMeasureByString = {Private::GetSystemMeasureWithString,
                                            &MeasuresTable::GetContextOnlyMeasureWithString,
                                            "name or localized/mangled name"};
constexpr MeasureSearch kMeasureByName = {Private::GetSystemMeasureWithName,
                                          &MeasuresTable::GetContextOnlyMeasureWithName, "name"};
constexpr MeasureSearch kMeasureByLocalizedName = {
    Private::GetSystemMeasureWithLocalizedName,
    &MeasuresTable::GetContextOnlyMeasureWithLocalizedName, "localized name"};
constexpr MeasureSearch kMeasureByNameNoBlanks = {
    Private::GetSystemMeasureWithNameNoBlanksUpper,
    &MeasuresTable::GetContextOnlyMeasureWithNameNoBlanks,
    "mangled name (blanks replaced with underscores)"};
constexpr MeasureSearch kMeasureByNameNoBlanksUpper = {
    Private::GetSystemMeasureWithNameNoBlanksUpper,
    &MeasuresTable::GetContextOnlyMeasureWithNameNoBlanksUpper,
    "mangled name (uppercase and blanks replaced with underscores)"};
constexpr Search<MeasureRef, MeasuresTable, DimensionsKey> kMeasureByKey = {
    Private::GetSystemMeasureWithDimensionsKey,
    &MeasuresTable::GetContextOnlyMeasureWithDimensionsKey, "DimensionsKey"};

constexpr QuantitySearch kQuantityByString = {
    Private::GetSystemQuantityWithString, &QuantitiesTable::GetContextOnlyQuantityWithString,
    "name or localized name", Private::GetRationalQuantity};
constexpr QuantitySearch kQuantityByName = {Private::GetSystemQuantityWithName,
                                            &QuantitiesTable::GetContextOnlyQuantityWithName,
                                            "name", Private::GetRationalQuantityWithName};
constexpr QuantitySearch kQuantityByLocalizedName = {
    Private::GetSystemQuantityWithLocalizedName,
    &QuantitiesTable::GetContextOnlyQuantityWithLocalizedName, "localized name",
    Private::GetRationalQuantityWithLocalizedName};

const UString& Traced(const UString& text) { return text; }
UString Traced(const DimensionsKey& key) { return UStringFormatter("%d", key.ToInt()); }

template <class Handle>
UString Outcome(const Handle& found) {
  return found.IsValid() ? UStringFormatter("Found one with name %s", GetName(found))
                         : "Found none";
}

template <class Key>
MeasureRef FindMeasure(const Search<MeasureRef, MeasuresTable, Key>& search,
                       const OM::MethodicObject* context, const Key& key) {
  MeasureRef found = search.builtIn(key);
  if (found.IsValid()) {
    found.SetContext(context);
  } else if (const MeasuresTable* table = Private::PartMeasuresOf(context)) {
    found = (table->*search.inPart)(key);
  }
  if (RDEBUG_is_on(Private::kGetMeasureToken)) {
    RDEBUG_print_message("Part_Unit_GetMeasure: Getting MeasureRef with %s: %s. %s.\n",
                         search.traced, Traced(key), Outcome(found));
  }
  return found;
}

MeasureRef FindNamed(const MeasureSearch& search, const OM::MethodicObject* context,
                     const UString& name) {
  return name.empty() ? MeasureRef() : FindMeasure(search, context, name);
}

QuantityRef FindNamed(const QuantitySearch& search, const OM::MethodicObject* context,
                      const UString& name) {
  if (name.empty()) return {};
  QuantityRef found = search.builtIn(name);
  if (!found.IsValid() && search.builtInRational != nullptr) found = search.builtInRational(name);
  if (found.IsValid()) {
    found.SetContext(context);
  } else if (IRootObject* root = Private::PartRootOf(context)) {
    found = (root->GetQuantitiesTable(true)->*search.inPart)(name);
  }
  if (RDEBUG_is_on(Private::kGetQuantityToken)) {
    RDEBUG_print_message("Part_Unit_GetQuantity: Getting QuantityRef with %s: %s. %s.\n",
                         search.traced, name, Outcome(found));
  }
  return found;
}

}  // namespace

MeasureRef GetMeasure(const OM::MethodicObject* context, const UString& text) {
  return FindMeasure(kMeasureByString, context, text);
}

MeasureRef GetMeasure(unsigned contextTag, const UString& text) {
  return GetMeasure(ContextOf(contextTag), text);
}

MeasureRef GetMeasure(const OM::MethodicObject* context, const DimensionsKey& key) {
  if (!key.IsEmpty()) return FindMeasure(kMeasureByKey, context, key);
  if (RDEBUG_is_on(Private::kGetMeasureToken)) {
    RDEBUG_print_message(
        "Part_Unit_GetMeasure: Getting MeasureRef with DimensionsKey: %d. Not a valid key.\n",
        key.ToInt());
  }
  return {};
}

MeasureRef GetMeasure(const TypeRef& type) {
  return type.IsValid() ? MeasureRef(type.GetTag(), type) : MeasureRef(QF_MEASURE_UNITLESS);
}

MeasureRef GetMeasure(unsigned typeTag) { return GetMeasure(TypeRef(typeTag)); }
MeasureRef GetMeasure(const Type* type) { return GetMeasure(TypeRef(type)); }

#define UNITS_LOOKUP_BY_NAME(Handle, Operation, search)                      \
  Handle Operation(const OM::MethodicObject* context, const UString& text) { \
    return FindNamed(search, context, text);                                 \
  }                                                                          \
  Handle Operation(unsigned contextTag, const UString& text) {               \
    return FindNamed(search, ContextOf(contextTag), text);                   \
  }

UNITS_LOOKUP_BY_NAME(MeasureRef, GetMeasureWithName, kMeasureByName)
UNITS_LOOKUP_BY_NAME(MeasureRef, GetMeasureWithLocalizedName, kMeasureByLocalizedName)
UNITS_LOOKUP_BY_NAME(MeasureRef, GetMeasureWithNameNoBlanks, kMeasureByNameNoBlanks)
UNITS_LOOKUP_BY_NAME(MeasureRef, GetMeasureWithNameNoBlanksUpper, kMeasureByNameNoBlanksUpper)
UNITS_LOOKUP_BY_NAME(QuantityRef, GetQuantity, kQuantityByString)
UNITS_LOOKUP_BY_NAME(QuantityRef, GetQuantityWithName, kQuantityByName)
UNITS_LOOKUP_BY_NAME(QuantityRef, GetQuantityWithLocalizedName, kQuantityByLocalizedName)

}  // namespace Zanth::Part::Unit
