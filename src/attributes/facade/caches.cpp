#include "qelutils/attributes/caches.h"

#include "korv/debug.h"
#include "korv/error.h"
#include "korv/log.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/types.h"
#include "qelutils/attributes/validation.h"
#include "qelutils/attributes/write.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr";

namespace Zanth::Attr {
namespace {

IService& Service() { return *IService::GetServiceInstance(); }

const OM::MethodicObject* HandleObject(const Handle* handle) {
  return handle == nullptr ? nullptr : handle->GetBaseOMObject();
}

}  // namespace

AttributeChangeResult AutoAssignUserAttribute(OM::MethodicObject* object, const Desc& desc) {
  if (object == nullptr) return {};
  const AttributeChangeResult own = object->AutoAssignUserAttribute(desc);
  if (own.IsAssigned()) return own;
  const Attr value = desc.GetDefaultValueOfType();
  if (value.GetType() == Invalid || value.GetType() == Null) return {};
  return SetUserAttribute(object, desc, value);
}

AttributeChangeResult AutoAssignUserAttribute(unsigned int tag, const Desc& desc) {
  return AutoAssignUserAttribute(WriteTargetOfTag(tag), desc);
}
AttributeChangeResult AutoAssignUserAttribute(OM::MethodicObject* object, const UString& title,
                                              Type type) {
  return AutoAssignUserAttribute(object, Desc(title, type));
}
AttributeChangeResult AutoAssignUserAttribute(unsigned int tag, const UString& title, Type type) {
  return AutoAssignUserAttribute(tag, Desc(title, type));
}
AttributeChangeResult AutoAssignUserAttribute(OM::MethodicObject* object, const char* title,
                                              Type type) {
  return AutoAssignUserAttribute(object, Desc(UString::from_locale(title), type));
}
AttributeChangeResult AutoAssignUserAttribute(unsigned int tag, const char* title, Type type) {
  return AutoAssignUserAttribute(tag, Desc(UString::from_locale(title), type));
}

AttributeChangeResult AutoAssignUserAttributes(OM::MethodicObject* object) {
  AttributeChangeResult total;
  if (object == nullptr) return total;
  DescIterator descriptions;
  Desc desc;
  while (descriptions.GetNext(object, &desc)) {
    if (desc.IsAutoAssignBy(object)) total += AutoAssignUserAttribute(object, desc);
  }
  return total;
}

AttributeChangeResult AutoAssignUserAttributes(unsigned int tag) {
  return AutoAssignUserAttributes(WriteTargetOfTag(tag));
}

AttributeChangeResult CacheUserAttributes(OM::MethodicObject* object,
                                          const OM::MethodicObject* source,
                                          const CacheUserAttributesOptions& options,
                                          void* clientData) {
  return object == nullptr ? AttributeChangeResult()
                           : object->CacheUserAttributes(source, options, clientData);
}

AttributeChangeResult CacheUserAttributes(unsigned int tag, unsigned int sourceTag,
                                          const CacheUserAttributesOptions& options,
                                          void* clientData) {
  return CacheUserAttributes(ObjectOfTag(tag), ObjectOfTag(sourceTag), options, clientData);
}

AttributeChangeResult CacheUserAttributes(OM::MethodicObject* object,
                                          const OM::MethodicObject* source, bool includeHandles,
                                          bool includeOnlyBasic, bool removeOutOfDate,
                                          void* clientData) {
  CacheUserAttributesOptions options;
  options.IncludeHandles = includeHandles;
  options.IncludeOnlyBasic = includeOnlyBasic;
  options.RemoveOutOfDate = removeOutOfDate;
  options.MarkProtoPresent = true;
  options.KeepOverriddenCaches = true;
  return CacheUserAttributes(object, source, options, clientData);
}

AttributeChangeResult CacheUserAttributes(unsigned int tag, unsigned int sourceTag,
                                          bool includeHandles, bool includeOnlyBasic,
                                          bool removeOutOfDate, void* clientData) {
  return CacheUserAttributes(ObjectOfTag(tag), ObjectOfTag(sourceTag), includeHandles,
                             includeOnlyBasic, removeOutOfDate, clientData);
}

bool UncacheUserAttributes(OM::MethodicObject* object, bool basicSearch) {
  if (object == nullptr) return false;
  Iterator caches;
  caches.SetIncludeOnlyCaches(true);
  caches.SetBasicSearch(basicSearch);
  Desc desc;
  Attr value;
  while (caches.GetNext(object, &desc, &value)) {
    value.SetOutOfDate(true);
    Restricted::SetUserAttributeBasic(object, desc, value);
    if (!value.IsOverridden()) {
      value.SetCache(false);
      value.SetOutOfDate(false);
      Restricted::SetUserAttributeBasic(object, desc, value);
    }
  }
  return RemoveOutOfDateCaches(object);
}

bool UncacheUserAttributes(unsigned int tag, bool basicSearch) {
  return UncacheUserAttributes(ObjectOfTag(tag), basicSearch);
}

bool SetCachesOutOfDate(OM::MethodicObject* object) {
  return object != nullptr && Service().SetCachesOutOfDate(object);
}
bool SetCachesOutOfDate(unsigned int tag) { return SetCachesOutOfDate(ObjectOfTag(tag)); }
bool RemoveOutOfDateCaches(OM::MethodicObject* object) {
  return object != nullptr && Service().RemoveOutOfDateCaches(object);
}
bool RemoveOutOfDateCaches(unsigned int tag) { return RemoveOutOfDateCaches(ObjectOfTag(tag)); }

bool IsHandleOutOfDate(const Handle* handle) {
  return handle != nullptr && Service().IsHandleOutOfDate(HandleObject(handle));
}
bool IsHandleOutOfDate(unsigned int handleTag) {
  const OM::MethodicObject* handle = ObjectOfTag(handleTag);
  return handle != nullptr && Service().IsHandleOutOfDate(handle);
}
bool IsAttributeHandleReferenced(const Handle* handle) {
  return handle != nullptr && Service().IsAttributeHandleReferenced(HandleObject(handle));
}
bool IsAttributeHandleReferenced(unsigned int handleTag) {
  const OM::MethodicObject* handle = ObjectOfTag(handleTag);
  return handle != nullptr && Service().IsAttributeHandleReferenced(handle);
}

bool IsChangePropagationLocked() {
  return ScopedChangePropagationLock::IsChangePropagationLocked();
}

void SetUserAttributeSourceReference(unsigned int target, unsigned int source, const char* reason) {
  Error::Check(source != 0 && target != 0 && source != target,
               "source != ((tag_t)0) && target != ((tag_t)0) && source != target", kSourceName,
               __LINE__);
  if (source == 0 || target == 0 || source == target) return;
  OM::MethodicObject* targetObject = ObjectOfTag(target);
  OM::MethodicObject* sourceObject = ObjectOfTag(source);
  // A target tag that names nothing has nothing to inherit into.
  if (targetObject == nullptr) return;
  targetObject->SetUserAttributeSource(sourceObject);
  if (RDEBUG_is_on("Attr_Update")) {
    RDEBUG_print_message(
        "\nSetUserAttributeSourceReference: Target %d (&%p), Source %d (&%p) (%s)\n", target,
        static_cast<const void*>(targetObject), source, static_cast<const void*>(sourceObject),
        reason);
  }
}

void DebugPrintAttributes(const OM::MethodicObject* object) {
  if (object == nullptr) return;
  ERROR_lprintf("Atttributes from %i of class %s \n", OM_ask_object_tag(object),
                OM_ask_debug_class_name(object));
  Iterator it;
  Desc desc;
  Attr value;
  while (GetNextUserAttribute(object, it, &desc, &value)) {
    ERROR_lprintf("\t title = '%s'; value = '%s' \n", desc.GetTitle(), value.GetStringValue());
  }
}

void DebugPrintAttributes(unsigned int tag) { DebugPrintAttributes(ObjectOfTag(tag)); }

}  // namespace Zanth::Attr
