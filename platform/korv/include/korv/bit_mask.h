// Bit masks held in arrays of unsigned integers. Bit 0 is the lowest bit of the first word.
#pragma once

#include "korv/export.h"

/// Sets `text` to the numbers of those of the first `count` bits that are set, as in "0,3,40". The
/// caller frees it with SM_free.
KORV_API void BITS_ask_bits_set_string(const unsigned* bits, unsigned count, char** text);
