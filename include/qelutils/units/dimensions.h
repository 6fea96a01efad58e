// The dimensions of a measure: the exponents of nine base dimensions.
//
//   const Dimensions force(1, 1, -2, 0, 0, 0, 0, 0, 0);
//   force.ToUString();                // "Mass * Length * Time^(-2)"
//   const DimensionsKey key(force);   // one integer, for this run only
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::Part::Unit {

/// The order of the exponents in every constructor, array and text.
enum Dimension : int {
  MASS_DIMENSION = 0,
  LENGTH_DIMENSION = 1,
  TIME_DIMENSION = 2,
  TEMPERATURE_DIMENSION = 3,
  ELECTRIC_CHARGE_DIMENSION = 4,
  ANGLE_DIMENSION = 5,
  DELTA_TEMPERATURE_DIMENSION = 6,
  LUMINOUS_INTENSITY_DIMENSION = 7,
  AMOUNT_OF_SUBSTANCE_DIMENSION = 8,
};

inline constexpr int kDimensionCount = 9;

using DimensionVector = std::vector<Dimension, Memory::SMAlloc<Dimension>>;

class QELUTILS_API Dimensions : public Memory::Allocated {
 public:
  /// Dimensionless.
  constexpr Dimensions() = default;
  constexpr Dimensions(int mass, int length, int time, int temperature, int electricCharge,
                       int angle, int deltaTemperature, int luminousIntensity,
                       int amountOfSubstance)
      : m_exponents{mass,
                    length,
                    time,
                    temperature,
                    electricCharge,
                    angle,
                    deltaTemperature,
                    luminousIntensity,
                    amountOfSubstance} {}
  /// From nine exponents.
  explicit Dimensions(const int* exponents);
  /// From a code of UNITS_encode.
  explicit Dimensions(const unsigned long long& packed);

  int operator[](const Dimension& dimension) const { return m_exponents[dimension]; }
  int& operator[](const Dimension& dimension) { return m_exponents[dimension]; }
  /// Exponent by exponent, so that the many comparisons of a lookup by dimensions stop early.
  constexpr bool operator==(const Dimensions& other) const {
    for (int i = 0; i < kDimensionCount; ++i) {
      if (m_exponents[i] != other.m_exponents[i]) return false;
    }
    return true;
  }

  /// The dimensions of a product and of a quotient.
  Dimensions& operator+=(const Dimensions& other);
  Dimensions& operator-=(const Dimensions& other);

  /// Writes the nine exponents.
  void GetArray(int* exponents) const;

  /// Appends the nine dimensions, in order.
  static void GetNames(DimensionVector& dimensions);

  /// Such as "Mass * Length^2 * Time^(-2)"; empty when dimensionless.
  UString ToUString() const;
  /// Likewise, in the language that was active at the first call.
  UString ToLocalizedUString() const;

 private:
  std::array<int, kDimensionCount> m_exponents{};
};

/// Real exponents, for powers and roots of measures.
class QELUTILS_API DoubleDimensions : public Memory::Allocated {
 public:
  DoubleDimensions() = default;
  DoubleDimensions(const Dimensions& dimensions);
  DoubleDimensions(double mass, double length, double time, double temperature,
                   double electricCharge, double angle, double deltaTemperature,
                   double luminousIntensity, double amountOfSubstance);
  /// From nine exponents.
  explicit DoubleDimensions(const double* exponents);

  double operator[](const Dimension& dimension) const { return m_exponents[dimension]; }
  double& operator[](const Dimension& dimension) { return m_exponents[dimension]; }

  /// Every exponent agrees to within 1e-10.
  bool operator==(const DoubleDimensions& other) const;

  DoubleDimensions& operator*=(const double& scale);
  DoubleDimensions& operator+=(const DoubleDimensions& other);
  DoubleDimensions& operator-=(const DoubleDimensions& other);

  /// Writes the nine exponents.
  void GetArray(double* exponents) const;

 private:
  std::array<double, kDimensionCount> m_exponents{};
};

/// Dimensions interned as one integer. The numbers depend on the order of first use, so a key is
/// never stored in a file. Interning takes no lock: it belongs to the thread of the units model.
class QELUTILS_API DimensionsKey : public Memory::Allocated {
 public:
  /// The empty key, which stands for no dimensions.
  constexpr DimensionsKey() = default;
  /// From an earlier ToInt; the number is not checked.
  explicit constexpr DimensionsKey(const int& value) : m_value(value) {}
  explicit DimensionsKey(const Dimensions& dimensions);
  explicit DimensionsKey(const DoubleDimensions& dimensions);

  int ToInt() const { return m_value; }
  bool IsEmpty() const { return m_value == 0; }
  bool operator==(const DimensionsKey& other) const { return m_value == other.m_value; }

  /// Raises kInvalidDimensionsKeyError for a number that this run never issued.
  DoubleDimensions GetDimensions() const;

 private:
  int m_value = 0;
};

struct QELUTILS_API DimensionsKeyHash {
  std::size_t operator()(const DimensionsKey& key) const;
};

}  // namespace Zanth::Part::Unit
