// How stored classes of the application write their variable arrays.
#pragma once

#include "korv/om/attributes.h"

namespace Zanth::State {

/// Writes element `index` of a variable array: at the length it appends, beyond it raises the
/// object manager's index error.
inline void SetChecked(OM::Object* object, const OM::AttributeId& attribute, int index, int length,
                       const OM::Value& value) {
  if (index < 0 || index > length) OM::ThrowIndexOutOfRange(index, 0, length);
  OM::SetElement(object, attribute, index, value);
}

}  // namespace Zanth::State
