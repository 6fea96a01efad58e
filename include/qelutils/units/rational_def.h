// The definition of a compound measure or unit type: constituents with integer exponents.
//
//   const RationalDef area_per_frequency(MeasureRefVector{length, frequency}, {2, -1});
#pragma once

#include <utility>
#include <vector>

#include "korv/memory.h"
#include "qelutils/export.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

class QELUTILS_API RationalDef : public Memory::Allocated {
 public:
  using MeasurePairs = std::vector<std::pair<MeasureRef, int>>;
  using TypePairs = std::vector<std::pair<TypeRef, int>>;

  RationalDef() = default;
  /// Lists of unequal length give an empty definition.
  RationalDef(MeasureRefVector measures, std::vector<int> exponents);
  RationalDef(TypeRefVector types, std::vector<int> exponents);

  /// The order of the constituents counts. Unit types are compared only when the left side has
  /// them, so a definition by measures equals one by types of those measures, but not the reverse.
  bool operator==(const RationalDef& other) const;
  bool operator!=(const RationalDef& other) const { return !operator==(other); }

 private:
  friend struct Private::Access;

  void GetPairs(MeasurePairs& pairs) const { pairs = m_measurePairs; }
  void GetTypePairs(TypePairs& pairs) const { pairs = m_typePairs; }

  MeasurePairs m_measurePairs;
  TypePairs m_typePairs;
};

}  // namespace Zanth::Part::Unit
