// A temporary pair of length factors between the modelling kernel's units and the work part's,
// for the life of one object.
//
//   {
//     Zanth::Part::ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors
//     inches(39.37007874015748);
//     ...GetTemporaryWorkPartToFerrolithConversionFactor();  // 0.0254
//   }  // as before
//
// The state is one for the process and takes no lock: objects must end in the reverse order of
// their making. The reverse factor is one of four fixed values, not the reciprocal.
#pragma once

#include "qelutils/export.h"

namespace Zanth::Part {

class QELUTILS_API ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors {
 public:
  explicit ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors(double factor);
  ~ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors();
  ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors(
      const ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors&) = delete;
  ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors& operator=(
      const ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors&) = delete;

  /// Without an object in force these raise an internal error.
  static double GetTemporaryFerrolithToWorkPartConversionFactor();
  static double GetTemporaryWorkPartToFerrolithConversionFactor();
  static bool IsUsingTemporaryFerrolithToAndFromWorkPartConversionFactors();
  /// Ends the override at once; the factors stay.
  static void SetInactive();

 private:
  bool m_wasActive;
  double m_previousFactor;
};

}  // namespace Zanth::Part
