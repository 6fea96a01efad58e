// The fixed colours behind COLOR_color_name_e.
#pragma once

#include <array>

#include "qelutils/app/color.h"

namespace Zanth::Color {

using Rgb = std::array<double, 3>;

/// `name` must be from 0 to COLOR_NAME_COUNT - 1.
Rgb NamedColor(COLOR_color_name_e name);

}  // namespace Zanth::Color
