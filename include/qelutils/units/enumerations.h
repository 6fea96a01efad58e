// Listing the units that a context can see: the built-in ones, then the part's own.
//
//   MeasureRefVector measures;
//   UStringVector names;
//   GetMeasuresAndNames(part, &measures, &names);  // "Unitless", "Length", ...
//
// Nothing is copied into a part. Every handle is seen in the context; a null context, or tag 0,
// sees the built-in units only. Name vectors are appended to. A `Chars` array is new, of one entry
// per handle, and freed by the caller with SM_free; the texts of the unsorted forms belong to the
// units, those of the sorted forms are copies that the caller frees too.
#pragma once

#include <vector>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

using UStringVector = std::vector<UString, Memory::SMAlloc<UString>>;

/// Unitless first, then the built-in measures by QF type, then the part's own.
QELUTILS_API void GetMeasures(const OM::MethodicObject* context, MeasureRefVector* measures);
QELUTILS_API void GetMeasures(unsigned contextTag, MeasureRefVector* measures);
QELUTILS_API void GetMeasuresAndNames(const OM::MethodicObject* context, MeasureRefVector* measures,
                                      UStringVector* names);
QELUTILS_API void GetMeasuresAndNames(unsigned contextTag, MeasureRefVector* measures,
                                      UStringVector* names);
QELUTILS_API void GetMeasuresAndNameChars(const OM::MethodicObject* context,
                                          MeasureRefVector* measures, const char*** names);
QELUTILS_API void GetMeasuresAndNameChars(unsigned contextTag, MeasureRefVector* measures,
                                          const char*** names);
QELUTILS_API void GetMeasuresAndLocalizedNames(const OM::MethodicObject* context,
                                               MeasureRefVector* measures,
                                               UStringVector* localizedNames);
QELUTILS_API void GetMeasuresAndLocalizedNames(unsigned contextTag, MeasureRefVector* measures,
                                               UStringVector* localizedNames);
QELUTILS_API void GetMeasuresAndLocalizedNameChars(const OM::MethodicObject* context,
                                                   MeasureRefVector* measures,
                                                   const char*** localizedNames);
QELUTILS_API void GetMeasuresAndLocalizedNameChars(unsigned contextTag, MeasureRefVector* measures,
                                                   const char*** localizedNames);

/// For display: Unitless stays first, and with `keepLeadingGroup` also Length, Area and Volume;
/// the rest follow by name, in any letter case. The `Chars` forms keep the leading group.
QELUTILS_API void GetMeasuresAndNamesSorted(const OM::MethodicObject* context,
                                            MeasureRefVector* measures, UStringVector* names,
                                            UStringVector* localizedNames, bool keepLeadingGroup);
QELUTILS_API void GetMeasuresAndNamesSorted(unsigned contextTag, MeasureRefVector* measures,
                                            UStringVector* names, UStringVector* localizedNames,
                                            bool keepLeadingGroup);
QELUTILS_API void GetMeasuresAndNameCharsSorted(const OM::MethodicObject* context,
                                                MeasureRefVector* measures, char*** names,
                                                char*** localizedNames);
QELUTILS_API void GetMeasuresAndNameCharsSorted(unsigned contextTag, MeasureRefVector* measures,
                                                char*** names, char*** localizedNames);
QELUTILS_API void GetMeasuresAndLocalizedNameCharsSorted(unsigned contextTag,
                                                         MeasureRefVector* measures,
                                                         char*** localizedNames);

/// The built-in quantities, then the part's own, which gives the part a quantities table.
QELUTILS_API void GetQuantities(const OM::MethodicObject* context, QuantityRefVector* quantities);
QELUTILS_API void GetQuantities(unsigned contextTag, QuantityRefVector* quantities);
QELUTILS_API void GetQuantitiesAndNames(const OM::MethodicObject* context,
                                        QuantityRefVector* quantities, UStringVector* names);
QELUTILS_API void GetQuantitiesAndNames(unsigned contextTag, QuantityRefVector* quantities,
                                        UStringVector* names);
QELUTILS_API void GetQuantitiesAndNameChars(const OM::MethodicObject* context,
                                            QuantityRefVector* quantities, const char*** names);
QELUTILS_API void GetQuantitiesAndNameChars(unsigned contextTag, QuantityRefVector* quantities,
                                            const char*** names);
QELUTILS_API void GetQuantitiesAndLocalizedNames(const OM::MethodicObject* context,
                                                 QuantityRefVector* quantities,
                                                 UStringVector* localizedNames);
QELUTILS_API void GetQuantitiesAndLocalizedNames(unsigned contextTag, QuantityRefVector* quantities,
                                                 UStringVector* localizedNames);
QELUTILS_API void GetQuantitiesAndLocalizedNameChars(const OM::MethodicObject* context,
                                                     QuantityRefVector* quantities,
                                                     const char*** localizedNames);
QELUTILS_API void GetQuantitiesAndLocalizedNameChars(unsigned contextTag,
                                                     QuantityRefVector* quantities,
                                                     const char*** localizedNames);

/// Replaces the contents of `measures` with those that have exactly these dimensions. Without a
/// context that has a unit root it reports an assertion and lists the built-in ones.
QELUTILS_API void GetMeasures(const OM::MethodicObject* context, const Dimensions& dimensions,
                              MeasureRefVector* measures);
QELUTILS_API void GetMeasures(unsigned contextTag, const Dimensions& dimensions,
                              MeasureRefVector* measures);

/// The built-in measure's types, then those of the part's copy whose names are new. An invalid
/// measure raises kInvalidMeasureError, a null `types` kNullPointerError.
QELUTILS_API void GetTypes(const MeasureRef& measure, TypeRefVector* types);
QELUTILS_API void GetTypes(unsigned contextTag, const MeasureRef& measure, TypeRefVector* types);
QELUTILS_API void GetTypes(const Measure* measure, TypeRefVector* types);
/// Those of every measure of the context.
QELUTILS_API void GetTypes(const OM::MethodicObject* context, TypeRefVector* types);
QELUTILS_API void GetTypes(unsigned contextTag, TypeRefVector* types);

/// What a selection list of unit types shows: the types, their localized symbols (a new array of
/// texts of the types) and, in `currentIndex`, the last entry that matches `current` (or the
/// default type) by conversion and symbol. Where none matches, `currentIndex` is left alone. For
/// Unitless the list has one empty entry, named after Unitless.
QELUTILS_API void GetTypesAndLocalizedSymbolChars(const MeasureRef& measure, const TypeRef& current,
                                                  TypeRefVector* types, const char*** symbols,
                                                  int* currentIndex);
/// The same in display order: the types of the context's base system first (metric or English),
/// each group by localized symbol, in any letter case.
QELUTILS_API void GetTypesAndLocalizedSymbolCharsSorted(const MeasureRef& measure,
                                                        const TypeRef& current,
                                                        TypeRefVector* types, const char*** symbols,
                                                        int* currentIndex);

}  // namespace Zanth::Part::Unit
