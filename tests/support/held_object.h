// Objects for tests and benchmarks, held by a part so that they go with it.
#pragma once

#include "korv/om/part.h"

namespace test {

/// A new object of class `T`, held by `part`.
template <class T = Zanth::OM::TaggedObject>
T* NewObject(Zanth::PART_part* part) {
  auto* object = Zanth::OM::Create<T>();
  part->Hold(object);
  return object;
}

}  // namespace test
