// The names, symbols, descriptions and abbreviations of units, however the caller holds them.
#include "model/access.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/quantity.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part::Unit {
namespace {

using Chars = const char*;

// One property. `Text` is UString or Chars; null stands for what a kind of unit does not have.
template <class Text>
struct Property {
  Text (Measure::*ofMeasure)() const = nullptr;
  Text (Quantity::*ofQuantity)() const = nullptr;
  Text (Type::*ofType)() const = nullptr;
  Text (*ofUnitless)() = nullptr;  // In place of the object's own, for a handle.
  const char* wrongClass = nullptr;

  Text Of(const Measure* measure) const {
    return measure != nullptr ? (measure->*ofMeasure)() : "";
  }
  Text Of(const Type* type) const { return type != nullptr ? (type->*ofType)() : ""; }
  // A handle whose type is gone answers as an empty one.
  Text Of(const TypeRef& type) const {
    return Of(type.IsValid() ? Private::Stored(type) : nullptr);
  }

  Text Of(const Quantity* quantity) const {
    return Error::Assert(quantity != nullptr, "quantity != nullptr", kSourceName, __LINE__)
               ? (quantity->*ofQuantity)()
               : "";
  }

  Text Of(const MeasureRef& handle) const {
    const Measure& measure = Private::RequireValid(handle);
    return ofUnitless != nullptr && Private::IsUnitless(measure) ? ofUnitless() : Of(&measure);
  }

  Text Of(const QuantityRef& handle) const {
    Private::RequireValid(handle);
    if (const Quantity* quantity = Private::Stored(handle)) return Of(quantity);
    const MeasureRef measure(handle.GetContext(), handle.GetMyMeasure());
    return ofMeasure != nullptr && measure.IsValid() ? Of(measure) : Text();
  }

  Text Of(unsigned int tag) const {
    if (tag == 0 && ofMeasure == nullptr) return "";
    const OM::Object* object = OM::TagToTypedPointer(tag);
    if (const auto* measure = OM::Cast<Measure>(object); measure && ofMeasure) return Of(measure);
    if (const auto* type = OM::Cast<Type>(object); type && ofType) return Of(type);
    ERROR_raise(kSourceName, __LINE__, OM::kErrorWrongClass, "%s", wrongClass);
  }
};

constexpr Chars kNoName = "Attempt to get unit or measure name of object of wrong class.";
constexpr Chars kNoLocalizedName =
    "Attempt to get unit or measure localized name of object of wrong class.";
constexpr Chars kNoDescription =
    "Attempt to get unit or measure description of object of wrong class.";
constexpr Chars kNoLocalizedDescription =
    "Attempt to get unit or measure localized description of object of wrong class.";

constexpr Property<UString> kName = {&Measure::GetName, &Quantity::GetName, &Type::GetName,
                                     GetUnitlessMeasureName, kNoName};
constexpr Property<Chars> kNameChars = {&Measure::GetNameChars, &Quantity::GetNameChars,
                                        &Type::GetNameChars, nullptr, kNoName};
constexpr Property<UString> kLocalizedName = {&Measure::GetLocalizedName,
                                              &Quantity::GetLocalizedName, &Type::GetLocalizedName,
                                              GetUnitlessMeasureLocalizedName, kNoLocalizedName};
constexpr Property<Chars> kLocalizedNameChars = {
    &Measure::GetLocalizedNameChars, &Quantity::GetLocalizedNameChars, &Type::GetLocalizedNameChars,
    GetUnitlessMeasureLocalizedNameChars, kNoLocalizedName};
constexpr Property<UString> kDescription = {&Measure::GetDescription, &Quantity::GetDescription,
                                            &Type::GetDescription, GetUnitlessMeasureDescription,
                                            kNoDescription};
constexpr Property<Chars> kDescriptionChars = {&Measure::GetDescriptionChars,
                                               &Quantity::GetDescriptionChars,
                                               &Type::GetDescriptionChars, nullptr, kNoDescription};
constexpr Property<UString> kLocalizedDescription = {
    &Measure::GetLocalizedDescription, &Quantity::GetLocalizedDescription,
    &Type::GetLocalizedDescription, GetUnitlessMeasureDescription, kNoLocalizedDescription};
constexpr Property<Chars> kLocalizedDescriptionChars = {
    &Measure::GetLocalizedDescriptionChars, &Quantity::GetLocalizedDescriptionChars,
    &Type::GetLocalizedDescriptionChars, GetUnitlessMeasureLocalizedDescriptionChars,
    kNoLocalizedDescription};

constexpr Property<UString> kNameNoBlanks = {
    .ofMeasure = &Measure::GetNameNoBlanks,
    .ofType = &Type::GetNameNoBlanks,
    .ofUnitless = GetUnitlessMeasureNameNoBlanks,
    .wrongClass = "Attempt to get unit or measure no blanks name of object of wrong class."};
constexpr Property<UString> kNameNoBlanksUpper = {
    .ofMeasure = &Measure::GetNameNoBlanksUpper,
    .ofType = &Type::GetNameNoBlanksUpper,
    .ofUnitless = GetUnitlessMeasureNameNoBlanksUpper,
    .wrongClass =
        "Attempt to get unit or measure no-blanks upper-case name of object of wrong class."};
constexpr Property<UString> kLocalizedNameNoBlanks = {
    .ofMeasure = &Measure::GetLocalizedNameNoBlanks,
    .ofUnitless = GetUnitlessMeasureLocalizedNameNoBlanks,
    .wrongClass =
        "Attempt to get unit or measure localized no-blanks name of object of wrong class."};

constexpr Property<UString> kSymbol = {
    .ofType = &Type::GetSymbol,
    .wrongClass = "Attempt to get unit symbol of object of wrong class."};
constexpr Property<Chars> kSymbolChars = {
    .ofType = &Type::GetSymbolChars,
    .wrongClass = "Attempt to get unit symbol off object of wrong class."};
constexpr Property<UString> kLocalizedSymbol = {
    .ofType = &Type::GetLocalizedSymbol,
    .wrongClass = "Attempt to get unit localized symbol of object of wrong class."};
constexpr Property<Chars> kLocalizedSymbolChars = {.ofType = &Type::GetLocalizedSymbolChars,
                                                   .wrongClass = kNoLocalizedDescription};
constexpr Property<UString> kSymbolNoBlanksUpper = {.ofType = &Type::GetSymbolNoBlanksUpper};

constexpr Property<UString> kAbbreviation = {.ofQuantity = &Quantity::GetAbbreviation};
constexpr Property<Chars> kAbbreviationChars = {.ofQuantity = &Quantity::GetAbbreviationChars};

}  // namespace

