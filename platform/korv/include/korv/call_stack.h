// The call stack of the running thread, for diagnostics.
#pragma once

#include <cstdio>

#include "korv/export.h"

/// Stores up to `capacity` return addresses in `frames`, innermost first, and their number in
/// `count`. When the stack cannot be walked it says so on `log`, unless that is null.
KORV_API void ERROR_get_stack_fast(std::FILE* log, int capacity, int* count, void** frames);

/// Describes an address of code: the path and the file name of its module, and the nearest exported
/// symbol, or the offset in the module as "0x..." when there is none. Each text is cut to its
/// buffer, and is empty when unknown. `offset` is set to the distance from the symbol. `line` is
/// left as it is, since source lines are not known at run time.
KORV_API void ERROR_wnt_get_symbol_info(const void* frame, int path_size, char* path,
                                        int module_size, char* module, int symbol_size,
                                        char* symbol, int* line, int* offset);
