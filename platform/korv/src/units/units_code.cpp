#include "korv/units_code.h"

namespace {

constexpr int kBits = 7;
constexpr int kValues = 1 << kBits;
constexpr int kMinExponent = -kValues / 2;
constexpr int kMaxExponent = kValues / 2 - 1;
constexpr unsigned long long kMask = kValues - 1;

}  // namespace

bool UNITS_encode(std::span<const int, UNITS_exponent_count> exponents, unsigned long long* code) {
  unsigned long long packed = UNITS_unitless;
  int shift = 0;
  for (const int exponent : exponents) {
    if (exponent < kMinExponent || exponent > kMaxExponent) return false;
    packed |= (static_cast<unsigned long long>(exponent) & kMask) << shift;
    shift += kBits;
  }
  *code = packed;
  return true;
}

void UNITS_decode(unsigned long long code, std::span<int, UNITS_exponent_count> exponents) {
  for (int& exponent : exponents) {
    const int field = static_cast<int>(code & kMask);
    exponent = field > kMaxExponent ? field - kValues : field;
    code >>= kBits;
  }
}
