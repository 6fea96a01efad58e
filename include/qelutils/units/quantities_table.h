// QuantitiesTable: the ordered list of the quantities of one unit root, which is stored with its
// part. A root has none until one is asked for. The lookups work like those of MeasuresTable.
#pragma once

#include <vector>

#include "korv/om/collections.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/quantity_ref.h"

namespace Zanth::Part::Unit {

QELUTILS_API extern int QuantitiesTableClassId;

class QELUTILS_API QuantitiesTable : public OM::TaggedObject {
  KORV_OM_CLASS(QuantitiesTable, OM::TaggedObject);
  friend struct QuantitiesTableFactory;

 public:
  static inline OM::AttributeId m_quantitiesAttId, m_unitRootObjectAttId,
      m_contextOnlyQuantitySetAttId, m_customizedQuantitySetAttId, m_nameToQuantityMapAttId,
      m_localizedNameToQuantityMapAttId;

  /// The quantities in the order of adding, without the entries of deleted or damaged ones.
  std::vector<Quantity*> GetQuantityObjects() const;

  /// Null is ignored. A name that is taken is accepted, and check_validity reports it.
  void AddQuantityObject(Quantity* quantity);
  /// Does not delete the quantity.
  void RemoveQuantityObject(Quantity* quantity);
  void ClearMaps();

  QuantityRef GetQuantityWithName(const UString& name) const;
  QuantityRef GetQuantityWithLocalizedName(const UString& name) const;
  /// The two above, in that order.
  QuantityRef GetQuantityWithString(const UString& text) const;
  /// The table's quantity of the same name.
  QuantityRef GetEquivalentQuantity(const QuantityRef& quantity) const;
  /// The same as an object, or null.
  Quantity* GetQuantityObject(const QuantityRef& quantity) const;

  /// The same lookups, for quantities that are custom or have no built-in namesake.
  QuantityRef GetContextOnlyQuantityWithName(const UString& name) const;
  QuantityRef GetContextOnlyQuantityWithLocalizedName(const UString& name) const;
  QuantityRef GetContextOnlyQuantityWithString(const UString& text) const;

  /// On the system root's table these two raise kInvalidUnitContextError for a valid handle.
  QuantityRef GetEquivalentCustomizedQuantity(const QuantityRef& quantity) const;
  QuantityRef GetEquivalentContextOnlyQuantity(const QuantityRef& quantity) const;
  /// These two append; on the system root's table, nothing.
  void GetContextOnlyQuantities(QuantityRefVector* quantities) const;
  void GetCustomizedQuantities(QuantityRefVector* quantities) const;

  /// The maps as they are: null until built.
  OM_string_object_map* GetNameToQuantityMapInternal() const { return m_nameToQuantityMap; }
  OM_string_object_map* GetLocalizedNameToQuantityMapInternal() const {
    return m_localizedNameToQuantityMap;
  }

  IRootObject* GetUnitRoot() const override;
  /// Deletes the quantities.
  void cascade_destroy() override;
  void check_validity(OM_check_control_s* control) const override;

 private:
  struct QELUTILS_PRIVATE Indexes;

  void InitCreate(IRootObject* root);
  QuantityRef HandleOf(const Quantity* quantity) const;
  QuantityRef IfContextOnly(const QuantityRef& quantity) const;

  void AddedContextOnlyQuantity(Quantity* quantity);
  void AddedCustomizedQuantity(Quantity* quantity);
  void RemovedContextOnlyQuantity(Quantity* quantity);
  void RemovedCustomizedQuantity(Quantity* quantity);
  bool IsContextOnlyQuantity(const Quantity* quantity) const;
  bool IsCustomizedQuantity(const Quantity* quantity) const;

  OM::PointerVla<Quantity> m_quantities;
  OM::Ref<OM::MethodicObject> m_unitRootObject;
  OM::Ref<OM::HashSet> m_contextOnlyQuantitySet;
  OM::Ref<OM::HashSet> m_customizedQuantitySet;
  OM::Ref<OM_string_object_map> m_nameToQuantityMap;
  OM::Ref<OM_string_object_map> m_localizedNameToQuantityMap;
};

struct QELUTILS_API QuantitiesTableFactory {
  /// An empty table in the root's file; the caller gives it to the root.
  static QuantitiesTable* Create(IRootObject* root);
};

}  // namespace Zanth::Part::Unit
