// What objects and interfaces answer unless their classes say otherwise.
#include <string>

#include "korv/error.h"
#include "korv/om/graph.h"
#include "korv/storage.h"

namespace Zanth::OM {
namespace {

// The address is passed apart from the object because an interface can lie at another address than
// the object that implements it.
[[noreturn]] void ThrowAbstract(const char* operation, const void* address, const Object* object) {
  ERROR_raise(KORV_HERE, kErrorAbstractMethod,
              "Attempt to invoke abstract method %s on &%p of class %s", operation, address,
              OM_ask_debug_class_name(object));
}

}  // namespace

// With this default a holder does not stand in the way of OM_may_delete_object; a class refuses by
// overriding it.
void MethodicObject::allow_delete(const Object*, const AttributeId&, bool* answer) const {
  *answer = true;
}
void MethodicObject::notify_on_update(const Object*, const AttributeId&, bool* answer) const {
  *answer = true;
}
void MethodicObject::traverse_on_delete(const Object*, const AttributeId&, bool* answer) const {
  *answer = false;
}
void MethodicObject::traverse_on_xfer(const Object*, const AttributeId&, bool* answer) const {
  *answer = true;
}

// The reference needs no clearing here, since the deletion clears the links to the object once the
// holders have been told.
void MethodicObject::on_reference_deleted(MethodicObject*, const AttributeId&, MethodicObject*,
                                          OM_deleted_ref_action_t* action) {
  *action = OM_REF_NO_ACTION;
}

// Joins class name and tag, so class Body with tag 42 gives "Body 42".
char* MethodicObject::ask_debug_object_name() const {
  return SM_string_copy(std::string(OM_ask_debug_class_name(this)) + " " +
                        std::to_string(OM_ask_object_tag(this)));
}

// Passes the question to the head of the group. The test against `this` ends the recursion when
// the head itself relies on this default.
Part::Unit::IRootObject* MethodicObject::GetUnitRoot() const {
  const RootObject* group = ask_root_object_group();
  const auto* head = group != nullptr ? Cast<MethodicObject>(group->GetHead()) : nullptr;
  return head != nullptr && head != this ? head->GetUnitRoot() : nullptr;
}

// Gives null when the implementing object is not a MethodicObject.
const MethodicObject* IBaseOMInterface::GetBaseOMObject() const {
  return dynamic_cast<const MethodicObject*>(this);
}

// as_const selects the const overload; without it this method would call itself endlessly.
MethodicObject* IBaseOMInterface::GetBaseOMObject() {
  return const_cast<MethodicObject*>(std::as_const(*this).GetBaseOMObject());
}

void ThrowAbstractMethod(const char* operation, const Object* object) {
  ThrowAbstract(operation, object, object);
}

void ThrowAbstractMethod(const char* operation, const IBaseOMInterface* face) {
  ThrowAbstract(operation, face, face->GetBaseOMObject());
}

}  // namespace Zanth::OM
