// The last step of converting between two unit types, for callers that keep what they read of the
// types and convert many values with it.
#pragma once

#include <optional>

#include "model/access.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/type.h"

namespace Zanth::Part::Unit::Private {

/// Two unit types, both valid for as long as the pair is used, with their metric data. The data
/// are only read, and only needed, when the types differ.
struct TypePair {
  const Type* from = nullptr;
  const Type* to = nullptr;
  ConversionData source;
  ConversionData target;
};

/// What Convert answers for the two types that handles saw, or for two types with their own
/// measures. When `kept` is given, it receives the pair if converting with it later answers the
/// same and reports nothing: the types converted without a report, and their data were read here
/// (for two types and a set value) or are not needed (for one type).
double ConvertSeen(const SeenType& from, const SeenType& to, double value,
                   std::optional<TypePair>* kept = nullptr);

/// What Convert answers for the pair, once it has checked the dimensions: the value itself for one
/// type and for the unset value, otherwise the value through the metric base type. Writes the
/// trace when it is on.
double ConvertBetween(const TypePair& pair, double value);

}  // namespace Zanth::Part::Unit::Private
