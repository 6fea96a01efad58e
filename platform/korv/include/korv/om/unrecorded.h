// Writing attributes that undo leaves alone, such as the state of a search.
#pragma once

#include "korv/om/object.h"

namespace Zanth::OM {

/// Like SetReferencedObject, but adds nothing to the undo log. The reference still reads null once
/// its target is gone. Raises kErrorBadAttribute unless it is a single reference that owns nothing.
KORV_API void SetReferenceUnrecorded(Object* object, const AttributeId& attribute, Object* target);

}  // namespace Zanth::OM
