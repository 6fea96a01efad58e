/*
 * Builds unit types that are products of other types raised to powers. The factory creates the
 * object; InitCreateRationalType checks the constituents, has
 * GeneratePropertiesFromConstituentData work out texts and conversion, then stores the
 * constituents and passes the results to InitCreateCustomType. CopyObject goes through the same
 * path, so a copy's texts are worked out afresh. Localized texts are made together on the first
 * request, and m_localized guards them all.
 */
#include "qelutils/units/rational_type.h"

#include <array>
#include <cmath>
#include <string>

#include "korv/l10n.h"
#include "korv/log.h"
#include "model/objects.h"
#include "qelmath/tolerance.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/properties.h"

namespace Zanth::Part::Unit {
namespace {

constexpr int kFirstWordedPower = 2;
constexpr int kLastWordedPower = 6;

// The internal words for the powers 2 to 6. "Forth" is what stored names hold.
constexpr std::array<const char*, 5> kPowerWords = {"Squared", "Cubed", "Forth", "Fifth", "Sixth"};

// Guards the index into the word tables: power minus kFirstWordedPower runs from 0 to 4 only when
// this is true. It expects a positive power, so callers negate a denominator's exponent first.
bool IsWorded(int power) { return power >= kFirstWordedPower && power <= kLastWordedPower; }

UString PowerText(int exponent) { return UStringFormatter("^%d", exponent); }

// A symbol that is itself a product or a power is written in parentheses.
UString Enclosed(const UString& symbol, std::string_view underscore) {
  // Parentheses keep the meaning when the symbol becomes a factor: "m/s" squared has to read
  // "(m/s)^2", since "m/s^2" would square only the second. The underscore is a parameter because
  // the localized symbols may use another one.
  const bool compound = symbol.find(underscore) != std::string::npos ||
                        symbol.find("/") != std::string::npos ||
                        symbol.find("^") != std::string::npos;
  return compound ? "(" + symbol + ")" : symbol;
}

bool HasBlank(const UString& text) { return text.find(" ") != std::string::npos; }

struct LocalWords {
  UString dash, underscore, upperPer, lowerPer;
  std::array<UString, 5> powers;
};

const LocalWords& Words() {
  // Made once and kept for the life of the process, so all types share the words of the language
  // in force at the first call.
  static const LocalWords* words = [] {
    const auto localize = [](const char* key, const char* text) {
      return UString(::Zanth::System::L10N::Localize("Part_Unit_RationalType", key, text,
                                                     "Localize Rational Unit Type", nullptr));
    };
    return new LocalWords{localize("LocalizeRationalTypeDashDelimiter", "-"),
                          localize("LocalizeRationalTypeUnderscoreDelimiter", "_"),
                          localize("LocalizeRationalTypeUpperPerDelimiter", "Per"),
                          localize("LocalizeRationalTypeLowerPerDelimiter", "per"),
                          {localize("LocalizeRationalTypeExponentSquared", "Squared"),
                           localize("LocalizeRationalTypeExponentCubed", "Cubed"),
                           localize("LocalizeRationalTypeExponentFourth", "Fourth"),
                           localize("LocalizeRationalTypeExponentFifth", "Fifth"),
                           localize("LocalizeRationalTypeExponentSixth", "Sixth")}};
  }();
  return *words;
}

// A product of units can only carry scale factors. A unit with an offset, such as Celsius with its
// 273.15 against kelvin, has no single factor that would hold in a product, so it is refused. The
// offset is tested in three systems, since it may vanish in one and not in another.
void RefuseAddend(const TypeRef& constituent) {
  for (const System system : {METRIC_UNIT_SYSTEM, ENGLISH_UNIT_SYSTEM, SI_UNIT_SYSTEM}) {
    if (std::fabs(GetConversionData(system, constituent).GetAddend()) > EQ_ask_number_tolerance()) {
      ERROR_raise(KORV_HERE, kInvalidUnitTypeError,
                  "Attempt to create a rational unit Type using a constituent Type that has a "
                  "conversion addend");
    }
  }
}

const char* SystemsOf(const TypeRef& type) {
  // The test for both has to come first, or a type in both systems would be reported as metric
  // only.
  if (type.IsMetric() && type.IsEnglish()) return "English and metric";
  if (type.IsMetric()) return "metric";
  if (type.IsEnglish()) return "English";
  return "neiter metric nor English";
}

}  // namespace

void RationalType::GeneratePropertiesFromConstituentData(const std::vector<int>& exponents,
                                                         const TypeRefVector& constituents,
                                                         UString& name, UString& symbol,
                                                         UString& description,
                                                         ConversionData& data) {
  // All outputs are overwritten, so the caller need not clear them. Numerators are written in a
  // first pass and denominators in a second, whatever their order in the lists. Meter and Second
  // with exponents 1 and -2 give the name "Meter_Per_Second_Squared" and, with symbols m and s,
  // the symbol "m/s^2".
  Error::Assert(exponents.size() == constituents.size(), "exponents.size() == typeRefs.size()");
  name = symbol = description = UString();
  const std::size_t count = std::min(exponents.size(), constituents.size());
  int numerators = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int e = exponents[i];
    // Zero passes this test and counts as a numerator; its conversion loop below then runs no
    // times.
    if (e < 0) continue;
    // The commas keep all three appends under the condition, so the first factor gets no separator
    // in any of the texts.
    if (numerators++ > 0) name += "_", symbol += "-", description += " ";
    name += Unit::GetName(constituents[i]);
    symbol += Enclosed(Unit::GetSymbol(constituents[i]), "_");
    description += "(" + Unit::GetDescription(constituents[i]) + ")";
    if (IsWorded(e)) {
      name += UString("_") + kPowerWords[e - kFirstWordedPower];
      description += UString(" ") + kPowerWords[e - kFirstWordedPower];
    } else if (e != 1) {
      name += "_" + PowerText(e);
      description += " " + PowerText(e);
    }
    if (e > 1) symbol += PowerText(e);
  }
  int denominators = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int e = exponents[i];
    if (e >= 0) continue;
    // What comes before a denominator depends on what is already written. The first one after a
    // numerator gets "/", and later ones get "-", so exponents 1, -1, -1 give "a/b-c" with all
    // after the slash below the line. With no numerator the symbol starts with "1/" and the name
    // with "Per_", as in "1/s" and "Per_Second".
    if (denominators++ > 0) {
      name += "_Per_", symbol += "-", description += " per ";
    } else if (numerators > 0) {
      name += "_Per_", symbol += "/", description += " per ";
    } else {
      name += "Per_", symbol += "1/", description += "per ";
    }
    name += Unit::GetName(constituents[i]);
    symbol += Enclosed(Unit::GetSymbol(constituents[i]), "_");
    const UString text = Unit::GetDescription(constituents[i]);
    description += HasBlank(text) ? "(" + text + ")" : text;
    if (IsWorded(-e)) {
      name += UString("_") + kPowerWords[-e - kFirstWordedPower];
      description += UString(" ") + kPowerWords[-e - kFirstWordedPower];
    } else if (e != -1) {
      name += "_" + PowerText(e);
      description += " " + PowerText(e);
    }
    // The slash already says that the factor is below the line, so the symbol takes the power
    // without its sign.
    if (-e > 1) symbol += PowerText(-e);
  }

  data = ConversionData();
  for (std::size_t i = 0; i < count; ++i) {
    // The addend is checked before the constituent enters the product, and also for one whose
    // exponent is 1.
    RefuseAddend(constituents[i]);
    // The product is worked out from the metric conversion data of each constituent, also for a
    // type that turns out to be English.
    const ConversionData metric = Unit::GetConversionData(METRIC_UNIT_SYSTEM, constituents[i]);
    // Repeated multiplication or division replaces a power: exponents 2 and -1 multiply by the
    // first conversion twice and divide by the second once.
    for (int left = std::abs(exponents[i]); left > 0; --left) {
      exponents[i] > 0 ? data *= metric : data /= metric;
    }
  }
}

