// The two legacy tables. The records that are known from the earlier versions are given as they
// were; every other record is taken from the catalogue row of its index, whose first ten types had
// the same data then.
#include "catalogue/legacy_tables.h"

#include <cmath>
#include <initializer_list>
#include <map>

#include "catalogue/rows.h"
#include "qelutils/units/catalogue.h"

namespace Zanth::Part::Unit::Private {
namespace {

constexpr int kDerivedTypeIds = 10;
// Smaller factors would match other units within the tolerance of the lookup.
constexpr double kSmallestDerivedFactor = 1e-6;
constexpr double kSameEntry = 1e-8;
// The records of angular acceleration give their factors relative to one of its types, whose id
// each table names.
constexpr int kRevolutionsPerSecondSquared = 1;
constexpr int kDegreesPerSecondSquared = 3;

struct Entry {
  int id;
  double factor;
  double addend = 0;
};

using Given = std::map<int, std::initializer_list<Entry>>;

LegacyConversionRecord Record(std::initializer_list<Entry> entries) {
  LegacyConversionRecord record;
  for (const Entry& entry : entries) {
    record.entries[record.count++] = {ConversionData(entry.factor, entry.addend), entry.id};
  }
  return record;
}

bool Repeats(const LegacyConversionRecord& record, const ConversionData& data) {
  for (int i = 0; i < record.count; ++i) {
    const ConversionData& earlier = record.entries[i].data;
    if (std::fabs(earlier.GetFactor() - data.GetFactor()) <= kSameEntry &&
        std::fabs(earlier.GetAddend() - data.GetAddend()) <= kSameEntry) {
      return true;
    }
  }
  return false;
}

// The first ten types of the catalogue row, their factors divided by that of the type `unitId`
// when it is given.
LegacyConversionRecord Derived(int index, int unitId = 0) {
  const MeasureData& row = GetMeasureData(static_cast<QF_UNIT_MEASURE_TYPE_e>(index));
  const double unit = unitId > 0 && unitId <= row.m_typeCount
                          ? row.m_types[unitId - 1].m_metricConversionData.GetFactor()
                          : 1.0;
  LegacyConversionRecord record;
  for (const TypeData& type : row.GetTypes()) {
    if (type.m_id > kDerivedTypeIds) break;
    ConversionData data = type.m_metricConversionData;
    data.SetFactor(data.GetFactor() / unit);
    if (std::fabs(data.GetFactor()) < kSmallestDerivedFactor || Repeats(record, data)) continue;
    record.entries[record.count++] = {data, type.m_id};
  }
  return record;
}

template <std::size_t Size>
std::array<LegacyConversionRecord, Size>* Build(const Given& given, int angularAccelerationUnit) {
  auto* table = new std::array<LegacyConversionRecord, Size>();
  for (int index = 0; index < static_cast<int>(Size); ++index) {
    if (const auto found = given.find(index); found != given.end()) {
      (*table)[index] = Record(found->second);
    } else {
      const bool perUnit = index == QF_MEASURE_ANGULAR_ACCELERATION;
      (*table)[index] = Derived(index, perUnit ? angularAccelerationUnit : 0);
    }
  }
  return table;
}

}  // namespace

const LegacyConversionRecord* GetLegacyConversionTable(const int& index) {
  static const auto* table = Build<kFirstLegacyTableSize>(
      {
          {QF_MEASURE_LENGTH, {{1, 1000}, {2, 1}, {3, 25.4}, {4, 304.8}}},
          {QF_MEASURE_MASS, {{1, 1}, {2, 0.001}, {4, 14.5939}, {5, 175.1268}, {6, 0.453592}}},
          {QF_MEASURE_ANGLE, {{1, 1}, {2, 0.0174533}}},
          {QF_MEASURE_TEMPERATURE, {{1, 1}, {2, 0.5555555556, -17.7777777778}, {3, 1, -273.15}}},
          // Unknown: it matches nothing.
          {QF_MEASURE_THERMAL_EXPANSION_COEFFICIENT, {}},
          {QF_MEASURE_ANGULAR_VELOCITY,
           {{1, 1}, {2, 0.0166666667}, {3, 0.0027777778}, {4, 0.1591549431}}},
          {QF_MEASURE_FATIGUE_LIFE, {{1, 1}}},
      },
      kRevolutionsPerSecondSquared);
  return index >= 0 && index < kFirstLegacyTableSize ? &(*table)[index] : nullptr;
}

const LegacyConversionRecord* GetSecondLegacyConversionTable(const int& index) {
  static const auto* table = Build<kSecondLegacyTableSize>(
      {
          {QF_MEASURE_ANGLE, {{1, 57.295779513082}, {2, 1}}},
          {QF_MEASURE_TEMPERATURE,
           {{1, 1},
            {2, 0.555555555556, -17.777777777778},
            {3, 1, -273.15},
            {4, 0.555555555556, -273.15}}},
          {QF_MEASURE_THERMAL_EXPANSION_COEFFICIENT, {{1, 1}, {2, 1.8}, {3, 1}}},
          {QF_MEASURE_ANGULAR_VELOCITY, {{1, 360}, {2, 6}, {3, 1}, {4, 57.295779513082}}},
          {QF_MEASURE_MASS_PER_UNIT_LENGTH,
           {{1, 0.001},
            {2, 1},
            {3, 1},
            {4, 1000},
            {5, 6.89475591},
            {6, 0.04788025},
            {7, 0.01785795},
            {9, 0.00148816}}},
      },
      kDegreesPerSecondSquared);
  return index >= 0 && index < kSecondLegacyTableSize ? &(*table)[index] : nullptr;
}

}  // namespace Zanth::Part::Unit::Private
