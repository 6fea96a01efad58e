// The hash functions behind the object manager's sets and maps. Each gives the same value in every
// run and on every machine.
#pragma once

#include <cstdint>
#include <string_view>

#include "korv/export.h"

KORV_API std::uint32_t OM_hash_int(int value);

/// Rounds to 1/1024 first, so that keys compared with a small tolerance hash alike.
KORV_API std::uint32_t OM_hash_double(double value);
/// Whether every value within `tolerance` of `value` hashes as `value` does, with room to spare for
/// the rounding of a difference that is compared with the tolerance.
KORV_API bool OM_hash_double_holds_within(double value, double tolerance);

/// Null hashes like the empty text.
KORV_API std::uint32_t OM_hash_string(const char* text);
KORV_API std::uint32_t OM_hash_string(std::string_view text);
