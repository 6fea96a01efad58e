#include "om/optional_values.h"

#include "korv/error.h"
#include "om/manager.h"
#include "om/slots.h"

namespace Zanth::OM {

/// A reference in the chain, and the node that it leads to.
struct OptionalValues::Cursor {
  Object* holder;
  AttributeId reference;
  OptAttValue* node;
};

// Ends at the attribute's node, or with a null node at the end of the chain.
OptionalValues::Cursor OptionalValues::Seek(const Object* object, const AttributeInfo& attribute) {
  Cursor at = {const_cast<Object*>(object),
               FindAttribute(object->GetClassId(), "om_opt_att_values"), nullptr};
  if (at.reference.info == nullptr || (at.reference.info->flags & kOwned) == 0) {
    ERROR_raise(KORV_HERE, kErrorBadAttribute, "%s has no place for optional values",
                OM_ask_debug_class_name(object));
  }
  while (true) {
    at.node = Cast<OptAttValue>(GetElement(at.holder, at.reference).AsObject());
    // Ownership has no cycles, whereas the references of a damaged file may.
    if (at.node != nullptr && Manager::ParentOf(at.node) != at.holder) at.node = nullptr;
    if (at.node == nullptr || at.node->m_name.GetUString().view() == attribute.name) return at;
    at.holder = at.node;
    at.reference = OptAttValue::m_nextAttId;
  }
}

const AttributeId& OptionalValues::ArrayFor(const AttributeInfo& attribute) {
  if (StorageOf(attribute.type) == Storage::Texts) return OptAttValue::m_textsAttId;
  return attribute.type == AttributeType::Real ? OptAttValue::m_realsAttId
                                               : OptAttValue::m_integersAttId;
}

OptionalValues::Place OptionalValues::Find(const Object* object, const AttributeInfo& attribute) {
  return {Seek(object, attribute).node, ArrayFor(attribute)};
}

OptionalValues::Place OptionalValues::FindOrAdd(Object* object, const AttributeInfo& attribute) {
  Cursor at = Seek(object, attribute);
  if (at.node == nullptr) {
    at.node = Create<OptAttValue>();
    OM_set_string(at.node, OptAttValue::m_nameAttId, attribute.name);
    SetReferencedSubObject(at.holder, at.reference, at.node);
  }
  return {at.node, ArrayFor(attribute)};
}

void OptionalValues::Remove(Object* object, const AttributeInfo& attribute) {
  const Cursor at = Seek(object, attribute);
  if (at.node == nullptr) return;
  OptAttValue* next = at.node->m_next;
  SetReferencedSubObject(at.holder, at.reference,
                         next != nullptr && Manager::ParentOf(next) == at.node ? next : nullptr);
  OM_delete_object(at.node);
}

}  // namespace Zanth::OM
