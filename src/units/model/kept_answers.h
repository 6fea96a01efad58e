// Answers worked out from objects, kept until an object changes. The object manager's change count
// moves with every change to any object, so an answer found at one count is still right while the
// count has not moved; a kept answer is believed only then.
//
// Conversions run on any thread that reads the units, so a kept answer may be read while another
// thread writes its slot. Each slot carries a sequence number that is odd while it is written: a
// writer claims the slot by moving the number on atomically and gives up when another holds it, and
// a reader believes what it copied only when the number was even and unchanged around the copy.
// Nobody waits, and a reader never sees half of one answer and half of another.
//
// In front of the shared answers, each thread keeps answers of its own, which no other thread reads
// or writes and which are therefore plain memory: a conversion that finds its answer there reads no
// sequence number and writes nothing. They are believed at their count like the shared ones, so a
// change made on any thread is seen by every thread's next conversion. That a thread keeps them
// changes no answer: each is what working it out afresh at that count gives.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "korv/compiler.h"
#include "korv/debug.h"
#include "korv/thread_storage.h"

namespace Zanth::Part::Unit::Private {

/// One value of plain bytes that any thread may read or write at any time. A write gives up
/// rather than wait when another write is under way; a read answers nothing rather than a torn
/// value. Never written, it answers nothing.
template <class Value>
class SequencedSlot {
  static_assert(std::is_trivially_copyable_v<Value> && sizeof(Value) % 8 == 0);

 public:
  /// Whether the slot held a whole value, which is then in `out`. Otherwise `out` holds anything.
  /// The words go straight to `out`, a word at a time, so that reading its members one by one
  /// finds each in the store that wrote it.
  bool Read(Value& out) const {
    const std::uint64_t before = m_sequence.load(std::memory_order_acquire);
    if (before == 0 || (before & 1) != 0) return false;
    // Acquiring each word orders the second look at the number after all of them: a word that a
    // later writer stored shows that writer's claim.
    [&]<std::size_t... i>(std::index_sequence<i...>) {
      auto* bytes = reinterpret_cast<unsigned char*>(&out);
      std::uint64_t word = 0;
      ((word = m_words[i].load(std::memory_order_acquire), std::memcpy(bytes + 8 * i, &word, 8)),
       ...);
    }(std::make_index_sequence<kWords>{});
    return m_sequence.load(std::memory_order_relaxed) == before;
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
  static constexpr std::size_t kWords = sizeof(Value) / 8;

  std::atomic<std::uint64_t> m_sequence{0};
  std::array<std::atomic<std::uint64_t>, kWords> m_words{};
};

/// A few answers by key, in sets of a few slots, so that keys that meet in one set do not push
/// each other out in turn. `Spread` maps a key to 64 bits whose top bits pick the set. The newest
/// answer of a set comes first. Any thread may find and keep answers.
template <class Key, class Value, class Spread, int kSetBits = 5>
class KeptAnswers {
 public:
  struct Entry {
    Key key;
    std::uint64_t changes;
    Value value;
  };

  /// Whether an answer is kept for `key` at `changes`; it is then in `out.value`.
  bool Find(const Key& key, std::uint64_t changes, Entry& out) const {
    const Slot* set = SetOf(key);
    for (std::size_t i = 0; i < kWays; ++i) {
      if (set[i].Read(out) && out.changes == changes && out.key == key) return true;
    }
    return false;
  }

  /// Keeps `value` for `key`: in the place of the key's own answer, or else first in its set,
  /// moving the others on and dropping the oldest. Another thread that keeps an answer in the same
  /// set at the same moment may win, and then this one is dropped.
  void Keep(const Key& key, std::uint64_t changes, const Value& value) {
    Slot* set = SetOf(key);
    Entry entry;
    std::size_t place = kWays - 1;
    for (std::size_t i = 0; i < kWays; ++i) {
      if (set[i].Read(entry) && entry.key == key) {
        place = i;
        break;
      }
    }
    for (std::size_t i = place; i > 0; --i) {
      if (set[i - 1].Read(entry)) set[i].Write(entry);
    }
    set[0].Write({key, changes, value});
  }

