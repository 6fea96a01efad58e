#include "qelutils/units/kernel_factors.h"

#include "korv/error.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Part_Unit";

namespace Zanth::Part {
namespace {

struct Factors {
  bool active = false;
  double toWorkPart = 1000.0;
  double toKernel = 0.001;
};

Factors& State() {
  static Factors* factors = new Factors();
  return *factors;
}

// Stored lengths were converted with these, so the reverse is looked up rather than worked out.
double ReverseOf(double factor) {
  if (factor > 9999) return 0.0001;
  if (factor > 999) return 0.001;
  if (factor > 99) return 0.01;
  return 0.0254;
}

void Set(bool active, double factor) { State() = {active, factor, ReverseOf(factor)}; }

// The factors that a live scope has set; asking for them outside one is a fault of the caller,
// who is told so in `complaint`.
const Factors& ActiveFactors(const char* complaint) {
  if (!State().active) ERROR_internal(kSourceName, __LINE__, "%s", complaint);
  return State();
}

}  // namespace

ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors::
    ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors(double factor)
    : m_wasActive(State().active), m_previousFactor(State().toWorkPart) {
  Set(true, factor);
}

ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors::
    ~ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors() {
  Set(m_wasActive, m_previousFactor);
}

double ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors::
    GetTemporaryFerrolithToWorkPartConversionFactor() {
  return ActiveFactors(
             "Trying to get temporary Ferrolith to work part conversion factor but it's not set. "
             "This class should not exist. Please work to obsolete it instead of reusing it")
      .toWorkPart;
}

double ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors::
    GetTemporaryWorkPartToFerrolithConversionFactor() {
  return ActiveFactors(
             "Trying to get temporary work part to Ferrolith conversion factor but it's not set. "
             "This class should not exist. Please work to obsolete it instead of reusing it")
      .toKernel;
}

bool ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors::
    IsUsingTemporaryFerrolithToAndFromWorkPartConversionFactors() {
  return State().active;
}

void ScopedTemporaryFerrolithToAndFromWorkPartConversionFactors::SetInactive() {
  State().active = false;
}

}  // namespace Zanth::Part
