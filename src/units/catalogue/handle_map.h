// The maps behind the run-wide lookups: handles under texts or keys, in a few large blocks.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "korv/compiler.h"
#include "korv/ustring.h"
#include "model/access.h"
#include "qelutils/units/quantity_ref.h"

namespace Zanth::Part::Unit::Private {

/// Copies of the texts under which a map files its entries, in blocks that never move, so that an
/// entry costs no allocation of its own. Clearing keeps the blocks for the next filling.
class KeyTexts {
 public:
  std::string_view Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > m_left) NextBlock(text.size());
    char* copy = m_next;
    std::memcpy(copy, text.data(), text.size());
    m_next += text.size();
    m_left -= text.size();
    return {copy, text.size()};
  }

  void Clear() {
    m_inUse = 0;
    m_next = nullptr;
    m_left = 0;
  }

 private:
  static constexpr std::size_t kBlockSize = 8192;

  void NextBlock(std::size_t needed) {
    if (m_inUse == m_blocks.size() || m_blocks[m_inUse].size < needed) {
      const std::size_t size = std::max(needed, kBlockSize);
      m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(m_inUse),
                      {std::make_unique_for_overwrite<char[]>(size), size});
    }
    const Block& block = m_blocks[m_inUse++];
    m_next = block.bytes.get();
    m_left = block.size;
  }

  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size;
  };
  std::vector<Block> m_blocks;
  std::size_t m_inUse = 0;  ///< Blocks before this one are full.
  char* m_next = nullptr;
  std::size_t m_left = 0;
};

/// A text to look up or enter, hashed once however many maps are asked. It views the text, which
/// must outlive it.
class TextKey {
 public:
  TextKey(std::string_view text) : m_text(text), m_hash(UString::hash_value(text)) {}
  TextKey(const UString& text) : TextKey(text.view()) {}
  TextKey(const char* text) = delete;  // would lose its text when given a temporary
  /// A text whose hash is known already.
  TextKey(std::string_view text, std::size_t hash) : m_text(text), m_hash(hash) {}
  /// The key of `text`, with the hash of `earlier` when the two texts are the same: a localized
  /// text is often the text itself.
  TextKey(std::string_view text, const TextKey& earlier)
      : m_text(text), m_hash(text == earlier.m_text ? earlier.m_hash : UString::hash_value(text)) {}

  std::string_view Text() const { return m_text; }
  std::size_t Hash() const { return m_hash; }

 private:
  std::string_view m_text;
  std::size_t m_hash;
};

/// How a map holds its keys: texts as views of its own copies, anything else as it is.
template <class Key, class Hash>
struct KeyPolicy {
  using Stored = Key;
  using Query = const Key&;
  static std::size_t HashOf(const Key& key) { return Hash{}(key); }
  static bool Matches(const Key& stored, const Key& key) { return stored == key; }
  static const Key& Keep(KeyTexts&, const Key& key) { return key; }
};

template <class Hash>
struct KeyPolicy<UString, Hash> {
  using Stored = std::string_view;
  using Query = const TextKey&;
  static std::size_t HashOf(const TextKey& key) { return key.Hash(); }
  static std::size_t HashOf(std::string_view stored) { return UString::hash_value(stored); }
  static bool Matches(std::string_view stored, const TextKey& key) { return stored == key.Text(); }
  static std::string_view Keep(KeyTexts& texts, const TextKey& key) {
    return texts.Keep(key.Text());
  }
};

/// Whether two handles name one object in one context, without asking whether it still exists.
template <class Handle>
bool IsSameHandle(const Handle& first, const Handle& second) {
  if constexpr (std::is_same_v<Handle, QuantityRef>) {
    return false;  // a quantity handle may stand for a measure as well
  } else {
    return Stored(first) == Stored(second) && Access::ContextOf(first) == Access::ContextOf(second);
  }
}

/// Handles by key. The first entry under a key stays for as long as its object exists.
///
/// The entries lie in one array and an open-addressed index of twice their number finds them, so
/// that filling the maps for the whole catalogue makes a few large allocations, not one per entry.
template <class Handle, class Key = UString, class Hash = std::hash<Key>>
class HandleMap {
  using Policy = KeyPolicy<Key, Hash>;

 public:
  using Query = typename Policy::Query;

  /// Empty for a miss, and for an entry whose object has been deleted.
  Handle Find(Query key) const {
    const Entry* entry = EntryOf(key);
    return entry != nullptr && entry->handle.IsValid() ? entry->handle : Handle();
  }

  /// The entry as it was made, whether or not its object still exists; empty for a miss.
  Handle Peek(Query key) const {
    const Entry* entry = EntryOf(key);
    return entry != nullptr ? entry->handle : Handle();
  }

  /// False when the key is taken. `handle` names an object that exists, so an entry of the same
  /// handle takes the key without being asked again.
  bool Insert(Query key, const Handle& handle) {
    const std::uint32_t hash = MakeRoom(key);
    return Fill(SlotOf(key, hash), hash, key, handle);
  }

  /// Enters `handle` under a text that the map does not hold, given with its UString hash. The map
  /// keeps the view, so the text must outlive the entry: the fixed catalogue's texts, whose entries
  /// are known before the library runs, cost neither a lookup nor a copy.
  void InsertNew(std::string_view text, std::size_t hash, const Handle& handle)
    requires std::is_same_v<Key, UString>
  {
    MakeRoom();
    const std::uint32_t spread = Spread(hash);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = spread & mask;
    while (m_slots[slot].entry != 0) slot = (slot + 1) & mask;
    m_entries.push_back({text, handle});
    m_slots[slot] = {static_cast<std::uint32_t>(m_entries.size()), spread};
  }

