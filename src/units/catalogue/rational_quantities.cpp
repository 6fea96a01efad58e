// The built-in rational quantities: made in the system root the first time each is asked for,
// over the rational measure of their constituents. A row's type is its position.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/rows.h"
#include "model/access.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/rational_units.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit::Private {

namespace {

// One row of the source list, in plain texts, from which Table() builds the RationalQuantityData
// that the lookups hand out.
struct RationalQuantityRow {
  const char* name;
  const char* abbreviation;
  // Names of measures with the exponent of each; {"Power", 1}, {"Area", -1} stands for power
  // divided by area. The names are resolved only when the quantity is made.
  std::vector<std::pair<const char*, int>> constituents;
  const char* description;
  // Stays empty for a row whose text keys can be derived from its name.
  LocalizationOverrides overrides = {};
};

constexpr TextDomain kRationalQuantityTexts = {"Part_Unit_SystemRationalQuantityPrivate",
                                               "Rational Quantities Manager"};

// Builds the list by value at each call; Table() calls it once and keeps the result.
std::vector<RationalQuantityRow> Rows() {
  // A spectral density of this kind is the square of the measure per frequency: psd("Length")
  // gives Length^2 * Frequency^-1. PSD Power spells out its constituents because its power has
  // exponent 1.
  const auto psd = [](const char* measure) {
    return std::vector<std::pair<const char*, int>>{{measure, 2}, {"Frequency", -1}};
  };
  // The order is part of the data, because Table() numbers the rows from 0: PSD Displacement is 0
  // and Acoustic Intensity is 12. A row inserted in the middle would shift the type of each row
  // after it.
  return {
      {"PSD Displacement", "PSDD", psd("Length"), "Power Spectral Density Displacement"},
      {"PSD Pressure", "PSDP", psd("Pressure"), "Power Spectral Density Pressure"},
      {"PSD Power", "PSDPWR", {{"Power", 1}, {"Frequency", -1}}, "Power Spectral Density Power"},
      {"PSD Rotation", "PSDR", psd("Angle"), "Power Spectral Density Rotation"},
      {"PSD Velocity",
       "PSDV",
       psd("Velocity"),
       "Power Spectral Density Velocity",
       {.descriptionKey = "RationalQuantityDescriptionPSDAngular"}},
      {"PSD Angular Velocity", "PSDAV", psd("Angular Velocity"),
       "Power Spectral Density Angular Velocity"},
      {"PSD Acceleration", "PSDA", psd("Acceleration"), "Power Spectral Density Acceleration"},
      {"PSD Angular Acceleration", "PSDAA", psd("Angular Acceleration"),
       "Power Spectral Density Angular Acceleration"},
      {"PSD Force", "PSDF", psd("Force"), "Power Spectral Density Force"},
      {"PSD Moment", "PSDF", psd("Moment"), "Power Spectral Density Moment"},
      {"PSD Stress", "PSDF", psd("Stress"), "Power Spectral Density Stress"},
      {"PSD Strain", "PSDF", psd("Strain"), "Power Spectral Density Strain"},
      {"Acoustic Intensity", "ACOI", {{"Power", 1}, {"Area", -1}}, "Acoustic Intensity"},
      {"ERP Density", "ERPRHO", {{"Power", 1}, {"Area", -1}}, "Equivalent Radiated Power Density"},
      {"ERP Coefficient",
       "ERPCOEF",
       {{"Mass Density", 1}, {"Velocity", 1}},
       "Equivalent Radiated Power Coefficient",
       {.nameText = "Equivalent Radiated Power Coefficient"}},
      {"Energy Release Rate", "ERR", {{"Energy", 1}, {"Area", -1}}, "Energy Release Rate"},
      {"Damage Increment",
       "DMI",
       {{"Time", -1}},
       "Damage Increment",
       {.nameKey = "RationalQuantityDamageDerivative",
        .descriptionKey = "RationalQuantityDescriptionDamage Derivative"}},
      {"MATV",
       "MATV",
       {{"Pressure", 1}, {"Length", 1}, {"Velocity", -1}},
       "Modal Acoustic Transfer Vector",
       {.nameKey = "RationalQuantityMatvPressureDisplacementVelocity",
        .descriptionKey = "RationalQuantityDescMatvPressureDisplacementVelocity",
        .nameText = "Modal Acoustic Transfer Vector"}},
      {"AcousticQuadrupoleSourceStrength",
       "Aco. Str.",
       {{"Mass", 1}, {"Length", -1}, {"Time", -2}},
       "Acoustic Quadrupole Source Strength",
       {.nameKey = "RationalQuantityAcousticQuadrupoleSourceStrengthName",
        .nameText = "Acoustic Quadrupole Source Strength",
        .descriptionText = "Strength of an acoustic quadrupole source"}},
  };
}

// Makes the stem of the text keys: "PSD Displacement" becomes "PSDDisplacement", giving the key
// "RationalQuantityPSDDisplacement". Removes only the space character.
std::string WithoutBlanks(const char* text) {
  std::string stem(text);
  std::erase(stem, ' ');
  return stem;
}

// Built on the first call and never freed or changed afterwards, so pointers to its rows stay
// valid for the rest of the run. The texts are localized once, during that call.
const std::vector<RationalQuantityData>& Table() {
  static const auto* table = [] {
    auto* rows = new std::vector<RationalQuantityData>();
    const std::vector<RationalQuantityRow> source = Rows();
    for (std::size_t i = 0; i < source.size(); ++i) {
      const RationalQuantityRow& row = source[i];
      const LocalizationOverrides& own = row.overrides;
      const std::string stem = WithoutBlanks(row.name);
      rows->push_back({
          .m_quantityType = static_cast<RationalQuantityType>(i),
          .m_name = row.name,
          .m_localizedName = kRationalQuantityTexts.Localize(own.nameKey, "RationalQuantity" + stem,
                                                             own.nameText, row.name),
          .m_description = row.description,
          .m_localizedDescription = kRationalQuantityTexts.Localize(
              own.descriptionKey, "RationalQuantityDescription" + stem, own.descriptionText,
              row.description),
          .m_abbreviation = row.abbreviation,
          .m_dbFormat = NO_DB_FORMAT,
          .m_constituents = row.constituents,
      });
    }
    return rows;
  }();
  return *table;
}

// The quantity of the first row, by type, for which `matches(type, row)` holds.
template <class Matches>
QuantityRef FindRow(Matches matches) {
  // Each row is dereferenced without a test, so the table must hold at least
  // kRationalQuantityCount rows. The search stops at the first match, even if no quantity can be
  // made for it.
  for (int type = 0; type < kRationalQuantityCount; ++type) {
    const RationalQuantityData* row = GetRationalQuantityData(type);
    if (matches(type, *row)) return FindRationalQuantity(row);
  }
  return {};
}

}  // namespace

