#include "qelutils/units/old_type.h"

#include <cmath>
#include <string>

#include "catalogue/legacy_tables.h"
#include "korv/l10n.h"
#include "korv/log.h"
#include "model/objects.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/catalogue.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/custom_type.h"
#include "qelutils/units/measure.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/system_type.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace {

using Private::View;

constexpr int kMomentMeasure = 13;
constexpr short kPoundForceFeetId = 5;
constexpr double kLegacyTolerance = 1e-8;

// Names that unit types once had, by measure.
constexpr struct {
  int measure;
  const char* old;
  const char* current;
} kRenamed[] = {
    {53, "OhmPerMilliMeter", "OhmMilliMeter"},
    {53, "OhmPerMeter", "OhmMeter"},
    {53, "OhmPerInch", "OhmInch"},
    {53, "OhmPerFoot", "OhmFoot"},
    {27, "HeatFlux_English1", "HeatFlow_English1"},
    {18, "Centigrade", "Celsius"},
};

bool IsLegacyForm(const std::string& text, const char* name) {
  return text == name || text == View(nat110(name));
}

std::string Renamed(int measure, std::string name) {
  for (const auto& row : kRenamed) {
    if (row.measure == measure && IsLegacyForm(name, row.old)) return row.current;
  }
  return name;
}

std::string WithoutMarks(const std::string& name) {
  const std::size_t first = name.find_first_not_of("#'");
  return first == std::string::npos ? name : name.substr(first);
}

const Private::TypeData* FindByName(const Private::MeasureData& row, const std::string& name) {
  for (const Private::TypeData& type : row.GetTypes()) {
    if (name == type.m_name) return &type;
  }
  const std::string unmarked = WithoutMarks(name);
  for (const Private::TypeData& type : row.GetTypes()) {
    if (unmarked == type.m_name || name == View(nat110(type.m_name))) return &type;
  }
  return nullptr;
}

// The last entry of the record within the tolerance, whose id the row has.
const Private::TypeData* FindByData(const Private::MeasureData& row,
                                    const Private::LegacyConversionRecord* record, double factor,
                                    double addend) {
  const Private::TypeData* found = nullptr;
  for (int i = 0; record != nullptr && i < record->count; ++i) {
    const auto& entry = record->entries[i];
    if (std::fabs(entry.data.GetFactor() - factor) > kLegacyTolerance ||
        std::fabs(entry.data.GetAddend() - addend) > kLegacyTolerance) {
      continue;
    }
    if (entry.typeId >= 1 && entry.typeId <= row.m_typeCount)
      found = &row.m_types[entry.typeId - 1];
  }
  return found;
}

}  // namespace

UString OldType::Text(const OM::AttributeId& attribute) const {
  return OM::HasOptionalValue(this, attribute)
             ? OM::GetElement(this, attribute).AsText().GetUString()
             : UString();
}

// The characters of the stored text itself, which stay where they are until it is changed; a copy
// read afresh at each call would free the answer of the call before.
const char* OldType::TextChars(const OM::AttributeId& attribute) const {
  return OM::HasOptionalValue(this, attribute) ? OM::GetElement(this, attribute).AsText().GetChars()
                                               : "";
}

void OldType::SetText(const OM::AttributeId& attribute, const UString& text) {
  OM::SetElement(this, attribute, 0, text);
}

double OldType::Real(const OM::AttributeId& attribute) const {
  return OM::HasOptionalValue(this, attribute) ? OM::GetElement(this, attribute).AsReal() : 0.0;
}

void OldType::SetReal(const OM::AttributeId& attribute, double value) {
  OM::SetElement(this, attribute, 0, value);
}

void OldType::Remove(const OM::AttributeId& attribute) {
  if (OM::HasOptionalValue(this, attribute)) OM::RemoveOptionalValue(this, attribute);
}

const Private::TypeData* OldType::GetTypeData() const {
  Error::Always(!IsUserDefined(), "!IsUserDefined()");
  return &Private::GetSystemTypeData(GetQfUnitMeasureType(), GetId());
}

