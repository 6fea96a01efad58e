#include "qelutils/units/quantities_table.h"

#include <unordered_set>

#include "model/table_indexes.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/properties.h"

namespace Zanth::Part::Unit {
namespace {

using Private::Stored;
using Private::TextOf;

bool IsContextOnly(const Quantity& quantity) {
  constexpr const OM::MethodicObject* kNoContext = nullptr;
  return quantity.IsOfClass(CustomQuantityClassId) ||
         !GetQuantity(kNoContext, quantity.GetName()).IsValid();
}

bool IsCustomized(const Quantity& quantity) { return quantity.IsCustomized(); }

}  // namespace

struct QELUTILS_PRIVATE QuantitiesTable::Indexes {
  using Table = QuantitiesTable;
  using QuantitySet = Private::Subset<Table, Quantity>;
  using QuantitiesByText = Private::KeyIndex<Table, Quantity, OM_string_object_map>;

  static constexpr auto kQuantities = &Table::GetQuantityObjects;

  static constexpr QuantitySet kContextOnly = {
      {&Table::m_contextOnlyQuantitySet, m_contextOnlyQuantitySetAttId},
      kQuantities,
      IsContextOnly};
  static constexpr QuantitySet kCustomized = {
      {&Table::m_customizedQuantitySet, m_customizedQuantitySetAttId}, kQuantities, IsCustomized};
  static constexpr QuantitiesByText kName = {
      {&Table::m_nameToQuantityMap, m_nameToQuantityMapAttId},
      kQuantities,
      TextOf<&Quantity::GetName>};
  static constexpr QuantitiesByText kLocalizedName = {
      {&Table::m_localizedNameToQuantityMap, m_localizedNameToQuantityMapAttId},
      kQuantities,
      TextOf<&Quantity::GetLocalizedName>};

