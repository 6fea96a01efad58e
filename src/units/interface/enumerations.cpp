/*
 * Lists the measures, quantities and types that a context can see, optionally with names or
 * symbols in the form the caller wants. Collect does the work for measures and quantities:
 * built-in entries first, then the context's own, each handle moved into the context. GetTypes
 * does the same for one measure by merging the built-in types with those of the part's copy. The
 * sorted and selection listings build on these two and read their texts only after sorting, so
 * list and texts share their indexes.
 */
#include "qelutils/units/enumerations.h"

#include <algorithm>
#include <span>

#include "interface/listings.h"
#include "korv/storage.h"
#include "model/access.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/equivalence.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/settings.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

using Private::ContextOf;
using Private::Stored;

// Measures that keep their place at the top of a sorted list.
constexpr std::ptrdiff_t kLeadingGroupSize = 4;

// Where a listing puts the names; each output may be missing.
struct NameOutputs {
  UStringVector* names = nullptr;
  const char*** nameChars = nullptr;
  UStringVector* localizedNames = nullptr;
  const char*** localizedNameChars = nullptr;
};

// Asks for at least one element, so that an empty listing still requests a real block. The arrays
// go out to the caller; nothing here releases them.
template <class Text>
Text* NewTextArray(std::size_t count) {
  return static_cast<Text*>(SM_calloc_persistent(std::max<std::size_t>(count, 1), sizeof(Text)));
}

// A null context stands for the system root, so Collect can read a unit root without a null check
// on the context.
const OM::MethodicObject* ContextOrSystemRoot(const OM::MethodicObject* context) {
  return context != nullptr ? context : Private::GetUnitRoot()->GetBaseOMObject();
}

void AppendOwn(const IRootObject* root, MeasureRefVector* measures) {
  if (root == nullptr) return;
  if (const MeasuresTable* table = root->GetMeasuresTable())
    table->GetContextOnlyMeasures(measures);
}

void AppendOwn(IRootObject* root, QuantityRefVector* quantities) {
  if (root == nullptr) return;
  if (const QuantitiesTable* table = root->GetQuantitiesTable(true)) {
    table->GetContextOnlyQuantities(quantities);
  }
}

// These overloads, with AppendOwn and ObjectOf, are all that Collect needs to know about the
// difference between measures and quantities.
void ListBuiltIn(MeasureRefVector* measures) { Private::GetSystemMeasures(measures); }
void ListBuiltIn(QuantityRefVector* quantities) { Private::GetSystemQuantities(quantities); }

// A measure handle may have no object, which Collect tolerates; for a quantity the same case is
// reported by an assertion.
const Measure* ObjectOf(const MeasureRef& measure) { return Stored(measure); }
const Quantity* ObjectOf(const QuantityRef& quantity) {
  const Quantity* object = Stored(quantity);
  Error::Assert(object != nullptr, "quantity != nullptr", kSourceName, __LINE__);
  return object;
}

