// From a library's name to the files that it may stand for.
#pragma once

#include <vector>

#include "korv/ustring.h"

namespace Zanth::Loader {

/// What to hand to the system's loader, in order: the file that the search path has for `name`,
/// else the spellings for the system's own search. Empty when a name with a directory has no file.
std::vector<UString> CandidateFiles(const UString& name, const char* firstFolder);

}  // namespace Zanth::Loader
