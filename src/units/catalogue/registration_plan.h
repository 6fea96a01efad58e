// The entries that the unit types of the fixed catalogue make in the lookup maps, worked out while
// the library is compiled.
//
// Registering a unit type looks each of its texts up in the maps, refuses a text that another
// type holds, and enters the texts that are new. The rows are constant, and so are their localized
// texts while no translation is installed: entering the catalogue in the order of its rows into
// empty maps always makes the same entries and meets no clash. The plan holds, for each type,
// which of its texts each map takes and the hashes of those texts, so that the start-up enters
// them without a lookup. For the measures, which are fewer, it holds only their upper-cased texts
// and hashes; they are still looked up.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/rows.h"
#include "korv/unicode.h"
#include "korv/ustring.h"

namespace Zanth::Part::Unit::Private {

/// The texts under which a unit type is entered.
enum TypeText : std::uint8_t {
  kTypeName,
  kTypeLocalizedName,
  kTypeSymbol,
  kTypeLocalizedSymbol,
  kTypeNameNoBlanksUpper,
  kTypeSymbolNoBlanksUpper,
  kTypeTextCount
};

/// The maps of unit types.
enum TypeMap : std::uint8_t {
  kAnyTextMap,
  kNameMap,
  kLocalizedNameMap,
  kSymbolMap,
  kLocalizedSymbolMap,
  kNameNoBlanksUpperMap,
  kSymbolNoBlanksUpperMap,
  kTypeMapCount
};

/// One text entered in one map.
struct TypeEntry {
  TypeMap map;
  TypeText text;
};

/// The entries that registering a unit type may make, in the order in which it makes them.
inline constexpr std::array<TypeEntry, 10> kTypeEntries = {{
    {kNameMap, kTypeName},
    {kAnyTextMap, kTypeName},
    {kNameNoBlanksUpperMap, kTypeNameNoBlanksUpper},
    {kLocalizedNameMap, kTypeLocalizedName},
    {kAnyTextMap, kTypeLocalizedName},
    {kSymbolMap, kTypeSymbol},
    {kAnyTextMap, kTypeSymbol},
    {kSymbolNoBlanksUpperMap, kTypeSymbolNoBlanksUpper},
    {kLocalizedSymbolMap, kTypeLocalizedSymbol},
    {kAnyTextMap, kTypeLocalizedSymbol},
}};

inline constexpr std::size_t kLongestNoBlanksUpper = 128;

/// The blank-free upper-case form of a catalogue text as the lookups file it: in short ASCII texts
/// with no white space at an end, a blank becomes an underscore and a small letter its capital.
/// For any other text the general rules hold, and this answers false. `out` takes as many bytes.
constexpr bool AsciiNoBlanksUpper(std::string_view text, std::span<char> out) {
  if (text.empty() || text.size() > kLongestNoBlanksUpper || text.size() > out.size() ||
      Unicode::IsAsciiSpace(text.front()) || Unicode::IsAsciiSpace(text.back())) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    if (code >= Unicode::kFirstNonAscii) return false;
    out[i] = code == ' ' ? '_' : Unicode::AsciiToUpper(static_cast<char>(code));
  }
  return true;
}

/// What the plan knows of one unit type.
struct PlannedType {
  /// The hashes of its texts, as UString gives them.
  std::array<std::size_t, kTypeTextCount> hashes{};
  /// The lengths of its texts, so that they are not measured again.
  std::array<std::uint8_t, kTypeTextCount> lengths{};
  /// Where its blank-free upper-case name and symbol begin in the plan's texts.
  std::uint16_t nameNoBlanksUpper = 0;
  std::uint16_t symbolNoBlanksUpper = 0;
  /// Bit i set: the entry kTypeEntries[i] is made.
  std::uint16_t entries = 0;

  constexpr bool Makes(std::size_t entry) const { return (entries >> entry & 1U) != 0; }
};

/// What a plan knows of each measure or of each unit type of the rows, in their order, and the
/// texts that it made for them, one after the other.
template <class Entry, std::size_t kCount, std::size_t kTextBytes>
struct CataloguePlan {
  /// False when some row would clash or needs the general rules: then the start-up registers the
  /// catalogue through the lookups.
  bool usable = true;
  std::array<Entry, kCount> entries{};
  std::array<char, kTextBytes> texts{};
};

