/*
 * Pins down the value types behind units: conversions made of a factor and an addend, dimension
 * vectors with their text and packed code, and the integer keys given to such vectors. A
 * conversion maps a value to value * factor + addend; *= appends another conversion and /= appends
 * the inverse of one. Keys are numbered as vectors are first seen, so the key tests depend on the
 * order of their own calls and on starting with no key issued.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "korv/l10n.h"
#include "korv/units_code.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/dimensions.h"
#include "qelutils/units/errors.h"
#include "support/errors.h"

namespace Zanth::Part::Unit {
namespace {

TEST(ConversionData, FactorsCompareRelativelyAndAddendsAbsolutely) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  // 2e12 and 2e12 + 1 differ by 5e-13 of their size and match, while 2e-12 and 3e-12 are just
  // 1e-12 apart but differ by a third. The addends 1e6 and 1e6 + 1e-6 are relatively close too,
  // yet their absolute gap parts them. A zero or NaN factor does not even equal itself.
  const struct {
    ConversionData a, b;
    bool equal;
  } cases[] = {
      {{}, {1, 0}, true},
      {{2e12, 0}, {2e12 + 1, 0}, true},
      {{2e-12, 0}, {3e-12, 0}, false},
      {{1, 1e6}, {1, 1e6 + 1e-6}, false},
      {{1, 1e-11}, {1, 0}, true},
      {{0, 0}, {0, 0}, false},
      {{kNan, 0}, {kNan, 0}, false},
      {{1, kNan}, {1, kNan}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.GetFactor() << " " << c.a.GetAddend();
  }
}

TEST(ConversionData, ComposesInOrderAndInverts) {
  const ConversionData fahrenheit(5.0 / 9.0, 255.3722222222222);
  const ConversionData celsius(1, 273.15);
  ConversionData data = fahrenheit;
  // 212 * 5/9 + 255.372 is 373.15, and dividing by celsius takes off 273.15, which leaves 100.
  data /= celsius;
  EXPECT_NEAR(212 * data.GetFactor() + data.GetAddend(), 100, 1e-12);
  data *= celsius;
  EXPECT_EQ(data, fahrenheit);

  data = {2, 3};
  // x becomes 2x + 3, then 2(2x + 3) + 3 = 4x + 9. The operand is the object itself: a factor
  // overwritten before the addend is worked out would give 3 * 4 + 3 = 15.
  data *= data;
  EXPECT_EQ(data, ConversionData(4, 9));
}

TEST(Dimensions, ReadAsAProduct) {
  Dimensions pressure(1, 1, -2, 0, 0, 0, 0, 0, 0);
  // (1, 1, -2) less (0, 2, 0) leaves (1, -1, -2). The text drops zero exponents, leaves an
  // exponent of 1 unwritten and puts negative ones in parentheses.
  pressure -= Dimensions(0, 2, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(pressure.ToUString(), "Mass * Length^(-1) * Time^(-2)");
  pressure += Dimensions(-1, 3, 2, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(pressure.ToLocalizedUString(), "Length^2 * AmountOfSubstance");
  EXPECT_EQ(Dimensions().ToUString(), "");

  DimensionVector names(2, TIME_DIMENSION);
  Dimensions::GetNames(names);
  ASSERT_EQ(names.size(), 11U);
  EXPECT_EQ(names[2], MASS_DIMENSION);
}

TEST(Dimensions, AskForTheirTranslatedNamesUnderTheirKeys) {
  namespace L10N = ::Zanth::System::L10N;
  const L10N::LibraryRegistrant library("libqelutils");
  L10N::InstallCatalogue("libqelutils", {{"MeasureDimensionMass", "M", "Unit Dimensions"},
                                         {"MeasureDimensionLength", "L"},
                                         {"MeasureDimensionTime", "T"},
                                         {"MeasureDimensionTemperature", "K"},
                                         {"MeasureDimensionElectricCharge", "Q"},
                                         {"MeasureDimensionAngle", "A"},
                                         {"MeasureDimensionDeltaTemperature", "D"},
                                         {"MeasureDimensionLuminousIntensity", "J"},
                                         {"MeasureDimensionAmountOfSubstance", "N"}});
  const Dimensions every(1, 2, 3, 4, 5, 6, 7, 8, -1);
  EXPECT_EQ(every.ToLocalizedUString(), "M * L^2 * T^3 * K^4 * Q^5 * A^6 * D^7 * J^8 * N^(-1)");
  EXPECT_EQ(every.ToUString(),
            "Mass * Length^2 * Time^3 * Temperature^4 * ElectricCharge^5 * Angle^6 * "
            "DeltaTemperature^7 * LuminousIntensity^8 * AmountOfSubstance^(-1)");
}

TEST(Dimensions, SurviveThePackedCodeWithinItsRange) {
  std::array<int, kDimensionCount> exponents = {-64, 63, -1, 0, 1, 2, -2, 5, -64};
  unsigned long long code = UNITS_unitless;
  ASSERT_TRUE(UNITS_encode(exponents, &code));
  const Dimensions packed(exponents.data());
  EXPECT_EQ(Dimensions(code), packed);
  for (const int beyond : {64, -65}) {
    // 64 and -65 lie one step outside the range. A refused encoding leaves the code untouched, so
    // it still decodes to the earlier vector.
    exponents[3] = beyond;
    EXPECT_FALSE(UNITS_encode(exponents, &code));
    EXPECT_EQ(Dimensions(code), packed);
  }
  EXPECT_EQ(Dimensions(UNITS_unitless), Dimensions());
}

TEST(DimensionsKey, NumbersDimensionsInTheOrderOfFirstUse) {
  const Dimensions length(0, 1, 0, 0, 0, 0, 0, 0, 0);
  DoubleDimensions root(length);
  root *= 0.5;
  // 1e-11 counts as zero, so this vector is empty and uses up no number: length, asked next, gets
  // the first key and its root the second, 2 * 32769 = 65538.
  EXPECT_TRUE(DimensionsKey(DoubleDimensions(0, 1e-11, 0, 0, 0, 0, 0, 0, 0)).IsEmpty());
  EXPECT_EQ(DimensionsKey(length).ToInt(), 32769);
  EXPECT_EQ(DimensionsKey(root).ToInt(), 65538);
  // Within the tolerance, also where rounding gives a negative zero.
  EXPECT_EQ(DimensionsKey(DoubleDimensions(-1e-11, 1 + 1e-11, 0, -0.0, 0, 0, 0, 0, 0)).ToInt(),
            32769);

  EXPECT_EQ(DimensionsKey(65538).GetDimensions(), root);
  EXPECT_EQ(DimensionsKey().GetDimensions(), DoubleDimensions());
  EXPECT_EQ(test::RaisedCode([] { DimensionsKey(12345).GetDimensions(); }),
            kInvalidDimensionsKeyError);
}

// Vectors within the tolerance on either side of a point half-way between two hash steps.
TEST(DimensionsKey, GivesVectorsWithinTheToleranceOneKeyAcrossAHashStep) {
  // Steps are 1/1024 wide, so 0.5 + 1/2048 lies midway between steps 512 and 513. The two vectors
  // are 8e-11 apart and round to different steps, yet must share one key.
  constexpr double kHalfStep = 1.0 / 2048;
  int issued = 0;
  for (const Dimension dimension : {LENGTH_DIMENSION, ANGLE_DIMENSION}) {
    for (const double halfway : {0.5 + kHalfStep, -3 - kHalfStep, 2 + 3 * kHalfStep}) {
      DoubleDimensions below, above;
      below[dimension] = halfway - 4e-11;
      above[dimension] = halfway + 4e-11;
      const DimensionsKey key(below);
      EXPECT_EQ(key.ToInt(), ++issued * 32769) << halfway;
      EXPECT_EQ(DimensionsKey(above), key) << halfway;
      EXPECT_EQ(DimensionsKey(below), key) << halfway;
    }
  }
}

}  // namespace
}  // namespace Zanth::Part::Unit
