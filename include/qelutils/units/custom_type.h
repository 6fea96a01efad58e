// CustomType: a unit type that a user or a units file defines.
//
//   CustomType* furlong = CustomTypeFactory::CreateCustomType(
//       part, "Furlong", "fur", "furlongs", ConversionData(201168, 0), false, false, true);
//   MeasureRef(part, QF_MEASURE_LENGTH).GetMeasure()->AddType(furlong);
#pragma once

#include "qelutils/units/measure.h"
#include "qelutils/units/type.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int CustomTypeClassId;

class QELUTILS_API CustomType : public Type {
  KORV_OM_CLASS(CustomType, Type);
  friend struct CustomTypeFactory;

 public:
  static inline OM::AttributeId m_metricConversionFactorAttId, m_metricConversionAddendAttId,
      m_siConversionFactorAttId, m_siConversionAddendAttId, m_englishConversionFactorAttId,
      m_englishConversionAddendAttId, m_nameAttId, m_symbolAttId, m_descriptionAttId,
      m_measureAttId, m_customLocalizedNameAttId, m_customLocalizedSymbolAttId,
      m_customLocalizedDescriptionAttId, m_metricAttId, m_englishAttId, m_siAttId;

  Type* CopyObject(OM::MethodicObject* context) const override;

  /// The `Chars` forms answer null for a text that was never set.
  UString GetName() const override { return m_name.GetUString(); }
  const char* GetNameChars() const override { return m_name.GetCharsOrNull(); }
  UString GetSymbol() const override { return m_symbol.GetUString(); }
  const char* GetSymbolChars() const override { return m_symbol.GetCharsOrNull(); }
  UString GetDescription() const override { return m_description.GetUString(); }
  const char* GetDescriptionChars() const override { return m_description.GetCharsOrNull(); }
  void SetName(const UString& name) { Write(m_name, name); }
  void SetSymbol(const UString& symbol) { Write(m_symbol, symbol); }
  void SetDescription(const UString& description) { Write(m_description, description); }

  /// Where no localized text is set, these answer the internal one.
  UString GetLocalizedName() const override;
  const char* GetLocalizedNameChars() const override;
  UString GetLocalizedSymbol() const override;
  const char* GetLocalizedSymbolChars() const override;
  UString GetLocalizedDescription() const override;
  const char* GetLocalizedDescriptionChars() const override;
  void SetLocalizedName(const UString& name) override;
  void SetLocalizedSymbol(const UString& symbol) override;
  void SetLocalizedDescription(const UString& description) override;

  /// The localized texts as stored, in any root.
  UString GetCustomLocalizedName() const { return m_customLocalizedName.GetUString(); }
  UString GetCustomLocalizedSymbol() const { return m_customLocalizedSymbol.GetUString(); }
  UString GetCustomLocalizedDescription() const {
    return m_customLocalizedDescription.GetUString();
  }
  void SetCustomLocalizedName(const UString& name) { Write(m_customLocalizedName, name); }
  void SetCustomLocalizedSymbol(const UString& symbol) { Write(m_customLocalizedSymbol, symbol); }
  void SetCustomLocalizedDescription(const UString& text) {
    Write(m_customLocalizedDescription, text);
  }

  /// The SI and English data are derived from the metric data on first request, and kept until
  /// SetConversionData. The micro-scale system is not served.
  ConversionData GetConversionData(const System& system) const override;
  void SetConversionData(const ConversionData& data) override;

  /// The numbers as stored; an SI or English factor of 0 has not been derived yet.
  double GetMetricConversionFactor() const { return m_metricConversionFactor; }
  double GetMetricConversionAddend() const { return m_metricConversionAddend; }
  double GetSiConversionFactor() const { return m_siConversionFactor; }
  double GetSiConversionAddend() const { return m_siConversionAddend; }
  double GetEnglishConversionFactor() const { return m_englishConversionFactor; }
  double GetEnglishConversionAddend() const { return m_englishConversionAddend; }
  void SetMetricConversionFactor(double factor) { Write(m_metricConversionFactor, factor); }
  void SetMetricConversionAddend(double addend) { Write(m_metricConversionAddend, addend); }
  void SetSiConversionFactor(double factor) { Write(m_siConversionFactor, factor); }
  void SetSiConversionAddend(double addend) { Write(m_siConversionAddend, addend); }
  void SetEnglishConversionFactor(double factor) { Write(m_englishConversionFactor, factor); }
  void SetEnglishConversionAddend(double addend) { Write(m_englishConversionAddend, addend); }

  bool IsMetric() const override { return m_metric; }
  bool IsSi() const override { return m_si; }
  bool IsEnglish() const override { return m_english; }
  void SetMetric(bool metric) { Write(m_metric, metric); }
  void SetSi(bool si) { Write(m_si, si); }
  void SetEnglish(bool english) { Write(m_english, english); }

  bool IsUserDefined() const override { return true; }
  short GetId() const override { return -1; }
  void SetMeasure(Measure* measure) const override;

  void check_validity(OM_check_control_s* control) const override;

 protected:
  void InitCreateCustomType(const OM::MethodicObject* context, const UString& name,
                            const UString& symbol, const UString& description,
                            const ConversionData& metricData, bool isMetric, bool isSi,
                            bool isEnglish);
  Measure* GetMeasureInternal() const override { return m_measure; }

 private:
  ConversionData Derived(System system, double CustomType::*factor,
                         double CustomType::*addend) const;

  double m_metricConversionFactor = 0;
  double m_metricConversionAddend = 0;
  double m_siConversionFactor = 0;
  double m_siConversionAddend = 0;
  double m_englishConversionFactor = 0;
  double m_englishConversionAddend = 0;
  OM::Utf8String m_name;
  OM::Utf8String m_symbol;
  OM::Utf8String m_description;
  OM::Ref<Measure> m_measure;
  OM::Utf8String m_customLocalizedName;
  OM::Utf8String m_customLocalizedSymbol;
  OM::Utf8String m_customLocalizedDescription;
  bool m_metric = false;
  bool m_english = false;
  bool m_si = false;
};

struct QELUTILS_API CustomTypeFactory {
  /// A new type that the caller adds to a measure. `metricData` leads to the metric base type.
  static CustomType* CreateCustomType(OM::MethodicObject* context, const UString& name,
                                      const UString& symbol, const UString& description,
                                      const ConversionData& metricData, bool isMetric, bool isSi,
                                      bool isEnglish);
};

}  // namespace Zanth::Part::Unit
