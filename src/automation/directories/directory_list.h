// What the searches over the application directory list share with the list itself.
#pragma once

#include "korv/ustring.h"
#include "qelutils/automation/directories.h"

namespace Zanth::Automation {

/// Whether `path` is a directory, answered once per build of the list and then from memory.
bool IsCachedDirectory(const UString& path);

/// Hands every directory below `root`, at any depth, to `visit`, which answers whether to enter
/// it. `root` is the path that it names, never a specification, and is not handed over itself.
void WalkSubDirectories(const UString& root, DIR_filter_fn_t visit, void* data);

}  // namespace Zanth::Automation
