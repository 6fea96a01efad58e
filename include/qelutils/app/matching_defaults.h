// Finding preferences by a pattern for their names.
#pragma once

#include "qelutils/export.h"

/// The number of preferences whose name matches a regular expression (qelutils/core/rexp.h).
/// `*names` receives copies of those names, or null when there are none; the caller frees each and
/// then the array with SM_free. A bad pattern raises, though most kinds only when a preference
/// exists.
QELUTILS_API int YOXT_ask_matching_defaults(const char* pattern, char*** names);
