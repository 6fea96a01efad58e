// The constant rows from which the catalogue is built.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "qelutils/units/catalogue.h"

namespace Zanth::Part::Unit::Private {

inline constexpr int kMeasureRowCount = QF_MEASURE_COUNT + 1;

/// Localisation keys and default texts. Null follows the rule: the key is made from the row's name
/// and the default is the row's own text.
struct LocalizationOverrides {
  const char* nameKey = nullptr;
  const char* symbolKey = nullptr;
  const char* descriptionKey = nullptr;
  const char* nameText = nullptr;
  const char* symbolText = nullptr;
  const char* descriptionText = nullptr;
};

/// Where the translations of one table are filed. The default texts are those of the constant rows,
/// which live for the run.
struct TextDomain {
  const char* sourceFile;
  const char* category;

  /// The translation under the row's own key, else under the key of the rule; failing both, the
  /// row's own default text, else the rule's.
  const char* Localize(const char* ownKey, const std::string& ruleKey, const char* ownText,
                       const char* ruleText) const;
  /// What Localize answers while no catalogue is installed.
  static constexpr const char* Default(const char* ownText, const char* ruleText) {
    return ownText != nullptr ? ownText : ruleText != nullptr ? ruleText : "";
  }
};

/// Lets a row give a bare factor.
struct ToMetricBase {
  constexpr ToMetricBase(double factor, double addend = 0.0) : data(factor, addend) {}
  ConversionData data;
};

struct TypeRow {
  const char* name;
  const char* symbol;
  const char* description;
  ToMetricBase conversion;
  std::uint32_t flags;
  LocalizationOverrides overrides = {};
};

struct MeasureRow {
  const char* name;
  Dimensions dimensions;
  std::span<const TypeRow> types;
  const char* description;
  LocalizationOverrides overrides = {};
  /// Where the descriptions of the measure's types are filed. The usual prefix keeps the odd
  /// capitals under which the translations know it.
  const char* typeDescriptionKeyPrefix = "UNItTypeNameDescription";
};

struct QuantityRow {
  const char* name;
  const char* abbreviation;
  const char* parent;
  const char* description;
  LocalizationOverrides overrides = {};
};

/// Unitless comes first.
std::span<const MeasureRow> GetMeasureRows();
std::span<const QuantityRow> GetQuantityRows();

/// For the module's start-up, which completes the rows in place.
MeasureData& GetWritableMeasureData(QF_UNIT_MEASURE_TYPE_e type);
/// Whether the measures' table, built on its first use, holds the default localized texts of the
/// rows, as it does when no translation was installed at that moment.
bool HasDefaultTexts();

}  // namespace Zanth::Part::Unit::Private
