// The work behind the listings of units, and the two orders in which lists are shown.
#pragma once

#include "qelutils/units/enumerations.h"

namespace Zanth::Part::Unit::Private {

/// Fills `measures` with the built-in measures and the context's own, each seen in the context (the
/// system root for null), and gives their names to the outputs that are not null.
void CollectMeasures(const OM::MethodicObject* context, MeasureRefVector* measures,
                     UStringVector* names, const char*** nameChars, UStringVector* localizedNames,
                     const char*** localizedNameChars);
void CollectQuantities(const OM::MethodicObject* context, QuantityRefVector* quantities,
                       UStringVector* names, const char*** nameChars, UStringVector* localizedNames,
                       const char*** localizedNameChars);

/// By name, in any letter case.
bool CompareMeasuresByName(const MeasureRef& a, const MeasureRef& b);
/// The types of the base system of the measure's context first, then by localized symbol.
bool CompareUnitTypesForDisplay(const MeasureRef& measure, const TypeRef& a, const TypeRef& b);

}  // namespace Zanth::Part::Unit::Private
