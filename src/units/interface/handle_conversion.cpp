// Conversion between the unit types of two handles, the form that most callers use, and between
// two types, which are seen as by handles without a context.
#include <cstdint>
#include <optional>

#include "interface/seen_conversion.h"
#include "korv/compiler.h"
#include "korv/om/object.h"
#include "model/kept_answers.h"
#include "qelutils/units/conversion.h"

namespace Zanth::Part::Unit {
namespace {

// Conversions come back to the same few pairs of handles. A pair whose handles both saw their own
// types is kept with the two types' metric data, at the change count at which both were seen,
// unless their dimensions were reported, so that every report is made again.
struct HandlePair {
  const Type* from = nullptr;
  const OM::MethodicObject* fromContext = nullptr;
  const Type* to = nullptr;
  const OM::MethodicObject* toContext = nullptr;
  bool operator==(const HandlePair& other) const = default;
};

// The types alone pick the set, which is all the kept path has time for; handles of one pair of
// types in several contexts share it. The source is spread once on its own, so that pairs whose
// addresses differ alike do not meet.
struct SpreadHandlePair {
  std::uint64_t operator()(const HandlePair& pair) const {
    return reinterpret_cast<std::uintptr_t>(pair.from) * 0x9E3779B97F4A7C15 ^
           reinterpret_cast<std::uintptr_t>(pair.to);
  }
};

// A thread keeps its pairs of handles in 1,024 sets of two (about 150 KB). The types' addresses
// spread the pairs of a working set at random, and differently in each process: with 256 sets, the
// 72 pairs of twelve types of two measures met three to a set in about one process of two, where
// the three pushed each other out in turn, and some eight sets held two pairs or more, where a
// branch on a pair's place was often foreseen wrong. With 1,024, two or three sets hold two pairs,
// and three pairs meet in one set in about one process of twenty.
using KeptPairs = Private::KeptAnswers<HandlePair, Private::PairData, SpreadHandlePair, 6>;
using PairsOfThread = Private::KeptByThread<HandlePair, Private::PairData, SpreadHandlePair, 10>;

// Constant from the start and never destroyed, so that it needs no guard and serves at any time.
constinit KeptPairs g_knownPairs;

// A kept pair is converted and traced by the handles' types: where a handle saw its part's type
// of its name instead, the pair is kept only when that answers alike, with one type seen where
// the handles name one and the same names in the trace.
bool ConvertsAsItsHandles(const HandlePair& key, const Private::SeenType& source,
                          const Private::SeenType& target) {
  const auto named = [](const Type* asked, const Type* seen) {
    return asked == seen ||
           Private::View(asked->GetNameChars()) == Private::View(seen->GetNameChars());
  };
  return (key.from == key.to) == (source.type == target.type) && named(key.from, source.type) &&
         named(key.to, target.type);
}

// Keeps a pair for the calling thread, if it keeps any, and as its last unless it converts a type
// to itself or between two offset types.
void KeepForThread(PairsOfThread* own, const HandlePair& key, std::uint64_t changes,
                   const Private::PairData& data) {
  if (own == nullptr) return;
  const std::optional<Private::PairData> last =
      key.from != key.to ? Private::AsLastAnswer(data) : std::nullopt;
  own->Keep(key, changes, data, last ? &*last : nullptr);
}

// The answer for a pair that the calling thread does not keep: from the answers that threads
// share, or else worked out afresh, and kept where it may be; late in the thread's end, when the
// thread keeps nothing of its own, only where threads share them.
KORV_NOINLINE double ConvertAfresh(const Type* from, const OM::MethodicObject* fromContext,
                                   const Type* to, const OM::MethodicObject* toContext,
                                   std::uint64_t changes, double value) {
  const HandlePair key{from, fromContext, to, toContext};
  PairsOfThread* own = PairsOfThread::MakeForThisThread();
  KeptPairs::Entry shared;
  if (key.from != nullptr && key.to != nullptr && g_knownPairs.Find(key, changes, shared)) {
    KeepForThread(own, key, changes, shared.value);
    return Private::ConvertKept(*key.from, *key.to, shared.value, value);
  }
  // The source is seen first, should either be copied into its part.
  Private::SeenType source = Private::See(key.from, key.fromContext, Private::Seeing::kToConvert);
  Private::SeenType target = Private::See(key.to, key.toContext, Private::Seeing::kToConvert);
  bool agreed = false;
  const double result = Private::ConvertSeen(source, target, value, Private::kMetricData, &agreed);
  if (Private::MayKeep(source, target, agreed, changes) &&
      ConvertsAsItsHandles(key, source, target)) {
    const Private::PairData data = Private::DataOf(source, target);
    g_knownPairs.Keep(key, changes, data);
    KeepForThread(own, key, changes, data);
  }
  return result;
}

// The answer for a pair that the calling thread did not keep last at `changes`: from its other
// answers, or else as above. Each path apart from the one before it, so that each converts a pair
// kept there in a small frame with few registers to save; this one takes the pair's four pointers
// as they come, in registers, and so does the path after it.
KORV_NOINLINE double ConvertNotLast(const Type* from, const OM::MethodicObject* fromContext,
                                    const Type* to, const OM::MethodicObject* toContext,
                                    std::uint64_t changes, double value) {
  const HandlePair key{from, fromContext, to, toContext};
  if (const PairsOfThread* own = PairsOfThread::OfThisThread()) {
    if (const Private::PairData* kept = own->Find(key, changes)) {
      return Private::ConvertKept(*from, *to, *kept, value);
    }
  }
  return ConvertAfresh(from, fromContext, to, toContext, changes, value);
}

// The same for two handles, which it reads again itself, so that the kept path need not hold their
// four words apart from comparing them.
KORV_NOINLINE double ConvertHandlesNotLast(const TypeRef& from, const TypeRef& to,
                                           std::uint64_t changes, double value) {
  return ConvertNotLast(Private::Access::TypeOf(from), Private::Access::ContextOf(from),
                        Private::Access::TypeOf(to), Private::Access::ContextOf(to), changes,
                        value);
}

// What Convert answers for the two handles that `key` holds, where `notLast` converts a pair that
// the thread did not keep last. A kept pair never holds a null type. `kKeyInMemory`: the key is
// the words of two handles in the caller's memory, rather than values in registers.
template <bool kKeyInMemory, class NotLast>
KORV_ALWAYS_INLINE inline double ConvertPair(const HandlePair& key, double value, NotLast notLast) {
  const std::uint64_t changes = OM_ask_change_count();
  if (const Private::PairData* kept = PairsOfThread::FindLast<kKeyInMemory>(key, changes)) {
    return Private::ConvertKeptLast(*kept, value);
  }
  return notLast(changes);
}

}  // namespace

KORV_LINE_ALIGNED double Convert(const TypeRef& from, const TypeRef& to, const double& value) {
  return ConvertPair<true>({Private::Access::TypeOf(from), Private::Access::ContextOf(from),
                            Private::Access::TypeOf(to), Private::Access::ContextOf(to)},
                           value, [&](std::uint64_t changes) {
                             return ConvertHandlesNotLast(from, to, changes, value);
                           });
}

KORV_LINE_ALIGNED double Convert(const Type* from, const Type* to, const double& value) {
  if (from == nullptr || to == nullptr) return value;
  return ConvertPair<false>({from, nullptr, to, nullptr}, value, [&](std::uint64_t changes) {
    return ConvertNotLast(from, nullptr, to, nullptr, changes, value);
  });
}

}  // namespace Zanth::Part::Unit
