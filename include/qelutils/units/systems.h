// Unit systems, and the other choices that a part or a quantity makes about its units. Part files
// store these numbers.
#pragma once

namespace Zanth::Part::Unit {

/// Inside this namespace the name hides the namespace System: write ::Zanth::System for that.
enum System : int {
  METRIC_UNIT_SYSTEM = 0,       ///< Millimetre, kilogram, second.
  ENGLISH_UNIT_SYSTEM = 1,      ///< Inch, pound-force, second.
  SI_UNIT_SYSTEM = 2,           ///< Metre, kilogram, second.
  MICRO_SCALE_UNIT_SYSTEM = 3,  ///< Micrometre, milligram, millisecond.
  INVALID_UNIT_SYSTEM = 1000,
};

/// The family of unit types in which a part's listings are written.
enum InfoUnits : int {
  ENGLISH_DEFAULT_INFO_UNITS = 0,
  FOOT_POUND_INFO_UNITS = 1,
  MILLIMETER_GRAM_NEWTON_INFO_UNITS = 2,
  CENTIMETER_GRAM_NEWTON_INFO_UNITS = 3,
  SI_DEFAULT_INFO_UNITS = 4,
  METRIC_DEFAULT_INFO_UNITS = 5,
  UNSET_INFO_UNITS = 1000,
};

/// Whether, and with which factor, the values of a quantity can be shown in decibels.
enum DBFormat : int {
  NO_DB_FORMAT = 0,
  DB_FORMAT_FACTOR_10 = 1,
  DB_FORMAT_FACTOR_20 = 2,
};

}  // namespace Zanth::Part::Unit
