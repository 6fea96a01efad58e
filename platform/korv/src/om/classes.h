// The registry of classes.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "korv/om/registration.h"

namespace Zanth::OM {

struct ClassInfo {
  ClassDescription description;
  int id = kNoClass;
  CreateCallback create = nullptr;
  std::size_t instance_size = 0;
  SizeCallback size = nullptr;  ///< Answers in place of `instance_size` when there is one.
  std::atomic<bool> withdrawn = false;

  // The rest is known once every ancestor has registered, and is set once, before `resolved`.
  std::atomic<bool> resolved = false;
  bool exempt_from_undo = false;
  std::vector<int> lineage;                   ///< From Object down to the class itself.
  std::vector<const AttributeInfo*> members;  ///< The attributes with members, inherited first.
  /// The classes of the lineage as bits by class id, so that every test of an object's class, and
  /// so every check of a tag or a handle, costs one load whatever the depth.
  std::vector<std::uint64_t> ancestors;

  /// Whether the class is `classId` or derives from it.
  bool Descends(int classId) const {
    const auto bit = static_cast<std::size_t>(static_cast<unsigned int>(classId));
    return bit / 64 < ancestors.size() && ((ancestors[bit / 64] >> (bit % 64)) & 1) != 0;
  }
};

/// The resolved class; null when it, or one of its ancestors, is not registered.
const ClassInfo* FindClass(int classId);

/// What Object::IsOfClass answers, by a call within the library, for the checks that come often.
bool IsObjectOfClass(const Object* object, int classId);

/// The class of a live object.
inline const ClassInfo& ClassOf(const Object* object) { return *FindClass(object->GetClassId()); }

}  // namespace Zanth::OM