/// A plan as the start-up reads it.
template <class Entry>
struct CataloguePlanView {
  template <std::size_t kCount, std::size_t kTextBytes>
  constexpr CataloguePlanView(const CataloguePlan<Entry, kCount, kTextBytes>& plan)
      : usable(plan.usable), entries(plan.entries), texts(plan.texts.data()) {}

  bool usable;
  std::span<const Entry> entries;
  const char* texts;
};

template <std::size_t kTypes, std::size_t kTextBytes>
using TypeRegistrationPlan = CataloguePlan<PlannedType, kTypes, kTextBytes>;
using TypeRegistrationPlanView = CataloguePlanView<PlannedType>;

namespace Planning {

// The localized texts of a row of a measure or of a unit type while no translation is installed.
template <class Row>
constexpr std::string_view LocalizedName(const Row& row) {
  return TextDomain::Default(row.overrides.nameText, row.name);
}
constexpr std::string_view LocalizedSymbol(const TypeRow& row) {
  return TextDomain::Default(row.overrides.symbolText, row.symbol);
}

constexpr std::size_t CountTypes(std::span<const MeasureRow> rows) {
  std::size_t count = 0;
  for (const MeasureRow& row : rows) count += row.types.size();
  return count;
}

constexpr std::size_t CountNoBlanksBytes(std::span<const MeasureRow> rows) {
  std::size_t count = 0;
  for (const MeasureRow& row : rows) {
    for (const TypeRow& type : row.types) {
      count += std::string_view(type.name).size() + std::string_view(type.symbol).size();
    }
  }
  return count;
}

// One unit type as the clash checks see it.
struct Planned {
  const MeasureRow* measure;
  const TypeRow* type;
};

// A map of the plan: the first type that entered each text. Texts come with their hashes, so
// that only equal texts are compared: a compiler takes only so many steps for a constant.
template <std::size_t kSlots>
class TextSet {
 public:
  static constexpr int kNone = -1;

  constexpr int Find(std::string_view key, std::size_t hash) const {
    return m_slots[SlotOf(key, hash)].type;
  }
  constexpr bool Insert(std::string_view key, std::size_t hash, int type) {
    Slot& slot = m_slots[SlotOf(key, hash)];
    if (slot.type != kNone) return false;
    slot = {key, hash, type};
    return true;
  }

 private:
  static_assert(std::has_single_bit(kSlots));
  struct Slot {
    std::string_view key;
    std::size_t hash = 0;
    int type = kNone;
  };

  constexpr std::size_t SlotOf(std::string_view key, std::size_t hash) const {
    for (std::size_t slot = hash & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
      const Slot& at = m_slots[slot];
      if (at.type == kNone || (at.hash == hash && at.key == key)) return slot;
    }
  }

  std::array<Slot, kSlots> m_slots{};
};

// The registration of one text of a unit type: the maps where another type holding it clashes,
// in the order in which they are asked, and the entries made when the first of them is new.
struct PlanStep {
  TypeText text;
  std::array<TypeMap, 2> checked;
  std::size_t checkCount;
  bool units;  ///< Types that convert alike do not clash.
  std::size_t firstEntry, endEntry;
};

inline constexpr PlanStep kPlanSteps[] = {
    {kTypeName, {kLocalizedNameMap}, 1, false, 0, 3},
    {kTypeLocalizedName, {kNameMap, kLocalizedNameMap}, 2, false, 3, 5},
    {kTypeSymbol, {kLocalizedSymbolMap, kSymbolMap}, 2, true, 5, 8},
    {kTypeLocalizedSymbol, {kSymbolMap, kLocalizedSymbolMap}, 2, true, 8, 10},
};

// Handles of unit types compare equal for the same name in the same measure.
constexpr bool IsOther(const Planned& found, const Planned& self) {
  return found.type != self.type &&
         !(found.measure == self.measure && std::string_view(found.type->name) == self.type->name);
}

// Unit types that convert alike may share a symbol.
constexpr bool ConvertAlike(const Planned& found, const Planned& self) {
  const ConversionData& other = found.type->conversion.data;
  const ConversionData& own = self.type->conversion.data;
  constexpr double kTolerance = 1e-10;
  const auto magnitude = [](double value) { return value < 0 ? -value : value; };
  return found.measure->dimensions == self.measure->dimensions && own.GetFactor() != 0 &&
         magnitude(other.GetFactor() / own.GetFactor() - 1.0) <= kTolerance &&
         magnitude(other.GetAddend() - own.GetAddend()) <= kTolerance;
}

constexpr bool IsOtherUnit(const Planned& found, const Planned& self) {
  return IsOther(found, self) && !ConvertAlike(found, self);
}

}  // namespace Planning