 private:
  static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
  static constexpr std::size_t kWays = 4;

  using Slot = SequencedSlot<Entry>;

  const Slot* SetOf(const Key& key) const {
    return &m_slots[kWays *
                    static_cast<std::size_t>((Spread{}(key)*kGoldenRatio) >> (64 - kSetBits))];
  }
  Slot* SetOf(const Key& key) { return const_cast<Slot*>(std::as_const(*this).SetOf(key)); }

  std::array<Slot, kWays << kSetBits> m_slots{};
};

/// Answers of the same kind that one thread keeps for itself, in front of those that threads share:
/// a slot of those costs its sequence number twice on every read, and a thread that keeps an answer
/// there takes the line of memory from the others. No other thread reads or writes these, so they
/// are plain memory. The answer kept last is asked first, since conversions come in runs of one
/// pair; behind it, sets of a few, where a new answer comes first and moves the others on.
/// `Spread` maps a key to 64 bits whose top bits pick the set.
template <class Key, class Value, class Spread, int kSetBits, std::size_t kWays = 2>
class KeptByThread {
 public:
  /// The answer that the calling thread kept last, if it is the one for `key` at `changes`; or
  /// null. It lies in the thread's own block, so that it is reached without a pointer to follow.
  /// Found, it was kept while the debug service was off and still is. `kKeyInMemory` says that
  /// the key's words lie in memory as they are, where they are best read two at a time; a key
  /// made of values in registers is compared word by word, since storing its words to read them
  /// two at a time would wait on the stores.
  template <bool kKeyInMemory>
  KORV_ALWAYS_INLINE static const Value* FindLast(const Key& key, std::uint64_t changes) {
    return t_last.template HoldsAll<kKeyInMemory>(key, changes) ? &t_last.value : nullptr;
  }

  /// The answer kept for `key` at `changes`, or null.
  KORV_ALWAYS_INLINE const Value* Find(const Key& key, std::uint64_t changes) const {
    const Set& set = SetOf(key);
    const Value* found = nullptr;
    // Each way in turn, unrolled: a loop's own branch would be foreseen wrong as often.
    [&]<std::size_t... i>(std::index_sequence<i...>) {
      static_cast<void>(((set.ways[i].Holds(key, changes) && (found = &set.ways[i].value)) || ...));
    }(std::make_index_sequence<kWays>{});
    return found;
  }

  /// Keeps the answer in its set, and `last`, when given, as the thread's last answer for the key
  /// while the debug service is off: the path of the last answer asks for no trace. Turning a
  /// debug token on moves the change count, after the switch, so that a last answer kept before
  /// is not believed again. `last` may be the answer in another form, which its readers know.
  void Keep(const Key& key, std::uint64_t changes, const Value& value, const Value* last) {
    Set& set = const_cast<Set&>(SetOf(key));
    std::size_t place = kWays - 1;
    for (std::size_t i = 0; i < kWays; ++i) {
      if (set.ways[i].key == key) {
        place = i;
        break;
      }
    }
    for (std::size_t i = place; i > 0; --i) set.ways[i] = set.ways[i - 1];
    set.ways[0] = {key, changes, value};
    if (last != nullptr && !RDEBUG__enabled) t_last = {key, changes, *last};
  }

  /// The calling thread's answers; null until `MakeForThisThread` has made them, and again once
  /// the thread's end has freed them.
  KORV_ALWAYS_INLINE static const KeptByThread* OfThisThread() { return OfThread::Get(); }

  /// The calling thread's answers, made on its first call and freed as the thread ends; null once
  /// the thread's end has begun, when a conversion keeps nothing of its own. They are tens of
  /// kilobytes or more, which every thread would carry in its own storage, and which would not fit
  /// the reserve that the fixed model of `t_last` and of the platform's pointer to them takes that
  /// storage from.
  static KeptByThread* MakeForThisThread() { return OfThread::Make(); }

