// The core of converting a value between the unit types that two handles, tags or pointers saw,
// for the forms that keep what they saw and so read a type's data only once.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "korv/compiler.h"
#include "korv/om/object.h"
#include "model/access.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/type.h"
#include "traces.h"

namespace Zanth::Part::Unit::Private {

/// Reports, and answers false, when the two types have other dimensions.
bool DimensionsAgree(const Type& from, const Type& to);
/// A value of one unit type in another, through the metric base type of their measure, in this
/// order of operations; stored values were converted so.
inline double ThroughMetricBase(const ConversionData& source, const ConversionData& target,
                                double value) {
  double t = source.GetFactor() * value;
  t = source.GetAddend() + t;
  t = t - target.GetAddend();
  return t / target.GetFactor();
}

void TraceConversion(const Type& from, const Type& to, double value, double result);

/// Whether a value is the unset value, which no conversion changes.
inline bool IsUnset(double value) { return std::fabs(value - kUnsetValue) <= 1e-10; }

/// The last steps of Convert, once the dimensions are checked: the value itself for one type and
/// for the unset value, otherwise through the metric base type, with the trace. `metricOf(type)`
/// gives a type's metric data and is asked, source first, only when they are needed.
template <class MetricOf>
double ConvertChecked(const Type& from, const Type& to, double value, MetricOf metricOf) {
  double result = value;
  if (&from != &to && !IsUnset(value)) {
    const ConversionData source = metricOf(from);
    result = ThroughMetricBase(source, metricOf(to), value);
  }
  if (RDEBUG_is_on(kConvertToken)) TraceConversion(from, to, value, result);
  return result;
}

/// What Convert answers for the two types seen, reading their metric data with `metricOf(seen)`.
/// `agreed`, when given, tells whether the dimensions were found equal or needed no check.
template <class MetricOf>
double ConvertSeen(SeenType& from, SeenType& to, double value, MetricOf metricOf,
                   bool* agreed = nullptr) {
  if (from.type == nullptr || to.type == nullptr) return value;
  // Unit types of one measure have its dimensions.
  const bool agree =
      from.type == to.type || from.measure == to.measure || DimensionsAgree(*from.type, *to.type);
  if (agreed != nullptr) *agreed = agree;
  return ConvertChecked(*from.type, *to.type, value,
                        [&](const Type& type) { return metricOf(&type == from.type ? from : to); });
}

/// The metric data of a type seen, read once.
inline constexpr auto kMetricData = [](SeenType& seen) { return MetricDataOf(seen); };

/// The metric data of two unit types that a pair of handles or tags saw, kept so that the next
/// conversion of the pair needs neither.
struct PairData {
  ConversionData source;
  ConversionData target;
};

/// The trace of a conversion, when its token asks for it, once the debug service is on; answers
/// `result`. Apart from the kept path, which then saves no registers for it.
KORV_NOINLINE double TraceIfAsked(const Type& from, const Type& to, double value, double result);

/// ConvertChecked on the data of a kept pair, in the frame of its caller.
KORV_ALWAYS_INLINE inline double ConvertKept(const Type& from, const Type& to, const PairData& data,
                                             double value) {
  double result = value;
  // Doubles near the unset value lie about 1.16e-10 apart, so that only the unset value itself is
  // within IsUnset's 1e-10 of it, and this one comparison answers as IsUnset does. The unset
  // value is neither a zero nor a NaN, so that equal bits are equal values, and comparing the
  // bits reads no constant from memory.
  if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(kUnsetValue)) [[likely]] {
    // Worked out for one type too, and the value chosen without a branch: pairs of one type come
    // among the others at random, where a branch would often be foreseen wrong. The value itself
    // is chosen, not worked out with data that change nothing: arithmetic would quiet a
    // signalling NaN, flush a subnormal where the thread asks for that, and turn +0 into -0 when
    // rounding down.
    const std::uint64_t sameType = -static_cast<std::uint64_t>(&from == &to);
    const auto through =
        std::bit_cast<std::uint64_t>(ThroughMetricBase(data.source, data.target, value));
    result = std::bit_cast<double>(through ^
                                   ((through ^ std::bit_cast<std::uint64_t>(value)) & sameType));
  }
  if (RDEBUG__enabled) [[unlikely]] {
    return TraceIfAsked(from, to, value, result);
  }
  return result;
}

/// A pair's data as the thread's last answer keeps them, for ConvertKeptLast: the source's
/// addend less the target's in the source's place, and none in the target's, so that the last
/// path reads three numbers and makes one step fewer. That answers ThroughMetricBase to the bit
/// only where one of the two addends is zero, both signs included: (x + a) - 0 is x + a for
/// every x, and (x + 0) - b is x + (0 - b), for x a zero of either sign too. Nothing for a pair
/// of two offset types, such as degrees Celsius and Fahrenheit, which is not kept as the last.
inline std::optional<PairData> AsLastAnswer(const PairData& data) {
  const double sourceAddend = data.source.GetAddend();
  const double targetAddend = data.target.GetAddend();
  if (sourceAddend != 0 && targetAddend != 0) return std::nullopt;
  return PairData{{data.source.GetFactor(), sourceAddend - targetAddend},
                  {data.target.GetFactor(), 0}};
}

/// ConvertKept for the thread's last answer, which is always a pair of two types kept while the
/// debug service was off (see KeptByThread::Keep), in the form that AsLastAnswer gives: no
/// conversion of a type to itself is kept there, and no trace can be asked for, so that this path
/// need not ask either.
KORV_ALWAYS_INLINE inline double ConvertKeptLast(const PairData& last, double value) {
  // As IsUnset answers; see ConvertKept.
  double result = value;
  if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(kUnsetValue)) [[likely]] {
    double t = last.source.GetFactor() * value;
    t = last.source.GetAddend() + t;
    result = t / last.target.GetFactor();
  }
  return result;
}

/// Whether the pair that ConvertSeen has just converted may be kept at `changes`: both may be kept
/// for their handles, seen at that count, their dimensions needed no report, and their data were
/// read or are not needed. Kept so, the pair answers what seeing it afresh would.
inline bool MayKeep(const SeenType& from, const SeenType& to, bool agreed, std::uint64_t changes) {
  const auto seenAt = [changes](const SeenType& seen) {
    return seen.kept && seen.changes == changes;
  };
  return agreed && seenAt(from) && seenAt(to) && OM_ask_change_count() == changes &&
         (from.type == to.type || (from.hasMetric && to.hasMetric));
}

inline PairData DataOf(const SeenType& from, const SeenType& to) {
  return {{from.factor, from.addend}, {to.factor, to.addend}};
}

}  // namespace Zanth::Part::Unit::Private
