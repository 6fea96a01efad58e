// The two kinds of unit root: the one of the built-in units, and one for each part. Neither is
// stored. The application's part layer creates a part's root, saves its settings and tables, and
// gives them to a new root when it loads the part (qelhost/parts.h).
#pragma once

#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/root.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int SystemRootObjectClassId;
QELUTILS_API extern int RootObjectProxyClassId;

/// What the two roots have in common. It is no class of the object manager.
class QELUTILS_API RootObjectBase : public OM::TaggedObject, public IRootObject {
 public:
  const OM::MethodicObject* GetBaseOMObject() const override { return this; }
  OM::MethodicObject* GetBaseOMObject() override { return this; }

  void DeleteMeasuresTable() override;
  OM::MethodicObject* GetSidContext() const override { return nullptr; }
  int GetMeasureCount() const override;
  int GetQuantityCount() const override;

  IRootObject* GetUnitRoot() const override { return const_cast<RootObjectBase*>(this); }
  void* GetInterfaceByName(const char* name) const override;
  void* GetInterfaceByTypeInfo(const std::type_info& type) const override;
  /// Deletes both tables.
  void cascade_destroy() override;

 protected:
  RootObjectBase(int memory_type, void* data) : OM::TaggedObject(memory_type, data) {}
  ~RootObjectBase() override = default;
};

/// The root of the built-in units, made by InitModule. It is metric and has no other settings:
/// GetDefaultSystem reports an assertion, and the other three raise OM::kErrorNotAllowed.
class QELUTILS_API SystemRootObject : public RootObjectBase {
  KORV_OM_CLASS(SystemRootObject, RootObjectBase);
  friend struct SystemRootObjectFactory;

 public:
  static inline OM::AttributeId m_measuresTableAttId, m_quantitiesTableAttId;

  void SetMeasuresTable(MeasuresTable* table) override;
  MeasuresTable* GetMeasuresTable() const override { return m_measuresTable; }
  System GetBaseSystem() const override { return METRIC_UNIT_SYSTEM; }
  void SetDefaultSystem(const System& system) override;
  System GetDefaultSystem() const override;
  void SetInfoUnits(const InfoUnits& units) override;
  InfoUnits GetInfoUnits() const override;

 protected:
  void InitCreateSystemRootObject();
  void SetQuantitiesTable(QuantitiesTable* table) override;
  QuantitiesTable* GetQuantitiesTableInternal() const override { return m_quantitiesTable; }

 private:
  OM::Ref<MeasuresTable> m_measuresTable;
  OM::Ref<QuantitiesTable> m_quantitiesTable;
};

/// The root of one part.
class QELUTILS_API RootObjectProxy : public RootObjectBase {
  KORV_OM_CLASS(RootObjectProxy, RootObjectBase);
  friend struct RootObjectProxyFactory;

 public:
  static inline OM::AttributeId m_persistentMeasuresTableAttId, m_persistentQuantitiesTableAttId,
      m_baseSystemAttId, m_defaultSystemAttId, m_infoUnitsAttId;

  void SetMeasuresTable(MeasuresTable* table) override;
  MeasuresTable* GetMeasuresTable() const override { return m_persistentMeasuresTable; }
  System GetBaseSystem() const override { return m_baseSystem; }
  void SetDefaultSystem(const System& system) override;
  System GetDefaultSystem() const override { return m_defaultSystem; }
  void SetInfoUnits(const InfoUnits& units) override;
  InfoUnits GetInfoUnits() const override { return m_infoUnits; }

 protected:
  void InitCreateRootObjectProxy(const OM::TaggedObject* objectInFile, const System& baseSystem);
  void SetBaseSystem(const System& system) { Write(m_baseSystem, system); }
  void SetQuantitiesTable(QuantitiesTable* table) override;
  QuantitiesTable* GetQuantitiesTableInternal() const override {
    return m_persistentQuantitiesTable;
  }

 private:
  OM::Ref<MeasuresTable> m_persistentMeasuresTable;
  OM::Ref<QuantitiesTable> m_persistentQuantitiesTable;
  System m_baseSystem = METRIC_UNIT_SYSTEM;
  System m_defaultSystem = METRIC_UNIT_SYSTEM;
  InfoUnits m_infoUnits = ENGLISH_DEFAULT_INFO_UNITS;
};

struct QELUTILS_API SystemRootObjectFactory {
  /// A root without tables, at the head of a group of its own.
  static SystemRootObject* CreateSystemRootObject();
};

struct QELUTILS_API RootObjectProxyFactory {
  /// A root with an empty measures table in the part of `objectInFile`. Its default system is the
  /// customer default "Vyrn_DefaultUnitSystem". The caller makes it the part's unit root.
  static RootObjectProxy* CreateRootObjectProxy(const OM::TaggedObject* objectInFile,
                                                const System& baseSystem);
};

}  // namespace Zanth::Part::Unit
