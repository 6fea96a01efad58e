/*
 * Backs a system unit type with a data table: the object carries an id, a measure reference and
 * custom localized texts, while its other texts, conversion data and system flags are read through
 * GetTypeData from the entry for its measure type and id. Localized texts take one more step,
 * through Original, so that a type in a part shows the texts kept by the system type of the same
 * name. Id and measure must both be in place before these getters are asked.
 */
#include "qelutils/units/system_type.h"

#include "kog/session.h"
#include "korv/environment.h"
#include "model/objects.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace {

bool IsAutotestRunning() { return KOG::Autotest::IsEnabled() || ATEST_is_autotest_play(); }

bool IsTestHarnessRunning() {
  // Created once, on the first call, and never destroyed, so calls during program exit still find
  // it; IsSet is asked anew each time.
  static const auto& harness = *new ::Zanth::System::EnvironmentVariable("OLMIRA_IS_RUNNING");
  return harness.IsSet();
}

}  // namespace

SystemType* SystemTypeFactory::CreateSystemType(OM::MethodicObject* context, short id) {
  auto* type = Private::CreateFor<SystemType>(context);
  type->InitCreateSystemType(context, id);
  return type;
}

void SystemType::InitCreateSystemType(const OM::MethodicObject* context, short id) {
  Private::JoinContext(this, context);
  SetId(id);
}

// Hands on only the id. Custom localized texts need no copying, since the copy finds them through
// Original.
Type* SystemType::CopyObject(OM::MethodicObject* context) const {
  Private::AssertIsCopyIntoPart(context);
  return SystemTypeFactory::CreateSystemType(context, GetId());
}

// Every conversion asks for the measure of each type. The class of the target is checked once per
// target; the reference can only be set to a measure, so a target at an address stays one. The
// measure found is kept alone, in one word, so that a thread never pairs it with another target.
Measure* SystemType::GetMeasureInternal() const {
  const OM::Object* target = m_measure.object();
  Measure* checked = m_measureChecked.load(std::memory_order_relaxed);
  // After the reference moves from measure A to B, the kept A no longer matches, so get() runs
  // once and B is kept. A kept null never answers.
  if (checked != nullptr && static_cast<const OM::Object*>(checked) == target) return checked;
  checked = m_measure.get();
  m_measureChecked.store(checked, std::memory_order_relaxed);
  return checked;
}

const Private::TypeData* SystemType::GetTypeData() const {
  return &Private::GetSystemTypeData(GetQfUnitMeasureType(), m_id);
}

// When the name leads to no SystemType, this type answers for itself, so callers always get an
// object to read.
const SystemType& SystemType::Original() const {
  if (Private::IsSystemRoot(GetUnitRoot())) return *this;
  const auto* original =
      OM::Cast<SystemType>(Private::Stored(Private::GetSystemTypeWithName(GetName())));
  return original != nullptr ? *original : *this;
}

const char* SystemType::GetNameChars() const { return GetTypeData()->m_name; }
const char* SystemType::GetSymbolChars() const { return GetTypeData()->m_symbol; }
const char* SystemType::GetDescriptionChars() const { return GetTypeData()->m_description; }

const char* SystemType::GetLocalizedNameChars() const {
  const SystemType& original = Original();
  return Private::CustomOr(original.m_customLocalizedName, original.GetTypeData()->m_localizedName);
}

const char* SystemType::GetLocalizedDescriptionChars() const {
  const SystemType& original = Original();
  return Private::CustomOr(original.m_customLocalizedDescription,
                           original.GetTypeData()->m_localizedDescription);
}

UString SystemType::GetLocalizedSymbol() const { return LocalizedSymbol(!IsAutotestRunning()); }

// Stricter than GetLocalizedSymbol: with OLMIRA_IS_RUNNING set and no autotest running, this gives
// the standard symbol where the other may give the custom one.
const char* SystemType::GetLocalizedSymbolChars() const {
  return LocalizedSymbol(!IsAutotestRunning() && !IsTestHarnessRunning());
}

const char* SystemType::LocalizedSymbol(bool mayBeCustom) const {
  const SystemType& original = Original();
  const char* standard = original.GetTypeData()->m_localizedSymbol;
  return mayBeCustom ? Private::CustomOr(original.m_customLocalizedSymbol, standard) : standard;
}

// Stores the text in this object, while the getter reads Original, so it shows where this type is
// its own original.
void SystemType::SetLocalizedName(const UString& name) {
  if (Private::AssertTakesLocalizedTexts(*this)) SetCustomLocalizedName(name);
}

void SystemType::SetLocalizedSymbol(const UString& symbol) {
  if (Private::AssertTakesLocalizedTexts(*this)) SetCustomLocalizedSymbol(symbol);
}

void SystemType::SetLocalizedDescription(const UString& description) {
  if (Private::AssertTakesLocalizedTexts(*this)) SetCustomLocalizedDescription(description);
}

ConversionData SystemType::GetConversionData(const System& system) const {
  const Private::TypeData* data = GetTypeData();
  switch (system) {
    case METRIC_UNIT_SYSTEM:
      return data->m_metricConversionData;
    case ENGLISH_UNIT_SYSTEM:
      return data->m_englishConversionData;
    case SI_UNIT_SYSTEM:
      return data->m_siConversionData;
    case MICRO_SCALE_UNIT_SYSTEM:
      return data->m_microScaleConversionData;
    default:
      ERROR_raise(KORV_HERE, kInvalidUnitSystemError,
                  "Invalid unit system used. Only Vyrn METRIC, SI METRIC and ENGLISH are supported "
                  "for Vyrn parts.");
  }
}

// Refuses every call: the data belong to the table entry, not to this object.
void SystemType::SetConversionData(const ConversionData&) {
  ERROR_raise(KORV_HERE, kInvalidUnitContextError,
              "Attempt to set conversion data for unit Type %s in System Context", GetName());
}

bool SystemType::IsMetric() const { return GetTypeData()->IsMetric(); }
bool SystemType::IsSi() const { return GetTypeData()->IsSi(); }
bool SystemType::IsEnglish() const { return GetTypeData()->IsEnglish(); }

// m_measureChecked needs no reset here, because GetMeasureInternal compares it with the current
// target first.
void SystemType::SetMeasure(Measure* measure) const {
  OM::SetReferencedObject(const_cast<SystemType*>(this), m_measureAttId, measure);
}

}  // namespace Zanth::Part::Unit
