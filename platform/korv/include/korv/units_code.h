// Physical dimensions packed into one integer: nine signed exponents of seven bits each, in the
// order mass, length, time, temperature, electric charge, angle, temperature difference, luminous
// intensity and amount of substance.
#pragma once

#include <span>

#include "korv/export.h"

inline constexpr int UNITS_exponent_count = 9;

/// The code of a pure number.
inline constexpr unsigned long long UNITS_unitless = 0;

/// Answers false, and leaves `code` unchanged, when an exponent is outside -64 to 63.
KORV_API bool UNITS_encode(std::span<const int, UNITS_exponent_count> exponents,
                           unsigned long long* code);

KORV_API void UNITS_decode(unsigned long long code, std::span<int, UNITS_exponent_count> exponents);