const Type* OldType::Twin() const {
  return Private::Stored(Private::GetSystemTypeWithName(GetName()));
}

// A user-defined type answers from its own values; a built-in one through its catalogue twin.
#define UNITS_OLD_TEXT(Getter, attribute)                \
  UString OldType::Getter() const {                      \
    if (IsUserDefined()) return Text(attribute);         \
    const Type* twin = Twin();                           \
    return twin != nullptr ? twin->Getter() : UString(); \
  }                                                      \
  const char* OldType::Getter##Chars() const {           \
    if (IsUserDefined()) return TextChars(attribute);    \
    const Type* twin = Twin();                           \
    return twin != nullptr ? twin->Getter##Chars() : ""; \
  }

UNITS_OLD_TEXT(GetSymbol, display_nameAttId)
UNITS_OLD_TEXT(GetDescription, descriptionAttId)
UNITS_OLD_TEXT(GetLocalizedName, nameAttId)
UNITS_OLD_TEXT(GetLocalizedSymbol, display_nameAttId)
UNITS_OLD_TEXT(GetLocalizedDescription, descriptionAttId)

UString OldType::GetName() const {
  return IsUserDefined() ? Text(nameAttId) : UString(GetTypeData()->m_name);
}

const char* OldType::GetNameChars() const {
  return IsUserDefined() ? TextChars(nameAttId) : GetTypeData()->m_name;
}

bool OldType::IsMetric() const { return IsUserDefined() ? m_metric : Twin() && Twin()->IsMetric(); }
bool OldType::IsSi() const { return IsUserDefined() ? m_si : Twin() && Twin()->IsSi(); }
bool OldType::IsEnglish() const {
  return IsUserDefined() ? m_english : Twin() && Twin()->IsEnglish();
}

ConversionData OldType::GetConversionData(const System& system) const {
  if (!IsUserDefined()) {
    const Type* twin = Twin();
    return twin != nullptr ? twin->GetConversionData(system) : ConversionData();
  }
  // Without a stored factor the metric data are the identity, and the SI and English data follow
  // from the metric data.
  switch (system) {
    case METRIC_UNIT_SYSTEM:
      if (!OM::HasOptionalValue(this, mt_mult_conv_factorAttId)) return ConversionData(1, 0);
      return {Real(mt_mult_conv_factorAttId), Real(mt_add_conv_factorAttId)};
    case ENGLISH_UNIT_SYSTEM:
      if (!OM::HasOptionalValue(this, en_mult_conv_factorAttId))
        return DerivedData(GetEnglishBaseType(GetMeasureRef()));
      return {Real(en_mult_conv_factorAttId), Real(en_add_conv_factorAttId)};
    case SI_UNIT_SYSTEM:
      if (!OM::HasOptionalValue(this, siMetricConversionFactorAttId))
        return DerivedData(GetSiBaseType(GetMeasureRef()));
      return {Real(siMetricConversionFactorAttId), Real(siMetricConversionAddendAttId)};
    default:
      ERROR_raise(KORV_HERE, kInvalidUnitSystemError,
                  "Invalid unit system used. Only Vyrn METRIC, SI METRIC and ENGLISH are supported "
                  "for Vyrn parts.");
  }
}

ConversionData OldType::DerivedData(const TypeRef& base) const {
  ConversionData data = GetConversionData(METRIC_UNIT_SYSTEM);
  data /= Unit::GetConversionData(METRIC_UNIT_SYSTEM, base);
  return data;
}

// The data of the SI and English base types are their metric data, as for a custom type, so that
// the result does not depend on the base system of the part.
void OldType::SetConversionData(const ConversionData& data) {
  if (!IsUserDefined()) return;
  SetReal(mt_mult_conv_factorAttId, data.GetFactor());
  SetReal(mt_add_conv_factorAttId, data.GetAddend());
  const MeasureRef measure = GetMeasureRef();
  const ConversionData si = DerivedData(GetSiBaseType(measure));
  SetReal(siMetricConversionFactorAttId, si.GetFactor());
  SetReal(siMetricConversionAddendAttId, si.GetAddend());
  const ConversionData english = DerivedData(GetEnglishBaseType(measure));
  SetReal(en_mult_conv_factorAttId, english.GetFactor());
  SetReal(en_add_conv_factorAttId, english.GetAddend());
}

