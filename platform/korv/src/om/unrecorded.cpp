/*
 * Sets a link attribute of a live object through Manager::Attach, once the attribute proves to be
 * single-valued, unowned and of a class the object belongs to. A null target is allowed and skips
 * the liveness check.
 */
#include "korv/om/unrecorded.h"

#include "korv/error.h"
#include "om/manager.h"
#include "om/slots.h"

namespace Zanth::OM {

void SetReferenceUnrecorded(Object* object, const AttributeId& attribute, Object* target) {
  RequireAlive(object);
  if (target != nullptr) RequireAlive(target);
  const AttributeInfo* info = attribute.info;
  if (info == nullptr || !object->IsOfClass(info->class_id) || info->shape != kSingleValue ||
      StorageOf(info->type) != Storage::Links || (info->flags & kOwned) != 0) {
    ERROR_raise(KORV_HERE, kErrorBadAttribute, "The attribute is no plain reference of the object");
  }
  Manager::Attach(Slots(object, *info).LinkAt(0), object, info, target);
}

}  // namespace Zanth::OM
