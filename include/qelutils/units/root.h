// IRootObject: the unit root of a context. It owns the context's tables of measures and quantities
// and carries its unit-system settings. Any object of the object manager answers its root through
// GetUnitRoot; the two kinds of root are in root_objects.h.
//
//   IRootObject* root = part->GetUnitRoot();
//   root->GetBaseSystem();
#pragma once

#include "korv/om/object.h"
#include "qelutils/export.h"
#include "qelutils/units/fwd.h"
#include "qelutils/units/systems.h"

namespace Zanth::Part::Unit {

/// An operation that an implementation does not provide raises OM::kErrorAbstractMethod.
class QELUTILS_API IRootObject : public OM::IBaseOMInterface {
 public:
  static constexpr const char* kInterfaceName = "Zanth::Part::Unit::IRootObject";

  virtual void SetMeasuresTable(MeasuresTable* table);
  virtual MeasuresTable* GetMeasuresTable() const;
  /// Deletes the table with its measures and their unit types.
  virtual void DeleteMeasuresTable();

  /// The system in which the context stores its values.
  virtual System GetBaseSystem() const;
  /// The system in which it shows them, or INVALID_UNIT_SYSTEM. The setters check nothing.
  virtual void SetDefaultSystem(const System& system);
  virtual System GetDefaultSystem() const;
  virtual void SetInfoUnits(const InfoUnits& units);
  virtual InfoUnits GetInfoUnits() const;

  virtual OM::MethodicObject* GetSidContext() const;
  virtual int GetMeasureCount() const;
  virtual int GetQuantityCount() const;

  /// Null when there is none and `create` is false.
  QuantitiesTable* GetQuantitiesTable(bool create);
  /// The root's own object of that name, or null. Nothing is copied.
  Measure* GetMeasureObject(const MeasureRef& measure) const;
  Quantity* GetQuantityObject(const QuantityRef& quantity) const;
  /// False while the measures table is the stub of a partly loaded file.
  bool IsLoaded() const;

 protected:
  IRootObject() = default;

  virtual void SetQuantitiesTable(QuantitiesTable* table);
  virtual QuantitiesTable* GetQuantitiesTableInternal() const;
  void DeleteQuantitiesTable();
  /// Deletes the built-in unit types that the catalogue no longer holds, unless an override uses
  /// them.
  void CleanUnitsTable() const;

 private:
  friend struct Private::Access;
  friend struct Private::HostAccess;
};

}  // namespace Zanth::Part::Unit
