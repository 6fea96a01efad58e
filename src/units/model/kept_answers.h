// Answers worked out from objects, kept until an object changes. The object manager's change count
// moves with every change to any object, so an answer found at one count is still right while the
// count has not moved; a kept answer is believed only then.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Zanth::Part::Unit::Private {

/// A few answers by key, in pairs of slots, so that two keys that meet in one slot do not push each
/// other out in turn. `Spread` maps a key to 64 bits whose top bits pick the pair. Like the units
/// themselves, a table belongs to the one thread that works with them.
template <class Key, class Value, class Spread, int kPairBits = 5>
class KeptAnswers {
 public:
  /// The answer kept for `key` at `changes`, or null. The two slots are compared without a branch
  /// between them, since either may hold a key that is asked for often.
  const Value* Find(const Key& key, std::uint64_t changes) const {
    const Slot* pair = &m_slots[FirstOf(key)];
    const bool inFirst = pair[0].used & (pair[0].changes == changes) & (pair[0].key == key);
    const bool inSecond = pair[1].used & (pair[1].changes == changes) & (pair[1].key == key);
    if (!(inFirst | inSecond)) return nullptr;
    return inFirst ? &pair[0].value : &pair[1].value;
  }

  /// Keeps `value` for `key`, in the place of the older answer of its pair.
  void Keep(const Key& key, std::uint64_t changes, const Value& value) {
    const std::size_t first = FirstOf(key);
    m_slots[first + 1] = m_slots[first];
    m_slots[first] = {key, changes, value, true};
  }

 private:
  static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;

  struct Slot {
    Key key{};
    std::uint64_t changes = 0;
    Value value{};
    bool used = false;
  };

  static std::size_t FirstOf(const Key& key) {
    return 2 * static_cast<std::size_t>((Spread{}(key)*kGoldenRatio) >> (64 - kPairBits));
  }

  std::array<Slot, std::size_t{2} << kPairBits> m_slots{};
};

}  // namespace Zanth::Part::Unit::Private
