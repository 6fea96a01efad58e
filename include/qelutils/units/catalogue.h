// The compiled-in catalogue: 123 measures with 968 unit types, and 181 quantities. The built-in
// objects of the units model keep only a number and read everything else from here.
//
// Each table is built on its first use, with the localized texts of that moment, and lives for the
// run. Applications go through the handles and the lookups instead.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "qelutils/export.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/measure_types.h"
#include "qelutils/units/systems.h"

namespace Zanth::Part::Unit {

/// The number of a built-in quantity, from 0.
enum QuantityType : int {};

inline constexpr int kSystemQuantityCount = 181;

}  // namespace Zanth::Part::Unit

namespace Zanth::Part::Unit::Private {

/// The badges of a unit type. Within a measure, exactly one type has each base and default badge.
enum TypeDataFlag : std::uint32_t {
  EnglishBase = 0x002,
  MetricBase = 0x004,
  EnglishSystemDefault = 0x008,
  MetricSystemDefault = 0x010,
  EnglishMember = 0x080,
  MetricMember = 0x100,
  SiBase = 0x200,
  MicroScaleBase = 0x400,
  MicroScaleSystemDefault = 0x800,
  // Shorter names of the default badges, which the rows of the built-in table use.
  EnglishDefault = EnglishSystemDefault,
  MetricDefault = MetricSystemDefault,
  MicroScaleDefault = MicroScaleSystemDefault,
};

inline constexpr int kMaxTypesPerMeasure = 20;

struct QELUTILS_API TypeData {
  bool IsMetric() const {
    return (m_flags & (MetricMember | MetricBase | MetricSystemDefault | SiBase)) != 0;
  }
  bool IsEnglish() const {
    return (m_flags & (EnglishMember | EnglishBase | EnglishSystemDefault)) != 0;
  }
  bool IsSi() const { return (m_flags & SiBase) != 0; }

  std::int32_t m_id = 0;  ///< The position within the measure, from 1.
  const char* m_name = nullptr;
  const char* m_symbol = nullptr;
  const char* m_description = nullptr;
  ConversionData m_metricConversionData;
  std::uint32_t m_flags = 0;
  const char* m_localizedName = nullptr;
  const char* m_localizedSymbol = nullptr;
  const char* m_localizedDescription = nullptr;
  /// Towards the base types of the other systems; the identity until InitModule has run.
  ConversionData m_siConversionData;
  ConversionData m_englishConversionData;
  ConversionData m_microScaleConversionData;
};

struct QELUTILS_API MeasureData {
  QF_UNIT_MEASURE_TYPE_e GetQfUnitMeasureType() const { return m_qfUnitMeasureType; }

  /// The records that are in use.
  std::span<const TypeData> GetTypes() const { return std::span(m_types).first(m_typeCount); }
  std::span<TypeData> GetTypes() { return std::span(m_types).first(m_typeCount); }

  QF_UNIT_MEASURE_TYPE_e m_qfUnitMeasureType{};
  const char* m_name = nullptr;
  const char* m_description = nullptr;
  const char* m_localizedName = nullptr;
  const char* m_localizedDescription = nullptr;
  std::int32_t m_typeCount = 0;
  std::array<TypeData, kMaxTypesPerMeasure> m_types;
  Dimensions m_dimensions;
  DimensionsKey m_dimensionsKey;  ///< Empty until InitModule has run.
};

struct QELUTILS_API SystemQuantityData {
  QuantityType GetQuantityType() const { return m_quantityType; }

  QuantityType m_quantityType{};
  const char* m_name = nullptr;
  const char* m_localizedName = nullptr;
  const char* m_description = nullptr;
  const char* m_localizedDescription = nullptr;
  const char* m_abbreviation = nullptr;
  DBFormat m_dbFormat = NO_DB_FORMAT;
  const char* m_parent = nullptr;  ///< The name of a built-in quantity or measure.
};

/// Raises kInvalidMeasureError unless `type` is a built-in measure.
QELUTILS_API const MeasureData& GetMeasureData(const QF_UNIT_MEASURE_TYPE_e& type);

/// The record at `index`, from 0. Outside the row it reports, then raises kInvalidUnitTypeError.
QELUTILS_API const TypeData& GetTypeDataAt(const MeasureData& row, int index);

/// The record with `id`, from 1. Raises kInvalidMeasureError or kInvalidUnitTypeError.
QELUTILS_API const TypeData& GetSystemTypeData(const QF_UNIT_MEASURE_TYPE_e& type, const int& id);

/// Null unless `type` is a built-in quantity.
QELUTILS_API const SystemQuantityData* GetSystemQuantityData(const QuantityType& type);
/// The same, for callers that give the type as a plain number.
QELUTILS_API const SystemQuantityData* GetSystemQuantityData(const int& type);

}  // namespace Zanth::Part::Unit::Private
