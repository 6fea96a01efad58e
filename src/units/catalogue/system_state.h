// The run-wide lookup structures over the units of the system root.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>

#include "catalogue/handle_map.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/quantity_ref.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit::Private {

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

  /// Set by an undo on the main thread; any thread that converts may find it set and rebuild.
  /// A thread that finds it clear reads the maps without a lock, so it is cleared only once the
  /// maps are whole again; the threads that find it set wait for one of them to rebuild.
  std::atomic<bool> systemLookupMapsStale = false;
  std::mutex rebuilding;
  bool unitModuleInitialised = false;

  /// While the start-up creates the catalogue's measures in order into empty maps, the row whose
  /// unit types the plan made at compile time enters next, and the number of types it has entered;
  /// -1 at any other time.
  int nextPlannedRow = -1;
  std::size_t plannedTypes = 0;

  QuantityRefVector systemQuantityRefs;
  HandleMap<QuantityRef> systemNameOrLocalizedNameToQuantityMap;
  HandleMap<QuantityRef> systemNameToQuantityMap;
  HandleMap<QuantityRef> systemLocalizedNameToQuantityMap;
  /// Set as the creation begins, since registering a quantity looks others up.
  bool systemQuantitiesCreated = false;

  /// The maps of built-in measures by text.
  std::array<HandleMap<MeasureRef>*, 4> MeasureTextMaps() {
    return {&systemNameOrLocalizedNameToMeasureMap, &systemNameToMeasureMap,
            &systemLocalizedNameToMeasureMap, &systemNameNoBlanksUpperToMeasureMap};
  }
  /// The number of entries in all the maps of built-in measures and unit types.
  std::size_t EntryCount() {
    std::size_t count = systemDimensionsKeyToMeasureMap.Size() + systemAnyStringToTypeMap.Size();
    for (auto* map : MeasureTextMaps()) count += map->Size();
    for (auto* map : TypeTextMaps()) count += map->Size();
    return count;
  }
  /// The maps of built-in unit types by one kind of text each.
  std::array<HandleMap<TypeRef>*, 6> TypeTextMaps() {
    return {&systemNameToTypeMap,
            &systemLocalizedNameToTypeMap,
            &systemSymbolToTypeMap,
            &systemLocalizedSymbolToTypeMap,
            &systemNameNoBlanksUpperToTypeMap,
            &systemSymbolNoBlanksUpperToTypeMap};
  }
};

/// Room in every map of built-in units for the whole catalogue.
inline void ReserveForCatalogue(SystemState& state, std::size_t measures, std::size_t types) {
  for (auto* map : state.MeasureTextMaps()) map->Reserve(2 * measures);
  state.systemDimensionsKeyToMeasureMap.Reserve(measures);
  // A name and a symbol for each, which the localized texts repeat unless a translation is
  // installed.
  state.systemAnyStringToTypeMap.Reserve(2 * types);
  for (auto* map : state.TypeTextMaps()) map->Reserve(types);
}

inline SystemState& State() {
  static auto& state = *new SystemState;
  return state;
}

}  // namespace Zanth::Part::Unit::Private
