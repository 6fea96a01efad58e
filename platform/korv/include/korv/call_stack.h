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

/// The shared library of that number among those loaded, counting from 1, with the range of its
/// mapped code and data and its absolute, resolved path, cut to `path_size` bytes. The program
/// itself and the kernel's virtual library are not listed. False past the last one; the order is
/// that of loading, and changes when libraries are loaded or unloaded meanwhile.
KORV_API bool ERROR_get_shared_library_range(int index, void** start, void** end, char* path,
                                             int path_size);
