// OldType: a unit type as part files of earlier versions stored it. The library makes none; a
// loaded one is mapped onto the catalogue at once: one that matches a built-in type keeps only its
// id and answers through that type, one that matches nothing becomes user-defined and keeps its
// own texts and data.
#pragma once

#include "korv/om/attributes.h"
#include "qelutils/units/type.h"

namespace Zanth::Part::Unit {

namespace Private {
struct TypeData;
}

QELUTILS_API extern int OldTypeClassId;

class QELUTILS_API OldType : public Type {
  KORV_OM_CLASS(OldType, Type);

 public:
  static inline OM::AttributeId m_unitRootObjectAttId, m_measureAttId, om_opt_att_valuesAttId,
      m_qfUnitMeasureTypeAttId, unit_idAttId, user_definedAttId, m_metricAttId, m_englishAttId,
      m_siAttId, nameAttId, text_nameAttId, display_nameAttId, text_display_nameAttId,
      descriptionAttId, text_descriptionAttId, mt_mult_conv_factorAttId, mt_add_conv_factorAttId,
      en_mult_conv_factorAttId, en_add_conv_factorAttId, siMetricConversionFactorAttId,
      siMetricConversionAddendAttId;

  /// A user-defined one becomes a CustomType there, a built-in one a SystemType.
  Type* CopyObject(OM::MethodicObject* context) const override;

  UString GetName() const override;
  const char* GetNameChars() const override;
  UString GetSymbol() const override;
  const char* GetSymbolChars() const override;
  UString GetDescription() const override;
  const char* GetDescriptionChars() const override;
  UString GetLocalizedName() const override;
  const char* GetLocalizedNameChars() const override;
  UString GetLocalizedSymbol() const override;
  const char* GetLocalizedSymbolChars() const override;
  UString GetLocalizedDescription() const override;
  const char* GetLocalizedDescriptionChars() const override;
  /// Old types take no localized texts.
  void SetLocalizedName(const UString&) override {}
  void SetLocalizedSymbol(const UString&) override {}
  void SetLocalizedDescription(const UString&) override {}

  /// A user-defined one serves the metric, SI and English systems from its own data.
  ConversionData GetConversionData(const System& system) const override;
  /// Only for a user-defined one. The SI and English data follow from the metric data.
  void SetConversionData(const ConversionData& data) override;

  bool IsMetric() const override;
  bool IsSi() const override;
  bool IsEnglish() const override;
  bool IsUserDefined() const override { return m_userDefined; }
  short GetId() const override { return m_unitId; }
  QF_UNIT_MEASURE_TYPE_e GetQfUnitMeasureType() const override {
    return static_cast<QF_UNIT_MEASURE_TYPE_e>(m_qfUnitMeasureType);
  }
  void SetMeasure(Measure* measure) const override;
  IRootObject* GetUnitRoot() const override;

  /// Only for a user-defined one.
  virtual void SetName(const UString& name);
  virtual void SetSymbol(const UString& symbol);
  virtual void SetDescription(const UString& description);

  void SetUserDefined(bool userDefined) { Write(m_userDefined, userDefined); }
  void SetId(short id) { Write(m_unitId, id); }
  void SetQfUnitMeasureType(int type) { Write(m_qfUnitMeasureType, type); }
  void SetMetric(bool metric) { Write(m_metric, metric); }
  void SetEnglish(bool english) { Write(m_english, english); }
  void SetSi(bool si) { Write(m_si, si); }
  /// Stores the persistent object of `root`; null stores none.
  void SetUnitRootObject(IRootObject* root);
  /// The measure as stored, without looking it up.
  Measure* GetMeasure() const;

  /// The optional values, each empty or 0 when absent.
  UString GetNameInternal() const { return Text(nameAttId); }
  UString GetSymbolInternal() const { return Text(display_nameAttId); }
  UString GetDescriptionInternal() const { return Text(descriptionAttId); }
  void SetNameInternal(const UString& name) { SetText(nameAttId, name); }
  void SetSymbolInternal(const UString& symbol) { SetText(display_nameAttId, symbol); }
  void SetDescriptionInternal(const UString& text) { SetText(descriptionAttId, text); }
  double GetMetricConversionFactor() const { return Real(mt_mult_conv_factorAttId); }
  double GetMetricConversionAddend() const { return Real(mt_add_conv_factorAttId); }
  void SetMetricConversionFactor(double value) { SetReal(mt_mult_conv_factorAttId, value); }
  void SetMetricConversionAddend(double value) { SetReal(mt_add_conv_factorAttId, value); }
  double GetSiConversionFactor() const { return Real(siMetricConversionFactorAttId); }
  double GetSiConversionAddend() const { return Real(siMetricConversionAddendAttId); }
  void SetSiConversionFactor(double value) { SetReal(siMetricConversionFactorAttId, value); }
  void SetSiConversionAddend(double value) { SetReal(siMetricConversionAddendAttId, value); }
  double GetEnglishConversionFactor() const { return Real(en_mult_conv_factorAttId); }
  double GetEnglishConversionAddend() const { return Real(en_add_conv_factorAttId); }
  void SetEnglishConversionFactor(double value) { SetReal(en_mult_conv_factorAttId, value); }
  void SetEnglishConversionAddend(double value) { SetReal(en_add_conv_factorAttId, value); }
  void RemoveName() { Remove(nameAttId); }
  void RemoveSymbol() { Remove(display_nameAttId); }
  void RemoveDescription() { Remove(descriptionAttId); }
  void RemoveMetricConversionFactor() { Remove(mt_mult_conv_factorAttId); }
  void RemoveMetricConversionAddend() { Remove(mt_add_conv_factorAttId); }
  void RemoveSiConversionFactor() { Remove(siMetricConversionFactorAttId); }
  void RemoveSiConversionAddend() { Remove(siMetricConversionAddendAttId); }
  void RemoveEnglishConversionFactor() { Remove(en_mult_conv_factorAttId); }
  void RemoveEnglishConversionAddend() { Remove(en_add_conv_factorAttId); }

  void check_validity(OM_check_control_s* control) const override;
  void post_load() override { cascade_post_load(); }
  void cascade_post_load() override;

 protected:
  Measure* GetMeasureInternal() const override;

 private:
  UString Text(const OM::AttributeId& attribute) const;
  const char* TextChars(const OM::AttributeId& attribute) const;
  void SetText(const OM::AttributeId& attribute, const UString& text);
  double Real(const OM::AttributeId& attribute) const;
  void SetReal(const OM::AttributeId& attribute, double value);
  void Remove(const OM::AttributeId& attribute);
  /// The built-in type of its name, through which a built-in old type answers.
  const Type* Twin() const;
  /// Asserts that the type is built-in.
  const Private::TypeData* GetTypeData() const;
  /// The metric data as the given base type counts them.
  ConversionData DerivedData(const TypeRef& base) const;
  void implement_post_load();
  void ProcessVyrn6MomentPoundForceFeetUnit();
  void MapNameOntoCatalogue();

  OM::Ref<OM::MethodicObject> m_unitRootObject;
  OM::Ref<OM::Object> m_measure;
  OM::Ref<OM::OptAttValue> om_opt_att_values;
  int m_qfUnitMeasureType = QF_MEASURE_UNITLESS;
  short m_unitId = 0;
  bool m_userDefined = false;
  bool m_metric = false;
  bool m_english = false;
  bool m_si = false;
};

}  // namespace Zanth::Part::Unit
