// The lookup structures of the two tables. Each hangs in a transient reference of its table, null
// until first use, and is derived from the table's list alone.
//
// Everything is worked out before the collection is created: a raise then leaves no half-built one.
#pragma once

#include <utility>
#include <vector>

#include "korv/om/collections.h"
#include "model/objects.h"

namespace Zanth::Part::Unit::Private {

/// The live entries of `list`, the `attribute` of `table`.
template <class Unit>
std::vector<Unit*> EntriesOf(const OM::Object& table, const OM::AttributeId& attribute,
                             const OM::PointerVla<Unit>& list) {
  std::vector<Unit*> units;
  units.reserve(list.size());
  for (int i = 0; i < list.size(); ++i) {
    if (Unit* unit = list[i]) {
      units.push_back(unit);
    } else {
      OM_assert_ptr_class(OM::GetElement(&table, attribute, i).AsObject(), Unit::ThisClassId);
    }
  }
  return units;
}

/// Where one collection hangs.
template <class Table, class Collection>
struct Slot {
  OM::Ref<Collection> Table::*reference;
  const OM::AttributeId& attribute;

  /// Tested for null first: a table follows every type that is added while most of its
  /// collections are not built, and only a collection needs its class checked.
  Collection* IfBuilt(const Table& table) const {
    const OM::Ref<Collection>& held = table.*reference;
    return held.object() != nullptr ? held.get() : nullptr;
  }

  Collection& Keep(const Table& table, Collection* collection) const {
    OM::SetReferencedObject(const_cast<Table*>(&table), attribute, collection);
    return *collection;
  }

  void Delete(Table& table) const {
    if (IfBuilt(table) != nullptr) OM_delete_referenced_object(&table, attribute);
  }
};

/// Units by a key; the first in the list keeps a key that several share.
template <class Table, class Unit, class Map, class Key = UString>
struct KeyIndex : Slot<Table, Map> {
  std::vector<Unit*> (Table::*list)() const;
  Key (*keyOf)(const Unit&);

  Unit* Find(const Table& table, const Key& key) const {
    const Map* map = this->IfBuilt(table);
    return static_cast<Unit*>((map != nullptr ? *map : Build(table)).find(key));
  }

  /// Follows an addition at the end of the list.
  void Append(const Table& table, Unit* unit) const {
    if (Map* map = this->IfBuilt(table)) map->insert(keyOf(*unit), unit);
  }

  const Map& Build(const Table& table) const {
    std::vector<std::pair<Key, Unit*>> entries;
    for (Unit* unit : (table.*list)()) entries.emplace_back(keyOf(*unit), unit);
    Map& map = this->Keep(table, OM::Create<Map>());
    for (const auto& [key, unit] : entries) map.insert(key, unit);
    return map;
  }
};

/// The key that a text getter gives.
template <auto Getter, class Unit>
UString TextOf(const Unit& unit) {
  return (unit.*Getter)();
}

/// The units that pass a test.
template <class Table, class Unit>
struct Subset : Slot<Table, OM::HashSet> {
  std::vector<Unit*> (Table::*list)() const;
  bool (*belongs)(const Unit&);

  OM::HashSet& Of(const Table& table) const {
    if (OM::HashSet* set = this->IfBuilt(table)) return *set;
    std::vector<Unit*> members = (table.*list)();
    std::erase_if(members, [this](const Unit* unit) { return !belongs(*unit); });
    OM::HashSet& set =
        this->Keep(table, OM_create_hash_set(&table, static_cast<int>(members.size())));
    for (Unit* member : members) set.insert(member);
    return set;
  }

  /// Whether a unit that has joined the list must still be put into the set.
  bool Awaits(const Table& table, const Unit& unit) const {
    return this->IfBuilt(table) != nullptr && belongs(unit);
  }

  /// Appends a handle of every member; nothing for the system root's table.
  template <class Handles>
  void AppendHandles(const Table& table, Handles* handles) const {
    if (IsSystemRoot(table.GetUnitRoot())) return;
    for (const OM::Object* member : Of(table).members()) {
      handles->emplace_back(&table, static_cast<const Unit*>(member));
    }
  }
};

}  // namespace Zanth::Part::Unit::Private
