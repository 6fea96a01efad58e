// The batch query of the older numbered routines.
#pragma once

#include "qelmath/export.h"

/// Whether the application runs unattended; see RTENV_set_batch.
QELMATH_API bool ZOLP_in_batch();
