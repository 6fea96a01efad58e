// CustomMeasure: a measure that a user or a units file defines.
//
//   CustomMeasure* snap = CustomMeasureFactory::CreateCustomMeasure(
//       part, "Snap", "Snap", "Rate of jerk", "Rate of jerk", Dimensions(0, 1, -4, 0, 0, 0, 0, 0,
//       0));
//   Private::AddMeasureToTable(snap);  // the lookups find it from now on
#pragma once

#include "qelutils/units/measure.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int CustomMeasureClassId;

class QELUTILS_API CustomMeasure : public BasicMeasure {
  KORV_OM_CLASS(CustomMeasure, BasicMeasure);
  friend struct CustomMeasureFactory;

 public:
  static inline OM::AttributeId m_nameAttId, m_localizedNameAttId, m_unitRootObjectAttId,
      m_descriptionAttId, m_localizedDescriptionAttId, m_dimensionsAttId, m_dimensionsKeyAttId;

  Measure* CopyObject(OM::MethodicObject* context) const override;

  void GetDimensions(int* exponents) const override { GetDimensions().GetArray(exponents); }
  Dimensions GetDimensions() const override { return Dimensions(m_dimensions); }
  /// One exponent; outside 0 to 8 these raise OM::kErrorIndexOutOfRange. Setting one leaves the
  /// key as it is.
  int GetDimension(int index) const;
  void SetDimension(int index, int exponent);
  const int* GetDimensionsArray() const { return m_dimensions; }

  /// Worked out on the first request after a load, since keys are not stored.
  DimensionsKey GetDimensionsKey() const override;
  DimensionsKey GetDimensionsKeyInternal() const { return DimensionsKey(m_dimensionsKey); }
  void SetDimensionsKey(const DimensionsKey& key) { Write(m_dimensionsKey, key.ToInt()); }

  UString GetName() const override { return m_name.GetUString(); }
  const char* GetNameChars() const override { return m_name.GetChars(); }
  void SetLocalizedName(const UString& name) override { Write(m_localizedName, name); }
  UString GetLocalizedName() const override { return m_localizedName.GetUString(); }
  const char* GetLocalizedNameChars() const override { return m_localizedName.GetChars(); }

  void SetDescription(const UString& description) { Write(m_description, description); }
  UString GetDescription() const override { return m_description.GetUString(); }
  const char* GetDescriptionChars() const override { return m_description.GetChars(); }
  void SetLocalizedDescription(const UString& text) override {
    Write(m_localizedDescription, text);
  }
  UString GetLocalizedDescription() const override { return m_localizedDescription.GetUString(); }
  const char* GetLocalizedDescriptionChars() const override {
    return m_localizedDescription.GetChars();
  }

  bool IsUserDefined() const override { return true; }

  IRootObject* GetUnitRoot() const override;
  void check_validity(OM_check_control_s* control) const override;

 protected:
  void InitCreateCustomMeasure(const OM::MethodicObject* context, const UString& name,
                               const UString& localizedName, const UString& description,
                               const UString& localizedDescription, const Dimensions& dimensions);
  void SetName(const UString& name) { Write(m_name, name); }

 private:
  virtual void SetDimensions(const Dimensions& dimensions);

  OM::Utf8String m_name;
  OM::Utf8String m_localizedName;
  OM::Ref<OM::MethodicObject> m_unitRootObject;
  OM::Utf8String m_description;
  OM::Utf8String m_localizedDescription;
  int m_dimensions[kDimensionCount] = {};
  int m_dimensionsKey = 0;
};

struct QELUTILS_API CustomMeasureFactory {
  /// A new measure in the file of the context's unit root, in no table yet. Like every factory of
  /// the units model it raises kInvalidUnitContextError for a context without a unit root.
  static CustomMeasure* CreateCustomMeasure(const OM::MethodicObject* context, const UString& name,
                                            const UString& localizedName,
                                            const UString& description,
                                            const UString& localizedDescription,
                                            const Dimensions& dimensions);
};

}  // namespace Zanth::Part::Unit