/// Follows the registration of every unit type of `rows`, in their order, into empty maps, with
/// the texts of the rows and their default localized texts.
template <std::size_t kTypes, std::size_t kTextBytes>
constexpr TypeRegistrationPlan<kTypes, kTextBytes> PlanTypeRegistration(
    std::span<const MeasureRow> rows) {
  using namespace Planning;
  static_assert(kTextBytes <= 0xFFFF, "the texts are found by 16-bit offsets");
  constexpr std::size_t kSlots = std::bit_ceil(2 * kTypes);
  TypeRegistrationPlan<kTypes, kTextBytes> plan;
  std::array<Planned, kTypes> planned{};
  // The map of any text takes four texts of each type, and has one of its own.
  std::array<TextSet<kSlots>, kTypeMapCount> maps{};
  TextSet<std::bit_ceil(4 * kSlots)> anyText;
  std::size_t next = 0;
  std::size_t textsUsed = 0;

  for (const MeasureRow& measure : rows) {
    for (const TypeRow& row : measure.types) {
      const int self = static_cast<int>(next);
      planned[next] = {&measure, &row};
      PlannedType& type = plan.entries[next++];
      const std::array<std::string_view, 2> blanked = {row.name, row.symbol};
      std::array<std::string_view, kTypeTextCount> texts = {
          row.name, LocalizedName(row), row.symbol, LocalizedSymbol(row), {}, {}};
      for (std::size_t i = 0; i < blanked.size(); ++i) {
        const std::span<char> out = std::span(plan.texts).subspan(textsUsed, blanked[i].size());
        if (!AsciiNoBlanksUpper(blanked[i], out)) plan.usable = false;
        texts[kTypeNameNoBlanksUpper + i] = {out.data(), out.size()};
        (i == 0 ? type.nameNoBlanksUpper : type.symbolNoBlanksUpper) =
            static_cast<std::uint16_t>(textsUsed);
        textsUsed += blanked[i].size();
      }
      // Most localized texts are the texts they stand for, which come just before them.
      const std::array<bool, kTypeTextCount> asText = {false, row.overrides.nameText == nullptr,
                                                       false, row.overrides.symbolText == nullptr};
      for (std::size_t i = 0; i < kTypeTextCount; ++i) {
        if (texts[i].size() > 0xFF) plan.usable = false;
        type.hashes[i] = asText[i] ? type.hashes[i - 1] : TextHash(texts[i]);
        type.lengths[i] = static_cast<std::uint8_t>(texts[i].size());
      }

      const auto clashes = [&](TypeMap map, TypeText text, bool units) {
        const int found = maps[map].Find(texts[text], type.hashes[text]);
        if (found == TextSet<kSlots>::kNone) return false;
        return units ? IsOtherUnit(planned[found], planned[self])
                     : IsOther(planned[found], planned[self]);
      };
      const auto enter = [&](std::size_t entry) {
        const TypeEntry& made = kTypeEntries[entry];
        const std::string_view text = texts[made.text];
        const std::size_t hash = type.hashes[made.text];
        const bool entered = made.map == kAnyTextMap ? anyText.Insert(text, hash, self)
                                                     : maps[made.map].Insert(text, hash, self);
        if (entered) type.entries |= static_cast<std::uint16_t>(1U << entry);
        return entered;
      };
      // A localized text that is the text it stands for, just entered, finds this type in the map
      // of that text and in the map of any text; a compiler takes only so many steps for a
      // constant, so those lookups are left out.
      bool entered = false;
      TypeMap enteredIn = kAnyTextMap;
      for (const PlanStep& step : kPlanSteps) {
        const bool asEntered = entered && asText[step.text];
        for (std::size_t i = 0; i < step.checkCount; ++i) {
          if (asEntered && step.checked[i] == enteredIn) continue;
          if (clashes(step.checked[i], step.text, step.units)) plan.usable = false;
        }
        entered = enter(step.firstEntry);
        enteredIn = kTypeEntries[step.firstEntry].map;
        if (!entered) continue;
        for (std::size_t entry = step.firstEntry + 1; entry < step.endEntry; ++entry) {
          if (!(asEntered && kTypeEntries[entry].map == kAnyTextMap)) enter(entry);
        }
      }
    }
  }
  return plan;
}