 private:
  static constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
  // No count of changes is ever this one.
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};

  // The words of a key whose bytes are all it is, so that equal words are equal keys; 0 for any
  // other key, which is compared with its own ==.
  static constexpr std::size_t kKeyWords =
      std::has_unique_object_representations_v<Key> && sizeof(Key) % 8 == 0 ? sizeof(Key) / 8 : 0;

  KORV_ALWAYS_INLINE static std::uint64_t WordOf(const Key& key, std::size_t i) {
    std::uint64_t word;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&key) + 8 * i, 8);
    return word;
  }

  struct Entry {
    Key key{};
    std::uint64_t changes = kNever;
    Value value{};

    /// Whether this is the answer for `key` at `changes`.
    KORV_ALWAYS_INLINE bool Holds(const Key& other, std::uint64_t at) const {
      return changes == at && key == other;
    }

    /// The same, for the thread's last answer, which holds the key asked for on most calls where
    /// it is asked first: a key of whole words is compared with the count as one sum of their
    /// differences, under one branch, where a branch for each word costs more than the words
    /// that it might spare; a key of pairs of words, two words at a time, since the last path
    /// spends its time reading memory. In a set, where the first word most often tells another
    /// key, the words are compared one by one.
    template <bool kInPairs>
    KORV_ALWAYS_INLINE bool HoldsAll(const Key& other, std::uint64_t at) const {
      if constexpr (kInPairs && kKeyWords > 0 && kKeyWords % 2 == 0) {
        using Pair = std::uint64_t __attribute__((vector_size(16)));
        Pair mine[kKeyWords / 2];
        Pair asked[kKeyWords / 2];
        std::memcpy(mine, &key, sizeof mine);
        std::memcpy(asked, &other, sizeof asked);
        Pair differ = mine[0] ^ asked[0];
        for (std::size_t i = 1; i < kKeyWords / 2; ++i) differ |= mine[i] ^ asked[i];
        return (differ[0] | differ[1] | (changes ^ at)) == 0;
      } else if constexpr (kKeyWords > 0) {
        std::uint64_t differ = changes ^ at;
        [&]<std::size_t... i>(std::index_sequence<i...>) {
          ((differ |= WordOf(key, i) ^ WordOf(other, i)), ...);
        }(std::make_index_sequence<kKeyWords>{});
        return differ == 0;
      } else {
        return Holds(other, at);
      }
    }
  };

  struct Set {
    Entry ways[kWays];
  };

  const Set& SetOf(const Key& key) const {
    return m_sets[static_cast<std::size_t>((Spread{}(key)*kGoldenRatio) >> (64 - kSetBits))];
  }

  // Freed at the thread's end by the platform rather than by a destructor of a `thread_local`
  // object: with the MinGW run-time such a destructor in a DLL ran after the thread's other
  // storage was gone, and ending threads corrupted the heap. The platform also clears its pointer
  // to them as it frees them, at whatever point of the thread's end that comes, so that what
  // converts later in the end (a `thread_local` object's destructor, other libraries' end work)
  // finds none and works each answer out afresh, as a conversion that keeps nothing.
  using OfThread = Zanth::System::Threading::ThreadBlock<KeptByThread>;

  std::array<Set, std::size_t{1} << kSetBits> m_sets{};

  // Read on every conversion, at a fixed offset from the thread's pointer. That model takes the
  // library's whole thread storage from the reserve for libraries loaded late, which is why the
  // sets lie behind the platform's pointer and not here. It holds a copy, so it stays right after
  // the sets are freed; nothing is kept in it once they are. A key of pairs of words starts on a
  // boundary of 16 bytes, so that each pair is read whole.
  static constexpr std::size_t kLastAlignment = kKeyWords % 2 == 0 && kKeyWords > 0 ? 16 : 8;
  KORV_FIXED_THREAD_STORAGE alignas(
      kLastAlignment) static constinit inline thread_local Entry t_last{};
};

}  // namespace Zanth::Part::Unit::Private