// The built-in units, then the context's own, each seen in the context, with the names asked for.
template <class Vector>
void Collect(const OM::MethodicObject* context, Vector* out, const NameOutputs& outputs) {
  // The handle list starts afresh, but the name vectors are added to: one that already holds 2
  // names is reserved for 2 + count.
  out->clear();
  ListBuiltIn(out);
  context = ContextOrSystemRoot(context);
  // Runs after the built-in listing, which puts the context's own entries at the end;
  // GetMeasuresAndNamesSorted relies on this when it keeps the first entries in place.
  AppendOwn(context->GetUnitRoot(), out);
  const std::size_t count = out->size();
  if (outputs.names != nullptr) outputs.names->reserve(outputs.names->size() + count);
  if (outputs.localizedNames != nullptr) {
    outputs.localizedNames->reserve(outputs.localizedNames->size() + count);
  }
  if (outputs.nameChars != nullptr) *outputs.nameChars = NewTextArray<const char*>(count);
  if (outputs.localizedNameChars != nullptr) {
    *outputs.localizedNameChars = NewTextArray<const char*>(count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    auto& handle = (*out)[i];
    // The handle has to be in the context before its object is fetched, because the names are read
    // from the object found through it.
    handle.SetContext(context);
    const auto* object = ObjectOf(handle);
    // A handle without an object stays in the list. The character arrays are written by index, so
    // later entries still line up with their handles.
    if (object == nullptr) continue;
    if (outputs.names != nullptr) outputs.names->push_back(object->GetName());
    if (outputs.nameChars != nullptr) (*outputs.nameChars)[i] = object->GetNameChars();
    if (outputs.localizedNames != nullptr) {
      outputs.localizedNames->push_back(object->GetLocalizedName());
    }
    if (outputs.localizedNameChars != nullptr) {
      (*outputs.localizedNameChars)[i] = object->GetLocalizedNameChars();
    }
  }
}

}  // namespace

namespace Private {

// Gives the template a plain function that code elsewhere can call; any output may be null.
void CollectMeasures(const OM::MethodicObject* context, MeasureRefVector* measures,
                     UStringVector* names, const char*** nameChars, UStringVector* localizedNames,
                     const char*** localizedNameChars) {
  // The braces fill NameOutputs by position. The plain and localized outputs have the same types,
  // so swapping them would compile and silently exchange the two kinds of name.
  Collect(context, measures, {names, nameChars, localizedNames, localizedNameChars});
}

void CollectQuantities(const OM::MethodicObject* context, QuantityRefVector* quantities,
                       UStringVector* names, const char*** nameChars, UStringVector* localizedNames,
                       const char*** localizedNameChars) {
  Collect(context, quantities, {names, nameChars, localizedNames, localizedNameChars});
}

// Orders by the internal name, ignoring case, and not by the localized name that a user may see.
bool CompareMeasuresByName(const MeasureRef& a, const MeasureRef& b) {
  return UString::CollatingComparatorNoCase()(GetName(a), GetName(b));
}

// Types of the context's own base system come first: in a metric part a metric type precedes one
// that is not, whatever their symbols. Types on the same side, or in a part of another base
// system, are ordered by localized symbol. Both flags must differ before they decide, or two
// metric types would each sort before the other and std::sort would have no valid order.
bool CompareUnitTypesForDisplay(const MeasureRef& measure, const TypeRef& a, const TypeRef& b) {
  const System system = GetBaseSystem(measure.GetContext());
  if (system == METRIC_UNIT_SYSTEM && a.IsMetric() != b.IsMetric()) return a.IsMetric();
  if (system == ENGLISH_UNIT_SYSTEM && a.IsEnglish() != b.IsEnglish()) return a.IsEnglish();
  return UString::CollatingComparatorNoCase()(GetLocalizedSymbol(a), GetLocalizedSymbol(b));
}

}  // namespace Private

using Private::CollectMeasures;
using Private::CollectQuantities;
using Private::CompareMeasuresByName;
using Private::CompareUnitTypesForDisplay;

// Each family of listings forwards to Collect with one set of outputs, for an object or a tag.
#define UNITS_LISTING(Operation, Collector, Vector, Names, ...)           \
  void Operation(const OM::MethodicObject* context, Vector* out, Names) { \
    Collector(context, out, __VA_ARGS__);                                 \
  }                                                                       \
  void Operation(unsigned contextTag, Vector* out, Names) {               \
    Collector(ContextOf(contextTag), out, __VA_ARGS__);                   \
  }

void GetMeasures(const OM::MethodicObject* context, MeasureRefVector* measures) {
  CollectMeasures(context, measures, nullptr, nullptr, nullptr, nullptr);
}
void GetMeasures(unsigned contextTag, MeasureRefVector* measures) {
  GetMeasures(ContextOf(contextTag), measures);
}
void GetQuantities(const OM::MethodicObject* context, QuantityRefVector* quantities) {
  CollectQuantities(context, quantities, nullptr, nullptr, nullptr, nullptr);
}
void GetQuantities(unsigned contextTag, QuantityRefVector* quantities) {
  GetQuantities(ContextOf(contextTag), quantities);
}