RationalType* RationalTypeFactory::CreateRationalType(OM::MethodicObject* context,
                                                      const std::vector<int>& exponents,
                                                      const TypeRefVector& constituents) {
  auto* type = Private::CreateFor<RationalType>(context);
  // InitCreateRationalType can raise after the object has been made, for instance for mixed
  // systems or a conversion addend, and the exception is passed on once the object is deleted.
  try {
    type->InitCreateRationalType(context, exponents, constituents);
  } catch (...) {
    // The part keeps no half-made type.
    OM_delete_object(type);
    throw;
  }
  return type;
}

void RationalType::InitCreateRationalType(const OM::MethodicObject* context,
                                          const std::vector<int>& exponents,
                                          const TypeRefVector& constituents) {
  Error::Assert(exponents.size() == constituents.size(), "exponents.size() == typeRefs.size()");
  // The flags start true and any constituent can clear them, so each means that all constituents
  // belong to that system. One that is both metric and English clears neither of the first two and
  // can be combined with either side.
  bool allMetric = true, allEnglish = true, allSi = true;
  for (const TypeRef& constituent : constituents) {
    Error::Assert(constituent.IsValid(), "typeRef.IsValid()");
    Error::Assert(constituent.IsMetric() || constituent.IsEnglish(),
                  "typeRef.IsMetric() || typeRef.IsEnglish()");
    allMetric = allMetric && constituent.IsMetric();
    allEnglish = allEnglish && constituent.IsEnglish();
    allSi = allSi && constituent.IsSi();
  }
  // Both flags are false only when some constituent is not metric and some constituent is not
  // English. Meter with Foot is such a case.
  if (!constituents.empty() && !allMetric && !allEnglish) {
    // Each constituent is logged before the error is raised, since the message itself does not say
    // which of them clash.
    for (const TypeRef& constituent : constituents) {
      ERROR_lprintf("RationalType: Constituent: %s is %s\n", Unit::GetName(constituent),
                    SystemsOf(constituent));
    }
    ERROR_raise(KORV_HERE, kInvalidUnitTypeError,
                "Attempt to create a rational unit Type from a mix of exclusively English and "
                "exclusively metric Types");
  }
  UString name, symbol, description;
  ConversionData data;
  // Runs before anything is stored, so a refused constituent raises while the constituent arrays
  // are still untouched.
  GeneratePropertiesFromConstituentData(exponents, constituents, name, symbol, description, data);

  const int count = static_cast<int>(std::min(exponents.size(), constituents.size()));
  SetNumberOfConstituents(count);
  SetNumberOfExponentsOfConstituents(count);
  for (int i = 0; i < count; ++i) {
    // The handle is copied because SetContext changes it and the caller's list is const. GetType
    // then gives the type as the new object's context sees it.
    TypeRef seen = constituents[i];
    seen.SetContext(context);
    SetConstituent(i, seen.GetType());
    SetExponentOfConstituent(i, exponents[i]);
  }
  // The flags go in the order metric, SI, English, which differs from the order in which they are
  // declared. All three are bool, so the language would not catch a swap.
  InitCreateCustomType(context, name, symbol, description, data, allMetric, allSi, allEnglish);
}

