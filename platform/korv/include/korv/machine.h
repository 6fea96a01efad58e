// Who runs the application, and where.
#pragma once

#include "korv/export.h"

/// The name of the account that the process runs under, or its number when it has no name. Valid
/// for the run.
KORV_API const char* MACH_ask_username();

/// The machine's name on the network; empty when it has none. Valid for the run.
KORV_API const char* MACH_ask_nodename();

/// The full path of the running program, which the caller frees with SM_free; its bare name when
/// the system cannot tell the path.
KORV_API char* ERROR_get_running_exe_name();
