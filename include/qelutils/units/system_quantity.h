// The built-in quantities. A SystemQuantity exists once in a run, under the system root, and is
// never stored; a part that uses one holds a ProxySystemQuantity with its own settings. Both keep a
// quantity type and read their texts from the catalogue. With a type that the catalogue lacks, as
// in a damaged file, they report an assertion and answer null, empty or 0.
#pragma once

#include "qelutils/units/quantity.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int SystemQuantityClassId;
QELUTILS_API extern int ProxySystemQuantityClassId;

class QELUTILS_API SystemQuantity : public BasicQuantity {
  KORV_OM_CLASS(SystemQuantity, BasicQuantity);
  friend struct SystemQuantityFactory;

 public:
  static inline OM::AttributeId m_customLocalizedNameAttId, m_customLocalizedDescriptionAttId,
      m_quantityTypeAttId;

  /// A proxy; null, after an assertion report, in the system root.
  Quantity* CopyObject(OM::MethodicObject* context) const override;

  UString GetName() const override { return GetNameChars(); }
  const char* GetNameChars() const override;
  UString GetDescription() const override { return GetDescriptionChars(); }
  const char* GetDescriptionChars() const override;
  UString GetAbbreviation() const override { return GetAbbreviationChars(); }
  const char* GetAbbreviationChars() const override;

  /// A localized text that is set lasts for the run; an empty one brings back the catalogue's.
  void SetLocalizedName(const UString& name) override { SetCustomLocalizedName(name); }
  UString GetLocalizedName() const override { return GetLocalizedNameChars(); }
  const char* GetLocalizedNameChars() const override;
  void SetLocalizedDescription(const UString& text) override {
    SetCustomLocalizedDescription(text);
  }
  UString GetLocalizedDescription() const override { return GetLocalizedDescriptionChars(); }
  const char* GetLocalizedDescriptionChars() const override;

  void SetCustomLocalizedName(const UString& name) { Write(m_customLocalizedName, name); }
  UString GetCustomLocalizedName() const { return m_customLocalizedName.GetUString(); }
  void SetCustomLocalizedDescription(const UString& text) {
    Write(m_customLocalizedDescription, text);
  }
  UString GetCustomLocalizedDescription() const {
    return m_customLocalizedDescription.GetUString();
  }

  bool IsUserDefined() const override { return false; }
  /// The catalogue's, whatever SetDBFormatType has stored.
  DBFormat GetDBFormatType() const override;
  unsigned GetReferencingObjectTag() const override;

  int GetSystemQuantityType() const { return m_quantityType; }
  void SetSystemQuantityType(int type) { Write(m_quantityType, type); }

  IRootObject* GetUnitRoot() const override;

 protected:
  void InitCreateSystemQuantity(int quantityType);

 private:
  OM::Utf8String m_customLocalizedName;
  OM::Utf8String m_customLocalizedDescription;
  int m_quantityType = 0;
};

class QELUTILS_API ProxySystemQuantity : public Quantity {
  KORV_OM_CLASS(ProxySystemQuantity, Quantity);
  friend struct ProxySystemQuantityFactory;

 public:
  static inline OM::AttributeId m_defaultTypeOverrideAttId, m_unitRootObjectAttId,
      m_quantityTypeAttId, m_referencingObjectTagAttId, m_dbFormatTypeAttId;

  /// Null, after an assertion report, in the system root.
  Quantity* CopyObject(OM::MethodicObject* context) const override;

  UString GetName() const override { return GetNameChars(); }
  const char* GetNameChars() const override;
  UString GetDescription() const override { return GetDescriptionChars(); }
  const char* GetDescriptionChars() const override;
  UString GetAbbreviation() const override { return GetAbbreviationChars(); }
  const char* GetAbbreviationChars() const override;

  /// The localized texts are the system quantity's; the setters raise kInvalidQuantityError.
  void SetLocalizedName(const UString& name) override;
  UString GetLocalizedName() const override { return GetLocalizedNameChars(); }
  const char* GetLocalizedNameChars() const override;
  void SetLocalizedDescription(const UString& description) override;
  UString GetLocalizedDescription() const override { return GetLocalizedDescriptionChars(); }
  const char* GetLocalizedDescriptionChars() const override;

  bool IsUserDefined() const override { return false; }
  void SetDefaultTypeOverride(Type* type) override;
  Type* GetDefaultTypeOverride() const override { return m_defaultTypeOverride; }

  /// Not the virtual operation: through a Quantity, or a const proxy, the call stays abstract.
  void SetDBFormatType(DBFormat format) { Write(m_dbFormatType, format); }
  using Quantity::SetDBFormatType;
  DBFormat GetDBFormatType() const override { return m_dbFormatType; }

  unsigned GetReferencingObjectTag() const override { return m_referencingObjectTag.tag(); }
  void SetReferencingObjectTag(unsigned tag);
  int GetSystemQuantityType() const { return m_quantityType; }
  void SetSystemQuantityType(int type) { Write(m_quantityType, type); }

  IRootObject* GetUnitRoot() const override;

 protected:
  void InitCreateProxySystemQuantity(const OM::MethodicObject* context, int quantityType,
                                     const DBFormat& format, unsigned referencingObjectTag);

 private:
  OM::Ref<Type> m_defaultTypeOverride;
  OM::Ref<OM::MethodicObject> m_unitRootObject;
  int m_quantityType = 0;
  OM::Ref<OM::TaggedObject> m_referencingObjectTag;
  DBFormat m_dbFormatType = NO_DB_FORMAT;
};

struct QELUTILS_API SystemQuantityFactory {
  static SystemQuantity* CreateSystemQuantity(int quantityType);
};

struct QELUTILS_API ProxySystemQuantityFactory {
  /// A new proxy in no table yet.
  static ProxySystemQuantity* CreateProxySystemQuantity(OM::MethodicObject* context,
                                                        int quantityType, const DBFormat& format,
                                                        unsigned referencingObjectTag);
};

}  // namespace Zanth::Part::Unit
