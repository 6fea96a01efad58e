/*
 * Implements the shared behaviour of quantities and the creation and copying of custom ones.
 * HasName and IsCustomized are built on the Quantity getters whose signatures go through
 * UNITS_ABSTRACT. The factory makes a CustomQuantity and InitCreateCustomQuantity fills it in a
 * set order: context, unit root, texts, format, referencing tag. CopyObject sends the same values
 * through the factory again, with the referencing tag resolved in the target part first.
 */
#include "qelutils/units/quantity.h"

#include "model/objects.h"
#include "qelutils/units/default_types.h"
#include "qelutils/units/system_quantities.h"

namespace Zanth::Part::Unit {

UNITS_ABSTRACT(Quantity*, Quantity, CopyObject, (OM::MethodicObject*) const)
UNITS_ABSTRACT(UString, Quantity, GetName, () const)
UNITS_ABSTRACT(const char*, Quantity, GetNameChars, () const)
UNITS_ABSTRACT(void, Quantity, SetLocalizedName, (const UString&))
UNITS_ABSTRACT(UString, Quantity, GetLocalizedName, () const)
UNITS_ABSTRACT(const char*, Quantity, GetLocalizedNameChars, () const)
UNITS_ABSTRACT(UString, Quantity, GetDescription, () const)
UNITS_ABSTRACT(const char*, Quantity, GetDescriptionChars, () const)
UNITS_ABSTRACT(void, Quantity, SetLocalizedDescription, (const UString&))
UNITS_ABSTRACT(UString, Quantity, GetLocalizedDescription, () const)
UNITS_ABSTRACT(const char*, Quantity, GetLocalizedDescriptionChars, () const)
UNITS_ABSTRACT(UString, Quantity, GetAbbreviation, () const)
UNITS_ABSTRACT(const char*, Quantity, GetAbbreviationChars, () const)
UNITS_ABSTRACT(bool, Quantity, IsUserDefined, () const)
UNITS_ABSTRACT(void, Quantity, SetDefaultTypeOverride, (Type*))
UNITS_ABSTRACT(Type*, Quantity, GetDefaultTypeOverride, () const)
UNITS_ABSTRACT(void, Quantity, SetDBFormatType, (DBFormat) const)
UNITS_ABSTRACT(DBFormat, Quantity, GetDBFormatType, () const)
UNITS_ABSTRACT(unsigned, Quantity, GetReferencingObjectTag, () const)

bool Quantity::HasName(const UString& name) const {
  return name == GetName() || name == GetLocalizedName();
}

// A quantity held by the system root is never customized, even if it carries an override, because
// that test returns first. Elsewhere one of two things is enough: the system has no quantity of
// this name, or a default type override is in force. A part's copy of a system quantity with no
// override therefore gives false.
bool Quantity::IsCustomized() const {
  if (Private::IsSystemRoot(GetUnitRoot())) return false;
  return !Private::GetSystemQuantityWithName(GetName()).IsValid() ||
         Unit::GetDefaultTypeOverride(this).IsValid();
}

void BasicQuantity::InitCreateBasicQuantity(const OM::MethodicObject* context) {
  Private::JoinContext(this, context);
}

void BasicQuantity::SetDefaultTypeOverride(Type* type) {
  OM::SetReferencedObject(this, m_defaultTypeOverrideAttId, type);
  // The table maps are cleared after the new reference is stored, so whatever is built from them
  // next starts from the new override.
  Private::ClearTableMaps(*this);
}

void BasicQuantity::SetDBFormatType(DBFormat format) const {
  // The setter is const in the Quantity interface, so the cast is what lets a const object's
  // stored format change through Write.
  auto* self = const_cast<BasicQuantity*>(this);
  self->Write(self->m_dbFormatType, format);
}

CustomQuantity* CustomQuantityFactory::CreateCustomQuantity(
    OM::MethodicObject* context, const UString& name, const UString& localizedName,
    const UString& description, const UString& localizedDescription, const UString& abbreviation,
    DBFormat format, unsigned referencingObjectTag) {
  auto* quantity = Private::CreateFor<CustomQuantity>(context);
  quantity->InitCreateCustomQuantity(context, name, localizedName, description,
                                     localizedDescription, abbreviation, format,
                                     referencingObjectTag);
  return quantity;
}

void CustomQuantity::InitCreateCustomQuantity(const OM::MethodicObject* context,
                                              const UString& name, const UString& localizedName,
                                              const UString& description,
                                              const UString& localizedDescription,
                                              const UString& abbreviation, DBFormat format,
                                              unsigned referencingObjectTag) {
  InitCreateBasicQuantity(context);
  // The owner is stored as a reference of its own, and GetUnitRoot later finds the root through
  // it.
  OM::SetReferencedObject(this, m_unitRootObjectAttId, Private::OwnerIn(context));
  SetName(name);
  SetLocalizedName(localizedName);
  SetDescription(description);
  SetLocalizedDescription(localizedDescription);
  SetAbbreviation(abbreviation);
  SetDBFormatType(format);
  SetReferencingObjectTag(referencingObjectTag);
}

Quantity* CustomQuantity::CopyObject(OM::MethodicObject* context) const {
  Private::AssertIsCopyIntoPart(context, "context->GetUnitRoot() != Unit::GetUnitRoot()");
  // The stored tag belongs to the source part, so it can't be reused as it is. Seen from the
  // target's root, GetTag goes through GetQuantity, which finds an equal parent there or copies
  // one in. The parent thus exists in the target before the copy that refers to it is made.
  const unsigned int parent =
      QuantityRef(context->GetUnitRoot(), GetReferencingObjectTag()).GetTag();
  return CustomQuantityFactory::CreateCustomQuantity(context, GetName(), GetLocalizedName(),
                                                     GetDescription(), GetLocalizedDescription(),
                                                     GetAbbreviation(), GetDBFormatType(), parent);
}

void CustomQuantity::SetReferencingObjectTag(unsigned tag) {
  OM::SetReferencedObject(this, m_referencingObjectTagAttId, tag);
}

IRootObject* CustomQuantity::GetUnitRoot() const {
  return Private::RootThrough(*this, m_unitRootObject, m_unitRootObjectAttId);
}

}  // namespace Zanth::Part::Unit