Type* RationalType::CopyObject(OM::MethodicObject* context) const {
  Private::AssertIsCopyIntoPart(context);
  TypeRefVector constituents;
  for (Type* constituent : m_constituentTypes)
    constituents.push_back(TypeRef(context, constituent));
  const std::vector<int> exponents(m_exponents.begin(), m_exponents.end());
  // Only constituents and exponents are handed over. The texts and conversion data are derived
  // again from the constituents as the target context sees them.
  return RationalTypeFactory::CreateRationalType(context, exponents, constituents);
}

void RationalType::SetConstituent(int index, Type* type) {
  Private::SetListElement(this, m_constituentTypesAttId, m_constituentTypes, index, type);
}

void RationalType::SetExponentOfConstituent(int index, int exponent) {
  Private::SetListElement(this, m_exponentsAttId, m_exponents, index, exponent);
}

void RationalType::SetNumberOfConstituents(int count) {
  OM_set_array_length(this, m_constituentTypesAttId, count);
}

void RationalType::SetNumberOfExponentsOfConstituents(int count) {
  OM_set_array_length(this, m_exponentsAttId, count);
}

void RationalType::SetLocalized(bool localized) const {
  // The localized texts are a cache filled by const getters, so this and the StoreMade methods
  // cast constness away and write the members directly. They must not go through the localized
  // getters, which would call Localize again while the flag is still false.
  const_cast<RationalType*>(this)->Write(const_cast<bool&>(m_localized), localized);
}

void RationalType::StoreMadeName(const UString& name) const {
  const_cast<RationalType*>(this)->Write(const_cast<OM::Utf8String&>(m_localizedName), name);
}

void RationalType::StoreMadeSymbol(const UString& symbol) const {
  const_cast<RationalType*>(this)->Write(const_cast<OM::Utf8String&>(m_localizedSymbol), symbol);
}

void RationalType::StoreMadeDescription(const UString& description) const {
  const_cast<RationalType*>(this)->Write(const_cast<OM::Utf8String&>(m_localizedDescription),
                                         description);
}

