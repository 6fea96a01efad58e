// Starting the library.
#pragma once

#include "korv/ustring.h"
#include "qelutils/export.h"

/// The host calls this once, on the UI thread, after it has set its preferences and before it uses
/// the application registry. In this order it starts the interrupt's messages, regular expressions,
/// the replaceable functions (which loads the site's library), the application registry, the
/// menuscript reader, the transient collector and usage data. An error ends it at once.
///
/// A second call only runs the start of usage data again; in a checking run it raises
/// STATE_MACH_ERROR_INTERNAL before that.
QELUTILS_API void LIBQELUTILS_init_qelufun();

/// Whether `name` is exactly that of a built-in view layout: "L1", "L2", "L3", "L4" or "L6".
QELUTILS_API bool LAYOUT_is_canned_name(const Zanth::UString& name);
