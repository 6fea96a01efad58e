/*
 * Builds and maintains measures that are products of other measures raised to powers. The factory
 * creates the object, and InitCreateRationalMeasure stores the constituents, derives name and
 * dimensions from them, then makes one rational type for each entry of kRoles. AddTypeOnce merges
 * types that come out with the same name. The localized name is made on the first request and
 * stored, while check_validity recomputes name and dimensions and reports a mismatch.
 */
#include "qelutils/units/rational_measure.h"

#include <array>

#include "korv/l10n.h"
#include "model/exponent_limit.h"
#include "model/objects.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/rational_type.h"

namespace Zanth::Part::Unit {
namespace {

using Private::kLimitOfExponents;
constexpr int kFirstWordedPower = 2;
constexpr int kLastWordedPower = 6;
// Indexed by power minus kFirstWordedPower, so "Squared" is entry 0 and "Sixth" entry 4. These
// words go into stored names: changing one makes check_validity report measures that were saved
// with the old word.
constexpr std::array<const char*, kLastWordedPower - kFirstWordedPower + 1> kPowerWords = {
    "Squared", "Cubed", "Fourth", "Fifth", "Sixth"};

struct LocalWords {
  UString per;
  std::array<UString, kPowerWords.size()> powers;
};

const LocalWords& Words() {
  // Filled on first use and kept for the life of the process, so a later change of language has no
  // effect on these words. The powers must stand in the same order as kPowerWords, because both
  // are reached by the same index.
  static const LocalWords* words = [] {
    const auto localize = [](const char* key, const char* text) {
      return UString(::Zanth::System::L10N::Localize("Part_Unit_RationalMeasure", key, text,
                                                     "Localize Rational Unit Measure", nullptr));
    };
    return new LocalWords{localize("LocalizeRationalMeasurePerDelimiter", "Per"),
                          {localize("LocalizeRationalMeasureExponentSquared", "Squared"),
                           localize("LocalizeRationalMeasureExponentCubed", "Cubed"),
                           localize("LocalizeRationalMeasureExponentFourth", "Fourth"),
                           localize("LocalizeRationalMeasureExponentFifth", "Fifth"),
                           localize("LocalizeRationalMeasureExponentSixth", "Sixth")}};
  }();
  return *words;
}

// "Length Squared Per Time": the factors with positive powers, then "Per" and those with
// negative ones; a name with a blank is put in parentheses.
template <class NameOf, class WordOf>
UString ProductName(const MeasureRefVector& measures, const std::vector<int>& exponents,
                    const UString& per, NameOf nameOf, WordOf wordOf) {
  UString name;
  // Taking the shorter length keeps the loop inside both lists when they differ.
  const std::size_t count = std::min(measures.size(), exponents.size());
  for (const bool numerator : {true, false}) {
    for (std::size_t i = 0; i < count; ++i) {
      const int e = exponents[i];
      // The first pass takes exponents above zero, the second takes the rest. Factors keep their
      // given order within each pass, so Time^-1, Length^2 becomes "Length Squared Per Time".
      if ((e > 0) != numerator) continue;
      if (!name.empty()) name += " ";
      // "Per" is repeated before each factor of the second pass: exponents 1, -1, -1 give "A Per B
      // Per C".
      if (!numerator) name += per + " ";
      const UString factor = nameOf(measures[i]);
      name += factor.find(" ") != std::string::npos ? "(" + factor + ")" : factor;
      const int power = numerator ? e : -e;
      if (power >= kFirstWordedPower && power <= kLastWordedPower) {
        name += " " + wordOf(power - kFirstWordedPower);
      } else if (power != 1) {
        // Powers outside 2 to 6 are written as digits with their sign and no blank before them. An
        // exponent of 7 gives "Time^7", and -7 gives "Per Time^-7".
        name += UStringFormatter("^%d", e);
      }
    }
  }
  return name;
}

std::vector<int> ExponentsOf(const OM::IntVla& exponents) {
  return std::vector<int>(exponents.begin(), exponents.end());
}

MeasureRefVector HandlesOf(const OM::PointerVla<Measure>& measures) {
  MeasureRefVector handles;
  for (Measure* measure : measures) handles.push_back(MeasureRef(measure));
  return handles;
}

using TypeOfKind = TypeRef (*)(const MeasureRef&);

TypeRef SiBaseOf(const MeasureRef& measure) {
  return GetSystemDefaultType(SI_UNIT_SYSTEM, measure);
}
TypeRef EnglishDefaultOf(const MeasureRef& measure) {
  return GetSystemDefaultType(ENGLISH_UNIT_SYSTEM, measure);
}
TypeRef MetricDefaultOf(const MeasureRef& measure) {
  return GetSystemDefaultType(METRIC_UNIT_SYSTEM, measure);
}
TypeRef MicroScaleDefaultOf(const MeasureRef& measure) {
  return GetSystemDefaultType(MICRO_SCALE_UNIT_SYSTEM, measure);
}
TypeRef EnglishBaseOf(const MeasureRef& measure) { return GetEnglishBaseType(measure); }
TypeRef MetricBaseOf(const MeasureRef& measure) { return GetMetricBaseType(measure); }
TypeRef MicroScaleBaseOf(const MeasureRef& measure) { return GetMicroScaleBaseType(measure); }

// The seven roles of a measure's types, in the order in which they are made.
constexpr struct {
  TypeOfKind ofConstituent;
  // A pointer to the setter lets one loop serve all the roles: ofConstituent picks the type of
  // each constituent, and assign stores the product of those types in the measure.
  void (BasicMeasure::*assign)(Type*);
} kRoles[] = {
    {EnglishBaseOf, &BasicMeasure::SetEnglishBaseType},
    {MetricBaseOf, &BasicMeasure::SetMetricBaseType},
    {MicroScaleBaseOf, &BasicMeasure::SetMicroScaleBaseType},
    {EnglishDefaultOf, &BasicMeasure::SetEnglishSystemDefaultType},
    {MetricDefaultOf, &BasicMeasure::SetMetricSystemDefaultType},
    {MicroScaleDefaultOf, &BasicMeasure::SetMicroScaleSystemDefaultType},
    {SiBaseOf, &BasicMeasure::SetSiBaseType},
};

}  // namespace

RationalMeasure* RationalMeasureFactory::CreateRationalMeasure(OM::MethodicObject* context,
                                                               const MeasureRefVector& measures,
                                                               const std::vector<int>& exponents) {
  // The object exists in the part before it is filled, so a failure while filling it has to be
  // undone here.
  auto* measure = Private::CreateFor<RationalMeasure>(context);
  try {
    measure->InitCreateRationalMeasure(context, measures, exponents);
  } catch (...) {
    // The part keeps no half-made measure, nor the types made for it.
    for (Type* type : Private::TypesOf(*measure)) OM_delete_object(type);
    OM_delete_object(measure);
    throw;
  }
  return measure;
}

void RationalMeasure::InitCreateRationalMeasure(const OM::MethodicObject* context,
                                                const MeasureRefVector& measures,
                                                const std::vector<int>& exponents) {
  // The lists must pair up, hold at least one factor, contain no zero exponent and stay strictly
  // inside the limit on both sides. Zero is refused because such a factor would add nothing to the
  // dimensions and still appear in the name.
  Error::Assert(exponents.size() == measures.size(), "exponents.size() == measureRefs.size()");
  Error::Assert(!measures.empty(), "!measureRefs.empty()");
  for (const int exponent : exponents) {
    Error::Assert(exponent != 0, "exponent != 0");
    Error::Assert(exponent < kLimitOfExponents && exponent > -kLimitOfExponents,
                  "exponent < 100 && exponent > -100");
  }
  for (const MeasureRef& measure : measures)
    Error::Assert(measure.IsValid(), "measureRef.IsValid()");

  const int count = static_cast<int>(std::min(measures.size(), exponents.size()));
  // Both arrays get their length before any element is written, since the setters below address
  // elements by index.
  SetNumberOfConstituents(count);
  SetNumberOfExponentsOfConstituents(count);
  for (int i = 0; i < count; ++i) {
    // Each constituent is resolved in the new measure's context first, so what is stored is the
    // measure as that context sees it.
    SetConstituent(i, MeasureRef(context, measures[i]).GetMeasure());
    SetExponentOfConstituent(i, exponents[i]);
  }
  // GenerateName and CalculateDimensions read the stored constituents and exponents, so this call
  // has to follow the loop above. The localized name is passed empty and is made later by
  // Localize.
  InitCreateCustomMeasure(context, GenerateName(), UString(), UString(), UString(),
                          CalculateDimensions());

  const std::vector<int> powers(m_exponents.begin(), m_exponents.end());
  for (const auto& role : kRoles) {
    TypeRefVector types;
    for (Measure* constituent : m_constituentMeasures) {
      // The constituent is seen from the context before its type is asked for, so the type chosen
      // is the one that holds in that context.
      types.push_back(role.ofConstituent(MeasureRef(context, MeasureRef(constituent))));
    }
    RationalType* type =
        RationalTypeFactory::CreateRationalType(Private::Receiving(context), powers, types);
    // The role is given whatever AddTypeOnce returns, which may be a type made for an earlier
    // role.
    Error::Assert(type != nullptr, "type != nullptr");
    (this->*role.assign)(AddTypeOnce(type));
  }
}

// Takes over a newly made type. If the measure already holds one of that name, the new one is
// deleted and the held one returned, so the caller must go on with the result and not with the
// pointer it passed. Two roles that both yield "Meter_Per_Second" thus share one object.
Type* RationalMeasure::AddTypeOnce(Type* type) {
  const UString name = type->GetName();
  if (Type* held = Private::FindType(*this, [&](const Type& t) { return t.GetName() == name; })) {
    OM_delete_object(type);
    return held;
  }
  AddType(type);
  return type;
}

Dimensions RationalMeasure::CalculateDimensions(const MeasureRefVector& measures,
                                                const std::vector<int>& exponents) {
  Dimensions dimensions;
  for (std::size_t i = 0; i < std::min(measures.size(), exponents.size()); ++i) {
    const Dimensions factor = Unit::GetDimensions(measures[i]);
    // The power is applied by repeated addition or subtraction. Exponents 2 and -1 add the first
    // factor's dimensions twice and subtract the second's once, so length and time give length
    // squared over time.
    for (int left = std::abs(exponents[i]); left > 0; --left) {
      exponents[i] > 0 ? dimensions += factor : dimensions -= factor;
    }
  }
  return dimensions;
}

// Uses the fixed internal words, never the localized ones, so the name is the same in each
// language and can be compared with a stored one.
UString RationalMeasure::GenerateName(const MeasureRefVector& measures,
                                      const std::vector<int>& exponents) {
  return ProductName(
      measures, exponents, "Per", [](const MeasureRef& measure) { return Unit::GetName(measure); },
      [](int word) { return UString(kPowerWords[word]); });
}

Dimensions RationalMeasure::CalculateDimensions() const {
  return CalculateDimensions(HandlesOf(m_constituentMeasures), ExponentsOf(m_exponents));
}

UString RationalMeasure::GenerateName() const {
  return GenerateName(HandlesOf(m_constituentMeasures), ExponentsOf(m_exponents));
}

void RationalMeasure::Localize() const {
  const LocalWords& words = Words();
  // Called from const getters, so the cast is needed to store the result.
  auto* self = const_cast<RationalMeasure*>(this);
  self->SetLocalizedName(ProductName(
      HandlesOf(m_constituentMeasures), ExponentsOf(m_exponents), words.per,
      [](const MeasureRef& measure) { return Unit::GetLocalizedName(measure); },
      [&](int word) { return words.powers[word]; }));
  // The flag is set last: if making the name throws, it stays false and the next request tries
  // again.
  self->SetLocalized(true);
}

void RationalMeasure::SetLocalized(bool localized) { Write(m_localized, localized); }

UString RationalMeasure::GetLocalizedName() const {
  if (!m_localized) Localize();
  return CustomMeasure::GetLocalizedName();
}

const char* RationalMeasure::GetLocalizedNameChars() const {
  // The pointer returned below refers to the stored text, so that text has to be made first.
  if (!m_localized) Localize();
  return CustomMeasure::GetLocalizedNameChars();
}

void RationalMeasure::SetConstituent(int index, Measure* measure) {
  Private::SetListElement(this, m_constituentMeasuresAttId, m_constituentMeasures, index, measure);
}

void RationalMeasure::SetExponentOfConstituent(int index, int exponent) {
  Private::SetListElement(this, m_exponentsAttId, m_exponents, index, exponent);
}

void RationalMeasure::SetNumberOfConstituents(int count) {
  OM_set_array_length(this, m_constituentMeasuresAttId, count);
}

void RationalMeasure::SetNumberOfExponentsOfConstituents(int count) {
  OM_set_array_length(this, m_exponentsAttId, count);
}

Measure* RationalMeasure::CopyObject(OM::MethodicObject* context) const {
  Private::AssertIsCopyIntoPart(context);
  MeasureRefVector constituents;
  for (Measure* constituent : m_constituentMeasures) {
    // The constituents are looked at from the target context, so the copy is built on the target's
    // measures and not on those of the source.
    constituents.push_back(MeasureRef(context, MeasureRef(constituent)));
  }
  // The factory already makes a type for each role, so the loop below only has to add types the
  // copy does not yet hold by name, such as ones added to the source later.
  RationalMeasure* copy = RationalMeasureFactory::CreateRationalMeasure(
      context, constituents, std::vector<int>(m_exponents.begin(), m_exponents.end()));
  for (Type* type : Private::TypesOf(*this)) {
    const UString name = type->GetName();
    if (Private::FindType(*copy, [&](const Type& t) { return t.GetName() == name; })) continue;
    Type* copied = type->CopyObject(context);
    if (copied == nullptr) {
      ERROR_raise(KORV_HERE, kInvalidMeasureError,
                  "Attempt to copy unit type[%s] failed while copying measure[%s] ", name,
                  GetName());
    }
    copy->AddType(copied);
  }
  return copy;
}

void RationalMeasure::cascade_post_load() {
  BASE_CLASS::cascade_post_load();
  // The micro-scale base type stands as the sign for both micro-scale roles: if it is present,
  // nothing is made. Otherwise the loaded measure is given a base type and a system default, built
  // from its constituents as at creation.
  if (GetMicroScaleBaseType() != nullptr) return;
  const IRootObject* root = GetUnitRoot();
  // Without a root there is no context in which to create the types, so the measure stays as it
  // was loaded.
  if (root == nullptr) return;
  OM::MethodicObject* const context = Private::Receiving(root->GetBaseOMObject());
  TypeRefVector bases, defaults;
  for (Measure* constituent : m_constituentMeasures) {
    const MeasureRef seen(context, MeasureRef(constituent));
    bases.push_back(Unit::GetMicroScaleBaseType(seen));
    defaults.push_back(Unit::GetSystemDefaultType(MICRO_SCALE_UNIT_SYSTEM, seen));
  }
  const std::vector<int> powers(m_exponents.begin(), m_exponents.end());
  RationalType* base = RationalTypeFactory::CreateRationalType(context, powers, bases);
  if (Error::Assert(base != nullptr, "baseType != nullptr")) {
    // AddTypeOnce reuses a loaded type of the same name, so filling in the role does not leave the
    // measure with a duplicate.
    SetMicroScaleBaseType(AddTypeOnce(base));
  }
  RationalType* standard = RationalTypeFactory::CreateRationalType(context, powers, defaults);
  if (Error::Assert(standard != nullptr, "defaultType != nullptr")) {
    SetMicroScaleSystemDefaultType(AddTypeOnce(standard));
  }
}

void RationalMeasure::check_validity(OM_check_control_s* control) const {
  BASE_CLASS::check_validity(control);
  // Name and dimensions are derived data. Both are worked out again from the stored constituents
  // and exponents, and each mismatch is reported on its own, so one damaged measure can give two
  // reports.
  if (CalculateDimensions() != GetDimensions()) {
    Private::ReportDamage(control, this,
                          "Part::Unit::RationalMeasure &%p has Dimensions tha do not match "
                          "calculated Dimensions",
                          this);
  }
  const UString generated = GenerateName();
  if (generated != GetName()) {
    Private::ReportDamage(control, this,
                          "Part::Unit::RationalMeasure &%p has Name[%s] tha do not match "
                          "calculated Name[%s]",
                          this, GetName(), generated);
  }
}

}  // namespace Zanth::Part::Unit
