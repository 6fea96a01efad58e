// RationalType: a unit type that is a product of powers of other unit types, such as mm^2/Hz.
//
//   RationalType* type = RationalTypeFactory::CreateRationalType(
//       part, {2, -1}, {millimetre, hertz});  // "MilliMeter_Squared_Per_Hertz", "mm^2/Hz"
//
// Its name, symbol, description and metric data are made from the constituents when it is
// created. Its localized texts are made on first demand in each run, from the constituents' own.
#pragma once

#include <vector>

#include "qelutils/units/custom_type.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int RationalTypeClassId;

class QELUTILS_API RationalType : public CustomType {
  KORV_OM_CLASS(RationalType, CustomType);
  friend struct RationalTypeFactory;

 public:
  static inline OM::AttributeId m_exponentsAttId, m_constituentTypesAttId, m_localizedNameAttId,
      m_localizedSymbolAttId, m_localizedDescriptionAttId, m_localizedAttId;

  /// The texts and metric data of the product of `constituents` raised to `exponents`. A
  /// constituent with an addend in any system raises kInvalidUnitTypeError.
  static void GeneratePropertiesFromConstituentData(const std::vector<int>& exponents,
                                                    const TypeRefVector& constituents,
                                                    UString& name, UString& symbol,
                                                    UString& description, ConversionData& data);

  /// A copy whose constituents are those seen in `context`, which should be a part.
  Type* CopyObject(OM::MethodicObject* context) const override;

  UString GetLocalizedName() const override;
  const char* GetLocalizedNameChars() const override;
  UString GetLocalizedSymbol() const override;
  const char* GetLocalizedSymbolChars() const override;
  UString GetLocalizedDescription() const override;
  const char* GetLocalizedDescriptionChars() const override;

  int GetNumberOfConstituents() const { return m_constituentTypes.size(); }
  /// Outside the list these raise the object manager's index error.
  Type* GetConstituent(int index) const { return m_constituentTypes[index]; }
  int GetExponentOfConstituent(int index) const { return m_exponents[index]; }
  const OM::PointerVla<Type>& GetConstituentTypesRange() const { return m_constituentTypes; }
  const OM::IntVla& GetExponentsRange() const { return m_exponents; }
  /// An index equal to the length appends; a larger one raises.
  void SetConstituent(int index, Type* type);
  void SetExponentOfConstituent(int index, int exponent);
  void SetNumberOfConstituents(int count);
  void SetNumberOfExponentsOfConstituents(int count);

  /// Whether the localized texts have been made in this run.
  bool IsLocalized() const { return m_localized; }
  void SetLocalized(bool localized) const;

 protected:
  void InitCreateRationalType(const OM::MethodicObject* context, const std::vector<int>& exponents,
                              const TypeRefVector& constituents);

 private:
  void Localize() const;
  // These write the texts that are made, not those that a user sets through the virtual
  // SetLocalized setters, which keep their own.
  void StoreMadeName(const UString& name) const;
  void StoreMadeSymbol(const UString& symbol) const;
  void StoreMadeDescription(const UString& description) const;
  const OM::Utf8String& GetLocalizedNameInternal() const;
  const OM::Utf8String& GetLocalizedSymbolInternal() const;
  const OM::Utf8String& GetLocalizedDescriptionInternal() const;

  OM::IntVla m_exponents;
  OM::PointerVla<Type> m_constituentTypes;
  OM::Utf8String m_localizedName;
  OM::Utf8String m_localizedSymbol;
  OM::Utf8String m_localizedDescription;
  bool m_localized = false;
};

struct QELUTILS_API RationalTypeFactory {
  /// A new type of the product; the caller gives it to its rational measure. A mix of types that
  /// are only metric and types that are only English raises kInvalidUnitTypeError, and so does a
  /// constituent with an addend; then nothing is left behind.
  static RationalType* CreateRationalType(OM::MethodicObject* context,
                                          const std::vector<int>& exponents,
                                          const TypeRefVector& constituents);
};

}  // namespace Zanth::Part::Unit
