// Finding measures, quantities and unit types, as seen in a context.
//
//   const MeasureRef mass = GetMeasure(part, "mass");
//   const TypeRef milligram = GetType(mass, "mg");
//
// The built-in units are searched first and the part's own second, and no unit is copied. A miss is
// an empty handle. Built-in measures and quantities are found in any letter case, everything else
// by the exact text. A null context, or tag 0, sees the built-in units only.
#pragma once

#include <vector>

#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

/// By name, localized name or blank-free name; the empty text finds Unitless. Without a context the
/// handle has a null one, and so no base system.
QELUTILS_API MeasureRef GetMeasure(const OM::MethodicObject* context, const UString& text);
QELUTILS_API MeasureRef GetMeasure(unsigned contextTag, const UString& text);
QELUTILS_API MeasureRef GetMeasureWithName(const OM::MethodicObject* context, const UString& name);
QELUTILS_API MeasureRef GetMeasureWithName(unsigned contextTag, const UString& name);
QELUTILS_API MeasureRef GetMeasureWithLocalizedName(const OM::MethodicObject* context,
                                                    const UString& name);
QELUTILS_API MeasureRef GetMeasureWithLocalizedName(unsigned contextTag, const UString& name);
QELUTILS_API MeasureRef GetMeasureWithNameNoBlanks(const OM::MethodicObject* context,
                                                   const UString& name);
QELUTILS_API MeasureRef GetMeasureWithNameNoBlanks(unsigned contextTag, const UString& name);
QELUTILS_API MeasureRef GetMeasureWithNameNoBlanksUpper(const OM::MethodicObject* context,
                                                        const UString& name);
QELUTILS_API MeasureRef GetMeasureWithNameNoBlanksUpper(unsigned contextTag, const UString& name);
/// The first measure of those dimensions; the empty key finds none.
QELUTILS_API MeasureRef GetMeasure(const OM::MethodicObject* context, const DimensionsKey& key);

/// The measure of a unit type, or Unitless for none. The first form resolves the type, and so
/// copies it into the handle's part.
QELUTILS_API MeasureRef GetMeasure(const TypeRef& type);
QELUTILS_API MeasureRef GetMeasure(const Type* type);
QELUTILS_API MeasureRef GetMeasure(unsigned typeTag);

/// By name or localized name. A search among the part's own gives it a quantities table.
QELUTILS_API QuantityRef GetQuantity(const OM::MethodicObject* context, const UString& text);
QELUTILS_API QuantityRef GetQuantity(unsigned contextTag, const UString& text);
QELUTILS_API QuantityRef GetQuantityWithName(const OM::MethodicObject* context,
                                             const UString& name);
QELUTILS_API QuantityRef GetQuantityWithName(unsigned contextTag, const UString& name);
QELUTILS_API QuantityRef GetQuantityWithLocalizedName(const OM::MethodicObject* context,
                                                      const UString& name);
QELUTILS_API QuantityRef GetQuantityWithLocalizedName(unsigned contextTag, const UString& name);

/// The quantity of this name over the rational measure of the constituents, made in the context
/// (the system root for null) when there is none. A quantity of the name with another definition
/// is left as it is, and the empty handle answered; so are an empty name and constituents that
/// define no measure.
QELUTILS_API QuantityRef GetQuantity(const OM::MethodicObject* context,
                                     const MeasureRefVector& measures,
                                     const std::vector<int>& exponents, const UString& name,
                                     const UString& localizedName, const UString& description,
                                     const UString& localizedDescription,
                                     const UString& abbreviation);
QELUTILS_API QuantityRef GetQuantity(unsigned contextTag, const MeasureRefVector& measures,
                                     const std::vector<int>& exponents, const UString& name,
                                     const UString& localizedName, const UString& description,
                                     const UString& localizedDescription,
                                     const UString& abbreviation);
/// The same with empty localized name and description.
QELUTILS_API QuantityRef GetQuantity(const OM::MethodicObject* context,
                                     const MeasureRefVector& measures,
                                     const std::vector<int>& exponents, const UString& name,
                                     const UString& description, const UString& abbreviation);
QELUTILS_API QuantityRef GetQuantity(unsigned contextTag, const MeasureRefVector& measures,
                                     const std::vector<int>& exponents, const UString& name,
                                     const UString& description, const UString& abbreviation);

