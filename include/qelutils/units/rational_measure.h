// RationalMeasure: a measure that is a product of powers of other measures, such as length
// squared per time.
//
//   RationalMeasure* measure = RationalMeasureFactory::CreateRationalMeasure(
//       part, {MeasureRef(QF_MEASURE_LENGTH), MeasureRef(QF_MEASURE_TIME)}, {2, -1});
//   measure->GetName();  // "Length Squared Per Time"
//
// Its name, dimensions and base and default types all follow from the constituents. It is made
// complete, and the caller then adds it to its table.
#pragma once

#include <vector>

#include "qelutils/units/custom_measure.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int RationalMeasureClassId;

class QELUTILS_API RationalMeasure : public CustomMeasure {
  KORV_OM_CLASS(RationalMeasure, CustomMeasure);
  friend struct RationalMeasureFactory;

 public:
  static inline OM::AttributeId m_exponentsAttId, m_constituentMeasuresAttId, m_localizedAttId;

  /// Only into a part: the constituents seen there, and each type that the new measure lacks.
  /// A type that cannot be copied raises kInvalidMeasureError.
  Measure* CopyObject(OM::MethodicObject* context) const override;
  /// Made from the constituents' localized names on the first request of each run.
  UString GetLocalizedName() const override;
  const char* GetLocalizedNameChars() const override;

  int GetNumberOfConstituents() const { return m_constituentMeasures.size(); }
  Measure* GetConstituent(int index) const { return m_constituentMeasures[index]; }
  int GetExponentOfConstituent(int index) const { return m_exponents[index]; }
  const OM::PointerVla<Measure>& GetConstituentMeasuresRange() const {
    return m_constituentMeasures;
  }
  const OM::IntVla& GetExponentsRange() const { return m_exponents; }
  void SetExponentOfConstituent(int index, int exponent);
  /// Whether the localized name has been made in this run; false after every load.
  bool IsLocalized() const { return m_localized; }
  void SetLocalized(bool localized);

  /// The name and dimensions of the product, as a rational measure of it would have them.
  static UString GenerateName(const MeasureRefVector& measures, const std::vector<int>& exponents);
  static Dimensions CalculateDimensions(const MeasureRefVector& measures,
                                        const std::vector<int>& exponents);

  void check_validity(OM_check_control_s* control) const override;
  void post_load() override { cascade_post_load(); }
  /// Parts of the time before micro-scale units gain the two micro-scale types.
  void cascade_post_load() override;

 protected:
  void InitCreateRationalMeasure(const OM::MethodicObject* context,
                                 const MeasureRefVector& measures,
                                 const std::vector<int>& exponents);

 private:
  /// An index equal to the length appends; a larger one raises.
  void SetConstituent(int index, Measure* measure);
  void SetNumberOfConstituents(int count);
  void SetNumberOfExponentsOfConstituents(int count);
  Dimensions CalculateDimensions() const;
  UString GenerateName() const;
  void Localize() const;
  /// `type`, or the type of the same name that the measure holds already, in which case `type`
  /// is deleted.
  Type* AddTypeOnce(Type* type);

  OM::IntVla m_exponents;
  OM::PointerVla<Measure> m_constituentMeasures;
  bool m_localized = false;
};

struct QELUTILS_API RationalMeasureFactory {
  /// A new measure with its seven rational types, in no table yet. A failure leaves nothing.
  static RationalMeasure* CreateRationalMeasure(OM::MethodicObject* context,
                                                const MeasureRefVector& measures,
                                                const std::vector<int>& exponents);
};

}  // namespace Zanth::Part::Unit
