// The measures and unit types of the system root: their creation, their registration, the run-wide
// lookups over them, and copying them into parts. The lookups of lookups.h are built on these.
//
// A miss is an empty handle and a hit is seen in the system root. Of several with one key, the
// first that was registered is found. Nothing here takes a lock, but for a rebuild of the lookups
// after an undo, which the first lookup on any thread makes while the others wait.
#pragma once

#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/catalogue.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit::Private {

/// The system root. Before InitModule it reports an assertion and answers null.
QELUTILS_API IRootObject* GetUnitRoot();

/// For InitModule: builds the system root from the catalogue and checks it.
QELUTILS_API void CreateSystemMeasuresAndTypes();
/// For InitModule: from now on an undo follows additions to the system root.
QELUTILS_API void SetUnitModuleInitialised();
/// Whether InitModule has finished, and has not been undone.
QELUTILS_API bool IsUnitModuleInitialised();

/// The catalogue's row or record for a handle; they raise like GetMeasureData and
/// GetSystemTypeData.
QELUTILS_API const MeasureData& GetMeasureDataOfMeasureRef(const MeasureRef& measure);
QELUTILS_API const TypeData& GetSystemTypeDataOfMeasureRef(const MeasureRef& measure,
                                                           const int& id);

/// Lists a measure in its own root, unless its name is taken there. In the system root it also
/// registers the names; call it again after adding unit types.
QELUTILS_API void AddMeasureToTable(Measure* measure);
/// Enters a measure of the system root and its unit types into the lookups. A text that clashes
/// with another's raises kInvalidMeasureError or kInvalidUnitTypeError; what was entered stays.
QELUTILS_API void RegisterSystemMeasureNames(Measure* measure);
QELUTILS_API void ResetSystemLookupMaps();
/// The undo handler of an addition to the system root: `record` holds the number of measures
/// listed before it. When more are listed now, the next lookup, through RebuildSystemLookupMaps,
/// enters all measures afresh; otherwise nothing changes.
QELUTILS_API void MarkSystemLookupMapsStale(void* record);
/// Any thread may call it, as every lookup does: one rebuilds, and the others wait for it.
QELUTILS_API void RebuildSystemLookupMaps();

/// Built-in measures only.
QELUTILS_API MeasureRef GetSystemMeasureRef(const QF_UNIT_MEASURE_TYPE_e& type);
QELUTILS_API Measure* GetSystemMeasureObject(const QF_UNIT_MEASURE_TYPE_e& type);
/// The system root's counterpart of a measure: by QF measure type, or by name if it is
/// user-defined.
QELUTILS_API MeasureRef GetSystemMeasureOf(const MeasureRef& measure);

/// In the order of registration, Unitless first. The vector changes with the next registration.
QELUTILS_API const MeasureRefVector& GetSystemMeasureRefs();
/// These two replace the contents of `measures`.
QELUTILS_API void GetSystemMeasures(MeasureRefVector* measures);
QELUTILS_API void GetSystemMeasuresWithDimensions(const Dimensions& dimensions,
                                                  MeasureRefVector* measures);

/// Measures are found in any letter case, and the empty text finds Unitless.
QELUTILS_API MeasureRef GetSystemMeasureWithName(const UString& name);
QELUTILS_API MeasureRef GetSystemMeasureWithLocalizedName(const UString& name);
QELUTILS_API MeasureRef GetSystemMeasureWithNameNoBlanksUpper(const UString& name);
/// By name or localized name, then by blank-free name.
QELUTILS_API MeasureRef GetSystemMeasureWithString(const UString& text);
/// The empty key finds nothing.
QELUTILS_API MeasureRef GetSystemMeasureWithDimensionsKey(const DimensionsKey& key);

/// Unit types are found by the exact text.
QELUTILS_API TypeRef GetSystemTypeWithName(const UString& name);
QELUTILS_API TypeRef GetSystemTypeWithLocalizedName(const UString& name);
QELUTILS_API TypeRef GetSystemTypeWithSymbol(const UString& symbol);
QELUTILS_API TypeRef GetSystemTypeWithLocalizedSymbol(const UString& symbol);
/// By any of the four above.
QELUTILS_API TypeRef GetSystemTypeWithString(const UString& text);
QELUTILS_API TypeRef GetSystemTypeWithNameNoBlanksUpper(const UString& name);
QELUTILS_API TypeRef GetSystemTypeWithSymbolNoBlanksUpper(const UString& symbol);

/// The name of the customer default that holds the default unit system of new parts.
inline constexpr const char* kDefaultUnitSystemPreference = "Vyrn_DefaultUnitSystem";

/// That customer default when it is metric, English, SI or INVALID_UNIT_SYSTEM; else the last such
/// value that was read.
QELUTILS_API System AskDefaultUnitSystem();

/// Gives the part of `context` a proxy or copy of `measure`, without unit types. Null gives null.
/// Raises kInvalidUnitContextError without a unit root, kInvalidUnitForEditError in the system
/// root.
QELUTILS_API Measure* CopyMeasureIntoContext(Measure* measure, OM::MethodicObject* context);
/// The context's type of the same name, in any letter case, or else a new copy; raises likewise.
/// When the two differ in symbol or conversion data, that is logged and the context's wins.
QELUTILS_API Type* CopyTypeIntoContext(Type* type, OM::MethodicObject* context);
// Both are declared by callers with const pointers too.
QELUTILS_API Measure* CopyMeasureIntoContext(const Measure* measure,
                                             const OM::MethodicObject* context);
QELUTILS_API Type* CopyTypeIntoContext(const Type* type, const OM::MethodicObject* context);

}  // namespace Zanth::Part::Unit::Private
