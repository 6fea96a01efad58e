#include "qelutils/units/system_measure.h"

#include "model/objects.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace {

const Private::MeasureData& RowOf(const Measure& measure) {
  return Private::GetMeasureData(measure.GetQfUnitMeasureType());
}

const Measure& OriginalOf(const ProxySystemMeasure& proxy) {
  const Measure* original = Private::GetSystemMeasureObject(RowOf(proxy).GetQfUnitMeasureType());
  if (original == nullptr) Private::RaiseInvalidMeasureRef();
  return *original;
}

Measure* ProxyFor(const Measure& measure, const OM::MethodicObject* context) {
  Private::AssertIsCopyIntoPart(context);
  return ProxySystemMeasureFactory::CreateProxySystemMeasure(Private::Receiving(context),
                                                             measure.GetQfUnitMeasureType());
}

// Reports what is wrong with one entry of a proxy's list, if anything.
bool CheckEntry(const ProxySystemMeasure& proxy, int index, OM_check_control_s* control) {
  const QF_UNIT_MEASURE_TYPE_e own = proxy.GetQfUnitMeasureType();
  const Type* type = proxy.GetType(index);
  if (type == nullptr) {
    Private::ReportDamage(control, &proxy,
                          "Unit::Measure object &%p with measure type %d has a NULL Unit::Type "
                          "object at index %d, ",
                          &proxy, own, index);
  } else if (type->IsUserDefined()) {
    return true;
  } else if (type->GetQfUnitMeasureType() != own) {
    Private::ReportDamage(control, &proxy,
                          "Unit::Measure object &%p of measure type %d holds Unit::Type object %p, "
                          "that does not have matching measure %d ",
                          &proxy, own, type, type->GetQfUnitMeasureType());
  } else if (type->GetId() < 1 || type->GetId() > RowOf(proxy).m_typeCount) {
    Private::ReportDamage(control, &proxy,
                          "Unit::Measure object &%p of measure type %d holds a Unit::Type %p, that "
                          "is not a custom Type and does not have id %d which matches a system "
                          "Unit::Type for this Measure",
                          &proxy, own, type, type->GetId());
  } else {
    return true;
  }
  return false;
}

}  // namespace

SystemMeasure* SystemMeasureFactory::CreateSystemMeasure(const QF_UNIT_MEASURE_TYPE_e& type) {
  const OM::MethodicObject* root = Private::RootObjectOf(nullptr);
  auto* measure = Private::CreateFor<SystemMeasure>(root);
  measure->InitCreateBasicMeasure(Private::Receiving(root));
  measure->SetQfUnitMeasureType(type);
  return measure;
}

Measure* SystemMeasure::CopyObject(OM::MethodicObject* context) const {
  return ProxyFor(*this, context);
}

Dimensions SystemMeasure::GetDimensions() const { return RowOf(*this).m_dimensions; }
DimensionsKey SystemMeasure::GetDimensionsKey() const { return RowOf(*this).m_dimensionsKey; }
const char* SystemMeasure::GetNameChars() const { return RowOf(*this).m_name; }
const char* SystemMeasure::GetDescriptionChars() const { return RowOf(*this).m_description; }

const char* SystemMeasure::GetLocalizedNameChars() const {
  return Private::CustomOr(m_customLocalizedName, RowOf(*this).m_localizedName);
}

const char* SystemMeasure::GetLocalizedDescriptionChars() const {
  return Private::CustomOr(m_customLocalizedDescription, RowOf(*this).m_localizedDescription);
}

IRootObject* SystemMeasure::GetUnitRoot() const { return Private::GetUnitRoot(); }

ProxySystemMeasure* ProxySystemMeasureFactory::CreateProxySystemMeasure(
    OM::MethodicObject* context, const QF_UNIT_MEASURE_TYPE_e& type) {
  auto* proxy = Private::CreateFor<ProxySystemMeasure>(context);
  OM::SetReferencedObject(proxy, ProxySystemMeasure::m_unitRootObjectAttId,
                          Private::JoinContext(proxy, context));
  proxy->SetQfUnitMeasureType(type);
  return proxy;
}

ProxySystemMeasure* ProxySystemMeasureFactory::CreateProxySystemMeasure(OM::MethodicObject* context,
                                                                        const MeasureRef& measure) {
  return CreateProxySystemMeasure(context, measure.GetQfUnitMeasureType());
}

Measure* ProxySystemMeasure::CopyObject(OM::MethodicObject* context) const {
  return ProxyFor(*this, context);
}

Dimensions ProxySystemMeasure::GetDimensions() const { return RowOf(*this).m_dimensions; }
DimensionsKey ProxySystemMeasure::GetDimensionsKey() const { return RowOf(*this).m_dimensionsKey; }
const char* ProxySystemMeasure::GetNameChars() const { return RowOf(*this).m_name; }
const char* ProxySystemMeasure::GetDescriptionChars() const { return RowOf(*this).m_description; }

void ProxySystemMeasure::SetLocalizedName(const UString&) {
  ERROR_raise(KORV_HERE, kInvalidMeasureError,
              "Attempt to set localized name on an invalid measure: %s", GetName());
}

