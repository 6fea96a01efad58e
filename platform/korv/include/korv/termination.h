// Work to do when the process ends normally: files to remove, state to write back.
//
//   SYS_register_termination_fn(&RemoveUnpackedFiles);
//
// The functions run once each, the last registered first, when the process returns from main or
// calls exit; not after a crash or _exit. They run on the thread that ends the process, and an
// exception that one of them raises is logged and goes no further.
#pragma once

#include "korv/export.h"

using SYS_termination_fn_t = void (*)();

/// Adds `function` to those run at the end; one already registered, or null, is ignored.
KORV_API void SYS_register_termination_fn(SYS_termination_fn_t function);
