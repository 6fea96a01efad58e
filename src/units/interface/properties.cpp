/*
 * Answers read-only questions about measures, unit types and unit systems, and turns names into a
 * form without blanks. The dimension queries for handles and pointers end in the pointer forms of
 * GetDimensions, which answer default dimensions for an absent object. Tags are first resolved to
 * an object, and one that is neither a measure nor a type raises an error. The exponent queries
 * index what the dimension queries give.
 */
#include "qelutils/units/properties.h"

#include <string>

#include "korv/l10n.h"
#include "model/access.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

// Holds neither a blank nor "#", so it also serves unchanged as the name without blanks.
constexpr const char* kUnitlessName = "Unitless";
constexpr const char* kUnitlessDescription =
    "This Measure is dimensionless, representing a pure number with no associated unit "
    "information.";

const char* Localized(const char* key, const char* text) {
  return ::Zanth::System::L10N::Localize("Part_Unit", key, text, "Unit Module", nullptr);
}

// Tries the object as a measure first, then as a type. No value is returned after ERROR_raise, so
// this relies on it not returning.
Dimensions DimensionsOfTagged(unsigned int tag, const char* refusal) {
  const OM::Object* object = OM::TagToTypedPointer(tag);
  if (const auto* measure = OM::Cast<Measure>(object)) return GetDimensions(measure);
  if (const auto* type = OM::Cast<Type>(object)) return GetDimensions(type);
  ERROR_raise(kSourceName, __LINE__, OM::kErrorWrongClass, "%s", refusal);
}

}  // namespace

Dimensions GetDimensions(const Measure* measure) {
  return measure != nullptr ? measure->GetDimensions() : Dimensions();
}

// A stub is treated like a null type, and the class is checked before the type is asked for its
// dimensions.
Dimensions GetDimensions(const Type* type) {
  return type != nullptr && type->GetClassId() != OM::StubClassId ? type->GetDimensions()
                                                                  : Dimensions();
}

Dimensions GetDimensions(const MeasureRef& measure) {
  return GetDimensions(measure.IsValid() ? Private::Stored(measure) : nullptr);
}

Dimensions GetDimensions(unsigned, const MeasureRef& measure) { return GetDimensions(measure); }
Dimensions GetDimensions(const TypeRef& type) {
  return GetDimensions(type.IsValid() ? Private::Stored(type) : nullptr);
}

// Tag 0 means no object here and gives default dimensions without a lookup.
Dimensions GetDimensions(unsigned tag) {
  return tag != 0 ? DimensionsOfTagged(
                        tag, "Attempt to get unit or measure dimensions of object of wrong class.")
                  : Dimensions();
}

int GetDimensionExponent(const MeasureRef& measure, const Dimension& dimension) {
  return GetDimensions(measure)[dimension];
}

int GetDimensionExponent(const Measure* measure, const Dimension& dimension) {
  return GetDimensions(measure)[dimension];
}

int GetDimensionExponent(const TypeRef& type, const Dimension& dimension) {
  return GetDimensions(type)[dimension];
}

int GetDimensionExponent(const Type* type, const Dimension& dimension) {
  return GetDimensions(type)[dimension];
}

// Unlike GetDimensions by tag, this has no case of its own for tag 0, which goes on to the lookup
// like other tags.
int GetDimensionExponent(unsigned tag, const Dimension& dimension) {
  return DimensionsOfTagged(
      tag,
      "Attempt to get unit or measure dimension exponent of object of wrong class.")[dimension];
}

DimensionsKey GetDimensionsKey(const MeasureRef& measure) {
  return measure.IsValid() ? Private::Stored(measure)->GetDimensionsKey() : DimensionsKey();
}

int GetId(const TypeRef& type) { return Private::RequireValid(type).GetId(); }
// A tag that yields a null pointer ends in the error of the pointer form below.
int GetId(unsigned typeTag) { return GetId(OM::FromTag<Type>(typeTag)); }

int GetId(const Type* type) {
  if (type == nullptr)
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitTypeError, "Attempt to access NULL Type");
  return type->GetId();
}

UString GetUnitlessMeasureName() { return kUnitlessName; }
const char* GetUnitlessMeasureNameChars() { return kUnitlessName; }
UString GetUnitlessMeasureNameNoBlanks() { return kUnitlessName; }
// Written out by hand, so it must change together with kUnitlessName.
UString GetUnitlessMeasureNameNoBlanksUpper() { return "UNITLESS"; }
UString GetUnitlessMeasureDescription() { return kUnitlessDescription; }
const char* GetUnitlessMeasureDescriptionChars() { return kUnitlessDescription; }
UString GetUnitlessMeasureLocalizedName() { return GetUnitlessMeasureLocalizedNameChars(); }

const char* GetUnitlessMeasureLocalizedNameChars() {
  return Localized("NameOfUnitlessMeasure", kUnitlessName);
}

const char* GetUnitlessMeasureLocalizedDescriptionChars() {
  return Localized("DescriptionOfUnitlessMeasure", kUnitlessDescription);
}

UString GetUnitlessMeasureLocalizedNameNoBlanks() {
  return ConvertToNoBlanks(GetUnitlessMeasureLocalizedName());
}

UString GetSystemName(const System& system) {
  switch (system) {
    case METRIC_UNIT_SYSTEM:
      return "Metric System";
    case ENGLISH_UNIT_SYSTEM:
      return "English System";
    case SI_UNIT_SYSTEM:
      return "SI Metric System";
    case MICRO_SCALE_UNIT_SYSTEM:
      return "Micro Scale Metric System";
    default:
      return "Invalid System";
  }
}

// Byte by byte, since neither a blank nor "#" can be part of a longer character.
UString ConvertToNoBlanks(const UString& text) {
  // Blanks are only counted until the next kept byte, so leading and trailing ones vanish and
  // inner ones become as many underscores. A "#" is dropped without ending the run: " a # b "
  // counts two blanks between the letters and gives "a__b".
  std::string result;
  std::size_t blanks = 0;
  for (const char byte : text) {
    if (byte == ' ') {
      ++blanks;
    } else if (byte != '#') {
      if (!result.empty()) result.append(blanks, '_');
      result += byte;
      blanks = 0;
    }
  }
  return result;
}

UString ConvertToNoBlanksUpper(const UString& text) { return ConvertToNoBlanks(text).to_upper(); }

}  // namespace Zanth::Part::Unit