void ProxySystemMeasure::SetLocalizedDescription(const UString&) {
  ERROR_raise(KORV_HERE, kInvalidMeasureError,
              "Attempt to set localized description on an invalid measure: %s", GetName());
}

UString ProxySystemMeasure::GetLocalizedName() const {
  return Unit::GetLocalizedName(MeasureRef(&OriginalOf(*this)));
}

const char* ProxySystemMeasure::GetLocalizedNameChars() const {
  return Unit::GetLocalizedNameChars(MeasureRef(&OriginalOf(*this)));
}

UString ProxySystemMeasure::GetLocalizedDescription() const {
  return Unit::GetLocalizedDescription(MeasureRef(&OriginalOf(*this)));
}

const char* ProxySystemMeasure::GetLocalizedDescriptionChars() const {
  return Unit::GetLocalizedDescriptionChars(MeasureRef(&OriginalOf(*this)));
}

void ProxySystemMeasure::AddType(Type* type) {
  SetType(GetNumberOfTypes(), type);
  if (type != nullptr) type->SetMeasure(this);
  Private::TypeAdded(*this);
}

void ProxySystemMeasure::RemoveType(Type* type) {
  if (!Private::RemoveFirst(this, m_typesAttId, m_types, type)) return;
  if (GetDefaultTypeOverride() == type) SetDefaultTypeOverride(nullptr);
  Private::ClearTableMaps(*this);
}

void ProxySystemMeasure::SetNumberOfTypes(int count) {
  OM_vset_array_length(this, m_typesAttId, count);
}

void ProxySystemMeasure::SetType(int index, Type* type) {
  OM::SetElement(this, m_typesAttId, index, type);
}

Type* ProxySystemMeasure::GetMetricBaseType() const {
  return OriginalOf(*this).GetMetricBaseType();
}

Type* ProxySystemMeasure::GetSiBaseType() const { return OriginalOf(*this).GetSiBaseType(); }

Type* ProxySystemMeasure::GetEnglishBaseType() const {
  return OriginalOf(*this).GetEnglishBaseType();
}

Type* ProxySystemMeasure::GetMicroScaleBaseType() const {
  return OriginalOf(*this).GetMicroScaleBaseType();
}

Type* ProxySystemMeasure::GetMetricSystemDefaultType() const {
  return OriginalOf(*this).GetMetricSystemDefaultType();
}

Type* ProxySystemMeasure::GetEnglishSystemDefaultType() const {
  return OriginalOf(*this).GetEnglishSystemDefaultType();
}

Type* ProxySystemMeasure::GetMicroScaleSystemDefaultType() const {
  return OriginalOf(*this).GetMicroScaleSystemDefaultType();
}

void ProxySystemMeasure::SetDefaultTypeOverride(Type* type) {
  OM::SetReferencedObject(this, m_defaultTypeOverrideAttId, type);
}

void ProxySystemMeasure::SetInfoTypeOverride(Type* type) {
  OM::SetReferencedObject(this, m_infoTypeOverrideAttId, type);
}

IRootObject* ProxySystemMeasure::GetUnitRoot() const {
  return Private::RootThrough(*this, m_unitRootObject, m_unitRootObjectAttId);
}

void ProxySystemMeasure::cascade_post_load() {
  BASE_CLASS::cascade_post_load();
  // Closing the gaps in one pass keeps a long damaged list from taking quadratic time.
  int kept = 0;
  for (int index = 0; index < m_types.size(); ++index) {
    const OM::Object* entry = OM::GetElement(this, m_typesAttId, index).AsObject();
    if (entry == nullptr) {
      ERROR_note(
          KORV_HERE,
          "UNIT_measure &%p [%s] has invalid Null reference at index %d in unit_types array \n\n",
          this, GetLocalizedName(), kept);
    } else if (entry->IsOfClass(TypeClassId) || entry->IsOfClass(OM::StubClassId)) {
      if (kept != index) OM::SetElement(this, m_typesAttId, kept, entry);
      ++kept;
    } else {
      ERROR_note(KORV_HERE,
                 "UNIT_measure &%p [%s] has invalid object of class [%s] at index %d in unit_types "
                 "array \n\n",
                 this, GetLocalizedName(), OM_ask_class_name(entry->GetClassId()), kept);
    }
  }
  SetNumberOfTypes(kept);
}

void ProxySystemMeasure::check_validity(OM_check_control_s* control) const {
  BASE_CLASS::check_validity(control);
  if (!QF_is_built_in_measure(m_qfUnitMeasureType)) {
    Private::ReportDamage(control, this,
                          "Unit::Measure object &%p has invalid measure type %d, it should be >= "
                          "%d and less than %d ",
                          this, m_qfUnitMeasureType, QF_MEASURE_UNITLESS, QF_MEASURE_COUNT);
    return;
  }
  for (int index = 0; index < m_types.size(); ++index) {
    if (!CheckEntry(*this, index, control)) return;
  }
}

}  // namespace Zanth::Part::Unit
