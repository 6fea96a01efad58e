// The registry of classes.
#pragma once

#include "korv/om/registration.h"

namespace Zanth::OM {

struct ClassInfo {
  ClassDescription description;
  int id = kNoClass;
  CreateCallback create = nullptr;
  std::size_t instance_size = 0;
  bool withdrawn = false;

  // The rest is known once every ancestor has registered.
  bool resolved = false;
  bool exempt_from_undo = false;
  std::vector<int> lineage;                   ///< From Object down to the class itself.
  std::vector<const AttributeInfo*> members;  ///< The attributes with members, inherited first.
};

/// The resolved class; null when it, or one of its ancestors, is not registered.
const ClassInfo* FindClass(int classId);

/// The class of a live object.
inline const ClassInfo& ClassOf(const Object* object) { return *FindClass(object->GetClassId()); }

}  // namespace Zanth::OM
