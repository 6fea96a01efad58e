// The preferences as objects, for code that goes through all of them: one object per defined
// option, of its kind's class (yoxt/option_objects.h). Like every object of the object manager
// they belong to one thread. They stay out of the undo log.
#pragma once

#include "korv/om/collections.h"
#include "yoxt/export.h"
#include "yoxt/option_objects.h"

struct YOXT_module_root_s {
  /// Of YOXT_pref objects. OM_lookup_in_set takes a name, as a `const char*`.
  Zanth::OM::Set* preferences;
};

/// The root, which lives for the run. Its set holds the options that are defined at this call.
YOXT_API const YOXT_module_root_s* YOXT__ask_module_root();
