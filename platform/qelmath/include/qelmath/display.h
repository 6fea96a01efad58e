// Display settings that computations need in order to draw their debugging aids.
#pragma once

#include "qelmath/export.h"

/// The palette index of the colour in which the system draws when no other is chosen.
QELMATH_API int DISPLAY_ask_system_color();
