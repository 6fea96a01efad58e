// The run-wide lookup structures over the units of the system root.
#pragma once

#include <unordered_map>

#include "korv/ustring.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit::Private {

/// Handles by key. The first entry under a key stays for as long as its object exists.
template <class Handle, class Key = UString, class Hash = std::hash<Key>>
class HandleMap {
 public:
  /// Empty for a miss, and for an entry whose object has been deleted.
  Handle Find(const Key& key) const {
    const auto found = m_entries.find(key);
    return found != m_entries.end() && found->second.IsValid() ? found->second : Handle();
  }

  /// False when the key is taken.
  bool Insert(const Key& key, const Handle& handle) {
    const auto [entry, added] = m_entries.try_emplace(key, handle);
    if (!added && entry->second.IsValid()) return false;
    entry->second = handle;
    return true;
  }

  void Erase(const Key& key) { m_entries.erase(key); }
  void Clear() { m_entries.clear(); }
  /// Room for `count` entries, so that filling the map never rehashes it.
  void Reserve(std::size_t count) { m_entries.reserve(count); }

 private:
  std::unordered_map<Key, Handle, Hash> m_entries;
};

/// Measures and quantities are entered under upper-cased texts, unit types under exact ones.
struct SystemState {
  MeasureRefVector systemMeasureRefs;
  HandleMap<MeasureRef> systemNameOrLocalizedNameToMeasureMap;
  HandleMap<MeasureRef> systemNameToMeasureMap;
  HandleMap<MeasureRef> systemLocalizedNameToMeasureMap;
  HandleMap<MeasureRef> systemNameNoBlanksUpperToMeasureMap;
  HandleMap<MeasureRef, DimensionsKey, DimensionsKeyHash> systemDimensionsKeyToMeasureMap;

  HandleMap<TypeRef> systemAnyStringToTypeMap;
  HandleMap<TypeRef> systemNameToTypeMap;
  HandleMap<TypeRef> systemLocalizedNameToTypeMap;
  HandleMap<TypeRef> systemSymbolToTypeMap;
  HandleMap<TypeRef> systemLocalizedSymbolToTypeMap;
  HandleMap<TypeRef> systemNameNoBlanksUpperToTypeMap;
  HandleMap<TypeRef> systemSymbolNoBlanksUpperToTypeMap;

  bool systemLookupMapsStale = false;
  bool unitModuleInitialised = false;

  QuantityRefVector systemQuantityRefs;
  HandleMap<QuantityRef> systemNameOrLocalizedNameToQuantityMap;
  HandleMap<QuantityRef> systemNameToQuantityMap;
  HandleMap<QuantityRef> systemLocalizedNameToQuantityMap;
  /// Set as the creation begins, since registering a quantity looks others up.
  bool systemQuantitiesCreated = false;
};

/// Room in every map of built-in units for the whole catalogue.
inline void ReserveForCatalogue(SystemState& state, std::size_t measures, std::size_t types) {
  for (auto* map :
       {&state.systemNameOrLocalizedNameToMeasureMap, &state.systemNameToMeasureMap,
        &state.systemLocalizedNameToMeasureMap, &state.systemNameNoBlanksUpperToMeasureMap}) {
    map->Reserve(2 * measures);
  }
  state.systemDimensionsKeyToMeasureMap.Reserve(measures);
  state.systemAnyStringToTypeMap.Reserve(4 * types);
  for (auto* map :
       {&state.systemNameToTypeMap, &state.systemLocalizedNameToTypeMap,
        &state.systemSymbolToTypeMap, &state.systemLocalizedSymbolToTypeMap,
        &state.systemNameNoBlanksUpperToTypeMap, &state.systemSymbolNoBlanksUpperToTypeMap}) {
    map->Reserve(types);
  }
}

inline SystemState& State() {
  static auto& state = *new SystemState;
  return state;
}

}  // namespace Zanth::Part::Unit::Private
