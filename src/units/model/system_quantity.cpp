#include "qelutils/units/system_quantity.h"

#include "model/objects.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace {

// For a type that the catalogue lacks: a row of nulls, after a report.
const Private::SystemQuantityData& RowOf(int quantityType) {
  static constexpr Private::SystemQuantityData kMissing;
  const auto* row = Private::GetSystemQuantityData(static_cast<QuantityType>(quantityType));
  return Error::Always(row != nullptr, "systemQuantityData != nullptr") ? *row : kMissing;
}

const Quantity* OriginalOf(const ProxySystemQuantity& proxy) {
  return Private::Stored(Private::GetSystemQuantityWithString(proxy.GetName()));
}

unsigned int ParentTagIn(const OM::MethodicObject* context, const UString& name) {
  const QuantityRef quantity = GetQuantityWithName(context, name);
  if (quantity.IsValid()) return quantity.GetTag();
  const MeasureRef measure = GetMeasureWithName(context, name);
  return measure.IsValid() ? measure.GetTag() : 0;
}

}  // namespace

SystemQuantity* SystemQuantityFactory::CreateSystemQuantity(int quantityType) {
  auto* quantity = Private::CreateFor<SystemQuantity>(Private::RootObjectOf(nullptr));
  quantity->InitCreateSystemQuantity(quantityType);
  return quantity;
}

void SystemQuantity::InitCreateSystemQuantity(int quantityType) {
  InitCreateBasicQuantity(Private::RootObjectOf(nullptr));
  SetSystemQuantityType(quantityType);
}

Quantity* SystemQuantity::CopyObject(OM::MethodicObject* context) const {
  if (!Private::AssertIsCopyIntoPart(context, "context->GetUnitRoot() != GetUnitRoot()"))
    return nullptr;
  const unsigned int parent = ParentTagIn(context, RowOf(m_quantityType).m_parent);
  return ProxySystemQuantityFactory::CreateProxySystemQuantity(context, m_quantityType,
                                                               GetDBFormatType(), parent);
}

const char* SystemQuantity::GetNameChars() const { return RowOf(m_quantityType).m_name; }

const char* SystemQuantity::GetDescriptionChars() const {
  return RowOf(m_quantityType).m_description;
}

const char* SystemQuantity::GetAbbreviationChars() const {
  return RowOf(m_quantityType).m_abbreviation;
}

const char* SystemQuantity::GetLocalizedNameChars() const {
  return Private::CustomOr(m_customLocalizedName, RowOf(m_quantityType).m_localizedName);
}

const char* SystemQuantity::GetLocalizedDescriptionChars() const {
  return Private::CustomOr(m_customLocalizedDescription,
                           RowOf(m_quantityType).m_localizedDescription);
}

DBFormat SystemQuantity::GetDBFormatType() const { return RowOf(m_quantityType).m_dbFormat; }

unsigned SystemQuantity::GetReferencingObjectTag() const {
  const UString parent = RowOf(m_quantityType).m_parent;
  const QuantityRef quantity = Private::GetSystemQuantityWithName(parent);
  return quantity.IsValid() ? quantity.GetMyTag()
                            : Private::GetSystemMeasureWithName(parent).GetMyTag();
}

IRootObject* SystemQuantity::GetUnitRoot() const { return Private::GetUnitRoot(); }

ProxySystemQuantity* ProxySystemQuantityFactory::CreateProxySystemQuantity(
    OM::MethodicObject* context, int quantityType, const DBFormat& format,
    unsigned referencingObjectTag) {
  auto* proxy = Private::CreateFor<ProxySystemQuantity>(context);
  proxy->InitCreateProxySystemQuantity(context, quantityType, format, referencingObjectTag);
  return proxy;
}

void ProxySystemQuantity::InitCreateProxySystemQuantity(const OM::MethodicObject* context,
                                                        int quantityType, const DBFormat& format,
                                                        unsigned referencingObjectTag) {
  OM::SetReferencedObject(this, m_unitRootObjectAttId, Private::JoinContext(this, context));
  SetSystemQuantityType(quantityType);
  SetDBFormatType(format);
  SetReferencingObjectTag(referencingObjectTag);
}

Quantity* ProxySystemQuantity::CopyObject(OM::MethodicObject* context) const {
  if (!Private::AssertIsCopyIntoPart(context, "context->GetUnitRoot() != Unit::GetUnitRoot()"))
    return nullptr;
  const unsigned int parent =
      QuantityRef(context->GetUnitRoot(), GetReferencingObjectTag()).GetTag();
  return ProxySystemQuantityFactory::CreateProxySystemQuantity(context, m_quantityType,
                                                               m_dbFormatType, parent);
}

const char* ProxySystemQuantity::GetNameChars() const { return RowOf(m_quantityType).m_name; }

const char* ProxySystemQuantity::GetDescriptionChars() const {
  return RowOf(m_quantityType).m_description;
}

const char* ProxySystemQuantity::GetAbbreviationChars() const {
  return RowOf(m_quantityType).m_abbreviation;
}

void ProxySystemQuantity::SetLocalizedName(const UString&) {
  ERROR_raise(KORV_HERE, kInvalidQuantityError,
              "Attempt to set localized name on an invalid quantity: %s", GetName());
}

void ProxySystemQuantity::SetLocalizedDescription(const UString&) {
  ERROR_raise(KORV_HERE, kInvalidQuantityError,
              "Attempt to set localized description on an invalid quantity: %s", GetName());
}

const char* ProxySystemQuantity::GetLocalizedNameChars() const {
  const Quantity* original = OriginalOf(*this);
  return original != nullptr ? original->GetLocalizedNameChars() : nullptr;
}

const char* ProxySystemQuantity::GetLocalizedDescriptionChars() const {
  const Quantity* original = OriginalOf(*this);
  return original != nullptr ? original->GetLocalizedDescriptionChars() : nullptr;
}

void ProxySystemQuantity::SetDefaultTypeOverride(Type* type) {
  OM::SetReferencedObject(this, m_defaultTypeOverrideAttId, type);
  Private::ClearTableMaps(*this);
}

void ProxySystemQuantity::SetReferencingObjectTag(unsigned tag) {
  OM::SetReferencedObject(this, m_referencingObjectTagAttId, tag);
}

IRootObject* ProxySystemQuantity::GetUnitRoot() const {
  return Private::RootThrough(*this, m_unitRootObject, m_unitRootObjectAttId);
}

}  // namespace Zanth::Part::Unit
