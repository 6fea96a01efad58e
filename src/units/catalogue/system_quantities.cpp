#include "qelutils/units/system_quantities.h"

#include <algorithm>

#include "catalogue/system_state.h"
#include "korv/om/undo.h"
#include "model/access.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/system_quantity.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit::Private {
namespace {

using QuantityMap = HandleMap<QuantityRef>;

void EnsureCreated() {
  if (!State().systemQuantitiesCreated) CreateSystemQuantities();
}

QuantityRef Find(const QuantityMap& map, const UString& text) {
  if (text.empty()) return {};
  EnsureCreated();
  return map.Find(text.to_upper());
}

bool IsOther(const QuantityRef& found, const QuantityRef& self) {
  return found.IsValid() && found != self;
}

// Enters `self` under `text`, until an undo passes this point.
void Enter(QuantityMap& map, const UString& text, const QuantityRef& self) {
  const UString key = text.to_upper();
  if (map.Insert(key, self))
    UNDO_set_handler(
        nullptr, [&map, key](void*) { map.Erase(key); }, nullptr);
}

void List(Quantity* quantity, const QuantityRef& self) {
  QuantitiesTable* table = GetUnitRoot()->GetQuantitiesTable(true);
  if (std::ranges::count(table->GetQuantityObjects(), quantity) == 0)
    table->AddQuantityObject(quantity);

  QuantityRefVector& listed = State().systemQuantityRefs;
  UNDO_set_handler(
      nullptr,
      [&listed, count = listed.size()](void*) { listed.resize(std::min(count, listed.size())); },
      nullptr);
  listed.push_back(self);
}

void RegisterName(Quantity* quantity, const QuantityRef& self) {
  const UString name = quantity->GetName();
  if (const QuantityRef found = GetSystemQuantityWithLocalizedName(name); IsOther(found, self)) {
    ERROR_raise(KORV_HERE, kInvalidQuantityError,
                "Attempt to use a name %s for Quantity that matches the localized name of another "
                "Quantity with name %s.",
                name, GetName(found));
  }
  if (GetSystemQuantityWithName(name).IsValid()) return;
  List(quantity, self);
  Enter(State().systemNameOrLocalizedNameToQuantityMap, name, self);
  Enter(State().systemNameToQuantityMap, name, self);
}

void RegisterLocalizedName(const Quantity& quantity, const QuantityRef& self) {
  const UString localized = quantity.GetLocalizedName();
  if (IsOther(GetSystemQuantityWithName(localized), self)) {
    ERROR_raise(KORV_HERE, kInvalidQuantityError,
                "Attempt to use a localized name %s for Quantity %s that matches the name of "
                "another Quantity.",
                localized, quantity.GetName());
  }
  const QuantityRef found = GetSystemQuantityWithLocalizedName(localized);
  if (IsOther(found, self)) {
    ERROR_raise(KORV_HERE, kInvalidQuantityError,
                "Attempt to use a localized name %s for Quantity %s that matches the localized "
                "name of another Quantity with name %s.",
                localized, quantity.GetName(), GetName(found));
  }
  if (found.IsValid()) return;
  Enter(State().systemNameOrLocalizedNameToQuantityMap, localized, self);
  Enter(State().systemLocalizedNameToQuantityMap, localized, self);
}

}  // namespace

void CreateSystemQuantities() {
  ResetSystemQuantityMaps();
  IRootObject* root = GetUnitRoot();
  if (root == nullptr) return;
  State().systemQuantitiesCreated = true;
  UNDO_set_handler(
      nullptr, [](void*) { ResetSystemQuantityMaps(); }, nullptr);

  // An empty table that somebody has asked for already is kept, since they may still hold it.
  if (root->GetQuantitiesTable(false) == nullptr || root->GetQuantityCount() > 0) {
    Access::SetQuantitiesTable(*root, QuantitiesTableFactory::Create(root));
  }
  for (int type = 0; type < kSystemQuantityCount; ++type) {
    Error::Assert(type == GetSystemQuantityData(static_cast<QuantityType>(type))->GetQuantityType(),
                  "quantityType == (QuantityType)systemQuantityData->GetQuantityType()");
    AddQuantityToTable(SystemQuantityFactory::CreateSystemQuantity(type));
  }
}

void ResetSystemQuantityMaps() {
  SystemState& state = State();
  state.systemQuantityRefs.clear();
  state.systemQuantitiesCreated = false;
  state.systemNameOrLocalizedNameToQuantityMap.Clear();
  state.systemNameToQuantityMap.Clear();
  state.systemLocalizedNameToQuantityMap.Clear();
}

void AddQuantityToTable(Quantity* quantity) {
  IRootObject* root = quantity != nullptr ? quantity->GetUnitRoot() : nullptr;
  if (!Error::Assert(root != nullptr, "quantity != nullptr && quantity->GetUnitRoot() != nullptr"))
    return;
  QuantitiesTable* table = root->GetQuantitiesTable(true);
  if (!Error::Assert(table != nullptr, "quantitiesTable != nullptr")) return;

  if (IsSystemRoot(root)) {
    RegisterSystemQuantityNames(quantity);
  } else if (!table->GetQuantityWithName(quantity->GetName()).IsValid()) {
    table->AddQuantityObject(quantity);
  }
}

void RegisterSystemQuantityNames(Quantity* quantity) {
  if (quantity == nullptr) return;
  EnsureCreated();
  const QuantityRef self(quantity);
  RegisterName(quantity, self);
  RegisterLocalizedName(*quantity, self);
}

const QuantityRefVector& GetSystemQuantityRefs() {
  EnsureCreated();
  return State().systemQuantityRefs;
}

void GetSystemQuantities(QuantityRefVector* quantities) {
  *quantities = GetSystemQuantityRefs();
  std::erase_if(*quantities,
                [](const QuantityRef& each) { return each.GetMyQuantity() == nullptr; });
}

QuantityRef GetSystemQuantityWithName(const UString& name) {
  return Find(State().systemNameToQuantityMap, name);
}

QuantityRef GetSystemQuantityWithLocalizedName(const UString& name) {
  return Find(State().systemLocalizedNameToQuantityMap, name);
}

QuantityRef GetSystemQuantityWithString(const UString& text) {
  return Find(State().systemNameOrLocalizedNameToQuantityMap, text);
}

}  // namespace Zanth::Part::Unit::Private
