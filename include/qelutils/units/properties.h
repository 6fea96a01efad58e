// The names, symbols, descriptions and dimensions of units, by handle, by object or by tag.
//
//   GetLocalizedSymbol(GetDefaultType(length));  // "mm"
//
// No getter copies a unit into a part. An invalid measure or quantity handle raises the error of
// its kind; an empty type handle and a null object give the empty text. A tag must name a measure
// or a unit type that has the property, else OM::kErrorWrongClass is raised. The tag before a
// measure is not used. The `Chars` forms answer a text that belongs to the object.
#pragma once

#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/systems.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

// Passing the handle is not the same as passing the object taken from it. The Unitless handle is
// valid, yet its GetMyMeasure() is null, so GetName(measure.GetMyMeasure()) gives the empty text.
// GetMeasure() can also copy the measure into a part, which passing the handle avoids.
QELUTILS_API UString GetName(const MeasureRef& measure);
QELUTILS_API UString GetName(const QuantityRef& quantity);
QELUTILS_API UString GetName(const TypeRef& type);
// A null argument needs a pointer type: a bare nullptr fits the three pointer forms equally well
// and does not compile.
QELUTILS_API UString GetName(const Measure* measure);
QELUTILS_API UString GetName(const Quantity* quantity);
QELUTILS_API UString GetName(const Type* type);
// Takes a tag, not a measure number. The one-argument constructors of MeasureRef are explicit, so
// a bare QF_MEASURE_LENGTH converts to unsigned and is looked up as a tag; write
// GetName(MeasureRef(QF_MEASURE_LENGTH)). Tag 0 raises, although a null object does not. A literal
// 0 is ambiguous with the pointer forms, while 0u is not.
QELUTILS_API UString GetName(unsigned tag);
// Answers as GetName(measure) does, so a wrong context tag neither raises an error nor changes the
// name.
QELUTILS_API UString GetName(unsigned contextTag, const MeasureRef& measure);

// The handle may be a temporary, since it owns nothing and the text stays with the object. The
// pointer must not be freed, nor used once the object is gone; the UString form suits a name that
// is kept longer.
QELUTILS_API const char* GetNameChars(const MeasureRef& measure);
QELUTILS_API const char* GetNameChars(const QuantityRef& quantity);
QELUTILS_API const char* GetNameChars(const TypeRef& type);
QELUTILS_API const char* GetNameChars(const Measure* measure);
QELUTILS_API const char* GetNameChars(const Quantity* quantity);
QELUTILS_API const char* GetNameChars(const Type* type);
QELUTILS_API const char* GetNameChars(unsigned tag);
QELUTILS_API const char* GetNameChars(unsigned contextTag, const MeasureRef& measure);

// Meant for display. Handles compare measures by GetName, so a localized name is no substitute for
// it as a stored key or in a comparison.
QELUTILS_API UString GetLocalizedName(const MeasureRef& measure);
QELUTILS_API UString GetLocalizedName(const QuantityRef& quantity);
QELUTILS_API UString GetLocalizedName(const TypeRef& type);
QELUTILS_API UString GetLocalizedName(const Measure* measure);
QELUTILS_API UString GetLocalizedName(const Quantity* quantity);
QELUTILS_API UString GetLocalizedName(const Type* type);
QELUTILS_API UString GetLocalizedName(unsigned tag);
QELUTILS_API UString GetLocalizedName(unsigned contextTag, const MeasureRef& measure);

QELUTILS_API const char* GetLocalizedNameChars(const MeasureRef& measure);
QELUTILS_API const char* GetLocalizedNameChars(const QuantityRef& quantity);
QELUTILS_API const char* GetLocalizedNameChars(const TypeRef& type);
QELUTILS_API const char* GetLocalizedNameChars(const Measure* measure);
QELUTILS_API const char* GetLocalizedNameChars(const Quantity* quantity);
QELUTILS_API const char* GetLocalizedNameChars(const Type* type);
QELUTILS_API const char* GetLocalizedNameChars(unsigned tag);
QELUTILS_API const char* GetLocalizedNameChars(unsigned contextTag, const MeasureRef& measure);

QELUTILS_API UString GetDescription(const MeasureRef& measure);
QELUTILS_API UString GetDescription(const QuantityRef& quantity);
QELUTILS_API UString GetDescription(const TypeRef& type);
QELUTILS_API UString GetDescription(const Measure* measure);
QELUTILS_API UString GetDescription(const Quantity* quantity);
QELUTILS_API UString GetDescription(const Type* type);
// Descriptions have no form with a context tag. A caller that holds one can leave it out, as it
// would not be used anyway.
QELUTILS_API UString GetDescription(unsigned tag);

