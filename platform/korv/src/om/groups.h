#pragma once

#include "korv/om/graph.h"

namespace Zanth::OM {

/// The members of the group and all their sub-objects, owners first.
std::vector<Object*> AllObjectsOf(const RootObject* group);

}  // namespace Zanth::OM
