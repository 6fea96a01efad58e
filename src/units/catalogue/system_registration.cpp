#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <utility>

#include "catalogue/registration_plan.h"
#include "catalogue/system_state.h"
#include "korv/om/undo.h"
#include "korv/scope_exit.h"
#include "korv/storage.h"
#include "korv/unicode.h"
#include "model/access.h"
#include "qelutils/units/equivalence.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_type.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit::Private {
namespace {

// Whether `found` is a living handle of another object than `self`. Asking for the address first
// spares the validity check for the common case of a measure or type meeting its own entries.
template <class Handle>
bool IsOther(const Handle& found, const Handle& self) {
  return Stored(found) != Stored(self) && found.IsValid() && found != self;
}

// Types that convert alike may share a symbol, as those of moment and energy do. Once `found` is
// known to live, the types are compared straight, as the comparison of their handles would.
bool IsOtherUnit(const TypeRef& found, const TypeRef& self) {
  if (!IsOther(found, self)) return false;
  if (!self.IsValid()) return true;
  const Type& other = *Stored(found);
  const Type& own = *Stored(self);
  return !(GetDimensions(&other) == GetDimensions(&own) &&
           other.GetConversionData(METRIC_UNIT_SYSTEM) ==
               own.GetConversionData(METRIC_UNIT_SYSTEM));
}

// The upper-cased texts under which a measure is entered, with their hashes: from the plan for a
// measure of the catalogue that the start-up has just made, else from the measure's getters.
class MeasureKeys {
 public:
  MeasureKeys(const Measure& measure, const PlannedMeasure* planned) {
    if (planned != nullptr) {
      const char* texts = GetMeasureTextPlan().texts;
      for (std::size_t i = 0; i < kMeasureTextCount; ++i) {
        m_texts[i] = {texts + planned->offsets[i], planned->lengths[i]};
        m_hashes[i] = planned->hashes[i];
      }
      return;
    }
    m_owned = {measure.GetName().to_upper(), measure.GetLocalizedName().to_upper(),
               measure.GetNameNoBlanksUpper()};
    for (std::size_t i = 0; i < kMeasureTextCount; ++i) {
      m_texts[i] = m_owned[i].view();
      m_hashes[i] = UString::hash_value(m_texts[i]);
    }
  }
  MeasureKeys(const MeasureKeys&) = delete;
  MeasureKeys& operator=(const MeasureKeys&) = delete;

  TextKey Key(MeasureText text) const { return {m_texts[text], m_hashes[text]}; }
  bool IsEmpty(MeasureText text) const { return m_texts[text].empty(); }

