// Sets of addresses, and maps from an address to a small value, for tables that are asked on
// every check of a pointer. The entries lie in one array with open addressing, so that among many
// entries a lookup costs one cache miss, where a map of linked entries costs two and an
// allocation for each entry.
//
//   Zanth::AddressSet<Object> living(1024);
//   living.insert(object);
//   if (living.contains(pointer)) ...
//
//   Zanth::AddressMap<Node, std::uint64_t> serials;
//   serials.insert_or_assign(node, ++last_serial);
//   const std::uint64_t serial = serials.get(node);  // 0 once the node is erased
//
// A table only compares addresses; it never reads through them, so any pointer at all may be asked
// after. Insertion may move every entry; erasure may move those that follow in the same run. Not
// safe for use from several threads at once: SharedAddressSet, below, is.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "korv/compiler.h"
#include "korv/threading.h"

namespace Zanth {

namespace Detail {
template <class Key, class Value>
struct AddressSlot {
  const Key* key = nullptr;
  Value value{};  ///< value-initialised in a free slot
};
template <class Key>
struct AddressSlot<Key, void> {
  const Key* key = nullptr;
};
}  // namespace Detail

/// The addresses of `Key`s, each with a `Value` unless that is void. The key is never null.
template <class Key, class Value = void>
class AddressTable {
  static constexpr bool kIsMap = !std::is_void_v<Value>;

 public:
  /// `fewest_slots`, a power of two above 1, is the size that the array takes when the first entry
  /// comes.
  explicit AddressTable(std::size_t fewest_slots = 64) : m_fewestSlots(fewest_slots) {}

  std::size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }

  bool contains(const Key* key) const {
    return m_count != 0 && m_slots[FindSlot(key)].key != nullptr;
  }

  /// Adds `key` unless it is there already; answers whether it was added. Null is never added.
  bool insert(const Key* key)
    requires(!kIsMap)
  {
    return Place(key).added;
  }

  /// Gives `key` the value, adding it when it is absent. Null is never added. (A template only
  /// so that a set declares no parameter of type void.)
  template <class Mapped = Value>
    requires kIsMap
  void insert_or_assign(const Key* key, std::type_identity_t<Mapped> value) {
    if (Slot* slot = Place(key).slot) slot->value = value;
  }

  /// The value of `key`, or a value-initialised one for any other pointer, null too.
  Value get(const Key* key) const
    requires kIsMap
  {
    return m_count == 0 ? Value{} : m_slots[FindSlot(key)].value;
  }

  /// Answers whether `key` was there.
  bool erase(const Key* key) {
    if (m_count == 0) return false;
    std::size_t hole = FindSlot(key);
    if (m_slots[hole].key == nullptr) return false;
    --m_count;
    // Later entries of the run move back into the hole, unless that would place them before the
    // slot where their search starts; so no search ever meets a free slot before its key.
    for (std::size_t next = Next(hole); m_slots[next].key != nullptr; next = Next(next)) {
      if (Distance(Home(m_slots[next].key), next) >= Distance(hole, next)) {
        m_slots[hole] = m_slots[next];
        hole = next;
      }
    }
    m_slots[hole] = {};
    return true;
  }