/// By name or symbol, localized or not, and failing that by their blank-free upper-case forms. A
/// Measure is a context too: the static type of the pointer chooses between the search in one
/// measure and that in a whole context. An invalid measure raises kInvalidMeasureError.
QELUTILS_API TypeRef GetType(const MeasureRef& measure, const UString& text);
QELUTILS_API TypeRef GetType(const Measure* measure, const UString& text);
QELUTILS_API TypeRef GetType(const OM::MethodicObject* context, const UString& text);
QELUTILS_API TypeRef GetType(unsigned contextTag, const UString& text);

QELUTILS_API TypeRef GetTypeWithName(const MeasureRef& measure, const UString& name);
QELUTILS_API TypeRef GetTypeWithName(const Measure* measure, const UString& name);
QELUTILS_API TypeRef GetTypeWithName(const OM::MethodicObject* context, const UString& name);
QELUTILS_API TypeRef GetTypeWithName(unsigned contextTag, const UString& name);

QELUTILS_API TypeRef GetTypeWithLocalizedName(const MeasureRef& measure, const UString& name);
QELUTILS_API TypeRef GetTypeWithLocalizedName(const Measure* measure, const UString& name);
QELUTILS_API TypeRef GetTypeWithLocalizedName(const OM::MethodicObject* context,
                                              const UString& name);
QELUTILS_API TypeRef GetTypeWithLocalizedName(unsigned contextTag, const UString& name);

QELUTILS_API TypeRef GetTypeWithSymbol(const MeasureRef& measure, const UString& symbol);
QELUTILS_API TypeRef GetTypeWithSymbol(const Measure* measure, const UString& symbol);
QELUTILS_API TypeRef GetTypeWithSymbol(const OM::MethodicObject* context, const UString& symbol);
QELUTILS_API TypeRef GetTypeWithSymbol(unsigned contextTag, const UString& symbol);

QELUTILS_API TypeRef GetTypeWithLocalizedSymbol(const MeasureRef& measure, const UString& symbol);
QELUTILS_API TypeRef GetTypeWithLocalizedSymbol(const Measure* measure, const UString& symbol);
QELUTILS_API TypeRef GetTypeWithLocalizedSymbol(const OM::MethodicObject* context,
                                                const UString& symbol);
QELUTILS_API TypeRef GetTypeWithLocalizedSymbol(unsigned contextTag, const UString& symbol);

/// The text may be in any letter case, but must have "_" for its blanks already.
QELUTILS_API TypeRef GetTypeWithNameNoBlanksUpper(const MeasureRef& measure, const UString& name);
QELUTILS_API TypeRef GetTypeWithNameNoBlanksUpper(const Measure* measure, const UString& name);
QELUTILS_API TypeRef GetTypeWithNameNoBlanksUpper(const OM::MethodicObject* context,
                                                  const UString& name);
QELUTILS_API TypeRef GetTypeWithNameNoBlanksUpper(unsigned contextTag, const UString& name);

QELUTILS_API TypeRef GetTypeWithSymbolNoBlanksUpper(const MeasureRef& measure,
                                                    const UString& symbol);
QELUTILS_API TypeRef GetTypeWithSymbolNoBlanksUpper(const Measure* measure, const UString& symbol);
QELUTILS_API TypeRef GetTypeWithSymbolNoBlanksUpper(const OM::MethodicObject* context,
                                                    const UString& symbol);
QELUTILS_API TypeRef GetTypeWithSymbolNoBlanksUpper(unsigned contextTag, const UString& symbol);

/// The types of the measure, seen in its context, that convert to the base type of the context's
/// base system (metric without a context) with this data, in their order.
QELUTILS_API TypeRefVector GetTypeWithConversionData(const MeasureRef& measure,
                                                     const ConversionData& data);
QELUTILS_API TypeRefVector GetTypeWithConversionData(const Measure* measure,
                                                     const ConversionData& data);
/// The same for the metric data.
QELUTILS_API TypeRefVector GetTypeWithMetricConversionData(const MeasureRef& measure,
                                                           const ConversionData& data);
QELUTILS_API TypeRefVector GetTypeWithMetricConversionData(const Measure* measure,
                                                           const ConversionData& data);

/// The built-in measure's type at that position, from 1; raises OM::kErrorIndexOutOfRange beyond
/// its types. Empty for a measure without a built-in counterpart.
QELUTILS_API TypeRef GetTypeWithId(const MeasureRef& measure, int id);
QELUTILS_API TypeRef GetTypeWithId(unsigned contextTag, const MeasureRef& measure, int id);
QELUTILS_API TypeRef GetTypeWithId(const Measure* measure, int id);

}  // namespace Zanth::Part::Unit