 private:
  std::array<UString, kMeasureTextCount> m_owned;
  std::array<std::string_view, kMeasureTextCount> m_texts;
  std::array<std::size_t, kMeasureTextCount> m_hashes{};
};

// A measure's entry under its name, as the lookups by name answer it: the empty text names
// Unitless.
MeasureRef FindMeasure(const HandleMap<MeasureRef>& map, const MeasureKeys& keys) {
  return keys.IsEmpty(kMeasureNameUpper) ? GetSystemMeasureRef(QF_MEASURE_UNITLESS)
                                         : map.Find(keys.Key(kMeasureNameUpper));
}

void RegisterName(Measure* measure, const MeasureRef& self, const MeasureKeys& keys) {
  SystemState& state = State();
  if (const MeasureRef found = FindMeasure(state.systemLocalizedNameToMeasureMap, keys);
      IsOther(found, self)) {
    ERROR_raise(kSystemTablesSource, __LINE__, kInvalidMeasureError,
                "Attempt to use a name %s for Measure that matches the localized name of another "
                "Measure with name %s.",
                measure->GetName(), GetNameChars(found));
  }
  if (FindMeasure(state.systemNameToMeasureMap, keys).IsValid()) return;

  // By address, without reading each entry of the growing list as a measure.
  MeasuresTable* table = GetUnitRoot()->GetMeasuresTable();
  if (!Access::MeasureListOf(*table).Refers(measure)) table->AddMeasureObject(measure);
  state.systemMeasureRefs.push_back(self);
  const TextKey key = keys.Key(kMeasureNameUpper);
  state.systemNameOrLocalizedNameToMeasureMap.Insert(key, self);
  state.systemNameToMeasureMap.Insert(key, self);
  state.systemNameNoBlanksUpperToMeasureMap.Insert(keys.Key(kMeasureNameNoBlanksUpper), self);
  state.systemDimensionsKeyToMeasureMap.Insert(measure->GetDimensionsKey(), self);
}

void RegisterLocalizedName(const Measure& measure, const MeasureRef& self,
                           const MeasureKeys& keys) {
  // Looking the empty text up would find Unitless.
  if (keys.IsEmpty(kMeasureLocalizedNameUpper)) return;
  SystemState& state = State();
  const TextKey key = keys.Key(kMeasureLocalizedNameUpper);
  if (IsOther(state.systemNameToMeasureMap.Find(key), self)) {
    ERROR_raise(kSystemTablesSource, __LINE__, kInvalidMeasureError,
                "Attempt to use a localized name %s for Measure %s that matches the name of "
                "another Measure.",
                measure.GetLocalizedName(), measure.GetNameChars());
  }
  const MeasureRef found = state.systemLocalizedNameToMeasureMap.Find(key);
  if (IsOther(found, self)) {
    ERROR_raise(kSystemTablesSource, __LINE__, kInvalidMeasureError,
                "Attempt to use a localized name %s for Measure %s that matches the localized name "
                "of another Measure with name %s.",
                measure.GetLocalizedName(), measure.GetNameChars(), GetNameChars(found));
  }
  if (found.IsValid()) return;
  state.systemNameOrLocalizedNameToMeasureMap.Insert(key, self);
  state.systemLocalizedNameToMeasureMap.Insert(key, self);
}

// The blank-free upper-case form of a built-in text, as Type::GetNameNoBlanksUpper makes it,
// without a copy.
class AsciiNoBlanksUpperText {
 public:
  /// False for a text that the general rules must make.
  bool Make(std::string_view text) {
    if (!AsciiNoBlanksUpper(text, m_text)) return false;
    m_size = text.size();
    return true;
  }
  std::string_view View() const { return {m_text.data(), m_size}; }

 private:
  std::array<char, kLongestNoBlanksUpper> m_text{};
  std::size_t m_size = 0;
};

// The texts under which a unit type is entered, viewed for the time of its registration. A
// built-in type at home answers them from its row, read once here, so they need no copies; any
// other type answers them through its getters.
class EnteredTexts {
 public:
  explicit EnteredTexts(const Type& type) {
    const bool fromRow = type.GetClassId() == SystemTypeClassId && IsSystemRoot(type.GetUnitRoot());
    if (fromRow) {
      FromRow(static_cast<const SystemType&>(type));
    } else {
      name = Keep(type.GetName());
      localizedName = Keep(type.GetLocalizedName());
      symbol = Keep(type.GetSymbol());
      localizedSymbol = Keep(type.GetLocalizedSymbol());
    }
    nameNoBlanksUpper =
        fromRow && m_nameUpper.Make(name) ? m_nameUpper.View() : Keep(type.GetNameNoBlanksUpper());
    symbolNoBlanksUpper = fromRow && m_symbolUpper.Make(symbol)
                              ? m_symbolUpper.View()
                              : Keep(type.GetSymbolNoBlanksUpper());
  }
  EnteredTexts(const EnteredTexts&) = delete;
  EnteredTexts& operator=(const EnteredTexts&) = delete;

  std::string_view name, localizedName, symbol, localizedSymbol;
  std::string_view nameNoBlanksUpper, symbolNoBlanksUpper;

 private:
  // A localized text set in this run stands in for the row's. A built-in type may answer a
  // localized symbol of its own by pointer differently in a test harness, so that one is asked.
  void FromRow(const SystemType& type) {
    const TypeData& row = GetSystemTypeData(type.GetQfUnitMeasureType(), type.GetId());
    name = View(row.m_name);
    symbol = View(row.m_symbol);
    UString own = type.GetCustomLocalizedName();
    localizedName = own.empty() ? View(row.m_localizedName) : Keep(std::move(own));
    localizedSymbol = type.GetCustomLocalizedSymbol().empty() ? View(row.m_localizedSymbol)
                                                              : Keep(type.GetLocalizedSymbol());
  }
  std::string_view Keep(UString text) { return (m_copies.at(m_kept++) = std::move(text)).view(); }