// The last four arguments are the outputs of the collector in its order: names, name characters,
// localized names, localized name characters. The single output is called names throughout, so its
// position decides what the caller receives.
UNITS_LISTING(GetMeasuresAndNames, CollectMeasures, MeasureRefVector, UStringVector* names, names,
              nullptr, nullptr, nullptr)
UNITS_LISTING(GetMeasuresAndNameChars, CollectMeasures, MeasureRefVector, const char*** names,
              nullptr, names, nullptr, nullptr)
UNITS_LISTING(GetMeasuresAndLocalizedNames, CollectMeasures, MeasureRefVector, UStringVector* names,
              nullptr, nullptr, names, nullptr)
UNITS_LISTING(GetMeasuresAndLocalizedNameChars, CollectMeasures, MeasureRefVector,
              const char*** names, nullptr, nullptr, nullptr, names)
UNITS_LISTING(GetQuantitiesAndNames, CollectQuantities, QuantityRefVector, UStringVector* names,
              names, nullptr, nullptr, nullptr)
UNITS_LISTING(GetQuantitiesAndNameChars, CollectQuantities, QuantityRefVector, const char*** names,
              nullptr, names, nullptr, nullptr)
UNITS_LISTING(GetQuantitiesAndLocalizedNames, CollectQuantities, QuantityRefVector,
              UStringVector* names, nullptr, nullptr, names, nullptr)
UNITS_LISTING(GetQuantitiesAndLocalizedNameChars, CollectQuantities, QuantityRefVector,
              const char*** names, nullptr, nullptr, nullptr, names)

void GetMeasuresAndNamesSorted(const OM::MethodicObject* context, MeasureRefVector* measures,
                               UStringVector* names, UStringVector* localizedNames,
                               bool keepLeadingGroup) {
  // No names are requested here, because sorting the handles afterwards would leave them in the
  // wrong order.
  GetMeasures(context, measures);
  // With the leading group kept, 10 measures leave the first 4 in place and sort the other 6;
  // without it only the first stays. The minimum guards short lists: 3 measures give 3 and an
  // empty list gives 0, so the start of the sort never passes the end.
  const std::ptrdiff_t kept =
      std::min<std::ptrdiff_t>(keepLeadingGroup ? kLeadingGroupSize : 1, measures->size());
  std::sort(measures->begin() + kept, measures->end(), CompareMeasuresByName);
  // Both vectors are added to and not cleared, so they match the measures index by index only if
  // they came in empty.
  for (const MeasureRef& measure : *measures) {
    names->push_back(GetName(measure));
    localizedNames->push_back(GetLocalizedName(measure));
  }
}

void GetMeasuresAndNamesSorted(unsigned contextTag, MeasureRefVector* measures,
                               UStringVector* names, UStringVector* localizedNames,
                               bool keepLeadingGroup) {
  GetMeasuresAndNamesSorted(ContextOf(contextTag), measures, names, localizedNames,
                            keepLeadingGroup);
}

namespace {

// Copies each text as well as the array, since the source vectors are locals of the callers and
// end with them.
char** CopiesOf(const UStringVector& texts) {
  char** copies = NewTextArray<char*>(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    copies[i] = SM_string_copy_persistent(texts[i].c_str());
  }
  return copies;
}

}  // namespace

// Unlike the unsorted listings, which hand out pointers obtained from the objects, this one gives
// the caller separate copies of the strings. The leading group is always kept.
void GetMeasuresAndNameCharsSorted(const OM::MethodicObject* context, MeasureRefVector* measures,
                                   char*** names, char*** localizedNames) {
  UStringVector internal;
  UStringVector localized;
  GetMeasuresAndNamesSorted(context, measures, &internal, &localized, true);
  *names = CopiesOf(internal);
  *localizedNames = CopiesOf(localized);
}