  /// Calls `visit` with each key, and its value in a map, in no particular order. `visit` must
  /// not change the table.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const Slot& slot : m_slots) {
      if (slot.key == nullptr) continue;
      if constexpr (kIsMap) {
        visit(slot.key, slot.value);
      } else {
        visit(slot.key);
      }
    }
  }

 private:
  using Slot = Detail::AddressSlot<Key, Value>;

  // Fibonacci hashing: the multiplication spreads addresses that differ only in their low bits,
  // as those of objects from one allocator do, and the top bits pick the slot.
  static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;

  std::size_t Home(const Key* key) const {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::size_t>((address * kGoldenRatio) >> m_shift);
  }
  std::size_t Next(std::size_t at) const { return (at + 1) & (m_slots.size() - 1); }
  std::size_t Distance(std::size_t from, std::size_t to) const {
    return (to - from) & (m_slots.size() - 1);
  }

  // The key's slot, or the free one where it would go. There is always a free slot, since the
  // table is at most half full.
  std::size_t FindSlot(const Key* key) const {
    std::size_t at = Home(key);
    while (m_slots[at].key != nullptr && m_slots[at].key != key) at = Next(at);
    return at;
  }

  struct Placed {
    Slot* slot;  ///< null for a null key
    bool added;
  };

  // The slot of `key`, taken for it when it is absent.
  Placed Place(const Key* key) {
    if (key == nullptr) return {nullptr, false};
    // At most half full, so that runs stay short and a miss ends soon at a free slot.
    if (2 * (m_count + 1) > m_slots.size()) Grow();
    Slot& slot = m_slots[FindSlot(key)];
    if (slot.key != nullptr) return {&slot, false};
    slot.key = key;
    ++m_count;
    return {&slot, true};
  }

  void Grow() {
    std::vector<Slot> old(std::max(m_fewestSlots, 2 * m_slots.size()));
    old.swap(m_slots);
    m_shift = 64 - std::countr_zero(m_slots.size());
    for (const Slot& slot : old) {
      if (slot.key != nullptr) m_slots[FindSlot(slot.key)] = slot;
    }
  }

  std::vector<Slot> m_slots;  ///< a power of two of them, or none before the first entry
  std::size_t m_count = 0;
  std::size_t m_fewestSlots;
  int m_shift = 64;
};

template <class Key>
using AddressSet = AddressTable<Key>;

/// A set of addresses that any number of threads may ask while others change it.
///
///   Zanth::SharedAddressSet<Object> living(1024);
///   {
///     const auto changing = living.Change();
///     living.insert(changing, object);
///   }
///   if (living.contains(pointer)) ...  // any thread, no lock
///
/// A question takes no lock: it reads the set's version before and after it looks, and looks again
/// when a change came in between. Changes take turns under the set's lock, which Change hands out
/// so that the caller can keep other tables under the same lock; a thread that holds it must not
/// ask the set. The arrays that growth leaves behind are kept, since a question may still be
/// reading one: together they are never larger than the current one. The set never shrinks.
template <class Key>
class SharedAddressSet {
 public:
  /// The right to change the set, for as long as it lives.
  class [[nodiscard]] Changing {
   public:
    explicit Changing(const SharedAddressSet& set) : m_lock(set.m_lock) {
      set.m_version.store(set.m_version.load(std::memory_order_relaxed) + 1,
                          std::memory_order_relaxed);
      m_version = &set.m_version;
    }
    ~Changing() {
      m_version->store(m_version->load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
    Changing(const Changing&) = delete;
    Changing& operator=(const Changing&) = delete;

   private:
    std::lock_guard<System::Threading::SpinLock> m_lock;
    std::atomic<std::uint64_t>* m_version = nullptr;
  };

  /// `fewest_slots`, a power of two above 1, is the size of the first array.
  explicit SharedAddressSet(std::size_t fewest_slots = 64) { Grow(fewest_slots); }

  Changing Change() const { return Changing(*this); }

  /// Any thread, at any time, but not under Change.
  bool contains(const Key* key) const {
    bool found = false;
    return key != nullptr && (Ask(key, found) ? found : AskUntilStill(key));
  }

  /// Under Change, like everything below. Null is never added.
  bool insert(const Changing& /*changing*/, const Key* key) {
    if (key == nullptr) return false;
    if (2 * (m_count + 1) > Current().size()) Grow(2 * Current().size());
    auto& slot = Current().SlotOf(key);
    if (slot.load(std::memory_order_relaxed) == key) return false;
    slot.store(key, std::memory_order_release);
    ++m_count;
    return true;
  }

  bool erase(const Changing& /*changing*/, const Key* key) {
    const bool erased = key != nullptr && Current().Erase(key);
    m_count -= erased ? 1 : 0;
    return erased;
  }

  std::size_t size(const Changing& /*changing*/) const { return m_count; }

  /// `visit` must not change the set.
  template <class Visit>
  void ForEach(const Changing& /*changing*/, Visit visit) const {
    const Slots slots = Current();
    for (std::size_t at = 0; at < slots.size(); ++at) {
      if (const Key* key = slots.at[at].load(std::memory_order_relaxed)) visit(key);
    }
  }

 private:
  using Slot = std::atomic<const Key*>;

  // The current array as one question sees it. A question may read the shift of one array and
  // the address of a larger one, and then stays inside the larger; the version sends it back.
  struct Slots {
    Slot* at;
    int shift;

    std::size_t mask() const { return ~std::size_t{0} >> shift; }
    std::size_t size() const { return mask() + 1; }
    std::size_t Home(const Key* key) const {
      const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
      return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15) >> shift);
    }
    std::size_t Step(std::size_t index) const { return (index + 1) & mask(); }

