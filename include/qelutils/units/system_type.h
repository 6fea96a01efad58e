// SystemType: a built-in unit type. The system root holds one for every record of the catalogue,
// and a part that uses one holds a copy. Either keeps only its measure and its id, and reads the
// rest from the catalogue; an id that the measure lacks raises kInvalidUnitTypeError there.
#pragma once

#include <atomic>

#include "qelutils/units/measure.h"
#include "qelutils/units/type.h"

namespace Zanth::Part::Unit {

namespace Private {
struct TypeData;
}

QELUTILS_API extern int SystemTypeClassId;

class QELUTILS_API SystemType : public Type {
  KORV_OM_CLASS(SystemType, Type);
  friend struct SystemTypeFactory;

 public:
  static inline OM::AttributeId m_measureAttId, m_customLocalizedNameAttId,
      m_customLocalizedSymbolAttId, m_customLocalizedDescriptionAttId, m_idAttId;

  Type* CopyObject(OM::MethodicObject* context) const override;

  UString GetName() const override { return GetNameChars(); }
  const char* GetNameChars() const override;
  UString GetSymbol() const override { return GetSymbolChars(); }
  const char* GetSymbolChars() const override;
  UString GetDescription() const override { return GetDescriptionChars(); }
  const char* GetDescriptionChars() const override;

  /// A localized text that is set lasts for the run and shows in every part; an empty one brings
  /// back the catalogue's. Automatic tests see the catalogue's symbol all the same.
  UString GetLocalizedName() const override { return GetLocalizedNameChars(); }
  const char* GetLocalizedNameChars() const override;
  UString GetLocalizedSymbol() const override;
  const char* GetLocalizedSymbolChars() const override;
  UString GetLocalizedDescription() const override { return GetLocalizedDescriptionChars(); }
  const char* GetLocalizedDescriptionChars() const override;
  void SetLocalizedName(const UString& name) override;
  void SetLocalizedSymbol(const UString& symbol) override;
  void SetLocalizedDescription(const UString& description) override;

  /// The texts set on this very object.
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

  ConversionData GetConversionData(const System& system) const override;
  /// Raises kInvalidUnitContextError.
  void SetConversionData(const ConversionData& data) override;

  bool IsMetric() const override;
  bool IsSi() const override;
  bool IsEnglish() const override;
  bool IsUserDefined() const override { return false; }

  short GetId() const override { return m_id; }
  void SetId(short id) { Write(m_id, id); }
  void SetMeasure(Measure* measure) const override;

  OM_can_delete_result_t can_delete() const override { return OM_DELETE_REFUSED; }

 protected:
  void InitCreateSystemType(const OM::MethodicObject* context, short id);
  Measure* GetMeasureInternal() const override;

 private:
  const Private::TypeData* GetTypeData() const;
  /// The type of the system root whose localized texts this one shows.
  const SystemType& Original() const;
  const char* LocalizedSymbol(bool mayBeCustom) const;

  OM::Ref<Measure> m_measure;
  OM::Utf8String m_customLocalizedName;
  OM::Utf8String m_customLocalizedSymbol;
  OM::Utf8String m_customLocalizedDescription;
  short m_id = 0;

  // The measure last read through m_measure, believed while the reference names that object. Not
  // stored, and not undone; any thread that reads the type may write it.
  mutable std::atomic<Measure*> m_measureChecked{nullptr};
};

struct QELUTILS_API SystemTypeFactory {
  /// A new type that the caller adds to a measure.
  static SystemType* CreateSystemType(OM::MethodicObject* context, short id);
};

}  // namespace Zanth::Part::Unit
