#include "qelutils/units/catalogue.h"

#include <memory>
#include <string>
#include <string_view>

#include "catalogue/rows.h"
#include "korv/error.h"
#include "korv/l10n.h"
#include "korv/unicode.h"
#include "model/access.h"
#include "qelutils/units/errors.h"

namespace Zanth::Part::Unit::Private {
namespace {

// The keys that follow the rule, made in one buffer: the catalogue asks for thousands of texts.
class RuleKey {
 public:
  const std::string& Of(std::string_view prefix, std::string_view name) {
    m_key.assign(prefix);
    m_key += name;
    return m_key;
  }

 private:
  std::string m_key;
};

// The builder of the tables reports and localises under the name of the system root's own
// operations.
constexpr const char* kSourceName = kSystemTablesSource;
constexpr TextDomain kUnitTexts = {kSourceName, "Units Manager"};
constexpr TextDomain kQuantityTexts = {"Part_Unit_SystemQuantityPrivate",
                                       "System Quantities Manager"};

using MeasureTable = std::array<MeasureData, kMeasureRowCount>;
using QuantityTable = std::array<SystemQuantityData, kSystemQuantityCount>;

// Keys are made of ASCII letters and digits alone; any other byte, also of a longer character, is
// left out or ends a word.
bool IsLetterOrDigit(char c) { return Unicode::IsAsciiLetter(c) || Unicode::IsAsciiDigit(c); }

std::string LettersAndDigits(std::string text) {
  std::erase_if(text, [](char c) { return !IsLetterOrDigit(c); });
  return text;
}

std::string WithCapitalisedWords(std::string text) {
  char previous = ' ';
  for (char& c : text) {
    if (!IsLetterOrDigit(previous)) c = Unicode::AsciiToUpper(c);
    previous = c;
  }
  return text;
}

// While no catalogue is installed, every text is its default, and the keys are not made.
void FillType(TypeData& data, int id, const TypeRow& row, const char* descriptionKeyPrefix,
              RuleKey& key, bool localizing) {
  const LocalizationOverrides& own = row.overrides;
  const std::string_view name = row.name;
  data.m_id = id;
  data.m_name = row.name;
  data.m_symbol = row.symbol;
  data.m_description = row.description;
  data.m_metricConversionData = row.conversion.data;
  data.m_flags = row.flags;
  if (!localizing) {
    data.m_localizedName = TextDomain::Default(own.nameText, row.name);
    data.m_localizedSymbol = TextDomain::Default(own.symbolText, row.symbol);
    data.m_localizedDescription = TextDomain::Default(own.descriptionText, row.description);
    return;
  }
  data.m_localizedName =
      kUnitTexts.Localize(own.nameKey, key.Of("UnitTypeName", name), own.nameText, row.name);
  data.m_localizedSymbol = kUnitTexts.Localize(own.symbolKey, key.Of("UnitTypeSymbol", name),
                                               own.symbolText, row.symbol);
  data.m_localizedDescription = kUnitTexts.Localize(
      own.descriptionKey, key.Of(descriptionKeyPrefix, name), own.descriptionText, row.description);
}

// Unitless has no types, and no accessor answers this record.
void FillPlaceholder(TypeData& data) {
  data.m_id = 1;
  data.m_name = "";
  data.m_flags = MetricBase | MetricSystemDefault | EnglishBase | EnglishSystemDefault | SiBase |
                 MicroScaleBase | MicroScaleSystemDefault;
}

void FillMeasure(MeasureData& data, QF_UNIT_MEASURE_TYPE_e type, const MeasureRow& row,
                 RuleKey& key, bool localizing) {
  const LocalizationOverrides& own = row.overrides;
  data.m_qfUnitMeasureType = type;
  data.m_name = row.name;
  data.m_description = row.description;
  if (localizing) {
    data.m_localizedName = kUnitTexts.Localize(
        own.nameKey, "MeasureName" + LettersAndDigits(WithCapitalisedWords(row.name)), own.nameText,
        row.name);
    data.m_localizedDescription =
        kUnitTexts.Localize(own.descriptionKey, Format("MeasureDescription%03d", type),
                            own.descriptionText, row.description);
  } else {
    data.m_localizedName = TextDomain::Default(own.nameText, row.name);
    data.m_localizedDescription = TextDomain::Default(own.descriptionText, row.description);
  }
  data.m_typeCount = static_cast<std::int32_t>(row.types.size());
  for (int i = 0; i < data.m_typeCount; ++i) {
    FillType(data.m_types.at(i), i + 1, row.types[i], row.typeDescriptionKeyPrefix, key,
             localizing);
  }
  if (row.types.empty()) FillPlaceholder(data.m_types[0]);
  data.m_dimensions = row.dimensions;
}

bool g_defaultTexts = false;

MeasureTable* BuildMeasureTable() {
  auto table = std::make_unique<MeasureTable>();
  RuleKey key;
  const bool localizing = ::Zanth::System::L10N::AnyCatalogueInstalled();
  for (int i = 0; i < kMeasureRowCount; ++i) {
    FillMeasure((*table)[i], static_cast<QF_UNIT_MEASURE_TYPE_e>(i - 1), GetMeasureRows()[i], key,
                localizing);
  }
  g_defaultTexts = !localizing;
  return table.release();
}

SystemQuantityData MakeQuantity(QuantityType type, const QuantityRow& row) {
  const LocalizationOverrides& own = row.overrides;
  const std::string stem = LettersAndDigits(row.name);
  return {
      .m_quantityType = type,
      .m_name = row.name,
      .m_localizedName =
          kQuantityTexts.Localize(own.nameKey, "Quantity" + stem, own.nameText, row.name),
      .m_description = row.description,
      .m_localizedDescription = kQuantityTexts.Localize(
          own.descriptionKey, "QuantityDescription" + stem, own.descriptionText, row.description),
      .m_abbreviation = row.abbreviation,
      .m_parent = row.parent,
  };
}

QuantityTable BuildQuantityTable() {
  QuantityTable table;
  for (int i = 0; i < kSystemQuantityCount; ++i) {
    table[i] = MakeQuantity(static_cast<QuantityType>(i), GetQuantityRows()[i]);
  }
  return table;
}

[[noreturn]] void RaiseInvalidId(QF_UNIT_MEASURE_TYPE_e type, unsigned id) {
  ERROR_raise(kSourceName, __LINE__, kInvalidUnitTypeError,
              "Attempt to get TypeData from Measure, given the valid QF Unit Measure Type %u and "
              "invalid Unit Type ID %u",
              static_cast<unsigned>(type), id);
}

}  // namespace

const char* TextDomain::Localize(const char* ownKey, const std::string& ruleKey,
                                 const char* ownText, const char* ruleText) const {
  return ::Zanth::System::L10N::LocalizeLasting(sourceFile,
                                                ownKey != nullptr ? ownKey : ruleKey.c_str(),
                                                ownText != nullptr ? ownText : ruleText, category);
}

MeasureData& GetWritableMeasureData(QF_UNIT_MEASURE_TYPE_e type) {
  static MeasureTable* const table = BuildMeasureTable();
  if (!QF_is_built_in_measure(type)) {
    ERROR_raise(kSourceName, __LINE__, kInvalidMeasureError,
                "Attempt to get TypeData from Measure, given the invalid QF Unit Measure Type %u",
                static_cast<unsigned>(type));
  }
  return (*table)[type + 1];
}

bool HasDefaultTexts() {
  GetWritableMeasureData(QF_MEASURE_UNITLESS);
  return g_defaultTexts;
}

const MeasureData& GetMeasureData(const QF_UNIT_MEASURE_TYPE_e& type) {
  return GetWritableMeasureData(type);
}

const TypeData& GetTypeDataAt(const MeasureData& row, int index) {
  if (!Error::Assert(index >= 0 && index < row.m_typeCount, "(index >= 0) && (index < m_typeCount)",
                     kSourceName, __LINE__)) {
    RaiseInvalidId(row.m_qfUnitMeasureType, static_cast<unsigned>(index) + 1);
  }
  return row.m_types[index];
}

const TypeData& GetSystemTypeData(const QF_UNIT_MEASURE_TYPE_e& type, const int& id) {
  const MeasureData& row = GetWritableMeasureData(type);
  if (id < 1 || id > row.m_typeCount) RaiseInvalidId(type, static_cast<unsigned>(id));
  return row.m_types[id - 1];
}

const SystemQuantityData* GetSystemQuantityData(const QuantityType& type) {
  static const QuantityTable table = BuildQuantityTable();
  return type >= 0 && type < kSystemQuantityCount ? &table[type] : nullptr;
}

const SystemQuantityData* GetSystemQuantityData(const int& type) {
  return GetSystemQuantityData(static_cast<QuantityType>(type));
}

}  // namespace Zanth::Part::Unit::Private
