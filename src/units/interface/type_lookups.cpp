// Finding unit types by their texts and ids.
#include <algorithm>
#include <array>
#include <span>

#include "model/access.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/enumerations.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/system_units.h"
#include "traces.h"

namespace Zanth::Part::Unit {
namespace {

using Private::Stored;

// One kind of text by which a type can be found.
struct Kind {
  UString (Type::*ofType)() const;
  TypeRef (*builtIn)(const UString&);
  TypeRef (MeasuresTable::*inPart)(const UString&) const;
};

using Kinds = std::span<const Kind>;

constexpr std::array<Kind, 4> kExactKinds = {{
    {&Type::GetName, Private::GetSystemTypeWithName, &MeasuresTable::GetTypeWithName},
    {&Type::GetLocalizedName, Private::GetSystemTypeWithLocalizedName,
     &MeasuresTable::GetTypeWithLocalizedName},
    {&Type::GetSymbol, Private::GetSystemTypeWithSymbol, &MeasuresTable::GetTypeWithSymbol},
    {&Type::GetLocalizedSymbol, Private::GetSystemTypeWithLocalizedSymbol,
     &MeasuresTable::GetTypeWithLocalizedSymbol},
}};

// These are compared with the upper-cased text.
constexpr std::array<Kind, 2> kBlankFreeKinds = {{
    {&Type::GetNameNoBlanksUpper, Private::GetSystemTypeWithNameNoBlanksUpper,
     &MeasuresTable::GetTypeWithNameNoBlanksUpper},
    {&Type::GetSymbolNoBlanksUpper, Private::GetSystemTypeWithSymbolNoBlanksUpper,
     &MeasuresTable::GetTypeWithSymbolNoBlanksUpper},
}};

// The traces of one lookup, after a hit and after a miss. Those of a measure take the measure's
// name first; all take the text, and after a hit the name of the type found.
struct Wording {
  const char* hit;
  const char* miss;
};

struct Search {
  Kinds exact;
  Kinds blankFree;
  Wording inMeasure;
  Wording inContext;
};

constexpr Search kByAnyText = {
    kExactKinds,
    kBlankFreeKinds,
    {"Part_Unit_GetType: Getting TypeRef in measure %s with name or symbol (may be localized) %s. "
     "Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef in measure %s with name or symbol (may be localized) %s. "
     "Found none.\n"},
    {"Part_Unit_GetType: Getting TypeRef with name or symbol (may be localized) %s. Found one with "
     "name %s.\n",
     "Part_Unit_GetType: Getting TypeRef with name or symbol (may be localized) %s. Found "
     "none.\n"}};
constexpr Search kByName = {
    {&kExactKinds[0], 1},
    {},
    {"Part_Unit_GetType: Getting TypeRef in measure %s with name %s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef in measure %s with name %s. Found none.\n"},
    {"Part_Unit_GetType: Getting TypeRef with name %s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef name %s. Found none.\n"}};
constexpr Search kByLocalizedName = {
    {&kExactKinds[1], 1},
    {},
    {"Part_Unit_GetType: Getting TypeRef in measure %s with localized name %s. Found one with "
     "name %s.\n",
     "Part_Unit_GetType: Getting TypeRef in measure %s with name %s. Found none.\n"},
    {"Part_Unit_GetType: Getting TypeRef with localized name %s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef with localized name %s. Found none.\n"}};
constexpr Search kBySymbol = {
    {&kExactKinds[2], 1},
    {},
    {"Part_Unit_GetType: Getting TypeRef in measure %s with symbol %s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef in measure %s with symbol %s. Found none.\n"},
    {"Part_Unit_GetType: Getting TypeRef with symbol %s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef with symbol %s. Found none.\n"}};
constexpr Search kByLocalizedSymbol = {
    {&kExactKinds[3], 1},
    {},
    {"Part_Unit_GetType: Getting TypeRef in measure %s with localized symbol %s. Found one with "
     "name %s.\n",
     "Part_Unit_GetType: Getting TypeRef in measure %s with symbol %s. Found none.\n"},
    {"Part_Unit_GetType: Getting TypeRef with localized symbol %s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef with localized symbol %s. Found none.\n"}};
constexpr Search kByNameNoBlanksUpper = {
    {},
    {&kBlankFreeKinds[0], 1},
    {"Part_Unit_GetType: Getting TypeRef in measure %s with mangled (uppercase, blanks replaced "
     "with underscores) name%s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef in measure %s with mangled (uppercase, blanks replaced "
     "with underscores) name%s. Found none.\n"},
    {"Part_Unit_GetType: Getting TypeRef with mangled (uppercase, blanks replaced with "
     "underscores) name %s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef with mangled (uppercase, blanks replaced with "
     "underscores) name %s. Found none.\n"}};
constexpr Search kBySymbolNoBlanksUpper = {
    {},
    {&kBlankFreeKinds[1], 1},
    {"Part_Unit_GetType: Getting TypeRef in measure %s with mangled (uppercase, blanks replaced "
     "with underscores) symbol%s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef in measure %s with mangled (uppercase, blanks replaced "
     "with underscores) symbol%s. Found none.\n"},
    {"Part_Unit_GetType: Getting TypeRef with mangled (uppercase, blanks replaced with "
     "underscores) symbol %s. Found one with name %s.\n",
     "Part_Unit_GetType: Getting TypeRef with mangled (uppercase, blanks replaced with "
     "underscores) symbol %s. Found none.\n"}};

const Type* FindBuiltIn(const UString& text, Kinds kinds) {
  // One map holds all the exact texts, under the type that was first with any of them.
  if (kinds.size() == kExactKinds.size()) return Stored(Private::GetSystemTypeWithString(text));
  for (const Kind& kind : kinds) {
    if (const Type* type = Stored(kind.builtIn(text))) return type;
  }
  return nullptr;
}

// In a context the order of the kinds decides.
const Type* FindAmong(const OM::MethodicObject* context, const UString& text, Kinds kinds) {
  if (const Type* type = FindBuiltIn(text, kinds)) return type;
  const MeasuresTable* table = Private::PartMeasuresOf(context);
  if (table == nullptr) return nullptr;
  for (const Kind& kind : kinds) {
    if (const Type* type = Stored((table->*kind.inPart)(text))) return type;
  }
  return nullptr;
}

// In a measure the order of its types decides.
const Type* FindTypeInMeasureObject(const Measure* measure, const UString& text, Kinds kinds) {
  if (measure == nullptr) return nullptr;
  return Private::FindType(*measure, [&](const Type& type) {
    return std::ranges::any_of(kinds,
                               [&](const Kind& kind) { return (type.*kind.ofType)() == text; });
  });
}

const Type* FindAmong(const MeasureRef& measure, const UString& text, Kinds kinds) {
  const Measure* builtIn = Stored(Private::GetSystemMeasureOf(measure));
  if (const Type* type = FindTypeInMeasureObject(builtIn, text, kinds)) return type;
  const MeasuresTable* table = Private::PartMeasuresOf(measure.GetContext());
  if (table == nullptr) return nullptr;
  return FindTypeInMeasureObject(Stored(table->GetEquivalentCustomizedMeasure(measure)), text,
                                 kinds);
}

// Every exact text comes before any upper-cased one, or "mg" would find the megagram.
template <class Scope>
const Type* Find(const Scope& scope, const UString& text, const Search& search) {
  const Type* type = search.exact.empty() ? nullptr : FindAmong(scope, text, search.exact);
  if (type != nullptr || search.blankFree.empty()) return type;
  return FindAmong(scope, text.to_upper(), search.blankFree);
}

// `before` is the measure's name in the traces of a measure, and nothing in those of a context.
template <class... Before>
void Trace(const Wording& wording, const UString& text, const TypeRef& found,
           const Before&... before) {
  if (found.IsValid()) {
    RDEBUG_print_message(wording.hit, before..., text, GetName(found));
  } else {
    RDEBUG_print_message(wording.miss, before..., text);
  }
}

TypeRef FindTypeInContext(const OM::MethodicObject* context, const UString& text,
                          const Search& search) {
  TypeRef found;
  if (!text.empty()) {
    found = TypeRef(context, Find(context, text, search));
    // A miss is given the context too, so a context without a unit root always raises.
    if (Stored(found) == nullptr) found.SetContext(context);
  }
  if (RDEBUG_is_on(Private::kGetTypeToken)) Trace(search.inContext, text, found);
  return found;
}

TypeRef FindTypeInMeasure(const MeasureRef& measure, const UString& text, const Search& search) {
  TypeRef found;
  if (!text.empty()) {
    Private::RequireValid(measure);
    found = TypeRef(measure.GetContext(), Find(measure, text, search));
  }
  if (RDEBUG_is_on(Private::kGetTypeToken)) {
    Trace(search.inMeasure, text, found, measure.IsValid() ? GetName(measure) : UString());
  }
  return found;
}

}  // namespace

#define UNITS_TYPE_LOOKUP(Operation, search)                                  \
  TypeRef Operation(const MeasureRef& measure, const UString& text) {         \
    return FindTypeInMeasure(measure, text, search);                          \
  }                                                                           \
  TypeRef Operation(const Measure* measure, const UString& text) {            \
    return FindTypeInMeasure(MeasureRef(measure), text, search);              \
  }                                                                           \
  TypeRef Operation(const OM::MethodicObject* context, const UString& text) { \
    return FindTypeInContext(context, text, search);                          \
  }                                                                           \
  TypeRef Operation(unsigned contextTag, const UString& text) {               \
    return FindTypeInContext(Private::ContextOf(contextTag), text, search);   \
  }

UNITS_TYPE_LOOKUP(GetType, kByAnyText)
UNITS_TYPE_LOOKUP(GetTypeWithName, kByName)
UNITS_TYPE_LOOKUP(GetTypeWithLocalizedName, kByLocalizedName)
UNITS_TYPE_LOOKUP(GetTypeWithSymbol, kBySymbol)
UNITS_TYPE_LOOKUP(GetTypeWithLocalizedSymbol, kByLocalizedSymbol)
UNITS_TYPE_LOOKUP(GetTypeWithNameNoBlanksUpper, kByNameNoBlanksUpper)
UNITS_TYPE_LOOKUP(GetTypeWithSymbolNoBlanksUpper, kBySymbolNoBlanksUpper)

TypeRef GetTypeWithId(const MeasureRef& measure, int id) {
  Private::RequireValid(measure);
  const Measure* builtIn = Stored(Private::GetSystemMeasureOf(measure));
  const TypeRef found(measure.GetContext(),
                      builtIn != nullptr ? builtIn->GetType(std::max(id, 0) - 1) : nullptr);
  if (!RDEBUG_is_on(Private::kGetTypeToken)) return found;
  if (found.IsValid()) {
    RDEBUG_print_message(
        "Part_Unit_GetType: Getting TypeRef with ID %d in measure %s. Found one with name %s.\n",
        id, GetName(measure), GetName(found));
  } else {
    RDEBUG_print_message(
        "Part_Unit_GetMeasure: Getting TypeRef with ID %d in measure %s. Found none.\n", id,
        GetName(measure));
  }
  return found;
}

namespace {

TypeRefVector FindTypesConvertingAs(const MeasureRef& measure, const ConversionData& data,
                                    System system, const char* trace) {
  TypeRefVector types;
  GetTypes(measure, &types);
  TypeRefVector found;
  for (const TypeRef& type : types) {
    if (!(GetConversionData(system, type) == data)) continue;
    found.push_back(type);
    if (RDEBUG_is_on(Private::kGetTypeToken)) {
      RDEBUG_print_message(trace, data.GetFactor(), data.GetAddend(),
                           Stored(measure)->GetNameChars(), Stored(type)->GetNameChars());
    }
  }
  return found;
}

}  // namespace

TypeRefVector GetTypeWithConversionData(const MeasureRef& measure, const ConversionData& data) {
  Private::RequireValid(measure);
  // A handle of the built-in units has no context, and they are metric.
  const IRootObject* root = Private::AsRoot(measure.GetContext());
  return FindTypesConvertingAs(
      measure, data, root != nullptr ? root->GetBaseSystem() : METRIC_UNIT_SYSTEM,
      "Part_Unit_GetType: Getting TypeRef with conversion data %.16g:%.16g in measure %s. Found "
      "one with name %s.\n");
}

TypeRefVector GetTypeWithMetricConversionData(const MeasureRef& measure,
                                              const ConversionData& data) {
  Private::RequireValid(measure);
  return FindTypesConvertingAs(
      measure, data, METRIC_UNIT_SYSTEM,
      "Part_Unit_GetType: Getting TypeRef with metric conversion data %.16g:%.16g in measure %s. "
      "Found one with name %s.\n");
}

TypeRefVector GetTypeWithConversionData(const Measure* measure, const ConversionData& data) {
  return GetTypeWithConversionData(MeasureRef(measure), data);
}

TypeRefVector GetTypeWithMetricConversionData(const Measure* measure, const ConversionData& data) {
  return GetTypeWithMetricConversionData(MeasureRef(measure), data);
}

TypeRef GetTypeWithId(unsigned contextTag, const MeasureRef& measure, int id) {
  return GetTypeWithId(MeasureRef(contextTag, measure), id);
}

TypeRef GetTypeWithId(const Measure* measure, int id) {
  return GetTypeWithId(MeasureRef(measure), id);
}

}  // namespace Zanth::Part::Unit
