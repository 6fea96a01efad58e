#include <atomic>

#include "korv/part_units.h"

namespace Zanth::Part {
namespace {

class NoParts final : public IParameterAccess {
 public:
  PART_units GetPartUnits(unsigned) const override { return PART_UNITS_OTHER; }
};

constinit const NoParts kNoParts;
constinit std::atomic<const IParameterAccess*> g_access = &kNoParts;
constinit std::atomic<unsigned> g_currentPart = 0;

}  // namespace

const IParameterAccess* IParameterAccess::GetPartParameterAccess() { return g_access; }

void IParameterAccess::SetPartParameterAccess(const IParameterAccess* access) {
  g_access = access != nullptr ? access : &kNoParts;
}

void IParameterAccess::SetCurrentPart(unsigned part) { g_currentPart = part; }

PART_units IParameterAccess::GetCurrentPartUnits() const { return GetPartUnits(g_currentPart); }

}  // namespace Zanth::Part
