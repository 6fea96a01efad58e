/*
 * Implements vectors of dimension exponents, whole and fractional, with their arithmetic,
 * conversion to plain arrays and rendering as text. Everything is stored in Dimension order, and
 * the name tables are matched to the exponents by position alone. Whole exponents wrap on
 * overflow, while fractional ones compare equal within a small tolerance.
 */
#include "qelutils/units/dimensions.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "korv/l10n.h"
#include "korv/units_code.h"
#include "model/dimension_names.h"
#include "model/exponent_tolerance.h"

namespace Zanth::Part::Unit {
namespace {

using Private::kExponentTolerance;

using Names = std::array<const char*, kDimensionCount>;

// The catalogue keys of the dimensions' names, in Dimension order.
constexpr Names kLocalizationKeys = {"MeasureDimensionMass",
                                     "MeasureDimensionLength",
                                     "MeasureDimensionTime",
                                     "MeasureDimensionTemperature",
                                     "MeasureDimensionElectricCharge",
                                     "MeasureDimensionAngle",
                                     "MeasureDimensionDeltaTemperature",
                                     "MeasureDimensionLuminousIntensity",
                                     "MeasureDimensionAmountOfSubstance"};

// Pairs each key with the untranslated name at the same position, so both tables must keep the
// same order, or a dimension would be shown under another's name.
Names LocalizeNames() {
  Names names;
  std::ranges::transform(kLocalizationKeys, Private::kDimensionNames, names.begin(),
                         [](const char* key, const char* name) {
                           return ::Zanth::System::L10N::Localize("Part_Unit_Dimensions", key, name,
                                                                  "Unit Dimensions", nullptr);
                         });
  return names;
}

// Exponents 1, 2 and -2 for mass, length and time give "Mass * Length^2 * Time^(-2)". Zero
// exponents are left out, so a dimensionless vector gives an empty string.
UString AsProduct(const std::array<int, kDimensionCount>& exponents, const Names& names) {
  UStringBuilder text;
  for (int i = 0; i < kDimensionCount; ++i) {
    const int exponent = exponents[i];
    if (exponent == 0) continue;
    // Testing the text rather than the index keeps a separator from leading when the first
    // exponents are zero.
    if (!text.empty()) text << " * ";
    text << names[i];
    if (exponent != 1) text.append_format(exponent < 0 ? "^(%d)" : "^%d", exponent);
  }
  return std::move(text).to_ustring();
}

// Exponents can come from files, so their sums wrap instead of overflowing.
int WrappingSum(unsigned a, unsigned b) { return static_cast<int>(a + b); }
// Taking 3 from 2 gives 4294967295 as a 32-bit unsigned value, which converts back to -1. Taking 1
// from the smallest int gives the largest.
int WrappingDifference(unsigned a, unsigned b) { return static_cast<int>(a - b); }

}  // namespace

// The caller must supply kDimensionCount readable values in Dimension order; neither the pointer
// nor the length is checked.
Dimensions::Dimensions(const int* exponents) {
  std::copy_n(exponents, kDimensionCount, m_exponents.begin());
}

Dimensions::Dimensions(const unsigned long long& packed) { UNITS_decode(packed, m_exponents); }

Dimensions& Dimensions::operator+=(const Dimensions& other) {
  std::ranges::transform(m_exponents, other.m_exponents, m_exponents.begin(), WrappingSum);
  return *this;
}

// Each element is read before it is overwritten, so subtracting a vector from itself properly
// gives zeros.
Dimensions& Dimensions::operator-=(const Dimensions& other) {
  std::ranges::transform(m_exponents, other.m_exponents, m_exponents.begin(), WrappingDifference);
  return *this;
}

// The target needs room for kDimensionCount values.
void Dimensions::GetArray(int* exponents) const { std::ranges::copy(m_exponents, exponents); }

// Appends to the vector without clearing it, so entries already there stay in front.
void Dimensions::GetNames(DimensionVector& dimensions) {
  dimensions.reserve(kDimensionCount);
  for (int i = 0; i < kDimensionCount; ++i) dimensions.push_back(static_cast<Dimension>(i));
}

UString Dimensions::ToUString() const { return AsProduct(m_exponents, Private::kDimensionNames); }

UString Dimensions::ToLocalizedUString() const {
  // Looked up on the first call and kept for the rest of the process, so later calls reuse the
  // same translations.
  static const Names names = LocalizeNames();
  return AsProduct(m_exponents, names);
}

DoubleDimensions::DoubleDimensions(const Dimensions& dimensions) {
  for (int i = 0; i < kDimensionCount; ++i) m_exponents[i] = dimensions[static_cast<Dimension>(i)];
}

// The parameters must follow Dimension order. All nine are doubles, so swapped arguments compile
// without complaint.
DoubleDimensions::DoubleDimensions(double mass, double length, double time, double temperature,
                                   double electricCharge, double angle, double deltaTemperature,
                                   double luminousIntensity, double amountOfSubstance)
    : m_exponents{mass,
                  length,
                  time,
                  temperature,
                  electricCharge,
                  angle,
                  deltaTemperature,
                  luminousIntensity,
                  amountOfSubstance} {}

DoubleDimensions::DoubleDimensions(const double* exponents) {
  std::copy_n(exponents, kDimensionCount, m_exponents.begin());
}

// Every pair of exponents may differ by up to 1e-10. Equality is therefore not transitive: 0
// equals 0.8e-10, which equals 1.6e-10, but 0 does not equal 1.6e-10. A NaN exponent makes a
// vector unequal even to itself.
bool DoubleDimensions::operator==(const DoubleDimensions& other) const {
  return std::ranges::equal(m_exponents, other.m_exponents, [](double a, double b) {
    return std::fabs(a - b) <= kExponentTolerance;
  });
}

DoubleDimensions& DoubleDimensions::operator*=(const double& scale) {
  const double factor = scale;  // `scale` may be one of the exponents.
  // Scaling {1, 2, 3} by its own second exponent gives {2, 4, 6}; reading the reference anew each
  // time would use 4 for the last one and give 12.
  for (double& exponent : m_exponents) exponent *= factor;
  return *this;
}

DoubleDimensions& DoubleDimensions::operator+=(const DoubleDimensions& other) {
  std::ranges::transform(m_exponents, other.m_exponents, m_exponents.begin(), std::plus());
  return *this;
}

DoubleDimensions& DoubleDimensions::operator-=(const DoubleDimensions& other) {
  std::ranges::transform(m_exponents, other.m_exponents, m_exponents.begin(), std::minus());
  return *this;
}

void DoubleDimensions::GetArray(double* exponents) const {
  std::ranges::copy(m_exponents, exponents);
}

}  // namespace Zanth::Part::Unit