  /// Insert, after `check(Peek(key))`, which may raise to leave the map as it was; the key is
  /// sought once for both.
  template <class Check>
  bool InsertChecked(Query key, const Handle& handle, Check&& check) {
    const std::uint32_t hash = MakeRoom(key);
    const std::size_t at = SlotOf(key, hash);
    const std::size_t entries = m_entries.size(), slots = m_slots.size();
    check(m_slots[at].entry != 0 ? m_entries[m_slots[at].entry - 1].handle : Handle());
    // A check that changed the map may have moved the key's slot.
    if (m_entries.size() != entries || m_slots.size() != slots) return Insert(key, handle);
    return Fill(at, hash, key, handle);
  }

  void Erase(Query key) {
    if (m_slots.empty()) return;
    std::size_t hole = SlotOf(key, HashOf(key));
    if (m_slots[hole].entry == 0) return;
    const std::uint32_t doomed = m_slots[hole].entry - 1;
    // Moves back each later slot of the run that the hole would cut off from its home.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t next = (hole + 1) & mask; m_slots[next].entry != 0; next = (next + 1) & mask) {
      const std::size_t home = m_slots[next].hash & mask;
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        m_slots[hole] = m_slots[next];
        hole = next;
      }
    }
    m_slots[hole] = {};
    // The last entry fills the gap in the array.
    const auto last = static_cast<std::uint32_t>(m_entries.size() - 1);
    if (doomed != last) {
      std::size_t slot = HashOf(m_entries[last].key) & mask;
      while (m_slots[slot].entry != last + 1) slot = (slot + 1) & mask;
      m_slots[slot].entry = doomed + 1;
      m_entries[doomed] = std::move(m_entries[last]);
    }
    m_entries.pop_back();
  }

  /// The entries made, also those whose object has gone.
  std::size_t Size() const { return m_entries.size(); }

  void Clear() {
    m_entries.clear();
    std::ranges::fill(m_slots, Slot{});
    m_texts.Clear();
  }

  /// Room for `count` entries, so that filling the map never grows it.
  void Reserve(std::size_t count) {
    m_entries.reserve(count);
    if (2 * count > m_slots.size()) Rehash(std::bit_ceil(std::max(kFewestSlots, 2 * count)));
  }

 private:
  static constexpr std::size_t kFewestSlots = 16;
  static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;

  struct Entry {
    typename Policy::Stored key;
    Handle handle;
  };
  struct Slot {
    std::uint32_t entry = 0;  ///< One more than the index of its entry; 0 for a free slot.
    std::uint32_t hash = 0;
  };

  // Spreads the keys whose hashes differ in their low bits alone, as small integers do.
  static std::uint32_t Spread(std::size_t hash) {
    return static_cast<std::uint32_t>((hash * kGoldenRatio) >> 32);
  }
  template <class Either>
  static std::uint32_t HashOf(const Either& key) {
    return Spread(Policy::HashOf(key));
  }

  /// The slot of `key`, or the free slot where it would go; 0 while there are no slots.
  std::size_t SlotOf(Query key, std::uint32_t hash) const {
    if (m_slots.empty()) return 0;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const Slot& at = m_slots[slot];
      if (at.entry == 0 || (at.hash == hash && Policy::Matches(m_entries[at.entry - 1].key, key)))
        return slot;
    }
  }

  // Room for one more entry.
  KORV_ALWAYS_INLINE void MakeRoom() {
    if (2 * (m_entries.size() + 1) > m_slots.size())
      Rehash(std::max<std::size_t>(kFewestSlots, 2 * m_slots.size()));
  }
  // The same; the hash of `key`.
  KORV_ALWAYS_INLINE std::uint32_t MakeRoom(Query key) {
    MakeRoom();
    return HashOf(key);
  }

  // Enters `handle` under `key` at its slot `at`, unless a living entry holds the key.
  KORV_ALWAYS_INLINE bool Fill(std::size_t at, std::uint32_t hash, Query key,
                               const Handle& handle) {
    Slot& slot = m_slots[at];
    if (slot.entry != 0) {
      Entry& taken = m_entries[slot.entry - 1];
      if (IsSameHandle(taken.handle, handle) || taken.handle.IsValid()) return false;
      taken.handle = handle;
      return true;
    }
    m_entries.push_back({Policy::Keep(m_texts, key), handle});
    slot = {static_cast<std::uint32_t>(m_entries.size()), hash};
    return true;
  }

  const Entry* EntryOf(Query key) const {
    if (m_slots.empty()) return nullptr;
    const Slot& at = m_slots[SlotOf(key, HashOf(key))];
    return at.entry != 0 ? &m_entries[at.entry - 1] : nullptr;
  }

  void Rehash(std::size_t size) {
    std::vector<Slot> slots(size);
    const std::size_t mask = size - 1;
    for (const Slot& used : m_slots) {
      if (used.entry == 0) continue;
      std::size_t slot = used.hash & mask;
      while (slots[slot].entry != 0) slot = (slot + 1) & mask;
      slots[slot] = used;
    }
    m_slots = std::move(slots);
  }

  std::vector<Entry> m_entries;
  std::vector<Slot> m_slots;  ///< A power of two of them, at most half in use.
  KeyTexts m_texts;
};

}  // namespace Zanth::Part::Unit::Private