QELUTILS_API const char* GetDescriptionChars(const MeasureRef& measure);
QELUTILS_API const char* GetDescriptionChars(const QuantityRef& quantity);
QELUTILS_API const char* GetDescriptionChars(const TypeRef& type);
QELUTILS_API const char* GetDescriptionChars(const Measure* measure);
QELUTILS_API const char* GetDescriptionChars(const Quantity* quantity);
QELUTILS_API const char* GetDescriptionChars(const Type* type);
QELUTILS_API const char* GetDescriptionChars(unsigned tag);

QELUTILS_API UString GetLocalizedDescription(const MeasureRef& measure);
QELUTILS_API UString GetLocalizedDescription(const QuantityRef& quantity);
QELUTILS_API UString GetLocalizedDescription(const TypeRef& type);
QELUTILS_API UString GetLocalizedDescription(const Measure* measure);
QELUTILS_API UString GetLocalizedDescription(const Quantity* quantity);
QELUTILS_API UString GetLocalizedDescription(const Type* type);
QELUTILS_API UString GetLocalizedDescription(unsigned tag);

QELUTILS_API const char* GetLocalizedDescriptionChars(const MeasureRef& measure);
QELUTILS_API const char* GetLocalizedDescriptionChars(const QuantityRef& quantity);
QELUTILS_API const char* GetLocalizedDescriptionChars(const TypeRef& type);
QELUTILS_API const char* GetLocalizedDescriptionChars(const Measure* measure);
QELUTILS_API const char* GetLocalizedDescriptionChars(const Quantity* quantity);
QELUTILS_API const char* GetLocalizedDescriptionChars(const Type* type);
QELUTILS_API const char* GetLocalizedDescriptionChars(unsigned tag);

/// With "_" for every blank.
QELUTILS_API UString GetNameNoBlanks(const MeasureRef& measure);
// There is no form for quantities; ConvertToNoBlanks(GetName(quantity)) serves there.
QELUTILS_API UString GetNameNoBlanks(const TypeRef& type);
QELUTILS_API UString GetNameNoBlanks(const Measure* measure);
QELUTILS_API UString GetNameNoBlanks(const Type* type);
QELUTILS_API UString GetNameNoBlanks(unsigned tag);
QELUTILS_API UString GetNameNoBlanks(unsigned contextTag, const MeasureRef& measure);

// Names that differ only in case, or in a blank against an underscore, become equal: "Foot Pound"
// and "foot_pound" both give "FOOT_POUND". The result is therefore a search key and not an
// identity.
QELUTILS_API UString GetNameNoBlanksUpper(const MeasureRef& measure);
QELUTILS_API UString GetNameNoBlanksUpper(const TypeRef& type);
QELUTILS_API UString GetNameNoBlanksUpper(const Measure* measure);
QELUTILS_API UString GetNameNoBlanksUpper(const Type* type);
QELUTILS_API UString GetNameNoBlanksUpper(unsigned tag);
QELUTILS_API UString GetNameNoBlanksUpper(unsigned contextTag, const MeasureRef& measure);

QELUTILS_API UString GetLocalizedNameNoBlanks(const MeasureRef& measure);
QELUTILS_API UString GetLocalizedNameNoBlanks(const Measure* measure);
QELUTILS_API UString GetLocalizedNameNoBlanks(unsigned tag);
QELUTILS_API UString GetLocalizedNameNoBlanks(unsigned contextTag, const MeasureRef& measure);

/// Tag 0 gives the empty text here.
QELUTILS_API UString GetSymbol(const TypeRef& type);
QELUTILS_API UString GetSymbol(const Type* type);
// The tag of a measure raises, because only unit types have symbols.
QELUTILS_API UString GetSymbol(unsigned tag);
QELUTILS_API const char* GetSymbolChars(const TypeRef& type);
QELUTILS_API const char* GetSymbolChars(const Type* type);
QELUTILS_API const char* GetSymbolChars(unsigned tag);
QELUTILS_API UString GetLocalizedSymbol(const TypeRef& type);
QELUTILS_API UString GetLocalizedSymbol(const Type* type);
QELUTILS_API UString GetLocalizedSymbol(unsigned tag);
QELUTILS_API const char* GetLocalizedSymbolChars(const TypeRef& type);
QELUTILS_API const char* GetLocalizedSymbolChars(const Type* type);
QELUTILS_API const char* GetLocalizedSymbolChars(unsigned tag);
// Upper case can merge different units: "mPa" and "MPa" both give "MPA". A search by this key
// finds the first such type in the table, so the exact symbol should be tried first.
QELUTILS_API UString GetSymbolNoBlanksUpper(const TypeRef& type);
QELUTILS_API UString GetSymbolNoBlanksUpper(const Type* type);

