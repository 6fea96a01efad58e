#pragma once

#include <vector>

#include "korv/ustring.h"

namespace Zanth::Preferences {

/// The names of the preferences that are set, sorted bytewise.
std::vector<UString> DefinedNames();

}  // namespace Zanth::Preferences