/// The plan of the fixed catalogue.
TypeRegistrationPlanView GetTypeRegistrationPlan();

/// The texts under which a measure is entered: upper-cased, as the maps of measures file them.
enum MeasureText : std::uint8_t {
  kMeasureNameUpper,
  kMeasureLocalizedNameUpper,
  kMeasureNameNoBlanksUpper,
  kMeasureTextCount
};

/// The entered texts of one measure, where they begin in the plan's texts, and their hashes.
struct PlannedMeasure {
  std::array<std::size_t, kMeasureTextCount> hashes{};
  std::array<std::uint16_t, kMeasureTextCount> offsets{};
  std::array<std::uint8_t, kMeasureTextCount> lengths{};
};

/// The texts of every measure of the rows with their default localized names; not usable when a
/// name is not short plain ASCII, whose capitals the general rules give.
template <std::size_t kRows, std::size_t kTextBytes>
using MeasureTextPlan = CataloguePlan<PlannedMeasure, kRows, kTextBytes>;
using MeasureTextPlanView = CataloguePlanView<PlannedMeasure>;

namespace Planning {

constexpr std::size_t CountMeasureTextBytes(std::span<const MeasureRow> rows) {
  std::size_t count = 0;
  for (const MeasureRow& row : rows) {
    count += 2 * std::string_view(row.name).size() + LocalizedName(row).size();
  }
  return count;
}

}  // namespace Planning

/// Upper-cases the names and localized names of `rows`, and the names with underscores for blanks.
template <std::size_t kRows, std::size_t kTextBytes>
constexpr MeasureTextPlan<kRows, kTextBytes> PlanMeasureTexts(std::span<const MeasureRow> rows) {
  static_assert(kTextBytes <= 0xFFFF, "the texts are found by 16-bit offsets");
  MeasureTextPlan<kRows, kTextBytes> plan;
  std::size_t used = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::array<std::string_view, kMeasureTextCount> texts = {
        rows[row].name, Planning::LocalizedName(rows[row]), rows[row].name};
    PlannedMeasure& measure = plan.entries[row];
    for (std::size_t i = 0; i < kMeasureTextCount; ++i) {
      const std::span<char> out = std::span(plan.texts).subspan(used, texts[i].size());
      for (std::size_t at = 0; at < texts[i].size(); ++at) {
        const char byte = texts[i][at];
        if (static_cast<unsigned char>(byte) >= Unicode::kFirstNonAscii) plan.usable = false;
        out[at] = i == kMeasureNameNoBlanksUpper && byte == ' ' ? '_' : Unicode::AsciiToUpper(byte);
      }
      if (texts[i].size() > 0xFF) plan.usable = false;
      measure.offsets[i] = static_cast<std::uint16_t>(used);
      measure.lengths[i] = static_cast<std::uint8_t>(texts[i].size());
      measure.hashes[i] = TextHash({out.data(), out.size()});
      used += texts[i].size();
    }
  }
  return plan;
}

/// The measures' texts of the fixed catalogue.
MeasureTextPlanView GetMeasureTextPlan();

}  // namespace Zanth::Part::Unit::Private