// Each defines the overloads of a getter for some of the ways of holding a unit.
#define UNITS_OF_TAG(Text, Getter, property) \
  Text Getter(unsigned tag) { return property.Of(tag); }
#define UNITS_OF(Unit, Text, Getter, property)                         \
  Text Getter(const Unit##Ref& handle) { return property.Of(handle); } \
  Text Getter(const Unit* object) { return property.Of(object); }
#define UNITS_OF_TAGGED(Unit, Text, Getter, property) \
  UNITS_OF(Unit, Text, Getter, property) UNITS_OF_TAG(Text, Getter, property)
#define UNITS_OF_MEASURE_OR_TYPE(Text, Getter, property) \
  UNITS_OF(Measure, Text, Getter, property) UNITS_OF_TAGGED(Type, Text, Getter, property)
#define UNITS_OF_ANY(Text, Getter, property) \
  UNITS_OF(Quantity, Text, Getter, property) UNITS_OF_MEASURE_OR_TYPE(Text, Getter, property)

UNITS_OF_ANY(UString, GetName, kName)
UNITS_OF_ANY(Chars, GetNameChars, kNameChars)
UNITS_OF_ANY(UString, GetLocalizedName, kLocalizedName)
UNITS_OF_ANY(Chars, GetLocalizedNameChars, kLocalizedNameChars)
UNITS_OF_ANY(UString, GetDescription, kDescription)
UNITS_OF_ANY(Chars, GetDescriptionChars, kDescriptionChars)
UNITS_OF_ANY(UString, GetLocalizedDescription, kLocalizedDescription)
UNITS_OF_ANY(Chars, GetLocalizedDescriptionChars, kLocalizedDescriptionChars)
UNITS_OF_MEASURE_OR_TYPE(UString, GetNameNoBlanks, kNameNoBlanks)
UNITS_OF_MEASURE_OR_TYPE(UString, GetNameNoBlanksUpper, kNameNoBlanksUpper)
UNITS_OF_TAGGED(Measure, UString, GetLocalizedNameNoBlanks, kLocalizedNameNoBlanks)
UNITS_OF_TAGGED(Type, UString, GetSymbol, kSymbol)
UNITS_OF_TAGGED(Type, Chars, GetSymbolChars, kSymbolChars)
UNITS_OF_TAGGED(Type, UString, GetLocalizedSymbol, kLocalizedSymbol)
UNITS_OF_TAGGED(Type, Chars, GetLocalizedSymbolChars, kLocalizedSymbolChars)
UNITS_OF(Type, UString, GetSymbolNoBlanksUpper, kSymbolNoBlanksUpper)
UNITS_OF(Quantity, UString, GetAbbreviation, kAbbreviation)
UNITS_OF(Quantity, Chars, GetAbbreviationChars, kAbbreviationChars)

UString GetName(unsigned, const MeasureRef& measure) { return GetName(measure); }
Chars GetNameChars(unsigned, const MeasureRef& measure) { return GetNameChars(measure); }
UString GetNameNoBlanks(unsigned, const MeasureRef& measure) { return GetNameNoBlanks(measure); }

UString GetNameNoBlanksUpper(unsigned, const MeasureRef& measure) {
  return GetNameNoBlanksUpper(measure);
}

UString GetLocalizedName(unsigned, const MeasureRef& measure) {
  return Private::RequireValid(measure).GetLocalizedName();
}

Chars GetLocalizedNameChars(unsigned, const MeasureRef& measure) {
  return GetLocalizedNameChars(measure);
}

UString GetLocalizedNameNoBlanks(unsigned, const MeasureRef& measure) {
  return GetLocalizedNameNoBlanks(measure);
}

}  // namespace Zanth::Part::Unit
