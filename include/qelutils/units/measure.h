// Measure: a physical kind of value, such as length or pressure. It has dimensions, a list of unit
// types, and for each unit system a base type and a default type.
//
// The object manager owns measures; factories make them. Most callers hold a MeasureRef instead.
// An operation that a class does not provide raises OM::kErrorAbstractMethod. Texts answered as
// `const char*` belong to the object and last until that text is changed.
#pragma once

#include "korv/om/attributes.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/type.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int MeasureClassId;
QELUTILS_API extern int BasicMeasureClassId;

class QELUTILS_API Measure : public OM::TaggedObject {
  KORV_OM_CLASS(Measure, OM::TaggedObject);

 public:
  /// An equivalent measure in the part of `context`, without unit types and in no table yet.
  virtual Measure* CopyObject(OM::MethodicObject* context) const;

  virtual void GetDimensions(int* exponents) const;
  virtual Dimensions GetDimensions() const;

  virtual UString GetName() const;
  virtual const char* GetNameChars() const;
  virtual void SetLocalizedName(const UString& name);
  virtual UString GetLocalizedName() const;
  virtual const char* GetLocalizedNameChars() const;

  /// With "_" for every blank.
  virtual UString GetNameNoBlanks() const;
  virtual UString GetLocalizedNameNoBlanks() const;
  virtual UString GetNameNoBlanksUpper() const;
  virtual UString GetLocalizedNameNoBlanksUpper() const;
  /// Whether `name` is exactly the name, the localized name or a blank-free form of the name.
  virtual bool HasName(const UString& name) const;

  virtual UString GetDescription() const;
  virtual const char* GetDescriptionChars() const;
  virtual void SetLocalizedDescription(const UString& description);
  virtual UString GetLocalizedDescription() const;
  virtual const char* GetLocalizedDescriptionChars() const;

  /// Appends `type` and makes this its measure. Adding and removing delete the lookup maps of the
  /// root's measures table.
  virtual void AddType(Type* type);
  /// Raises OM::kErrorIndexOutOfRange outside the list. Null for a damaged entry.
  virtual Type* GetType(int index) const;
  virtual int GetNumberOfTypes() const;
  /// Takes `type` out of the list without deleting it; one that is not listed changes nothing.
  virtual void RemoveType(Type* type);

  virtual bool IsUserDefined() const;

  virtual Type* GetMetricBaseType() const;
  virtual Type* GetSiBaseType() const;
  virtual Type* GetEnglishBaseType() const;
  virtual Type* GetMicroScaleBaseType() const;
  virtual Type* GetMetricSystemDefaultType() const;
  virtual Type* GetEnglishSystemDefaultType() const;
  virtual Type* GetMicroScaleSystemDefaultType() const;

  virtual MeasureRef GetMeasureType() const;
  virtual QF_UNIT_MEASURE_TYPE_e GetQfUnitMeasureType() const;
  virtual DimensionsKey GetDimensionsKey() const;

  /// Whether this is a part's measure that differs from the built-in one of its name: by an
  /// override, by a unit type, or because there is none.
  virtual bool IsCustomized() const;

  /// The user's choices; null for none. The free functions of the same names also keep the
  /// measures table up to date.
  virtual void SetDefaultTypeOverride(Type* type);
  virtual Type* GetDefaultTypeOverride() const;
  virtual void SetInfoTypeOverride(Type* type);
  virtual Type* GetInfoTypeOverride() const;

  /// 0 when each system's base type is the product of that system's elementary base types; else
  /// the id of the first that is not. Raises kInvalidMeasureError when the measure has unit types
  /// but lacks one of the four base types.
  int CheckBaseTypes() const;

  void check_validity(OM_check_control_s* control) const override;
};

/// A measure that stores its own unit types, base types, default types and overrides. It does not
/// own its types: whoever deletes the measure deletes them first.
class QELUTILS_API BasicMeasure : public Measure {
  KORV_OM_CLASS(BasicMeasure, Measure);

 public:
  static inline OM::AttributeId m_metricBaseTypeAttId, m_englishBaseTypeAttId,
      m_metricSystemDefaultTypeAttId, m_englishSystemDefaultTypeAttId, m_siBaseTypeAttId,
      m_typesAttId, m_defaultTypeOverrideAttId, m_infoTypeOverrideAttId, m_microScaleBaseTypeAttId,
      m_microScaleSystemDefaultTypeAttId;

  void AddType(Type* type) override;
  Type* GetType(int index) const override { return m_types[index]; }
  int GetNumberOfTypes() const override { return m_types.size(); }
  /// Also clears an override that is `type`; the base and default types stay.
  void RemoveType(Type* type) override;
  void SetNumberOfTypes(int count);
  const OM::PointerVla<Type>& GetTypesRange() const { return m_types; }

  Type* GetMetricBaseType() const override { return m_metricBaseType; }
  Type* GetSiBaseType() const override { return m_siBaseType; }
  Type* GetEnglishBaseType() const override { return m_englishBaseType; }
  Type* GetMicroScaleBaseType() const override { return m_microScaleBaseType; }
  Type* GetMetricSystemDefaultType() const override { return m_metricSystemDefaultType; }
  Type* GetEnglishSystemDefaultType() const override { return m_englishSystemDefaultType; }
  Type* GetMicroScaleSystemDefaultType() const override { return m_microScaleSystemDefaultType; }

  void SetMetricBaseType(Type* type);
  void SetSiBaseType(Type* type);
  void SetEnglishBaseType(Type* type);
  void SetMicroScaleBaseType(Type* type);
  void SetMetricSystemDefaultType(Type* type);
  void SetEnglishSystemDefaultType(Type* type);
  void SetMicroScaleSystemDefaultType(Type* type);

  QF_UNIT_MEASURE_TYPE_e GetQfUnitMeasureType() const override { return QF_MEASURE_USER_DEFINED; }

  void SetDefaultTypeOverride(Type* type) override;
  Type* GetDefaultTypeOverride() const override { return m_defaultTypeOverride; }
  void SetInfoTypeOverride(Type* type) override;
  Type* GetInfoTypeOverride() const override { return m_infoTypeOverride; }

 protected:
  void InitCreateBasicMeasure(OM::MethodicObject* context);

 private:
  void SetType(int index, Type* type);

  OM::Ref<Type> m_metricBaseType;
  OM::Ref<Type> m_englishBaseType;
  OM::Ref<Type> m_metricSystemDefaultType;
  OM::Ref<Type> m_englishSystemDefaultType;
  OM::Ref<Type> m_siBaseType;
  OM::PointerVla<Type> m_types;
  OM::Ref<Type> m_defaultTypeOverride;
  OM::Ref<Type> m_infoTypeOverride;
  OM::Ref<Type> m_microScaleBaseType;
  OM::Ref<Type> m_microScaleSystemDefaultType;
};

}  // namespace Zanth::Part::Unit
