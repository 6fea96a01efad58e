// The default style sheets of the windows.
#pragma once

#include "korv/ustring.h"

namespace Zanth::Vaziver {

UString InfoWindowStyleSheet();
/// Keeps listing lines from wrapping, whatever the main sheet says.
UString PreNoWrapStyleSheet();
UString ConsoleStyleSheet();

}  // namespace Zanth::Vaziver
