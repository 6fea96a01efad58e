// Array elements for the attribute tests.
#pragma once

#include "korv/attr/value.h"

namespace test {

/// `value` as the element at `index` of an array attribute.
inline Zanth::Attr::Attr Element(Zanth::Attr::Attr value, unsigned index) {
  value.SetIndex(index);
  return value;
}

}  // namespace test