  // One for each text; they never move, so the views stay good.
  std::array<UString, 6> m_copies;
  std::size_t m_kept = 0;
  AsciiNoBlanksUpperText m_nameUpper;
  AsciiNoBlanksUpperText m_symbolUpper;
};

// The unit types are looked up in the maps themselves, which the registration of their measure
// has brought up to date. A peek answers what the lookup would, once `IsOther` has checked it.
void RegisterTypeNames(const EnteredTexts& texts, const TypeRef& self) {
  SystemState& state = State();
  const TextKey nameKey(texts.name);
  if (const TypeRef found = state.systemLocalizedNameToTypeMap.Peek(nameKey);
      IsOther(found, self)) {
    ERROR_raise(kSystemTablesSource, __LINE__, kInvalidMeasureError,
                "Attempt to use a name %s for Type that matches the localized name of another Type "
                "with name %s.",
                UString(texts.name), GetNameChars(found));
  }
  const bool nameEntered = state.systemNameToTypeMap.Insert(nameKey, self);
  if (nameEntered) {
    state.systemAnyStringToTypeMap.Insert(nameKey, self);
    state.systemNameNoBlanksUpperToTypeMap.Insert(TextKey(texts.nameNoBlanksUpper), self);
  }

  // A localized name that is the name just entered finds this type under it, in the name map and
  // in the map of any text: that lookup and that entry would change nothing.
  const bool asEntered = nameEntered && texts.localizedName == texts.name;
  const TextKey localizedKey(texts.localizedName, nameKey);
  const auto refuseOther = [&](const TypeRef& found, const char* message) {
    if (!IsOther(found, self)) return;
    ERROR_raise(kSystemTablesSource, __LINE__, kInvalidUnitTypeError, message,
                UString(texts.localizedName), UString(texts.name));
  };
  if (!asEntered) {
    refuseOther(state.systemNameToTypeMap.Peek(localizedKey),
                "Attempt to use a localized name %s for Unit Type %s that matches the name "
                "another Unit Type.");
  }
  const bool localizedEntered = state.systemLocalizedNameToTypeMap.InsertChecked(
      localizedKey, self, [&](const TypeRef& found) {
        refuseOther(found,
                    "Attempt to use a localized name %s for Unit Type %s that matches the "
                    "localized name another Unit Type.");
      });
  if (localizedEntered && !asEntered) state.systemAnyStringToTypeMap.Insert(localizedKey, self);
}

void RegisterTypeSymbols(const Type& type, const EnteredTexts& texts, const TypeRef& self) {
  const auto refuseOther = [&](const char* message, std::string_view text, const TypeRef& found) {
    if (!IsOtherUnit(found, self)) return;
    ERROR_raise(kSystemTablesSource, __LINE__, kInvalidMeasureError, message, UString(text),
                type.GetNameChars(), GetNameChars(found));
  };
  constexpr const char* kSymbolMatchesLocalized =
      "Attempt to use a symbol %s for Type with name %s that matches the localized symbol of "
      "another Type with name %s.";
  constexpr const char* kSymbolMatchesSymbol =
      "Attempt to use a symbol %s for Type with name %s that matches the symbol of another Type "
      "with name %s.";
  constexpr const char* kLocalizedMatchesSymbol =
      "Attempt to use a localized symbol %s for Type with name %s that matches the symbol of "
      "another Type with name %s.";
  constexpr const char* kLocalizedMatchesLocalized =
      "Attempt to use a localized symbol %s for Type with name %s that matches the localized "
      "symbol of another Type with name %s.";
  SystemState& state = State();

  const TextKey symbolKey(texts.symbol);
  refuseOther(kSymbolMatchesLocalized, texts.symbol,
              state.systemLocalizedSymbolToTypeMap.Peek(symbolKey));
  const bool symbolEntered = state.systemSymbolToTypeMap.InsertChecked(
      symbolKey, self,
      [&](const TypeRef& found) { refuseOther(kSymbolMatchesSymbol, texts.symbol, found); });
  if (symbolEntered) {
    state.systemAnyStringToTypeMap.Insert(symbolKey, self);
    state.systemSymbolNoBlanksUpperToTypeMap.Insert(TextKey(texts.symbolNoBlanksUpper), self);
  }

  // As for the names: the symbol just entered, met again as the localized symbol, is this type's.
  const bool asEntered = symbolEntered && texts.localizedSymbol == texts.symbol;
  const TextKey localizedKey(texts.localizedSymbol, symbolKey);
  if (!asEntered) {
    refuseOther(kLocalizedMatchesSymbol, texts.localizedSymbol,
                state.systemSymbolToTypeMap.Peek(localizedKey));
  }
  const bool localizedEntered = state.systemLocalizedSymbolToTypeMap.InsertChecked(
      localizedKey, self, [&](const TypeRef& found) {
        refuseOther(kLocalizedMatchesLocalized, texts.localizedSymbol, found);
      });
  if (localizedEntered && !asEntered) state.systemAnyStringToTypeMap.Insert(localizedKey, self);
}

// The maps of the plan's entries.
std::array<HandleMap<TypeRef>*, kTypeMapCount> PlannedMaps(SystemState& state) {
  return {&state.systemAnyStringToTypeMap,          &state.systemNameToTypeMap,
          &state.systemLocalizedNameToTypeMap,      &state.systemSymbolToTypeMap,
          &state.systemLocalizedSymbolToTypeMap,    &state.systemNameNoBlanksUpperToTypeMap,
          &state.systemSymbolNoBlanksUpperToTypeMap};
}

// Whether the plan made at compile time holds the entries of the unit types of `measure`: it
// assumed the catalogue's measures in order, with their default texts, into empty maps.
bool IsPlanned(const Measure& measure, int row, const std::vector<Type*>& types) {
  if (row < 0 || !GetTypeRegistrationPlan().usable || !GetMeasureTextPlan().usable ||
      !HasDefaultTexts() || measure.GetClassId() != SystemMeasureClassId ||
      measure.GetQfUnitMeasureType() + 1 != row ||
      std::ssize(types) != GetMeasureData(measure.GetQfUnitMeasureType()).m_typeCount) {
    return false;
  }
  return std::ranges::all_of(
      types, [](const Type* type) { return type->GetClassId() == SystemTypeClassId; });
}

// Enters the unit types of a measure that the start-up has just created as the plan has them:
// what the lookups below would enter, none of it clashing, without looking a text up.
void EnterPlannedTypes(const Measure& measure, const std::vector<Type*>& types) {
  SystemState& state = State();
  const TypeRegistrationPlanView plan = GetTypeRegistrationPlan();
  const auto maps = PlannedMaps(state);
  const MeasureData& data = GetMeasureData(measure.GetQfUnitMeasureType());
  for (std::size_t i = 0; i < types.size(); ++i) {
    const PlannedType& planned = plan.entries[state.plannedTypes + i];
    const TypeData& record = data.m_types[i];
    const std::array<const char*, kTypeTextCount> texts = {
        record.m_name,
        record.m_localizedName,
        record.m_symbol,
        record.m_localizedSymbol,
        plan.texts + planned.nameNoBlanksUpper,
        plan.texts + planned.symbolNoBlanksUpper};
    const TypeRef handle(types[i]);
    for (std::size_t entry = 0; entry < kTypeEntries.size(); ++entry) {
      if (!planned.Makes(entry)) continue;
      const auto [map, text] = kTypeEntries[entry];
      maps[map]->InsertNew({texts[text], planned.lengths[text]}, planned.hashes[text], handle);
    }
  }
  state.plannedTypes += types.size();
}

// Whether this thread is rebuilding the maps.
thread_local bool t_rebuilding = false;

void MarkStale() { State().systemLookupMapsStale.store(true, std::memory_order_release); }

// A measure whose texts clash stays in the table. Its caller has had the error already: meeting it
// again must neither fail a lookup nor keep the later measures out of the maps.
void RegisterAgain(Measure* measure) {
  try {
    RegisterSystemMeasureNames(measure);
  } catch (Error::Exception& error) {
    if (error.GetCode() != kInvalidMeasureError && error.GetCode() != kInvalidUnitTypeError) throw;
    error.MarkHandled();
  }
}

}  // namespace

