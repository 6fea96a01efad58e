/*
 * Compares measures by dimensions and types by dimensions plus metric conversion data, and uses
 * the latter to find a measure's counterpart of a given type. The many forms of GetEquivalentType
 * wrap objects in handles, or move the measure into a context, and end in the one that takes two
 * handles. MeasureToUNITS packs a measure's dimension exponents into a single code.
 */
#include "qelutils/units/equivalence.h"

#include <algorithm>
#include <array>

#include "korv/units_code.h"
#include "model/access.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/properties.h"
#include "traces.h"

namespace Zanth::Part::Unit {

using Private::IsUnitless;
using Private::Stored;

bool IsEquivalent(const MeasureRef& a, const MeasureRef& b) {
  // Two empty handles count as equivalent, an empty and a valid one do not.
  if (!a.IsValid() || !b.IsValid()) return a.IsValid() == b.IsValid();
  // The unitless test keeps the unitless measure apart from others that happen to have the same
  // dimensions.
  return IsUnitless(*Stored(a)) == IsUnitless(*Stored(b)) && IsEquivalent(Stored(a), Stored(b));
}

bool IsEquivalent(const MeasureRef& measure, const Dimensions& dimensions) {
  return IsEquivalent(&Private::RequireValid(measure), dimensions);
}

bool IsEquivalent(const Measure* a, const Measure* b) { return IsEquivalent(a, GetDimensions(b)); }

bool IsEquivalent(const Measure* measure, const Dimensions& dimensions) {
  return GetDimensions(measure) == dimensions;
}

bool IsEquivalent(const TypeRef& a, const TypeRef& b) {
  if (!a.IsValid() || !b.IsValid()) return a.IsValid() == b.IsValid();
  // Names and symbols play no part, so two differently named types with equal data are equivalent.
  // Both conversions are read against the same system to be comparable.
  return GetDimensions(a) == GetDimensions(b) &&
         GetConversionData(METRIC_UNIT_SYSTEM, a) == GetConversionData(METRIC_UNIT_SYSTEM, b);
}

bool IsEquivalent(const Type* a, const Type* b) { return IsEquivalent(TypeRef(a), TypeRef(b)); }

// Searches by conversion data, then prefers the candidate with the given symbol. Given symbol "b"
// and candidates "a" and "b", the second is returned; given "c", the first.
TypeRef GetEquivalentType(const MeasureRef& measure, const TypeRef& type) {
  Private::RequireValid(measure);
  const Type& given = Private::RequireValid(type);
  const TypeRefVector candidates =
      GetTypeWithMetricConversionData(measure, GetConversionData(METRIC_UNIT_SYSTEM, type));
  TypeRef found;
  if (!candidates.empty()) {
    found = candidates.front();
    const std::string_view symbol = Private::View(given.GetSymbolChars());
    const auto sameSymbol = std::ranges::find_if(candidates, [&](const TypeRef& candidate) {
      return Private::View(Stored(candidate)->GetSymbolChars()) == symbol;
    });
    if (candidates.size() > 1 && sameSymbol != candidates.end()) found = *sameSymbol;
    // Equal conversion data does not prove equal dimensions, as types of unrelated measures can
    // share a factor; such a match is dropped and an empty handle returned.
    if (GetDimensions(found) != GetDimensions(type)) found = TypeRef();
  }
  if (RDEBUG_is_on(Private::kGetTypeToken)) {
    if (found.IsValid()) {
      RDEBUG_print_message(
          "Part_Unit_GetType: Getting TypeRef equivalent to %s in measure %s. Found one with name "
          "%s.\n",
          given.GetNameChars(), Stored(measure)->GetNameChars(), Stored(found)->GetNameChars());
    } else {
      RDEBUG_print_message(
          "Part_Unit_GetMeasure: Getting TypeRef equivalent to %s in measure %s. Found none.\n",
          given.GetNameChars(), Stored(measure)->GetNameChars());
    }
  }
  return found;
}

TypeRef GetEquivalentType(const MeasureRef& measure, const Type* type) {
  return GetEquivalentType(measure, TypeRef(type));
}

TypeRef GetEquivalentType(unsigned contextTag, const MeasureRef& measure, const TypeRef& type) {
  Private::RequireValid(type);
  // SetContext changes the handle, so it is applied to a copy and the caller's measure stays as it
  // was.
  MeasureRef seen = measure;
  seen.SetContext(contextTag);
  return GetEquivalentType(seen, type);
}

TypeRef GetEquivalentType(unsigned contextTag, const MeasureRef& measure, const Type* type) {
  MeasureRef seen = measure;
  seen.SetContext(contextTag);
  return GetEquivalentType(seen, TypeRef(type));
}

TypeRef GetEquivalentType(unsigned contextTag, const Measure* measure, const Type* type) {
  return GetEquivalentType(contextTag, MeasureRef(measure), type);
}

TypeRef GetEquivalentType(const Measure* measure, const Type* type) {
  return GetEquivalentType(MeasureRef(measure), TypeRef(type));
}

unsigned long long MeasureToUNITS(const MeasureRef& measure) {
  const Dimensions dimensions = GetDimensions(measure);
  std::array<int, UNITS_exponent_count> exponents{};
  // Each exponent is stored at the index of its Dimension value, the order in which the encoder
  // receives them.
  for (int i = 0; i < UNITS_exponent_count; ++i) exponents[i] = dimensions[Dimension(i)];
  unsigned long long code = UNITS_unitless;
  UNITS_encode(exponents, &code);  // out of range: the unitless code stays
  return code;
}

}  // namespace Zanth::Part::Unit