void GetMeasuresAndNameCharsSorted(unsigned contextTag, MeasureRefVector* measures, char*** names,
                                   char*** localizedNames) {
  GetMeasuresAndNameCharsSorted(ContextOf(contextTag), measures, names, localizedNames);
}

void GetMeasuresAndLocalizedNameCharsSorted(unsigned contextTag, MeasureRefVector* measures,
                                            char*** localizedNames) {
  // The sorted listing fills both vectors without a null check, so the internal names need a place
  // to go even though they are dropped.
  UStringVector internal;
  UStringVector localized;
  GetMeasuresAndNamesSorted(ContextOf(contextTag), measures, &internal, &localized, true);
  *localizedNames = CopiesOf(localized);
}

namespace {

void RequireOutput(const void* out) {
  if (out == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kNullPointerError,
                "Attempt to read unit types with a null pointer");
  }
}

// Reads the object behind each handle, so the list must hold only handles that have one.
bool HasName(const TypeRefVector& types, std::string_view name) {
  return std::ranges::any_of(types, [&](const TypeRef& type) {
    return Private::View(Stored(type)->GetNameChars()) == name;
  });
}

}  // namespace

// Merges two sources by name: if the built-in measure has types A and B and the part's copy has B
// and C, the result is A, B, C. The built-in entry is the one kept for B.
void GetTypes(const MeasureRef& measure, TypeRefVector* types) {
  Private::RequireValid(measure);
  RequireOutput(types);
  types->clear();
  // May find nothing, as a measure need not have a built-in counterpart; its types then come from
  // the part's copy alone.
  if (const Measure* builtIn = Stored(Private::GetSystemMeasureOf(measure))) {
    for (Type* type : Private::TypesOf(*builtIn)) types->push_back(TypeRef(type));
  }
  const MeasuresTable* table = Private::PartMeasuresOf(measure.GetContext());
  const Measure* copy =
      table != nullptr ? Stored(table->GetEquivalentCustomizedMeasure(measure)) : nullptr;
  if (copy != nullptr) {
    // The part's copy holds the types that it has resolved, and its user's own.
    for (Type* type : Private::TypesOf(*copy)) {
      if (!HasName(*types, Private::View(type->GetNameChars()))) types->push_back(TypeRef(type));
    }
  }
  // Done last, once the name checks are over, so that built-in and own types alike are seen in the
  // measure's context.
  for (TypeRef& type : *types) type.SetContext(measure.GetContext());
}

void GetTypes(unsigned contextTag, const MeasureRef& measure, TypeRefVector* types) {
  GetTypes(MeasureRef(contextTag, measure), types);
}

void GetTypes(const Measure* measure, TypeRefVector* types) {
  GetTypes(MeasureRef(measure), types);
}

void GetTypes(const OM::MethodicObject* context, TypeRefVector* types) {
  RequireOutput(types);
  types->clear();
  MeasureRefVector measures;
  GetMeasures(context, &measures);
  // Reused for each measure; the call in the loop clears it before filling it.
  TypeRefVector ofMeasure;
  for (const MeasureRef& measure : measures) {
    GetTypes(measure, &ofMeasure);
    types->insert(types->end(), ofMeasure.begin(), ofMeasure.end());
  }
}

void GetTypes(unsigned contextTag, TypeRefVector* types) { GetTypes(ContextOf(contextTag), types); }