void AddMeasureToTable(Measure* measure) {
  const IRootObject* root = measure != nullptr ? measure->GetUnitRoot() : nullptr;
  if (!Error::Always(root != nullptr, "measure != nullptr && measure->GetUnitRoot() != nullptr",
                     kSystemTablesSource, __LINE__))
    return;
  MeasuresTable* table = root->GetMeasuresTable();
  if (!Error::Always(table != nullptr, "measuresTable != nullptr", kSystemTablesSource, __LINE__))
    return;

  if (!IsSystemRoot(root)) {
    if (!table->GetMeasureWithName(measure->GetName()).IsValid()) table->AddMeasureObject(measure);
    return;
  }
  SystemState& state = State();
  if (!state.unitModuleInitialised) {
    RegisterSystemMeasureNames(measure);
    return;
  }
  // The count is taken of maps that are up to date: a vector that a rebuild is about to shorten
  // would hold the measures of this registration in its count, and an undo would not see them go.
  RebuildSystemLookupMaps();
  const std::size_t measures = state.systemMeasureRefs.size();
  const std::size_t entries = state.EntryCount();
  // Recorded first, because a registration that raises has made entries too.
  auto* record = static_cast<std::uint64_t*>(SM_alloc_persistent(sizeof(std::uint64_t)));
  *record = measures;
  UNDO_set_handler(record, MarkSystemLookupMapsStale, SM_free);
  // A measure registered again lists no new measure, but unit types added to it since have
  // entered the maps; once an undo has deleted them, their entries would answer whatever is made
  // at their addresses next.
  const ScopeExit typesEntered([&] {
    if (state.systemMeasureRefs.size() == measures && state.EntryCount() > entries) {
      UNDO_set_handler(
          nullptr, [](void*) { MarkStale(); }, nullptr);
    }
  });
  RegisterSystemMeasureNames(measure);
}