/// Empty, and null, for a handle that stands for a measure.
QELUTILS_API UString GetAbbreviation(const QuantityRef& quantity);
QELUTILS_API UString GetAbbreviation(const Quantity* quantity);
// The result can be null, so test it before handing it to a function that expects a C string.
// GetAbbreviation gives an empty text in the same case.
QELUTILS_API const char* GetAbbreviationChars(const QuantityRef& quantity);
QELUTILS_API const char* GetAbbreviationChars(const Quantity* quantity);

/// An invalid measure, no object and tag 0 are dimensionless.
QELUTILS_API Dimensions GetDimensions(const MeasureRef& measure);
QELUTILS_API Dimensions GetDimensions(const TypeRef& type);
QELUTILS_API Dimensions GetDimensions(const Measure* measure);
QELUTILS_API Dimensions GetDimensions(const Type* type);
// Only tag 0 is let through as dimensionless; any other tag that names neither a measure nor a
// unit type still raises.
QELUTILS_API Dimensions GetDimensions(unsigned tag);
QELUTILS_API Dimensions GetDimensions(unsigned contextTag, const MeasureRef& measure);
// Different measures can share a key, as torque and energy do, and MeasuresTable then finds the
// first in its list. Equality of handles compares the names as well.
QELUTILS_API DimensionsKey GetDimensionsKey(const MeasureRef& measure);
/// Likewise, except that tag 0 raises.
QELUTILS_API int GetDimensionExponent(const MeasureRef& measure, const Dimension& dimension);
// The exponent is signed: an acceleration has 1 for length and -2 for time. A 0 means that the
// dimension does not occur, or that there was no unit to ask.
QELUTILS_API int GetDimensionExponent(const TypeRef& type, const Dimension& dimension);
QELUTILS_API int GetDimensionExponent(const Measure* measure, const Dimension& dimension);
QELUTILS_API int GetDimensionExponent(const Type* type, const Dimension& dimension);
QELUTILS_API int GetDimensionExponent(unsigned tag, const Dimension& dimension);

/// Without a unit type these raise kInvalidUnitTypeError.
QELUTILS_API int GetId(const TypeRef& type);
// Raising keeps a missing type apart from an id of 0, which is what an OldType holds until its id
// is set.
QELUTILS_API int GetId(const Type* type);
QELUTILS_API int GetId(unsigned typeTag);

/// The texts of the dimensionless measure.
QELUTILS_API UString GetUnitlessMeasureName();
// These need no handle, so they also serve where a Measure pointer is null because the measure is
// Unitless.
QELUTILS_API const char* GetUnitlessMeasureNameChars();
QELUTILS_API UString GetUnitlessMeasureNameNoBlanks();
QELUTILS_API UString GetUnitlessMeasureNameNoBlanksUpper();
QELUTILS_API UString GetUnitlessMeasureDescription();
QELUTILS_API const char* GetUnitlessMeasureDescriptionChars();
QELUTILS_API UString GetUnitlessMeasureLocalizedName();
QELUTILS_API const char* GetUnitlessMeasureLocalizedNameChars();
QELUTILS_API UString GetUnitlessMeasureLocalizedNameNoBlanks();
QELUTILS_API const char* GetUnitlessMeasureLocalizedDescriptionChars();

/// Such as "SI Metric System"; not localized.
QELUTILS_API UString GetSystemName(const System& system);

/// Drops every "#" and the blanks at both ends, and turns each other blank into "_".
QELUTILS_API UString ConvertToNoBlanks(const UString& text);
// Runs of inner blanks are not merged: " Pounds Per  Inch#" gives "POUNDS_PER__INCH". Converting a
// result again leaves it unchanged, but the original text cannot be recovered from it.
QELUTILS_API UString ConvertToNoBlanksUpper(const UString& text);

}  // namespace Zanth::Part::Unit
