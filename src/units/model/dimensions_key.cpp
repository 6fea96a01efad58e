#include <cstdint>
#include <unordered_map>

#include "korv/error.h"
#include "korv/om/hash.h"
#include "model/exponent_tolerance.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/errors.h"

namespace Zanth::Part::Unit {
namespace {

constexpr int kIndexBits = 15;

template <Dimension... kDimensions>
struct HashOf {
  std::size_t operator()(const DoubleDimensions& dimensions) const {
    return (OM_hash_double(dimensions[kDimensions]) + ...);
  }
  /// Whether every vector equal to `dimensions` within the tolerance hashes as it does.
  static bool HoldsWithinTolerance(const DoubleDimensions& dimensions) {
    return (OM_hash_double_holds_within(dimensions[kDimensions], Private::kExponentTolerance) &&
            ...);
  }
};

using Hash1 =
    HashOf<MASS_DIMENSION, LENGTH_DIMENSION, TIME_DIMENSION, LUMINOUS_INTENSITY_DIMENSION>;
using Hash2 = HashOf<TEMPERATURE_DIMENSION, ELECTRIC_CHARGE_DIMENSION, ANGLE_DIMENSION,
                     DELTA_TEMPERATURE_DIMENSION, AMOUNT_OF_SUBSTANCE_DIMENSION>;

// Numbers dimensions from 1, in the order of their first use. The hash rounds each component to a
// grid step, so a vector within the tolerance of a numbered one may round to the neighbouring step
// and land in another bucket; a miss of a vector that lies that close to a step therefore looks at
// every entry before it numbers anew. Other misses, such as those of whole exponents, which the
// catalogue's hundred measures bring at the start of the module, are sure without that search.
template <class Hash>
class Numbering {
 public:
  std::uint32_t IndexOf(const DoubleDimensions& dimensions) {
    if (const auto found = m_indices.find(dimensions); found != m_indices.end()) {
      return found->second;
    }
    std::uint32_t index = 0;
    if (!Hash::HoldsWithinTolerance(dimensions)) {
      for (const auto& [numbered, each] : m_indices) {
        if (numbered == dimensions && (index == 0 || each < index)) index = each;
      }
    }
    if (index != 0) return index;
    index = static_cast<std::uint32_t>(m_indices.size() + 1);
    m_indices.emplace(dimensions, index);
    return index;
  }

 private:
  std::unordered_map<DoubleDimensions, std::uint32_t, Hash> m_indices;
};

struct InternedDimensions {
  Numbering<Hash1> first;
  Numbering<Hash2> second;
  std::unordered_map<DimensionsKey, DoubleDimensions, DimensionsKeyHash> byKey;
};

InternedDimensions& Interned() {
  static auto* const interned = new InternedDimensions;
  return *interned;
}

}  // namespace

DimensionsKey::DimensionsKey(const Dimensions& dimensions)
    : DimensionsKey(DoubleDimensions(dimensions)) {}

DimensionsKey::DimensionsKey(const DoubleDimensions& dimensions) {
  if (dimensions == DoubleDimensions()) return;
  InternedDimensions& interned = Interned();
  m_value = static_cast<int>((interned.second.IndexOf(dimensions) << kIndexBits) +
                             interned.first.IndexOf(dimensions));
  interned.byKey.try_emplace(*this, dimensions);
}

DoubleDimensions DimensionsKey::GetDimensions() const {
  if (IsEmpty()) return {};
  const auto found = Interned().byKey.find(*this);
  if (found == Interned().byKey.end()) {
    ERROR_raise(KORV_HERE, kInvalidDimensionsKeyError,
                "Attempt to find a Dimensions object with an invalid DimensionsKey %d", m_value);
  }
  return found->second;
}

std::size_t DimensionsKeyHash::operator()(const DimensionsKey& key) const {
  return OM_hash_int(key.ToInt());
}

}  // namespace Zanth::Part::Unit