void RegisterSystemMeasureNames(Measure* measure) {
  const MeasureRef self(measure);
  // Brought up to date before the first lookup, as a lookup by name would.
  RebuildSystemLookupMaps();
  const std::vector<Type*> types = TypesOf(*measure);
  const int row = std::exchange(State().nextPlannedRow, -1);
  const bool planned = IsPlanned(*measure, row, types);
  const MeasureKeys keys(*measure, planned ? &GetMeasureTextPlan().entries[row] : nullptr);
  RegisterName(measure, self, keys);
  RegisterLocalizedName(*measure, self, keys);
  if (planned) {
    EnterPlannedTypes(*measure, types);
    State().nextPlannedRow = row + 1;
    return;
  }
  for (const Type* type : types) {
    const TypeRef handle(type);
    const EnteredTexts texts(*type);
    RegisterTypeNames(texts, handle);
    RegisterTypeSymbols(*type, texts, handle);
  }
}

void ResetSystemLookupMaps() {
  SystemState& state = State();
  state.nextPlannedRow = -1;
  state.systemMeasureRefs.clear();
  for (auto* map : state.MeasureTextMaps()) map->Clear();
  state.systemDimensionsKeyToMeasureMap.Clear();
  state.systemAnyStringToTypeMap.Clear();
  for (auto* map : state.TypeTextMaps()) map->Clear();
}

void MarkSystemLookupMapsStale(void* record) {
  const std::uint64_t counted = *static_cast<const std::uint64_t*>(record);
  if (counted < State().systemMeasureRefs.size()) MarkStale();
}

void RebuildSystemLookupMaps() {
  // Every lookup of the built-in units comes here, also from conversions on any number of
  // threads. A thread that finds the maps fresh reads them at once; the others wait for the one
  // that rebuilds them, and the flag is cleared only when they are whole again. The registration
  // below looks names up on the rebuilding thread, which reads the maps as they are.
  SystemState& state = State();
  if (!state.systemLookupMapsStale.load(std::memory_order_acquire) || t_rebuilding) return;
  const std::lock_guard lock(state.rebuilding);
  if (!state.systemLookupMapsStale.load(std::memory_order_relaxed)) return;
  t_rebuilding = true;
  // A rebuild that raises leaves the maps as far as it got, and no further rebuild.
  const ScopeExit rebuilt([&] {
    t_rebuilding = false;
    state.systemLookupMapsStale.store(false, std::memory_order_release);
  });
  ResetSystemLookupMaps();
  const IRootObject* root = GetUnitRoot();
  const MeasuresTable* table = root != nullptr ? root->GetMeasuresTable() : nullptr;
  if (table == nullptr) return;
  for (Measure* measure : table->GetMeasureObjects()) RegisterAgain(measure);
}

}  // namespace Zanth::Part::Unit::Private
