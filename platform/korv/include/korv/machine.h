// Who runs the application, and where.
#pragma once

#include <cstdint>

#include "korv/export.h"

/// The name of the account that the process runs under, or its number when it has no name. Valid
/// for the run.
KORV_API const char* MACH_ask_username();

/// The machine's name on the network; empty when it has none. Valid for the run.
KORV_API const char* MACH_ask_nodename();

/// The full path of the running program, which the caller frees with SM_free; its bare name when
/// the system cannot tell the path.
KORV_API char* ERROR_get_running_exe_name();

/// Reverse the byte order of each of `*n` values in place.
KORV_API void MACH_convert_short(std::int16_t* values, const int* n);
KORV_API void MACH_convert_int(std::int32_t* values, const int* n);
KORV_API void MACH_convert_float(float* values, const int* n);
KORV_API void MACH_convert_double(double* values, const int* n);
