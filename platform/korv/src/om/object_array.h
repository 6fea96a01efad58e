// Helpers for lists of objects.
#pragma once

#include <algorithm>
#include <vector>

#include "korv/om/object.h"
#include "korv/storage.h"

namespace Zanth::OM {

/// Visits each of `objects` that is still alive when its turn comes.
template <class Visit>
void ForEachSurvivor(const std::vector<Object*>& objects, Visit&& visit) {
  for (const WeakPointer& weak : std::vector<WeakPointer>(objects.begin(), objects.end())) {
    if (Object* object = weak.get()) visit(object);
  }
}

/// A copy for a procedural caller, who frees it with SM_free; null when there are no objects.
inline Object** HandOut(const std::vector<Object*>& objects, int* count) {
  *count = static_cast<int>(objects.size());
  if (objects.empty()) return nullptr;
  auto** array = static_cast<Object**>(SM_alloc(objects.size() * sizeof(Object*)));
  std::ranges::copy(objects, array);
  return array;
}

}  // namespace Zanth::OM
