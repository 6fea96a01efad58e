// Answers worked out from objects, kept until an object changes. The object manager's change count
// moves with every change to any object, so an answer found at one count is still right while the
// count has not moved; a kept answer is believed only then.
//
// Conversions run on any thread that reads the units, so a kept answer may be read while another
// thread writes its slot. Each slot carries a sequence number that is odd while it is written: a
// writer claims the slot by moving the number on atomically and gives up when another holds it, and
// a reader believes what it copied only when the number was even and unchanged around the copy.
// Nobody waits, and a reader never sees half of one answer and half of another.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

namespace Zanth::Part::Unit::Private {

/// One value of plain bytes that any thread may read or write at any time. A write gives up
/// rather than wait when another write is under way; a read answers nothing rather than a torn
/// value. Never written, it answers nothing.
template <class Value>
class SequencedSlot {
  static_assert(std::is_trivially_copyable_v<Value>);

 public:
  std::optional<Value> Read() const {
    const std::uint64_t before = m_sequence.load(std::memory_order_acquire);
    if (before == 0 || (before & 1) != 0) return std::nullopt;
    std::array<std::uint64_t, kWords> words;
    // Acquiring each word orders the second look at the number after all of them: a word that a
    // later writer stored shows that writer's claim.
    for (std::size_t i = 0; i < kWords; ++i) words[i] = m_words[i].load(std::memory_order_acquire);
    if (m_sequence.load(std::memory_order_relaxed) != before) return std::nullopt;
    Value value;
    std::memcpy(static_cast<void*>(&value), words.data(), sizeof value);
    return value;
  }

  /// Whether `value` was written; false when another thread was writing the slot.
  bool Write(const Value& value) {
    std::uint64_t sequence = m_sequence.load(std::memory_order_relaxed);
    if ((sequence & 1) != 0 ||
        !m_sequence.compare_exchange_strong(sequence, sequence + 1, std::memory_order_acquire,
                                            std::memory_order_relaxed)) {
      return false;
    }
    std::array<std::uint64_t, kWords> words{};
    std::memcpy(words.data(), &value, sizeof value);
    for (std::size_t i = 0; i < kWords; ++i) m_words[i].store(words[i], std::memory_order_release);
    m_sequence.store(sequence + 2, std::memory_order_release);
    return true;
  }

 private:
  static constexpr std::size_t kWords = (sizeof(Value) + 7) / 8;

  std::atomic<std::uint64_t> m_sequence{0};
  std::array<std::atomic<std::uint64_t>, kWords> m_words{};
};

/// A few answers by key, in pairs of slots, so that two keys that meet in one slot do not push each
/// other out in turn. `Spread` maps a key to 64 bits whose top bits pick the pair; with no bits
/// there is one pair. Any thread may find and keep answers.
template <class Key, class Value, class Spread, int kPairBits = 5>
class KeptAnswers {
 public:
  /// The answer kept for `key` at `changes`, if any.
  std::optional<Value> Find(const Key& key, std::uint64_t changes) const {
    const Slot* pair = &m_slots[FirstOf(key)];
    for (int i = 0; i < 2; ++i) {
      const std::optional<Entry> entry = pair[i].Read();
      if (entry.has_value() && entry->changes == changes && entry->key == key) return entry->value;
    }
    return std::nullopt;
  }

  /// Keeps `value` for `key`, in the place of the older answer of its pair. Another thread that
  /// keeps an answer in the same pair at the same moment may win, and then this one is dropped.
  void Keep(const Key& key, std::uint64_t changes, const Value& value) {
    Slot* pair = &m_slots[FirstOf(key)];
    if (const std::optional<Entry> newer = pair[0].Read()) pair[1].Write(*newer);
    pair[0].Write({key, changes, value});
  }

 private:
  static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;

  struct Entry {
    Key key;
    std::uint64_t changes;
    Value value;
  };
  using Slot = SequencedSlot<Entry>;

  static std::size_t FirstOf(const Key& key) {
    if constexpr (kPairBits == 0) {
      return 0;
    } else {
      return 2 * static_cast<std::size_t>((Spread{}(key)*kGoldenRatio) >> (64 - kPairBits));
    }
  }

  std::array<Slot, std::size_t{2} << kPairBits> m_slots{};
};

}  // namespace Zanth::Part::Unit::Private
