#include "korv/om/hash.h"

#include <bit>
#include <cmath>

namespace {

constexpr double kStepsPerUnit = 1024.0;

// The finaliser of SplitMix64: every input bit reaches every output bit.
std::uint32_t Mix(std::uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9U;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebU;
  return static_cast<std::uint32_t>(bits ^ (bits >> 31));
}

}  // namespace

std::uint32_t OM_hash_int(int value) { return Mix(static_cast<std::uint32_t>(value)); }

std::uint32_t OM_hash_double(double value) {
  // Adding zero turns -0.0 into 0.0.
  return Mix(std::bit_cast<std::uint64_t>(std::round(value * kStepsPerUnit) + 0.0));
}

bool OM_hash_double_holds_within(double value, double tolerance) {
  // Rounding is monotonic, so the values between two ends that round alike round so too.
  const double spread = 2 * tolerance;
  return std::round((value - spread) * kStepsPerUnit) ==
         std::round((value + spread) * kStepsPerUnit);
}

std::uint32_t OM_hash_string(const char* text) {
  return OM_hash_string(std::string_view(text != nullptr ? text : ""));
}

std::uint32_t OM_hash_string(std::string_view text) {
  constexpr std::uint32_t kFnvOffset = 2166136261U;
  constexpr std::uint32_t kFnvPrime = 16777619U;
  std::uint32_t hash = kFnvOffset;
  for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * kFnvPrime;
  return hash;
}
