/*
 * Holds a unit type defined by its caller, with its texts, system flags and conversion data. Only
 * the metric factor and addend are given; those for SI and English are derived from them on first
 * request and then stored in the object. Setting new metric data resets the derived values, which
 * is what makes the next request work them out again. Localized texts are kept apart from the
 * plain ones.
 */
#include "qelutils/units/custom_type.h"

#include <cmath>

#include "korv/debug.h"
#include "model/objects.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/conversion.h"
#include "traces.h"

namespace Zanth::Part::Unit {
namespace {

// A derived factor that is no larger than this has not been worked out yet.
constexpr double kUnderivedFactor = 1e-19;

}  // namespace

// Allocation and filling are separate steps: the object exists with its defaults until
// InitCreateCustomType has run.
CustomType* CustomTypeFactory::CreateCustomType(OM::MethodicObject* context, const UString& name,
                                                const UString& symbol, const UString& description,
                                                const ConversionData& metricData, bool isMetric,
                                                bool isSi, bool isEnglish) {
  auto* type = Private::CreateFor<CustomType>(context);
  type->InitCreateCustomType(context, name, symbol, description, metricData, isMetric, isSi,
                             isEnglish);
  return type;
}

void CustomType::InitCreateCustomType(const OM::MethodicObject* context, const UString& name,
                                      const UString& symbol, const UString& description,
                                      const ConversionData& metricData, bool isMetric, bool isSi,
                                      bool isEnglish) {
  // Joining the context comes first, before any attribute is written.
  Private::JoinContext(this, context);
  SetName(name);
  SetSymbol(symbol);
  SetDescription(description);
  // Takes metric data only, and marks the SI and English values as not yet derived.
  SetConversionData(metricData);
  SetMetric(isMetric);
  SetSi(isSi);
  SetEnglish(isEnglish);
  // The trace needs both the debug token and a context that has a part root.
  if (RDEBUG_is_on(Private::kCreateTypeToken) && Private::PartRootOf(context) != nullptr) {
    RDEBUG_print_message(
        "Part::Unit::CreateCustomType: Creating CustomType object with name %s and symbol %s in "
        "context %p\n",
        GetNameChars(), GetSymbolChars(), context);
  }
}

// Passes on the metric data alone, so the copy starts with no derived values and works out its own
// against the measure it then belongs to.
Type* CustomType::CopyObject(OM::MethodicObject* context) const {
  Private::AssertIsCopyIntoPart(context);
  return CustomTypeFactory::CreateCustomType(context, GetName(), GetSymbol(), GetDescription(),
                                             GetConversionData(METRIC_UNIT_SYSTEM), IsMetric(),
                                             IsSi(), IsEnglish());
}

// The three string getters wrap the character versions below, so the choice between custom and
// plain text is made in one place.
UString CustomType::GetLocalizedName() const { return GetLocalizedNameChars(); }
UString CustomType::GetLocalizedSymbol() const { return GetLocalizedSymbolChars(); }
UString CustomType::GetLocalizedDescription() const { return GetLocalizedDescriptionChars(); }

// Hands over the plain name as the alternative to the custom localized one.
const char* CustomType::GetLocalizedNameChars() const {
  return Private::CustomOr(m_customLocalizedName, GetNameChars());
}

const char* CustomType::GetLocalizedSymbolChars() const {
  return Private::CustomOr(m_customLocalizedSymbol, GetSymbolChars());
}

const char* CustomType::GetLocalizedDescriptionChars() const {
  return Private::CustomOr(m_customLocalizedDescription, GetDescriptionChars());
}

// Writes the custom text only if the assertion helper returns true; otherwise the call changes
// nothing.
void CustomType::SetLocalizedName(const UString& name) {
  if (Private::AssertTakesLocalizedTexts(*this)) SetCustomLocalizedName(name);
}

void CustomType::SetLocalizedSymbol(const UString& symbol) {
  if (Private::AssertTakesLocalizedTexts(*this)) SetCustomLocalizedSymbol(symbol);
}

void CustomType::SetLocalizedDescription(const UString& description) {
  if (Private::AssertTakesLocalizedTexts(*this)) SetCustomLocalizedDescription(description);
}

// Metric data is returned as stored, which lets Derived call this method for it without recursing
// further. The other two systems go through Derived, and any value outside the three raises
// kInvalidUnitSystemError.
ConversionData CustomType::GetConversionData(const System& system) const {
  switch (system) {
    case METRIC_UNIT_SYSTEM:
      return {m_metricConversionFactor, m_metricConversionAddend};
    case SI_UNIT_SYSTEM:
      return Derived(system, &CustomType::m_siConversionFactor, &CustomType::m_siConversionAddend);
    case ENGLISH_UNIT_SYSTEM:
      return Derived(system, &CustomType::m_englishConversionFactor,
                     &CustomType::m_englishConversionAddend);
    default:
      ERROR_raise(
          KORV_HERE, kInvalidUnitSystemError,
          "Invalid unit system used. Only METRIC and ENGLISH are supported for Vyrn parts.");
  }
}

// Works for either derived system: the member pointers say which pair of fields holds the stored
// result, and they must belong to the same system as the first argument.
ConversionData CustomType::Derived(System system, double CustomType::*factor,
                                   double CustomType::*addend) const {
  // The factor alone decides whether the pair is ready. A factor of 0 is below 1e-19 and starts
  // the derivation, while 0.0254 is returned as it stands. The absolute value lets a negative
  // factor count as derived.
  if (std::fabs(this->*factor) <= kUnderivedFactor) {
    ConversionData data = GetConversionData(METRIC_UNIT_SYSTEM);
    // Both operands are metric data, that of this type and that of the measure's base type for the
    // system, so the quotient relates this type to that base type. The measure must therefore be
    // known by now.
    data /= Unit::GetConversionData(METRIC_UNIT_SYSTEM, GetBaseType(system, GetMeasureRef()));
    // The result is stored from a const method, so a mere query can modify the object.
    auto* self = const_cast<CustomType*>(this);
    self->Write(self->*factor, data.GetFactor());
    self->Write(self->*addend, data.GetAddend());
  }
  return {this->*factor, this->*addend};
}

void CustomType::SetConversionData(const ConversionData& data) {
  SetMetricConversionFactor(data.GetFactor());
  SetMetricConversionAddend(data.GetAddend());
  // What was derived from the earlier data is derived again when it is next asked for.
  SetSiConversionFactor(0);
  // Addends are reset along with their factors, but cannot serve as the marker themselves, since 0
  // is a valid addend for a unit that only scales.
  SetSiConversionAddend(0);
  SetEnglishConversionFactor(0);
  SetEnglishConversionAddend(0);
}

// Const so that it can be called through a const type, yet it does change the stored reference.
// BasicMeasure::AddType calls it to link a type back to its measure.
void CustomType::SetMeasure(Measure* measure) const {
  OM::SetReferencedObject(const_cast<CustomType*>(this), m_measureAttId, measure);
}

void CustomType::check_validity(OM_check_control_s* control) const {
  BASE_CLASS::check_validity(control);
  const Measure* measure = GetMeasureInternal();
  // Each text is tested on its own, so one type can produce up to three messages. The formats must
  // all take the same arguments in the same order: pointer, ID, measure name.
  const auto requireText = [&](const UString& text, const char* message) {
    if (!text.empty()) return;
    // A type may have no measure, or one without texts; the message then carries an empty measure
    // name.
    const bool named = measure != nullptr && Private::HasTexts(*measure);
    OM_check_message(control, this, message, this, GetId(), named ? measure->GetName() : UString());
  };
  requireText(GetName(), "Unit Type &%p with ID %d in Measure %s has no name");
  requireText(GetSymbol(), "Unit Type &%p with ID %d in Measure %s has no symbol");
  requireText(GetDescription(), "Unit Type &%p with ID %d in Measure %s has no description");
}

}  // namespace Zanth::Part::Unit