void OldType::SetName(const UString& name) {
  if (IsUserDefined()) SetNameInternal(name);
}
void OldType::SetSymbol(const UString& symbol) {
  if (IsUserDefined()) SetSymbolInternal(symbol);
}
void OldType::SetDescription(const UString& description) {
  if (IsUserDefined()) SetDescriptionInternal(description);
}

Measure* OldType::GetMeasure() const { return OM::Cast<Measure>(m_measure.object()); }

Measure* OldType::GetMeasureInternal() const {
  if (Measure* measure = GetMeasure()) return measure;
  // The measure of its number in the part that the type lies in.
  const IRootObject* root = OM::MethodicObject::GetUnitRoot();
  if (root == nullptr) return nullptr;
  Measure* measure = MeasureRef(root->GetBaseOMObject(), GetQfUnitMeasureType()).GetMeasure();
  SetMeasure(measure);
  return measure;
}

void OldType::SetMeasure(Measure* measure) const {
  OM::SetReferencedObject(const_cast<OldType*>(this), m_measureAttId, measure);
}

IRootObject* OldType::GetUnitRoot() const {
  if (IRootObject* known = Private::AsRoot(m_unitRootObject)) return known;
  IRootObject* root = Type::GetUnitRoot();
  if (root != nullptr) {
    OM::SetReferencedObject(const_cast<OldType*>(this), m_unitRootObjectAttId,
                            root->GetBaseOMObject());
  }
  return root;
}

void OldType::SetUnitRootObject(IRootObject* root) {
  OM::SetReferencedObject(this, m_unitRootObjectAttId,
                          root != nullptr ? root->GetBaseOMObject() : nullptr);
}

Type* OldType::CopyObject(OM::MethodicObject* context) const {
  Private::AssertIsCopyIntoPart(context);
  if (IsUserDefined()) {
    return CustomTypeFactory::CreateCustomType(context, GetName(), GetSymbol(), GetDescription(),
                                               GetConversionData(METRIC_UNIT_SYSTEM), IsMetric(),
                                               IsSi(), IsEnglish());
  }
  return SystemTypeFactory::CreateSystemType(context, GetId());
}

void OldType::check_validity(OM_check_control_s* control) const {
  Type::check_validity(control);
  const MeasureRef measure = GetMeasureRef();
  if (!measure.IsValid()) {
    Private::ReportDamage(control, this, "UNIT_type &%p has an invalid measure.", this);
    return;
  }
  if (IsUserDefined()) return;
  const Private::MeasureData& row = Private::GetMeasureData(GetQfUnitMeasureType());
  if (GetId() < 1 || GetId() > row.m_typeCount) {
    Private::ReportDamage(control, this,
                          "Unit Type &%p of Id %d in Measure %s is marked as a built-in Type, but "
                          "a Unit Type with this could not be found in the measure",
                          this, int{GetId()}, Unit::GetNameChars(measure));
  }
}

void OldType::cascade_post_load() {
  Type::cascade_post_load();
  implement_post_load();
}

void OldType::ProcessVyrn6MomentPoundForceFeetUnit() {
  if (!IsUserDefined() || m_qfUnitMeasureType != kMomentMeasure || m_unitId != kPoundForceFeetId) {
    return;
  }
  SetUserDefined(false);
  SetId(kPoundForceFeetId);
  for (const OM::AttributeId* attribute :
       {&nameAttId, &display_nameAttId, &descriptionAttId, &en_mult_conv_factorAttId,
        &en_add_conv_factorAttId, &mt_mult_conv_factorAttId, &mt_add_conv_factorAttId}) {
    Remove(*attribute);
  }
}