const OM::Utf8String& RationalType::GetLocalizedNameInternal() const {
  // One flag covers name, symbol and description: whichever is asked for first makes all three.
  if (!m_localized) Localize();
  return m_localizedName;
}

const OM::Utf8String& RationalType::GetLocalizedSymbolInternal() const {
  if (!m_localized) Localize();
  return m_localizedSymbol;
}

const OM::Utf8String& RationalType::GetLocalizedDescriptionInternal() const {
  if (!m_localized) Localize();
  return m_localizedDescription;
}

// The public getters differ only in the form they return. The variants that return characters
// point into the stored text, so they hold only as long as the object and that text stay
// unchanged.
UString RationalType::GetLocalizedName() const { return GetLocalizedNameInternal().GetUString(); }
const char* RationalType::GetLocalizedNameChars() const {
  return GetLocalizedNameInternal().GetChars();
}
UString RationalType::GetLocalizedSymbol() const {
  return GetLocalizedSymbolInternal().GetUString();
}
const char* RationalType::GetLocalizedSymbolChars() const {
  return GetLocalizedSymbolInternal().GetChars();
}
UString RationalType::GetLocalizedDescription() const {
  return GetLocalizedDescriptionInternal().GetUString();
}
const char* RationalType::GetLocalizedDescriptionChars() const {
  return GetLocalizedDescriptionInternal().GetChars();
}

// The same layout as the internal texts, with the constituents' localized texts and words. The
// exponents are the type's own.
void RationalType::Localize() const {
  // The layout follows GeneratePropertiesFromConstituentData with two passes over the exponents,
  // so a change to the order of factors or to the symbol rules has to be made in both places.
  const LocalWords& words = Words();
  const int count = std::min(m_constituentTypes.size(), m_exponents.size());
  UString name, symbol, description;
  int numerators = 0;
  for (int i = 0; i < count; ++i) {
    // The stored exponents are used here, since no argument lists exist once the type has been
    // created or loaded.
    const int e = m_exponents[i];
    if (e < 0) continue;
    const TypeRef constituent(m_constituentTypes[i]);
    if (numerators++ > 0) name += words.underscore, symbol += words.dash, description += " ";
    name += Unit::GetLocalizedName(constituent);
    // The localized underscore is passed because the symbol tested is itself localized.
    symbol += Enclosed(Unit::GetLocalizedSymbol(constituent), words.underscore);
    description += "(" + Unit::GetLocalizedDescription(constituent) + ")";
    if (IsWorded(e)) {
      name += words.underscore + words.powers[e - kFirstWordedPower];
      description += words.powers[e - kFirstWordedPower];
    } else if (e != 1) {
      name += PowerText(e);
      description += PowerText(e);
    }
    if (e > 1) symbol += PowerText(e);
  }
  int denominators = 0;
  for (int i = 0; i < count; ++i) {
    const int e = m_exponents[i];
    if (e >= 0) continue;
    const TypeRef constituent(m_constituentTypes[i]);
    const UString per = "_" + words.upperPer + "_";
    // As in the internal texts, the first denominator after a numerator gets the slash, later ones
    // the dash, and a type without numerators starts with "1/".
    if (denominators++ > 0) {
      name += per, symbol += words.dash, description += " ";
    } else if (numerators > 0) {
      name += per, symbol += "/", description += " ";
    } else {
      name += words.upperPer + words.underscore, symbol += "1/";
    }
    description += words.lowerPer + " ";
    name += Unit::GetLocalizedName(constituent);
    symbol += Enclosed(Unit::GetLocalizedSymbol(constituent), words.underscore);
    const UString text = Unit::GetLocalizedDescription(constituent);
    // A description of several words is put in parentheses so that a following power applies to
    // the whole of it; a single word needs none.
    description += HasBlank(text) ? "(" + text + ")" : text;
    if (IsWorded(-e)) {
      name += words.underscore + words.powers[-e - kFirstWordedPower];
      description += " " + words.powers[-e - kFirstWordedPower];
    } else if (e != -1) {
      name += PowerText(e);
      description += PowerText(e);
    }
    if (-e > 1) symbol += PowerText(-e);
  }
  StoreMadeName(name);
  StoreMadeSymbol(symbol);
  StoreMadeDescription(description);
  // Set only after all three texts are stored. If one of the steps above throws, the flag stays
  // false and the next getter starts afresh.
  SetLocalized(true);
}

}  // namespace Zanth::Part::Unit
