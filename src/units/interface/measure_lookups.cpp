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

// The traces take the key, and after a hit the name of what was found.
template <class Handle, class Table, class Key = UString>
struct Search {
  Handle (*builtIn)(const Key&);
  Handle (Table::*inPart)(const Key&) const;
  const char* foundTrace;
  const char* noneTrace;
  Handle (*builtInRational)(const Key&) = nullptr;  // The second stage among the built-in ones.
};

using MeasureSearch = Search<MeasureRef, MeasuresTable>;
using QuantitySearch = Search<QuantityRef, QuantitiesTable>;

constexpr MeasureSearch kMeasureByString = {
    Private::GetSystemMeasureWithString, &MeasuresTable::GetContextOnlyMeasureWithString,
    "Part_Unit_GetMeasure: Getting MeasureRef with name or localized/mangled name: %s. Found one "
    "with name %s.\n",
    "Part_Unit_GetMeasure: Getting MeasureRef with name or localized/mangled name: %s. Found "
    "none.\n"};
constexpr MeasureSearch kMeasureByName = {
    Private::GetSystemMeasureWithName, &MeasuresTable::GetContextOnlyMeasureWithName,
    "Part_Unit_GetMeasure: Getting MeasureRef with name: %s. Found one with name %s.\n",
    "Part_Unit_GetMeasure: Getting MeasureRef with name: %s. Found none.\n"};
constexpr MeasureSearch kMeasureByLocalizedName = {
    Private::GetSystemMeasureWithLocalizedName,
    &MeasuresTable::GetContextOnlyMeasureWithLocalizedName,
    "Part_Unit_GetMeasure: Getting MeasureRef with localized name: %s. Found one with name %s.\n",
    "Part_Unit_GetMeasure: Getting MeasureRef with localized name: %s. Found none.\n"};
constexpr MeasureSearch kMeasureByNameNoBlanks = {
    Private::GetSystemMeasureWithNameNoBlanksUpper,
    &MeasuresTable::GetContextOnlyMeasureWithNameNoBlanks,
    "Part_Unit_GetMeasure: Getting MeasureRef with mangled name (blanks replaced with "
    "underscores): %s. Found one with name %s.\n",
    "Part_Unit_GetMeasure: Getting MeasureRef with mangled name (blanks replaced with "
    "underscores): %s. Found none.\n"};
constexpr MeasureSearch kMeasureByNameNoBlanksUpper = {
    Private::GetSystemMeasureWithNameNoBlanksUpper,
    &MeasuresTable::GetContextOnlyMeasureWithNameNoBlanksUpper,
    "Part_Unit_GetMeasure: Getting MeasureRef with mangled name (uppercase and blanks replaced "
    "with underscores): %s. Found one with name %s.\n",
    "Part_Unit_GetMeasure: Getting MeasureRef with mangled name (uppercase and blanks replaced "
    "with underscores): %s. Found none.\n"};
constexpr Search<MeasureRef, MeasuresTable, DimensionsKey> kMeasureByKey = {
    Private::GetSystemMeasureWithDimensionsKey,
    &MeasuresTable::GetContextOnlyMeasureWithDimensionsKey,
    "Part_Unit_GetMeasure: Getting MeasureRef with DimensionsKey: %d. Found one with name %s.\n",
    "Part_Unit_GetMeasure: Getting MeasureRef with DimensionsKey: %d. Found none.\n"};

constexpr QuantitySearch kQuantityByString = {
    Private::GetSystemQuantityWithString, &QuantitiesTable::GetContextOnlyQuantityWithString,
    "Part_Unit_GetQuantity: Getting QuantityRef with name or localized name: %s. Found one with "
    "name %s.\n",
    "Part_Unit_GetQuantity: Getting QuantityRef with name or localized name: %s. Found none.\n",
    Private::GetRationalQuantity};
constexpr QuantitySearch kQuantityByName = {
    Private::GetSystemQuantityWithName, &QuantitiesTable::GetContextOnlyQuantityWithName,
    "Part_Unit_GetQuantity: Getting QuantityRef with name: %s. Found one with name %s.\n",
    "Part_Unit_GetQuantity: Getting QuantityRef with name: %s. Found none.\n",
    Private::GetRationalQuantityWithName};
constexpr QuantitySearch kQuantityByLocalizedName = {
    Private::GetSystemQuantityWithLocalizedName,
    &QuantitiesTable::GetContextOnlyQuantityWithLocalizedName,
    "Part_Unit_GetQuantity: Getting QuantityRef with localized name: %s. Found one with name "
    "%s.\n",
    "Part_Unit_GetQuantity: Getting QuantityRef with localized name: %s. Found none.\n",
    Private::GetRationalQuantityWithLocalizedName};

const UString& Traced(const UString& text) { return text; }
int Traced(const DimensionsKey& key) { return key.ToInt(); }

template <class Handle, class Table, class Key>
void Trace(const Search<Handle, Table, Key>& search, const Key& key, const Handle& found) {
  if (found.IsValid()) {
    RDEBUG_print_message(search.foundTrace, Traced(key), GetName(found));
  } else {
    RDEBUG_print_message(search.noneTrace, Traced(key));
  }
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
  if (RDEBUG_is_on(Private::kGetMeasureToken)) Trace(search, key, found);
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
  if (RDEBUG_is_on(Private::kGetQuantityToken)) Trace(search, name, found);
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