  // The table's quantity of the same name; not looked for while `subset` is empty.
  static QuantityRef Equivalent(const QuantitySet& subset, const Table& table,
                                const QuantityRef& quantity) {
    if (!quantity.IsValid()) return {};
    if (Private::IsSystemRoot(table.GetUnitRoot())) {
      ERROR_raise(KORV_HERE, kInvalidUnitContextError,
                  "Attempt to get equivalent customized Quantity to %s in system context",
                  GetName(quantity));
    }
    return subset.Of(table).empty() ? QuantityRef() : table.GetEquivalentQuantity(quantity);
  }
};

QuantitiesTable* QuantitiesTableFactory::Create(IRootObject* root) {
  auto* table =
      Private::CreateFor<QuantitiesTable>(root != nullptr ? root->GetBaseOMObject() : nullptr);
  table->InitCreate(root);
  return table;
}

void QuantitiesTable::InitCreate(IRootObject* root) {
  OM::SetReferencedObject(this, m_unitRootObjectAttId,
                          Private::JoinContext(this, root->GetBaseOMObject()));
}

IRootObject* QuantitiesTable::GetUnitRoot() const {
  return Private::RootThrough(*this, m_unitRootObject, m_unitRootObjectAttId);
}

std::vector<Quantity*> QuantitiesTable::GetQuantityObjects() const {
  return Private::EntriesOf(*this, m_quantitiesAttId, m_quantities);
}

void QuantitiesTable::AddQuantityObject(Quantity* quantity) {
  if (quantity == nullptr) return;
  OM::AppendElement(this, m_quantitiesAttId, quantity);
  if (Indexes::kCustomized.Awaits(*this, *quantity)) AddedCustomizedQuantity(quantity);
  if (Indexes::kContextOnly.Awaits(*this, *quantity)) AddedContextOnlyQuantity(quantity);
  Indexes::kName.Append(*this, quantity);
  Indexes::kLocalizedName.Append(*this, quantity);
}

void QuantitiesTable::RemoveQuantityObject(Quantity* quantity) {
  if (!Private::RemoveFirst(this, m_quantitiesAttId, m_quantities, quantity)) return;
  if (m_quantities.IndexOf(quantity) < 0) {
    RemovedCustomizedQuantity(quantity);
    RemovedContextOnlyQuantity(quantity);
  }
  // Either of its names may now belong to a later quantity.
  Indexes::kName.Delete(*this);
  Indexes::kLocalizedName.Delete(*this);
}

void QuantitiesTable::ClearMaps() {
  Indexes::kContextOnly.Delete(*this);
  Indexes::kCustomized.Delete(*this);
  Indexes::kName.Delete(*this);
  Indexes::kLocalizedName.Delete(*this);
}

void QuantitiesTable::AddedContextOnlyQuantity(Quantity* quantity) {
  Indexes::kContextOnly.Of(*this).insert(quantity);
}

void QuantitiesTable::AddedCustomizedQuantity(Quantity* quantity) {
  Indexes::kCustomized.Of(*this).insert(quantity);
}

void QuantitiesTable::RemovedContextOnlyQuantity(Quantity* quantity) {
  if (m_contextOnlyQuantitySet) m_contextOnlyQuantitySet->remove(quantity);
}

void QuantitiesTable::RemovedCustomizedQuantity(Quantity* quantity) {
  if (m_customizedQuantitySet) m_customizedQuantitySet->remove(quantity);
}

bool QuantitiesTable::IsContextOnlyQuantity(const Quantity* quantity) const {
  return Indexes::kContextOnly.Of(*this).contains(quantity);
}

bool QuantitiesTable::IsCustomizedQuantity(const Quantity* quantity) const {
  return Indexes::kCustomized.Of(*this).contains(quantity);
}

QuantityRef QuantitiesTable::HandleOf(const Quantity* quantity) const {
  return quantity != nullptr ? QuantityRef(this, quantity) : QuantityRef();
}

QuantityRef QuantitiesTable::IfContextOnly(const QuantityRef& quantity) const {
  return quantity.IsValid() && IsContextOnlyQuantity(Stored(quantity)) ? quantity : QuantityRef();
}

QuantityRef QuantitiesTable::GetQuantityWithName(const UString& name) const {
  return HandleOf(Indexes::kName.Find(*this, name));
}

QuantityRef QuantitiesTable::GetQuantityWithLocalizedName(const UString& name) const {
  return HandleOf(Indexes::kLocalizedName.Find(*this, name));
}

QuantityRef QuantitiesTable::GetQuantityWithString(const UString& text) const {
  const QuantityRef named = GetQuantityWithName(text);
  return named.IsValid() ? named : GetQuantityWithLocalizedName(text);
}

QuantityRef QuantitiesTable::GetEquivalentQuantity(const QuantityRef& quantity) const {
  return GetQuantityWithName(GetName(quantity));
}

Quantity* QuantitiesTable::GetQuantityObject(const QuantityRef& quantity) const {
  return Indexes::kName.Find(*this, GetNameChars(quantity));
}

QuantityRef QuantitiesTable::GetContextOnlyQuantityWithName(const UString& name) const {
  return IfContextOnly(GetQuantityWithName(name));
}

QuantityRef QuantitiesTable::GetContextOnlyQuantityWithLocalizedName(const UString& name) const {
  return IfContextOnly(GetQuantityWithLocalizedName(name));
}

QuantityRef QuantitiesTable::GetContextOnlyQuantityWithString(const UString& text) const {
  return IfContextOnly(GetQuantityWithString(text));
}

QuantityRef QuantitiesTable::GetEquivalentCustomizedQuantity(const QuantityRef& quantity) const {
  const QuantityRef found = Indexes::Equivalent(Indexes::kCustomized, *this, quantity);
  return found.IsValid() && IsCustomizedQuantity(Stored(found)) ? found : QuantityRef();
}

QuantityRef QuantitiesTable::GetEquivalentContextOnlyQuantity(const QuantityRef& quantity) const {
  return IfContextOnly(Indexes::Equivalent(Indexes::kContextOnly, *this, quantity));
}

void QuantitiesTable::GetContextOnlyQuantities(QuantityRefVector* quantities) const {
  Indexes::kContextOnly.AppendHandles(*this, quantities);
}

void QuantitiesTable::GetCustomizedQuantities(QuantityRefVector* quantities) const {
  Indexes::kCustomized.AppendHandles(*this, quantities);
}

void QuantitiesTable::cascade_destroy() {
  for (int i = m_quantities.size() - 1; i >= 0; --i) {
    const Quantity* quantity = m_quantities[i];
    OM::SetElement(this, m_quantitiesAttId, i, nullptr);
    OM_delete_object(quantity);
  }
  ClearMaps();
  BASE_CLASS::cascade_destroy();
}

void QuantitiesTable::check_validity(OM_check_control_s* control) const {
  BASE_CLASS::check_validity(control);
  std::unordered_set<UString> names;
  std::unordered_set<UString> localizedNames;
  for (const Quantity* quantity : GetQuantityObjects()) {
    if (!names.insert(quantity->GetName()).second) {
      Private::ReportDamage(control, this, "quantities table %p has duplicate quantity name %s",
                            this, quantity->GetName());
    }
    if (!localizedNames.insert(quantity->GetLocalizedName()).second) {
      Private::ReportDamage(control, this,
                            "quantities table %p has duplicate localized quantity name %s", this,
                            quantity->GetLocalizedName());
    }
  }
}

}  // namespace Zanth::Part::Unit
