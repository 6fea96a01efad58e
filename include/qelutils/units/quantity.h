// Quantity: a named use of a measure, such as "Displacement" for a length. Its parent is a measure
// or another quantity, and it uses the unit types of the measure at which that chain ends.
//
// The object manager owns quantities; factories make them. Most callers hold a QuantityRef instead.
// An operation that a class does not provide raises OM::kErrorAbstractMethod. Texts answered as
// `const char*` belong to the object and last until that text is changed.
#pragma once

#include "korv/om/attributes.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/systems.h"
#include "qelutils/units/type.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int QuantityClassId;
QELUTILS_API extern int BasicQuantityClassId;
QELUTILS_API extern int CustomQuantityClassId;

class QELUTILS_API Quantity : public OM::TaggedObject {
  KORV_OM_CLASS(Quantity, OM::TaggedObject);

 public:
  /// An equivalent quantity in the part of `context`, in no table yet. The parents are brought into
  /// that part as well.
  virtual Quantity* CopyObject(OM::MethodicObject* context) const;

  virtual UString GetName() const;
  virtual const char* GetNameChars() const;
  virtual void SetLocalizedName(const UString& name);
  virtual UString GetLocalizedName() const;
  virtual const char* GetLocalizedNameChars() const;
  /// Whether `name` is exactly the name or the localized name.
  virtual bool HasName(const UString& name) const;

  virtual UString GetDescription() const;
  virtual const char* GetDescriptionChars() const;
  virtual void SetLocalizedDescription(const UString& description);
  virtual UString GetLocalizedDescription() const;
  virtual const char* GetLocalizedDescriptionChars() const;

  virtual UString GetAbbreviation() const;
  virtual const char* GetAbbreviationChars() const;

  virtual bool IsUserDefined() const;
  /// Whether this is a part's quantity that has a default type of its own or no built-in namesake.
  virtual bool IsCustomized() const;

  /// The user's choice, a type of the quantity's own root; null for none.
  virtual void SetDefaultTypeOverride(Type* type);
  virtual Type* GetDefaultTypeOverride() const;

  virtual void SetDBFormatType(DBFormat format) const;
  virtual DBFormat GetDBFormatType() const;

  /// The tag of the parent quantity or measure; 0 stands for Unitless.
  virtual unsigned GetReferencingObjectTag() const;
};

/// A quantity that stores its default type and decibel format.
class QELUTILS_API BasicQuantity : public Quantity {
  KORV_OM_CLASS(BasicQuantity, Quantity);

 public:
  static inline OM::AttributeId m_defaultTypeOverrideAttId, m_dbFormatTypeAttId;

  void SetDefaultTypeOverride(Type* type) override;
  Type* GetDefaultTypeOverride() const override { return m_defaultTypeOverride; }
  void SetDBFormatType(DBFormat format) const override;
  DBFormat GetDBFormatType() const override { return m_dbFormatType; }

 protected:
  void InitCreateBasicQuantity(const OM::MethodicObject* context);

 private:
  OM::Ref<Type> m_defaultTypeOverride;
  DBFormat m_dbFormatType = NO_DB_FORMAT;
};

/// A quantity that a user or a units file defines.
class QELUTILS_API CustomQuantity : public BasicQuantity {
  KORV_OM_CLASS(CustomQuantity, BasicQuantity);
  friend struct CustomQuantityFactory;

 public:
  static inline OM::AttributeId m_nameAttId, m_localizedNameAttId, m_descriptionAttId,
      m_localizedDescriptionAttId, m_abbreviationAttId, m_unitRootObjectAttId,
      m_referencingObjectTagAttId;

  Quantity* CopyObject(OM::MethodicObject* context) const override;

  /// The `Chars` forms answer null for a text that was never set. A localized text does not fall
  /// back on the internal one.
  UString GetName() const override { return m_name.GetUString(); }
  const char* GetNameChars() const override { return m_name.GetCharsOrNull(); }
  UString GetLocalizedName() const override { return m_localizedName.GetUString(); }
  const char* GetLocalizedNameChars() const override { return m_localizedName.GetCharsOrNull(); }
  UString GetDescription() const override { return m_description.GetUString(); }
  const char* GetDescriptionChars() const override { return m_description.GetCharsOrNull(); }
  UString GetLocalizedDescription() const override { return m_localizedDescription.GetUString(); }
  const char* GetLocalizedDescriptionChars() const override {
    return m_localizedDescription.GetCharsOrNull();
  }
  UString GetAbbreviation() const override { return m_abbreviation.GetUString(); }
  const char* GetAbbreviationChars() const override { return m_abbreviation.GetCharsOrNull(); }

  void SetName(const UString& name) { Write(m_name, name); }
  void SetLocalizedName(const UString& name) override { Write(m_localizedName, name); }
  void SetDescription(const UString& description) { Write(m_description, description); }
  void SetLocalizedDescription(const UString& text) override {
    Write(m_localizedDescription, text);
  }
  void SetAbbreviation(const UString& abbreviation) { Write(m_abbreviation, abbreviation); }

  bool IsUserDefined() const override { return true; }
  unsigned GetReferencingObjectTag() const override { return m_referencingObjectTag.tag(); }
  void SetReferencingObjectTag(unsigned tag);

  IRootObject* GetUnitRoot() const override;

 protected:
  void InitCreateCustomQuantity(const OM::MethodicObject* context, const UString& name,
                                const UString& localizedName, const UString& description,
                                const UString& localizedDescription, const UString& abbreviation,
                                DBFormat format, unsigned referencingObjectTag);

 private:
  OM::Utf8String m_name;
  OM::Utf8String m_localizedName;
  OM::Utf8String m_description;
  OM::Utf8String m_localizedDescription;
  OM::Utf8String m_abbreviation;
  OM::Ref<OM::MethodicObject> m_unitRootObject;
  OM::Ref<OM::TaggedObject> m_referencingObjectTag;
};

struct QELUTILS_API CustomQuantityFactory {
  /// A new quantity in no table yet. In a part, give the tag of the parent as seen in that part: a
  /// reference to anything outside it is not stored.
  static CustomQuantity* CreateCustomQuantity(OM::MethodicObject* context, const UString& name,
                                              const UString& localizedName,
                                              const UString& description,
                                              const UString& localizedDescription,
                                              const UString& abbreviation, DBFormat format,
                                              unsigned referencingObjectTag);
};

}  // namespace Zanth::Part::Unit