// Null for a negative type or one past the last row.
const RationalQuantityData* GetRationalQuantityData(const RationalQuantityType& type) {
  const auto& table = Table();
  return type >= 0 && type < static_cast<int>(table.size()) ? &table[type] : nullptr;
}

// Tests both names of a row before going on to the next, so an earlier row's localized name wins
// over a later row's name. A match may create the quantity, so this is not a pure read.
QuantityRef GetRationalQuantity(const UString& text) {
  return FindRow([&](int type, const RationalQuantityData& row) {
    Error::Assert(
        type == row.GetQuantityType(),
        "quantityType == (RationalQuantityType)nthRationalQuantityData->GetQuantityType()");
    return text == row.m_name || text == row.m_localizedName;
  });
}

QuantityRef GetRationalQuantityWithName(const UString& name) {
  return FindRow([&](int, const RationalQuantityData& row) { return name == row.m_name; });
}

QuantityRef GetRationalQuantityWithLocalizedName(const UString& name) {
  return FindRow([&](int, const RationalQuantityData& row) { return name == row.m_localizedName; });
}

// Finds the quantity already made for `row`, or makes it. Empty for a null row and when the
// measure of its constituents cannot be had.
QuantityRef FindRationalQuantity(const RationalQuantityData* row) {
  if (row == nullptr) return {};
  QuantityRefVector quantities;
  GetSystemQuantities(&quantities);
  // The first kSystemQuantityCount entries are skipped; rational quantities are sought only after
  // them. The name alone ties a quantity to its row, so two rows must not share one.
  for (std::size_t i = kSystemQuantityCount; i < quantities.size(); ++i) {
    const Quantity* quantity = quantities[i].GetMyQuantity();
    if (quantity != nullptr && View(quantity->GetNameChars()) == row->m_name) return quantities[i];
  }
  // Parallel lists: exponents[i] belongs to measures[i]. PSD Displacement gives Length and
  // Frequency with 2 and -1.
  MeasureRefVector measures;
  std::vector<int> exponents;
  for (const auto& [name, exponent] : row->m_constituents) {
    measures.push_back(GetMeasureWithName(static_cast<const OM::MethodicObject*>(nullptr), name));
    exponents.push_back(exponent);
  }
  const MeasureRef measure = GetRationalMeasure(nullptr, measures, exponents);
  // Leaves before anything is created, so a failure adds no quantity and a later call tries again.
  if (!measure.IsValid()) return {};
  Quantity* quantity = CustomQuantityFactory::CreateCustomQuantity(
      GetUnitRoot()->GetBaseOMObject(), row->m_name, row->m_localizedName, row->m_description,
      row->m_localizedDescription, row->m_abbreviation, row->m_dbFormat, measure.GetMyTag());
  AddQuantityToTable(quantity);
  return QuantityRef(quantity);
}

}  // namespace Zanth::Part::Unit::Private