void OldType::MapNameOntoCatalogue() {
  const std::string name = Renamed(m_qfUnitMeasureType, std::string(Text(nameAttId).view()));
  const Private::MeasureData& row = Private::GetMeasureData(GetQfUnitMeasureType());
  const Private::TypeData* found = FindByName(row, name);
  const double factor = Real(mt_mult_conv_factorAttId);
  const double addend = Real(mt_add_conv_factorAttId);
  // Without a stored factor there is nothing to match in the tables.
  const bool hasData = OM::HasOptionalValue(this, mt_mult_conv_factorAttId);
  if (found == nullptr && hasData && m_qfUnitMeasureType >= 0 &&
      m_qfUnitMeasureType < Private::kFirstLegacyTableSize) {
    found = FindByData(row, Private::GetLegacyConversionTable(m_qfUnitMeasureType), factor, addend);
  }
  if (found == nullptr && hasData && m_qfUnitMeasureType >= 0 &&
      m_qfUnitMeasureType < Private::kSecondLegacyTableSize) {
    found = FindByData(row, Private::GetSecondLegacyConversionTable(m_qfUnitMeasureType), factor,
                       addend);
  }
  if (found != nullptr) {
    SetId(static_cast<short>(found->m_id));
    for (const OM::AttributeId* attribute :
         {&nameAttId, &display_nameAttId, &descriptionAttId, &mt_mult_conv_factorAttId,
          &mt_add_conv_factorAttId, &siMetricConversionFactorAttId, &siMetricConversionAddendAttId,
          &en_mult_conv_factorAttId, &en_add_conv_factorAttId}) {
      Remove(*attribute);
    }
    return;
  }
  if (MACH__checking_level < 1) {
    ERROR_note(KORV_HERE,
               "Could not find the system unit with name %s (pre Vyrn6) in Measure %s\n\n", name,
               row.m_name);
  } else if (name != "OZS_PER_SQ_INCH") {
    ERROR_lprintf(
        "The following error is to alert development that a non standard system unit "
        "exists in the part file.\n");
    ERROR_lprintf(
        "we only raise an error if checking is turned on. If checking is turned off this "
        "unit will simply be \n");
    ERROR_lprintf("converted to a userdefined unit with out error.\n");
    ERROR_raise(KORV_HERE, kUnknownOldUnitError,
                "Could not find the system unit with (pre Vyrn6) name [%s] in Measure [%s]\n\n",
                name, row.m_name);
  }
  SetUserDefined(true);
}

void OldType::implement_post_load() {
  ProcessVyrn6MomentPoundForceFeetUnit();
  if (!IsUserDefined() && m_unitId != 0) {
    try {
      Private::GetSystemTypeData(GetQfUnitMeasureType(), m_unitId);
    } catch (Error::Exception& error) {
      if (error.GetCode() != kInvalidUnitTypeError) throw;
      error.MarkHandled();
      ERROR_note(KORV_HERE,
                 "Could not find the system unit for unit Type %p with ID %d in Measure with "
                 "QF_UNIT_MEASURE_TYPE_t %d\n\n",
                 static_cast<const void*>(this), int{m_unitId}, m_qfUnitMeasureType);
    }
  } else if (!IsUserDefined()) {
    MapNameOntoCatalogue();
  }
  Remove(text_nameAttId);
  Remove(text_display_nameAttId);
  Remove(text_descriptionAttId);
  if (OM::HasOptionalValue(this, nameAttId)) {
    const UString name = Text(nameAttId), symbol = Text(display_nameAttId),
                  description = Text(descriptionAttId);
    Remove(nameAttId);
    Remove(display_nameAttId);
    Remove(descriptionAttId);
    SetText(nameAttId, name);
    SetText(display_nameAttId, symbol);
    SetText(descriptionAttId, description);
  }
  if (IsUserDefined() && !m_metric && !m_english) {
    SetMetric(true);
    SetSi(false);
    SetEnglish(true);
  }
}

}  // namespace Zanth::Part::Unit
