// The number of decimals with which cutter-location source files write coordinates, lengths and
// feed rates: 4 at first, always 0 to 7. Tool axes and frames always have 7.
#pragma once

#include "korv/part_units.h"
#include "qelutils/export.h"

QELUTILS_API int CP_ask_clsf_decimal_place();
/// A number below 0 stores 0 and one above 7 stores 7; both answer false.
QELUTILS_API bool CP_set_clsf_decimal_place(int places);

/// The same, by reference.
QELUTILS_API void cp_ftn_ask_clsf_decimal_place(int* places);
QELUTILS_API bool cp_ftn_set_clsf_decimal_place(const int* places);

/// The tolerance of spun outlines: real parameter 18003 of the part that the tag names, or else
/// the customer default for the units (tavdef/tool_defaults.h).
QELUTILS_API double CP_ask_qelutils_spun_outline_tolerance(unsigned int part, PART_units units);