    // A look while a change goes on may meet a run that seems endless.
    bool Holds(const Key* key) const {
      std::size_t index = Home(key);
      for (std::size_t looked = 0; looked <= mask(); ++looked, index = Step(index)) {
        const Key* there = at[index].load(std::memory_order_acquire);
        if (there == key) return true;
        if (there == nullptr) return false;
      }
      return false;
    }

    // The slot of `key`, or the free one where it would go.
    Slot& SlotOf(const Key* key) const {
      std::size_t index = Home(key);
      for (const Key* there;
           (there = at[index].load(std::memory_order_relaxed)) != nullptr && there != key;) {
        index = Step(index);
      }
      return at[index];
    }

    // Later keys of the run move into the hole unless that would put them before their home, as
    // in AddressTable.
    bool Erase(const Key* key) const {
      Slot* hole = &SlotOf(key);
      if (hole->load(std::memory_order_relaxed) == nullptr) return false;
      for (std::size_t next = Step(hole - at);; next = Step(next)) {
        const Key* moving = at[next].load(std::memory_order_relaxed);
        if (moving == nullptr) break;
        const auto from_hole = (next - static_cast<std::size_t>(hole - at)) & mask();
        if (((next - Home(moving)) & mask()) >= from_hole) {
          hole->store(moving, std::memory_order_release);
          hole = &at[next];
        }
      }
      hole->store(nullptr, std::memory_order_release);
      return true;
    }
  };

  // Whether no change came while it looked.
  bool Ask(const Key* key, bool& found) const {
    const std::uint64_t before = m_version.load(std::memory_order_acquire);
    found = Current().Holds(key);
    // The slots are read with acquire, so this read comes after them.
    return before % 2 == 0 && m_version.load(std::memory_order_relaxed) == before;
  }

  // Out of line, so that the first look needs no frame for the waiting.
  KORV_NOINLINE bool AskUntilStill(const Key* key) const {
    for (bool found = false;; std::this_thread::yield()) {
      if (Ask(key, found)) return found;
    }
  }

  Slots Current() const {
    // The shift first: a new array is published before its shift.
    const int shift = m_shift.load(std::memory_order_acquire);
    return {m_slots.load(std::memory_order_acquire), shift};
  }

  // Also makes the first array, which has no predecessor.
  void Grow(std::size_t size) {
    const Slots old = Current();
    auto& grown = m_arrays.emplace_back(new Slot[size]{});
    const Slots slots{grown.get(), 64 - std::countr_zero(size)};
    for (std::size_t at = 0; old.at != nullptr && at < old.size(); ++at) {
      if (const Key* key = old.at[at].load(std::memory_order_relaxed))
        slots.SlotOf(key).store(key, std::memory_order_relaxed);
    }
    m_slots.store(slots.at, std::memory_order_release);
    m_shift.store(slots.shift, std::memory_order_release);
  }

  mutable System::Threading::SpinLock m_lock;
  mutable std::atomic<std::uint64_t> m_version{0};  ///< Odd while a change goes on.
  std::atomic<Slot*> m_slots{nullptr};
  std::atomic<int> m_shift{63};                   ///< Until the constructor makes the first array.
  std::vector<std::unique_ptr<Slot[]>> m_arrays;  ///< The current one last.
  std::size_t m_count = 0;
};

template <class Key, class Value>
using AddressMap = AddressTable<Key, Value>;

}  // namespace Zanth
