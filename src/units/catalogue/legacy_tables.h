// The conversion data that earlier versions used for their unit types, by legacy measure index,
// with the id of the built-in unit type that each entry stands for.
#pragma once

#include <array>
#include <cstdint>

#include "qelutils/units/conversion_data.h"

namespace Zanth::Part::Unit::Private {

inline constexpr int kLegacyEntryCount = 20;
inline constexpr int kFirstLegacyTableSize = 27;
inline constexpr int kSecondLegacyTableSize = 65;

struct LegacyConversionEntry {
  ConversionData data;
  std::int32_t typeId = 0;
};

struct LegacyConversionRecord {
  std::int32_t count = 0;
  std::array<LegacyConversionEntry, kLegacyEntryCount> entries;
};

/// Null outside the table.
const LegacyConversionRecord* GetLegacyConversionTable(const int& index);
const LegacyConversionRecord* GetSecondLegacyConversionTable(const int& index);

}  // namespace Zanth::Part::Unit::Private
