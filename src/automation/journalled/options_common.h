// What the options manager and the change lists share: finding an option, checking its kind,
// and the recording of values in a change set.
#pragma once

#include "korv/om/collections.h"
#include "yoxt/module_root.h"

namespace Zanth::Automation::Options {

/// The option of that name. Raises kErrorOptionNotFound.
YOXT_pref* Find(const char* name);
/// The option, or null.
YOXT_pref* Lookup(const char* name);

/// Raises kErrorOptionWrongType with `message`, formatted with the name, unless the option's
/// class is `classId`.
void RequireClass(const YOXT_pref* option, int classId, const char* name, const char* message);
[[noreturn]] void RaiseWrongType(const char* name, const char* message);

/// A new, empty set of a list's changes, which stays out of the undo log.
OM::HashSet* NewChangeSet();

}  // namespace Zanth::Automation::Options
