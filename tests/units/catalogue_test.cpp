#include "qelutils/units/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "korv/l10n.h"
#include "qelutils/units/errors.h"
#include "qelutils/units/system_quantities.h"
#include "support/errors.h"

namespace Zanth::Part::Unit::Private {
namespace {

const TypeData& Find(QF_UNIT_MEASURE_TYPE_e measure, std::string_view name) {
  for (const TypeData& type : GetMeasureData(measure).GetTypes()) {
    if (type.m_name == name) return type;
  }
  throw std::out_of_range(std::string(name));
}

const TypeData& WithBadge(const MeasureData& row, TypeDataFlag badge) {
  return *std::ranges::find_if(row.GetTypes(), [=](auto& type) { return type.m_flags & badge; });
}

TEST(Catalogue, RefusesNumbersOutsideItsTables) {
  const auto code = [](int measure, int id) {
    return test::RaisedCode([&] { GetSystemTypeData(QF_UNIT_MEASURE_TYPE_e(measure), id); });
  };
  EXPECT_EQ(code(QF_MEASURE_VOLUME_ACCELERATION, 13), 0);
  EXPECT_EQ(code(QF_MEASURE_VOLUME_ACCELERATION, 14), kInvalidUnitTypeError);
  EXPECT_EQ(code(0, 0), kInvalidUnitTypeError);
  EXPECT_EQ(code(-1, 1), kInvalidUnitTypeError);
  EXPECT_EQ(code(QF_MEASURE_COUNT, 1), kInvalidMeasureError);
  EXPECT_TRUE(
      test::RaisedMessage([] { GetMeasureData(QF_MEASURE_INVALID); }).ends_with(" 4294967294"));
  const auto error = test::Raised([] { GetSystemTypeData(QF_MEASURE_LENGTH, 0); });
  ASSERT_TRUE(error && !error->GetPositions().empty());
  EXPECT_EQ(error->GetPositions().front().file, "Part_Unit_Private");
  EXPECT_EQ(GetSystemQuantityData(QuantityType(-1)), nullptr);
  EXPECT_EQ(GetSystemQuantityData(QuantityType(kSystemQuantityCount)), nullptr);

  test::LogCapture log;
  EXPECT_EQ(test::RaisedCode([] { GetTypeDataAt(GetMeasureData(QF_MEASURE_LENGTH), 11); }),
            kInvalidUnitTypeError);
  EXPECT_NE(log.assertions(), "");
}

// The values in SI units are those of NIST Special Publication 811.
TEST(Catalogue, FactorsAgreeWithThePublishedOnes) {
  const struct {
    QF_UNIT_MEASURE_TYPE_e measure;
    const char* name;
    double inSiUnits;
  } cases[] = {
      {QF_MEASURE_LENGTH, "Mile", 1.609344e3},
      {QF_MEASURE_VOLUME, "CubicFeet", 2.831685e-2},
      {QF_MEASURE_MASS, "Slug", 1.459390e1},
      {QF_MEASURE_MASS, "Ounce", 2.834952e-2},
      {QF_MEASURE_MASS_DENSITY, "PoundMassperCubicFoot", 1.601846e1},
      {QF_MEASURE_ANGLE, "Degrees", 1.745329e-2},
      {QF_MEASURE_FORCE, "PoundForce", 4.448222},
      {QF_MEASURE_PRESSURE, "Atmosphere", 1.01325e5},
      {QF_MEASURE_PRESSURE, "MilliMeterOfMercury", 1.333224e2},
      {QF_MEASURE_ENERGY, "Btu", 1.055056e3},
      {QF_MEASURE_POWER, "Hp", 7.456999e2},
      {QF_MEASURE_MAGNETIC_FLUX, "maxwell", 1e-8},
      {QF_MEASURE_VOLUME_FLOW_RATE, "LiterPerMinute", 1.666667e-5},
      {QF_MEASURE_VOLUME_FLOW_RATE, "CubicDeciMeterPerMinute", 1.666667e-5},
  };
  for (const auto& c : cases) {
    ConversionData data = Find(c.measure, c.name).m_metricConversionData;
    data /= WithBadge(GetMeasureData(c.measure), SiBase).m_metricConversionData;
    EXPECT_NEAR(data.GetFactor() / c.inSiUnits, 1, 1e-6) << c.name;
  }
}

TEST(Catalogue, EveryTypeBelongsToTheSystemOfItsUnits) {
  for (int measure = 0; measure < QF_MEASURE_COUNT; ++measure) {
    const MeasureData& row = GetMeasureData(QF_UNIT_MEASURE_TYPE_e(measure));
    EXPECT_EQ(WithBadge(row, MetricBase).m_metricConversionData, ConversionData()) << row.m_name;
    for (const TypeData& type : row.GetTypes()) {
      const std::string_view name = type.m_name;
      EXPECT_TRUE(type.IsMetric() || type.IsEnglish()) << name;
      if (name == "JoulePerMeterFourth" || name == "MilliMeterSquaredSecondPerKilogram") {
        EXPECT_TRUE(type.IsMetric() && !type.IsEnglish()) << name;
      } else if (name == "InchSquaredSecondPerPoundMass") {
        EXPECT_TRUE(!type.IsMetric() && type.IsEnglish()) << name;
      }
    }
  }
}

// Each built-in table is known to the catalogues by its own name, so a catalogue registered under
// that name serves its texts before those of the libraries.
TEST(Catalogue, EachTableIsServedByACatalogueOfItsOwnName) {
  namespace L10N = ::Zanth::System::L10N;
  const struct {
    const char* catalogue;
    const char* key;
    const char* (*text)();
  } cases[] = {
      {"Part_Unit_Private", "MeasureNameTsaiWuCoefficient",
       [] { return GetMeasureData(QF_MEASURE_TSAI_WU_COEFFICIENT).m_localizedName; }},
      {"Part_Unit_SystemQuantityPrivate", "QuantityDisplacementX",
       [] { return GetSystemQuantityData(QuantityType(1))->m_localizedName; }},
      {"Part_Unit_SystemRationalQuantityPrivate", "RationalQuantityPSDPressure",
       [] { return GetRationalQuantityData(1)->m_localizedName; }},
  };
  for (const auto& c : cases) {
    L10N::Register(c.catalogue);
    L10N::InstallCatalogue(c.catalogue, {{c.key, c.catalogue}});
  }
  for (const auto& c : cases) EXPECT_STREQ(c.text(), c.catalogue);
}

TEST(Catalogue, AsksForTranslationsUnderItsKeysAndFallsBackOnItsDefaults) {
  namespace L10N = ::Zanth::System::L10N;
  const L10N::LibraryRegistrant library("libqelutils");
  L10N::InstallCatalogue("libqelutils",
                         {{"MeasureNameMomentOfInertiaArea", "a", "Units Manager"},
                          {"MeasureNameTsaiWuCoefficient", "b"},
                          {"MeasureDescription007", "c"},
                          {"MeasureDescriptione019", "d"},
                          {"UnitTypeNameCubicMicroMeters", "e"},
                          {"UnitTypeSymbolInch", "f"},
                          {"UNItTypeNameDescriptionInch", "g"},
                          {"MeasureNameUnitless", "j"},
                          {"MeasureDescription000", "k"},
                          {"MeasureDescription121", "l"},
                          {"QuantityDisplacementX", "h", "System Quantities Manager"},
                          {"QuantityDescriptionNodeFalg", "i"},
                          {"QuantityNodeFlag", "m"},
                          {"QuantityLoadContributionStress", "n"},
                          {"QuantityLoadContributionStrain", "o"},
                          {"QuantityDescriptionMatrixRank", "p"},
                          {"QuantityDescriptionSingularValue", "q"},
                          {"QuantityDescriptionTrimVariable", "r"},
                          {"QuantityDescriptionLoadFactorAeronautics", "s"},
                          {"QuantityDescriptionElasticStress", "t"},
                          {"QuantityDescriptionAeroControlSurface", "u"},
                          {"QuantitySeamlessTangentialSurfaceForceDensity", "v"}});
  const auto quantity = [](int type) { return GetSystemQuantityData(QuantityType(type)); };
  const std::pair<const char*, const char*> cases[] = {
      {GetMeasureData(QF_MEASURE_MOMENT_OF_INERTIA_AREA).m_localizedName, "a"},
      {GetMeasureData(QF_MEASURE_TSAI_WU_COEFFICIENT).m_localizedName, "b"},
      {GetMeasureData(QF_MEASURE_ANGLE).m_localizedDescription, "c"},
      {GetMeasureData(QF_MEASURE_HEAT_FLUX).m_localizedDescription, "d"},
      {Find(QF_MEASURE_VOLUME, "CubicMicroMeter").m_localizedName, "e"},
      {Find(QF_MEASURE_LENGTH, "Inch").m_localizedSymbol, "f"},
      {Find(QF_MEASURE_LENGTH, "Inch").m_localizedDescription, "g"},
      {quantity(1)->m_localizedName, "h"},
      {quantity(25)->m_localizedDescription, "i"},
      {GetMeasureData(QF_MEASURE_UNITLESS).m_localizedName, "j"},
      {GetMeasureData(QF_MEASURE_LENGTH).m_localizedDescription, "k"},
      {GetMeasureData(QF_MEASURE_VOLUME_ACCELERATION).m_localizedDescription, "l"},
      {quantity(25)->m_localizedName, "m"},
      {quantity(55)->m_localizedName, "n"},
      {quantity(56)->m_localizedName, "o"},
      {quantity(64)->m_localizedDescription, "p"},
      {quantity(66)->m_localizedDescription, "q"},
      {quantity(74)->m_localizedDescription, "r"},
      {quantity(76)->m_localizedDescription, "s"},
      {quantity(92)->m_localizedDescription, "t"},
      {quantity(99)->m_localizedDescription, "u"},
      {quantity(141)->m_localizedName, "v"},
      {GetMeasureData(QF_MEASURE_ELECTRIC_FIELD_STRENGTH).m_localizedName,
       "Electric Field Strength"},
      {Find(QF_MEASURE_ELECTRIC_CHARGE, "Coulomb").m_localizedSymbol, "A-s"},
      {quantity(12)->m_localizedName, "Rotational Speed"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_STREQ(actual, expected);
}

}  // namespace
}  // namespace Zanth::Part::Unit::Private
