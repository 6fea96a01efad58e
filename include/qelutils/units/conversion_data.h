// The affine map from a unit type to a reference type: a value v is worth v * factor + addend.
//
//   ConversionData fahrenheit_to_celsius(5.0 / 9.0, 255.3722222222222);  // to kelvin
//   fahrenheit_to_celsius /= ConversionData(1.0, 273.15);                // and on, from kelvin
#pragma once

#include <cmath>

#include "korv/memory.h"
#include "qelutils/export.h"

namespace Zanth::Part::Unit {

class QELUTILS_API ConversionData : public Memory::Allocated {
 public:
  /// The identity.
  constexpr ConversionData() = default;
  constexpr ConversionData(double factor, double addend) : m_addend(addend), m_factor(factor) {}

  constexpr double GetFactor() const { return m_factor; }
  constexpr double GetAddend() const { return m_addend; }
  void SetFactor(double factor) { m_factor = factor; }
  void SetAddend(double addend) { m_addend = addend; }

  /// Factors agree to a relative 1e-10 and addends to an absolute 1e-10. Nothing equals data with a
  /// NaN or, on the right, with a zero factor.
  bool operator==(const ConversionData& other) const {
    return std::fabs(m_factor / other.m_factor - 1.0) <= kTolerance &&
           std::fabs(m_addend - other.m_addend) <= kTolerance;
  }

  /// This conversion, then `next`.
  ConversionData& operator*=(const ConversionData& next) {
    return *this = {m_factor * next.m_factor, m_addend * next.m_factor + next.m_addend};
  }

  /// This conversion, then the inverse of `next`.
  ConversionData& operator/=(const ConversionData& next) {
    return *this = {m_factor / next.m_factor, (m_addend - next.m_addend) / next.m_factor};
  }

 private:
  static constexpr double kTolerance = 1e-10;

  double m_addend = 0.0;
  double m_factor = 1.0;
};

}  // namespace Zanth::Part::Unit
