/*
 * Holds a product of measures or types as ordered pairs with exponents; lists of unequal length
 * leave it empty, and type pairs also fill in the matching measure pairs.
 */
#include "qelutils/units/rational_def.h"

namespace Zanth::Part::Unit {

RationalDef::RationalDef(MeasureRefVector measures, std::vector<int> exponents) {
  if (measures.size() != exponents.size()) return;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    m_measurePairs.emplace_back(measures[i], exponents[i]);
  }
}

RationalDef::RationalDef(TypeRefVector types, std::vector<int> exponents) {
  if (types.size() != exponents.size()) return;
  for (std::size_t i = 0; i < types.size(); ++i) {
    m_typePairs.emplace_back(types[i], exponents[i]);
    m_measurePairs.emplace_back(types[i].GetMeasureRef(), exponents[i]);
  }
}

bool RationalDef::operator==(const RationalDef& other) const {
  // Pairs are compared in order, so the same factors listed differently are unequal. If the left
  // side has no type pairs, equal measure pairs are enough.
  return m_measurePairs == other.m_measurePairs &&
         (m_typePairs.empty() || m_typePairs == other.m_typePairs);
}

}  // namespace Zanth::Part::Unit
