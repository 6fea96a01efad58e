// The built-in measures. A SystemMeasure exists once in a run, under the system root, and is never
// stored; a part that uses one holds a ProxySystemMeasure with its own unit types and overrides.
// Both keep a QF measure type and read their texts and dimensions from the catalogue.
#pragma once

#include "qelutils/units/measure.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int SystemMeasureClassId;
QELUTILS_API extern int ProxySystemMeasureClassId;

class QELUTILS_API SystemMeasure : public BasicMeasure {
  KORV_OM_CLASS(SystemMeasure, BasicMeasure);
  friend struct SystemMeasureFactory;

 public:
  static inline OM::AttributeId m_customLocalizedNameAttId, m_customLocalizedDescriptionAttId,
      m_qfUnitMeasureTypeAttId;

  /// A proxy.
  Measure* CopyObject(OM::MethodicObject* context) const override;

  void GetDimensions(int* exponents) const override { GetDimensions().GetArray(exponents); }
  Dimensions GetDimensions() const override;
  DimensionsKey GetDimensionsKey() const override;

  UString GetName() const override { return GetNameChars(); }
  const char* GetNameChars() const override;
  UString GetDescription() const override { return GetDescriptionChars(); }
  const char* GetDescriptionChars() const override;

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
  QF_UNIT_MEASURE_TYPE_e GetQfUnitMeasureType() const override { return m_qfUnitMeasureType; }
  void SetQfUnitMeasureType(QF_UNIT_MEASURE_TYPE_e type) { Write(m_qfUnitMeasureType, type); }

  IRootObject* GetUnitRoot() const override;

 private:
  OM::Utf8String m_customLocalizedName;
  OM::Utf8String m_customLocalizedDescription;
  QF_UNIT_MEASURE_TYPE_e m_qfUnitMeasureType{};
};

/// A proxy whose QF measure type names no built-in measure, as in a damaged file, raises
/// kInvalidMeasureError wherever it needs the catalogue; check_validity reports it.
class QELUTILS_API ProxySystemMeasure : public Measure {
  KORV_OM_CLASS(ProxySystemMeasure, Measure);
  friend struct ProxySystemMeasureFactory;

 public:
  static inline OM::AttributeId m_defaultTypeOverrideAttId, m_unitRootObjectAttId, m_typesAttId,
      m_infoTypeOverrideAttId, m_qfUnitMeasureTypeAttId;

  Measure* CopyObject(OM::MethodicObject* context) const override;

  void GetDimensions(int* exponents) const override { GetDimensions().GetArray(exponents); }
  Dimensions GetDimensions() const override;
  DimensionsKey GetDimensionsKey() const override;

  UString GetName() const override { return GetNameChars(); }
  const char* GetNameChars() const override;
  UString GetDescription() const override { return GetDescriptionChars(); }
  const char* GetDescriptionChars() const override;

  /// The localized texts are the system measure's; the setters raise kInvalidMeasureError.
  void SetLocalizedName(const UString& name) override;
  UString GetLocalizedName() const override;
  const char* GetLocalizedNameChars() const override;
  void SetLocalizedDescription(const UString& description) override;
  UString GetLocalizedDescription() const override;
  const char* GetLocalizedDescriptionChars() const override;

  /// The list holds the types that the part has used or defined, not all of the measure's.
  void AddType(Type* type) override;
  Type* GetType(int index) const override { return m_types[index]; }
  int GetNumberOfTypes() const override { return m_types.size(); }
  /// Also clears a default override that is `type`; the information override stays.
  void RemoveType(Type* type) override;
  void SetNumberOfTypes(int count);
  const OM::PointerVla<Type>& GetTypesRange() const { return m_types; }

  /// These are types of the system root.
  Type* GetMetricBaseType() const override;
  Type* GetSiBaseType() const override;
  Type* GetEnglishBaseType() const override;
  Type* GetMicroScaleBaseType() const override;
  Type* GetMetricSystemDefaultType() const override;
  Type* GetEnglishSystemDefaultType() const override;
  Type* GetMicroScaleSystemDefaultType() const override;

  bool IsUserDefined() const override { return false; }
  QF_UNIT_MEASURE_TYPE_e GetQfUnitMeasureType() const override { return m_qfUnitMeasureType; }
  void SetQfUnitMeasureType(QF_UNIT_MEASURE_TYPE_e type) { Write(m_qfUnitMeasureType, type); }

  void SetDefaultTypeOverride(Type* type) override;
  Type* GetDefaultTypeOverride() const override { return m_defaultTypeOverride; }
  void SetInfoTypeOverride(Type* type) override;
  Type* GetInfoTypeOverride() const override { return m_infoTypeOverride; }

  IRootObject* GetUnitRoot() const override;
  /// Takes entries that are no unit types out of the list, with a note for each.
  void cascade_post_load() override;
  void check_validity(OM_check_control_s* control) const override;

 private:
  void SetType(int index, Type* type);

  OM::Ref<Type> m_defaultTypeOverride;
  OM::Ref<OM::MethodicObject> m_unitRootObject;
  OM::PointerVla<Type> m_types;
  OM::Ref<Type> m_infoTypeOverride;
  QF_UNIT_MEASURE_TYPE_e m_qfUnitMeasureType{};
};

struct QELUTILS_API SystemMeasureFactory {
  /// For the module's start-up, which then gives the measure its types.
  static SystemMeasure* CreateSystemMeasure(const QF_UNIT_MEASURE_TYPE_e& type);
};

struct QELUTILS_API ProxySystemMeasureFactory {
  /// A new proxy without unit types, in no table yet.
  static ProxySystemMeasure* CreateProxySystemMeasure(OM::MethodicObject* context,
                                                      const QF_UNIT_MEASURE_TYPE_e& type);
  static ProxySystemMeasure* CreateProxySystemMeasure(OM::MethodicObject* context,
                                                      const MeasureRef& measure);
};

}  // namespace Zanth::Part::Unit
