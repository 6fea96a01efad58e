// Type: one unit in which the values of a measure are written, such as "MilliMeter" with the symbol
// "mm". A type finds its unit root, dimensions and QF measure type through the measure that lists
// it.
//
// The object manager owns types; factories make them. Most callers hold a TypeRef instead. An
// operation that a class does not provide raises OM::kErrorAbstractMethod. Texts answered as
// `const char*` belong to the object and last until that text is changed.
#pragma once

#include <atomic>

#include "korv/om/object.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/systems.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int TypeClassId;

/// The class of unit types in journals.
inline constexpr const char* kTypeJournalClassName = "VyrnOpen.Unit";

class QELUTILS_API Type : public OM::TaggedObject {
  KORV_OM_CLASS(Type, OM::TaggedObject);
  friend struct Private::Access;

 public:
  /// An equivalent type in the part of `context`, without a measure and without localized texts.
  virtual Type* CopyObject(OM::MethodicObject* context) const;

  virtual UString GetName() const;
  /// Only a type of the system root takes localized texts; any other reports an assertion.
  virtual void SetLocalizedName(const UString& name);
  virtual UString GetLocalizedName() const;
  /// Trimmed, with "_" for every blank.
  virtual UString GetNameNoBlanks() const;
  virtual UString GetNameNoBlanksUpper() const;
  virtual const char* GetLocalizedNameChars() const;
  virtual const char* GetNameChars() const;

  virtual void SetLocalizedSymbol(const UString& symbol);
  virtual UString GetSymbol() const;
  virtual UString GetLocalizedSymbol() const;
  virtual const char* GetLocalizedSymbolChars() const;
  virtual const char* GetSymbolChars() const;
  virtual UString GetSymbolNoBlanksUpper() const;

  virtual void SetLocalizedDescription(const UString& description);
  virtual UString GetDescription() const;
  virtual UString GetLocalizedDescription() const;
  virtual const char* GetLocalizedDescriptionChars() const;
  virtual const char* GetDescriptionChars() const;

  virtual Dimensions GetDimensions() const;
  /// The conversion to the measure's base type in `system`. Raises kInvalidUnitSystemError for a
  /// system that the class does not serve.
  virtual ConversionData GetConversionData(const System& system) const;
  /// Sets the conversion to the metric base type.
  virtual void SetConversionData(const ConversionData& data);

  virtual bool IsMetric() const;
  virtual bool IsSi() const;
  virtual bool IsEnglish() const;

  /// Three names for the type's measure, seen in its own root; Unitless for a type without one.
  virtual MeasureRef GetMeasureRef() const;
  virtual MeasureRef GetMeasureType() const;
  virtual MeasureRef AskMeasure() const;
  virtual QF_UNIT_MEASURE_TYPE_e GetQfUnitMeasureType() const;

  virtual bool IsUserDefined() const;
  /// The position within a built-in measure, from 1; -1 for a custom type.
  virtual short GetId() const;
  /// For Measure::AddType.
  virtual void SetMeasure(Measure* measure) const;

  /// Null for a type without a measure.
  IRootObject* GetUnitRoot() const override;
  /// Refuses while anything but the units model itself refers to the type.
  OM_can_delete_result_t can_delete() const override;
  void ask_more_dependents(int flags, DependentCallback callback, void* data) const override;
  /// Takes the type out of its measure.
  void cascade_destroy() override;
  void check_validity(OM_check_control_s* control) const override;
  OM::MethodicObject* ask_sid_context() const override;
  char* ask_journal_class_name() const override;
  UString GetSid() const override { return GetName(); }
  UString GetUserObjectName() const override { return GetName(); }

 protected:
  virtual Measure* GetMeasureInternal() const;

 private:
  // Where the list of the measure held this type when it was last found there. Not stored, and
  // not undone: the entry is read again before it is believed. Any thread that reads the type may
  // find the place and write it.
  mutable std::atomic<int> m_listedAt{-1};
};

}  // namespace Zanth::Part::Unit
