#include "qelutils/units/equivalence.h"

#include "model/access.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/properties.h"

namespace Zanth::Part::Unit {

using Private::IsUnitless;
using Private::Stored;

bool IsEquivalent(const MeasureRef& a, const MeasureRef& b) {
  if (!a.IsValid() || !b.IsValid()) return a.IsValid() == b.IsValid();
  return IsUnitless(*Stored(a)) == IsUnitless(*Stored(b)) && IsEquivalent(Stored(a), Stored(b));
}

bool IsEquivalent(const MeasureRef& measure, const Dimensions& dimensions) {
  return IsEquivalent(&Private::RequireValid(measure), dimensions);
}

bool IsEquivalent(const Measure* a, const Measure* b) { return IsEquivalent(a, GetDimensions(b)); }

bool IsEquivalent(const Measure* measure, const Dimensions& dimensions) {
  return GetDimensions(measure) == dimensions;
}

bool IsEquivalent(const TypeRef& a, const TypeRef& b) {
  if (!a.IsValid() || !b.IsValid()) return a.IsValid() == b.IsValid();
  return GetDimensions(a) == GetDimensions(b) &&
         GetConversionData(METRIC_UNIT_SYSTEM, a) == GetConversionData(METRIC_UNIT_SYSTEM, b);
}

bool IsEquivalent(const Type* a, const Type* b) { return IsEquivalent(TypeRef(a), TypeRef(b)); }

}  // namespace Zanth::Part::Unit
