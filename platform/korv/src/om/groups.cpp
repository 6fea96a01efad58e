/*
 * Works out which group an object lies in and lists what a group holds. Membership is not stored
 * apart: it follows from the parent links, climbed up to the object just below a root object.
 * Putting an object into a group therefore means setting the parent of its topmost owner.
 */
#include "om/groups.h"

#include "korv/om/part.h"
#include "om/manager.h"
#include "om/object_array.h"

namespace Zanth::OM {

// If C is owned by B, and B lies under root object R, the top of C is B and its parent R is the
// answer. A root object is its own top and its own group.
RootObject* Object::ask_root_object_group() const {
  auto* top = OM_ask_top_object(this);
  return Cast<RootObject>(top->IsOfClass(RootObjectClassId) ? top : Manager::ParentOf(top));
}

std::vector<Object*> RootObject::GetMembers() const { return Manager::ChildrenOf(this); }

std::vector<Object*> AllObjectsOf(const RootObject* group) {
  std::vector<Object*> objects = group->GetMembers();
  // The list serves as result and as queue, so children land behind their owners. It is walked by
  // index because push_back may move its storage.
  for (std::size_t next = 0; next < objects.size(); ++next) {
    for (Object* child : Manager::ChildrenOf(objects[next])) objects.push_back(child);
  }
  return objects;
}

}  // namespace Zanth::OM

using namespace Zanth::OM;

Object* OM_ask_top_object(const Object* object) {
  while (object != nullptr) {
    const Object* parent = Manager::ParentOf(object);
    if (parent == nullptr || parent->GetClassId() == RootObjectClassId) break;
    object = parent;
  }
  return const_cast<Object*>(object);
}

Object* OM_ask_root_object(const Object* object) {
  return object != nullptr ? object->ask_root_object_group() : nullptr;
}

void OM_init_tagged_object(Object* object, const Object* objectInFile) {
  RequireAlive(object);
  if (objectInFile != nullptr) RequireAlive(objectInFile);
  // A sub-object lies where its owner lies, and a root object is a group of its own.
  if (OM_ask_top_object(object) != object || object->IsOfClass(RootObjectClassId)) return;
  // A null `objectInFile` gives a null group, which leaves the object without a parent.
  Manager::SetParent(object, OM_ask_root_object(objectInFile));
}

RootObject* OM_create_standalone_root_object(Object* head, const char* name) {
  RequireAlive(head);
  auto* root = Create<RootObject>();
  OM_set_string(root, RootObject::m_nameAttId, name);
  SetReferencedObject(root, RootObject::m_headAttId, head);
  Manager::SetParent(head, root);
  return root;
}

// The head comes first, followed by what it holds if it is a part; a null group or one without a
// head gives an empty list.
std::vector<Object*> OM_ask_root_objects(const RootObject* group) {
  Object* head = group != nullptr ? group->GetHead() : nullptr;
  if (head == nullptr) return {};
  std::vector<Object*> roots = {head};
  if (const auto* part = Cast<Zanth::PART_part>(head)) {
    for (Object* held : part->GetObjects()) {
      if (held != nullptr) roots.push_back(held);
    }
  }
  return roots;
}

OM_check_control_s OM_check_group(const Object* object) {
  RequireAlive(object);
  OM_check_control_s control;
  // For an object in no group no check runs, and the control is returned as constructed.
  if (const RootObject* group = object->ask_root_object_group()) {
    ForEachSurvivor(AllObjectsOf(group), [&](const Object* each) {
      if (const auto* methodic = Cast<MethodicObject>(each)) methodic->check_validity(&control);
    });
  }
  return control;
}
