#include "qelutils/attributes/maintenance.h"

#include "korv/debug.h"
#include "korv/log.h"
#include "qelutils/attributes/caches.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"

namespace Zanth::Attr {
namespace {

const char* LabelOf(AttrUpdateType type) {
  switch (type) {
    case RemoveAll:
      return "Remove All";
    case RemoveCache:
      return "Remove Cache";
    case ConvertCache:
      return "Convert Cache";
    default:
      return "Unsupported";
  }
}

}  // namespace

void RemoveUserAttributeSourceReference(unsigned int tag, AttrUpdateType type) {
  OM::MethodicObject* object = ObjectOfTag(tag);
  if (object == nullptr) return;
  if (HasUserAttribute(object, Iterator())) {
    if (type == RemoveAll) {
      RemoveUserAttributes(object);
    } else if (type == RemoveCache) {
      Iterator caches;
      caches.Reset();
      caches.SetIncludeOnlyCaches(true);
      caches.SetBasicSearch(true);
      RemoveUserAttributes(object, caches);
    } else if (type == ConvertCache) {
      UncacheUserAttributes(tag, true);
    }
  }
  object->SetUserAttributeSource(nullptr);
  if (RDEBUG__enabled && RDEBUG_ask_flag("Attr_Update_Extensive", 1) == 1) {
    ERROR_lprintf(
        "\nRemoveUserAttributeSourceReference: T %d (&%p; %s [%s])\n\tAttribute Update Type = %d "
        "(%s)\n",
        tag, static_cast<const void*>(object), OM_ask_class_name(object->GetClassId()),
        DebugObjectName(object), static_cast<int>(type), LabelOf(type));
  }
}

bool CollectAttributeExpressionsOnObject(const OM::MethodicObject* object,
                                         std::set<unsigned int>* tags) {
  if (object == nullptr || tags == nullptr) return false;
  Iterator it;
  it.SetBasicSearch(true);
  Desc desc;
  AttrVector values;
  while (it.GetNext(object, &desc, &values)) {
    for (const Attr& value : values) {
      if (value.GetExpression() != nullptr) tags->insert(OM_ask_object_tag(value.GetExpression()));
    }
  }
  return !tags->empty();
}

void MoveAllAttributesOrHandles(OM::MethodicObject* from, OM::MethodicObject* to) {
  IService::GetServiceInstance()->MoveAllAttributesOrHandles(from, to);
}

void LogDependentHandles(const OM::MethodicObject* object, const UString& title,
                         const OM::ChangedFlags& changed) {
  IService::GetServiceInstance()->LogDependentHandles(object, title, changed);
}

void CleanupCorruptDAttributes(OM::MethodicObject* object) {
  IService::GetServiceInstance()->CleanupCorruptDAttributes(object);
}

}  // namespace Zanth::Attr
