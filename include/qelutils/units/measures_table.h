// MeasuresTable: the ordered list of the measures of one unit root, which is stored with its part.
//
// The maps and sets behind the lookups live in memory only. Each is built on first use, and all are
// deleted whenever the unit types of a measure change. Keys are compared exactly, and of several
// with one key the first in the list is found. A miss is an empty handle; a hit is seen in the
// table's root.
#pragma once

#include <vector>

#include "korv/om/collections.h"
#include "qelutils/units/measure.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int StringToTypeMapClassId;
QELUTILS_API extern int MeasuresTableClassId;

class QELUTILS_API StringToTypeMap : public OM_string_object_map {
  KORV_OM_CLASS(StringToTypeMap, OM_string_object_map);
};

class QELUTILS_API MeasuresTable : public OM::TaggedObject {
  KORV_OM_CLASS(MeasuresTable, OM::TaggedObject);
  friend struct MeasuresTableFactory;
  friend struct Private::Access;

 public:
  static inline OM::AttributeId measuresAttId, m_unitRootObjectAttId, m_contextOnlyMeasuresSetAttId,
      m_customizedMeasuresSetAttId, m_dimensionsKeyToMeasureMapAttId, m_nameToMeasureMapAttId,
      m_localizedNameToMeasureMapAttId, m_nameNoBlanksToMeasureMapAttId,
      m_nameNoBlanksUpperToMeasureMapAttId, m_nameToTypeMapAttId, m_localizedNameToTypeMapAttId,
      m_symbolToTypeMapAttId, m_localizedSymbolToTypeMapAttId, m_nameNoBlanksUpperToTypeMapAttId,
      m_symbolNoBlanskUpperToTypeMapAttId;

  /// The measures in the order of adding, without the entries of deleted or damaged ones.
  std::vector<Measure*> GetMeasureObjects() const;

  /// Null is ignored. A name that is taken is accepted, and check_validity reports it.
  void AddMeasureObject(Measure* measure);
  /// Does not delete the measure.
  void RemoveMeasureObject(Measure* measure);
  void ClearMaps();
  /// To be called after a change of the measure's overrides.
  void UpdateCustomizedMeasuresSet(Measure* measure);
  /// To be called after a type joins the measure: forgets only what its types bear on.
  void TypeAdded(Measure* measure);

  MeasureRef GetMeasureWithName(const UString& name) const;
  MeasureRef GetMeasureWithLocalizedName(const UString& name) const;
  MeasureRef GetMeasureWithNameNoBlanks(const UString& name) const;
  MeasureRef GetMeasureWithNameNoBlanksUpper(const UString& name) const;
  /// The four above, in that order.
  MeasureRef GetMeasureWithString(const UString& text) const;
  /// The empty key finds nothing.
  MeasureRef GetMeasureWithDimensionsKey(const DimensionsKey& key) const;
  MeasureRef GetMeasureWithQfUnitMeasureType(const QF_UNIT_MEASURE_TYPE_e& type) const;
  /// The table's measure of the same name.
  MeasureRef GetEquivalentMeasure(const MeasureRef& measure) const;
  /// The same as an object, or null; reports an assertion when the dimensions differ.
  Measure* GetMeasureObject(const MeasureRef& measure) const;

  /// The same lookups, for measures that are user-defined or have no built-in namesake.
  MeasureRef GetContextOnlyMeasureWithName(const UString& name) const;
  MeasureRef GetContextOnlyMeasureWithLocalizedName(const UString& name) const;
  MeasureRef GetContextOnlyMeasureWithNameNoBlanks(const UString& name) const;
  MeasureRef GetContextOnlyMeasureWithNameNoBlanksUpper(const UString& name) const;
  MeasureRef GetContextOnlyMeasureWithString(const UString& text) const;
  MeasureRef GetContextOnlyMeasureWithDimensionsKey(const DimensionsKey& key) const;

