// Conversion between the unit types of two handles, the form that most callers use, and between
// two types, which are seen as by handles without a context.
#include <cstdint>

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

struct SpreadHandlePair {
  std::uint64_t operator()(const HandlePair& pair) const {
    const auto spread = [](const void* type, const void* context) {
      return reinterpret_cast<std::uintptr_t>(type) ^
             (reinterpret_cast<std::uintptr_t>(context) >> 4);
    };
    const std::uint64_t to = spread(pair.to, pair.toContext);
    return spread(pair.from, pair.fromContext) ^ (to << 17 | to >> 47);
  }
};

using KeptPairs = Private::KeptAnswers<HandlePair, Private::PairData, SpreadHandlePair, 6>;

// Constant from the start and never destroyed, so that it needs no guard and serves at any time.
constinit KeptPairs g_knownPairs;

// The answer for a pair that is not kept at `changes`, kept when it may be. Apart from the kept
// path, so that a kept pair is converted in a small frame with few registers to save.
KORV_NOINLINE double ConvertAfresh(const HandlePair& key, std::uint64_t changes, double value) {
  // The source is seen first, should either be copied into its part.
  Private::SeenType source = Private::See(key.from, key.fromContext, Private::Seeing::kToConvert);
  Private::SeenType target = Private::See(key.to, key.toContext, Private::Seeing::kToConvert);
  bool agreed = false;
  const double result = Private::ConvertSeen(source, target, value, Private::kMetricData, &agreed);
  if (Private::MayKeep(source, target, agreed, changes)) {
    g_knownPairs.Keep(key, changes, Private::DataOf(source, target));
  }
  return result;
}

// What Convert answers for the two handles that `key` holds.
double ConvertPair(const HandlePair& key, double value) {
  const std::uint64_t changes = OM_ask_change_count();
  KeptPairs::Entry kept;
  if (key.from != nullptr && key.to != nullptr && g_knownPairs.Find(key, changes, kept)) {
    return Private::ConvertKept(*key.from, *key.to, kept.value, value);
  }
  return ConvertAfresh(key, changes, value);
}

}  // namespace

double Convert(const TypeRef& from, const TypeRef& to, const double& value) {
  return ConvertPair({Private::Access::TypeOf(from), Private::Access::ContextOf(from),
                      Private::Access::TypeOf(to), Private::Access::ContextOf(to)},
                     value);
}

double Convert(const Type* from, const Type* to, const double& value) {
  if (from == nullptr || to == nullptr) return value;
  return ConvertPair({from, nullptr, to, nullptr}, value);
}

}  // namespace Zanth::Part::Unit
