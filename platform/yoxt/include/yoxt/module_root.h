// The preferences as objects, for code that goes through all of them. Like every object of the
// object manager they belong to one thread. They stay out of the undo log.
#pragma once

#include "korv/om/collections.h"
#include "yoxt/export.h"

namespace Zanth {

inline YOXT_API int YOXT_prefClassId = OM::kNoClass;

class YOXT_API YOXT_pref : public OM::MethodicObject {
  KORV_OM_CLASS(YOXT_pref, OM::MethodicObject);

 public:
  void init_object(const UString& name) { m_name = name; }
  const UString& GetName() const { return m_name; }

 private:
  UString m_name;
};

}  // namespace Zanth

struct YOXT_module_root_s {
  /// Of YOXT_pref objects. OM_lookup_in_set takes a name, as a `const char*`.
  Zanth::OM::Set* preferences;
};

/// The root, which lives for the run. Its set holds the preferences that are set at this call.
YOXT_API const YOXT_module_root_s* YOXT__ask_module_root();
