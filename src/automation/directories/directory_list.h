// What the searches over the application directory list share with the list itself.
#pragma once

#include "korv/ustring.h"

namespace Zanth::Automation {

/// Whether `path` is a directory, answered once per build of the list and then from memory.
bool IsCachedDirectory(const UString& path);

}  // namespace Zanth::Automation