  /// On the system root's table these two raise kInvalidUnitContextError for a valid handle.
  MeasureRef GetEquivalentCustomizedMeasure(const MeasureRef& measure) const;
  MeasureRef GetEquivalentContextOnlyMeasure(const MeasureRef& measure) const;
  /// These two append; on the system root's table, nothing.
  void GetContextOnlyMeasures(MeasureRefVector* measures) const;
  void GetCustomizedMeasures(MeasureRefVector* measures) const;

  TypeRef GetTypeWithName(const UString& name) const;
  TypeRef GetTypeWithLocalizedName(const UString& name) const;
  TypeRef GetTypeWithSymbol(const UString& symbol) const;
  TypeRef GetTypeWithLocalizedSymbol(const UString& symbol) const;
  TypeRef GetTypeWithNameNoBlanksUpper(const UString& name) const;
  TypeRef GetTypeWithSymbolNoBlanksUpper(const UString& symbol) const;

  /// The maps as they are: null until built.
  OM_string_object_map* GetNameToMeasureMapInternal() const { return m_nameToMeasureMap; }
  OM_string_object_map* GetLocalizedNameToMeasureMapInternal() const {
    return m_localizedNameToMeasureMap;
  }
  StringToTypeMap* GetNameToTypeMapInternal() const { return m_nameToTypeMap; }
  StringToTypeMap* GetLocalizedNameToTypeMapInternal() const { return m_localizedNameToTypeMap; }
  StringToTypeMap* GetSymbolToTypeMapInternal() const { return m_symbolToTypeMap; }
  StringToTypeMap* GetLocalizedSymbolToTypeMapInternal() const {
    return m_localizedSymbolToTypeMap;
  }
  StringToTypeMap* GetSymbolNoBlanksUpperToTypeMapInternal() const {
    return m_symbolNoBlanskUpperToTypeMap;
  }

  /// The root as far as the table knows it: null after a load, until GetUnitRoot has been asked.
  IRootObject* GetUnitRootObject() const;

  IRootObject* GetUnitRoot() const override;
  /// Deletes the measures and their unit types.
  void cascade_destroy() override;
  void check_validity(OM_check_control_s* control) const override;

 private:
  struct QELUTILS_PRIVATE Indexes;

  void InitCreate(IRootObject* root);
  std::vector<Type*> GetTypeObjects() const;
  void DeleteKeyedMaps();
  MeasureRef HandleOf(const Measure* measure) const;
  MeasureRef IfContextOnly(const MeasureRef& measure) const;

  void AddContextOnlyMeasure(Measure* measure);
  void AddCustomizedMeasure(Measure* measure);
  void RemoveContextOnlyMeasure(Measure* measure);
  void RemoveCustomizedMeasure(Measure* measure);
  bool IsContextOnlyMeasure(const Measure* measure) const;
  bool IsCustomizedMeasure(const Measure* measure) const;

  OM::PointerVla<Measure> m_measures;
  OM::Ref<OM::MethodicObject> m_unitRootObject;
  OM::Ref<OM::HashSet> m_contextOnlyMeasuresSet;
  OM::Ref<OM::HashSet> m_customizedMeasuresSet;
  OM::Ref<OM_int_object_map> m_dimensionsKeyToMeasureMap;
  OM::Ref<OM_string_object_map> m_nameToMeasureMap;
  OM::Ref<OM_string_object_map> m_localizedNameToMeasureMap;
  OM::Ref<OM_string_object_map> m_nameNoBlanksToMeasureMap;
  OM::Ref<OM_string_object_map> m_nameNoBlanksUpperToMeasureMap;
  OM::Ref<StringToTypeMap> m_nameToTypeMap;
  OM::Ref<StringToTypeMap> m_localizedNameToTypeMap;
  OM::Ref<StringToTypeMap> m_symbolToTypeMap;
  OM::Ref<StringToTypeMap> m_localizedSymbolToTypeMap;
  OM::Ref<StringToTypeMap> m_nameNoBlanksUpperToTypeMap;
  OM::Ref<StringToTypeMap> m_symbolNoBlanskUpperToTypeMap;
};

struct QELUTILS_API MeasuresTableFactory {
  /// An empty table in the root's file; the caller gives it to the root.
  static MeasuresTable* Create(IRootObject* root);
};

}  // namespace Zanth::Part::Unit