namespace {

// Fills a list to choose from, with parallel symbols and the index of the current entry.
void ListForSelection(const MeasureRef& measure, const TypeRef& current, TypeRefVector* types,
                      const char*** symbols, int* currentIndex, bool sorted) {
  types->clear();
  // No measure and the unitless one are treated alike: one empty handle, labelled with the
  // localized unitless name and selected.
  if (!measure.IsValid() || measure == MeasureRef(QF_MEASURE_UNITLESS)) {
    TypeRef none;
    if (!sorted) none.SetContext(measure.GetContext());
    types->push_back(none);
    *symbols = NewTextArray<const char*>(1);
    (*symbols)[0] = GetUnitlessMeasureLocalizedNameChars();
    *currentIndex = 0;
    return;
  }
  GetTypes(measure, types);
  // Sorting comes before the symbols and the index are worked out, since both refer to final
  // positions.
  if (sorted) {
    std::sort(types->begin(), types->end(), [&](const TypeRef& a, const TypeRef& b) {
      return CompareUnitTypesForDisplay(measure, a, b);
    });
  }
  // Without a valid current type the measure's default is preselected.
  const TypeRef selected = current.IsValid() ? current : GetDefaultType(measure);
  const std::string_view selectedSymbol = Private::View(GetSymbolChars(selected));
  *symbols = NewTextArray<const char*>(types->size());
  for (std::size_t i = 0; i < types->size(); ++i) {
    const TypeRef& type = (*types)[i];
    (*symbols)[i] = GetLocalizedSymbolChars(type);
    // Equivalence alone is not enough, because two types may convert identically and differ only
    // in symbol. The plain symbol is compared, while the localized one is what gets listed.
    if (IsEquivalent(type, selected) && Private::View(GetSymbolChars(type)) == selectedSymbol) {
      *currentIndex = static_cast<int>(i);
    }
  }
}

}  // namespace

void GetTypesAndLocalizedSymbolChars(const MeasureRef& measure, const TypeRef& current,
                                     TypeRefVector* types, const char*** symbols,
                                     int* currentIndex) {
  ListForSelection(measure, current, types, symbols, currentIndex, false);
}

void GetTypesAndLocalizedSymbolCharsSorted(const MeasureRef& measure, const TypeRef& current,
                                           TypeRefVector* types, const char*** symbols,
                                           int* currentIndex) {
  ListForSelection(measure, current, types, symbols, currentIndex, true);
}

}  // namespace Zanth::Part::Unit

namespace Zanth::Part::Unit {
namespace {

// Dimensions are compared by key, which the caller builds once for the whole table.
void AppendOwnMeasures(const MeasuresTable& table, const DimensionsKey& key,
                       MeasureRefVector* measures) {
  MeasureRefVector own;
  table.GetContextOnlyMeasures(&own);
  for (const MeasureRef& measure : own) {
    if (Private::Stored(measure)->GetDimensionsKey() == key) measures->push_back(measure);
  }
}

}  // namespace

// Finds the measures of given dimensions, built-in ones before the part's own. In contrast to the
// listing without dimensions, a null context is not taken as the system root: the assertion fails
// and the function returns early.
void GetMeasures(const OM::MethodicObject* context, const Dimensions& dimensions,
                 MeasureRefVector* measures) {
  // Runs before the context check, so a failed check leaves the built-in matches in the list
  // without moving them into a context.
  Private::GetSystemMeasuresWithDimensions(dimensions, measures);
  if (!Error::Assert(context != nullptr && context->GetUnitRoot() != nullptr,
                     "(context != nullptr) && (context->GetUnitRoot() != nullptr)", kSourceName,
                     __LINE__)) {
    return;
  }
  if (const MeasuresTable* table = Private::PartMeasuresOf(context)) {
    AppendOwnMeasures(*table, DimensionsKey(dimensions), measures);
  }
  for (MeasureRef& measure : *measures) measure.SetContext(context);
}

void GetMeasures(unsigned contextTag, const Dimensions& dimensions, MeasureRefVector* measures) {
  GetMeasures(Private::ContextOf(contextTag), dimensions, measures);
}

}  // namespace Zanth::Part::Unit
