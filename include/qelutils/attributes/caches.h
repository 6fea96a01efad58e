// Automatic assignment from descriptions, caches of inherited attributes, handles and the source
// of an object's inherited attributes.
//
//   Zanth::Attr::SetUserAttributeSourceReference(instance, prototype, "placed");
//   Zanth::Attr::CacheUserAttributes(instance, source, options, nullptr);  // copies as caches
//   Zanth::Attr::UncacheUserAttributes(instance, true);  // the caches become its own values
//
// The tag forms of automatic assignment pass the object through the write-target resolver; the
// others use the object itself. No object gives an empty result or false.
#pragma once

#include "qelutils/attributes/iterator.h"

namespace Zanth::Attr {

/// The object's own assignment when it makes one; else the description's default for its type.
QELUTILS_API AttributeChangeResult AutoAssignUserAttribute(OM::MethodicObject* object,
                                                           const Desc& desc);
QELUTILS_API AttributeChangeResult AutoAssignUserAttribute(unsigned int tag, const Desc& desc);
QELUTILS_API AttributeChangeResult AutoAssignUserAttribute(OM::MethodicObject* object,
                                                           const UString& title, Type type);
QELUTILS_API AttributeChangeResult AutoAssignUserAttribute(unsigned int tag, const UString& title,
                                                           Type type);
QELUTILS_API AttributeChangeResult AutoAssignUserAttribute(OM::MethodicObject* object,
                                                           const char* title, Type type);
QELUTILS_API AttributeChangeResult AutoAssignUserAttribute(unsigned int tag, const char* title,
                                                           Type type);
/// Every description of the object that is marked for automatic assignment there.
QELUTILS_API AttributeChangeResult AutoAssignUserAttributes(OM::MethodicObject* object);
QELUTILS_API AttributeChangeResult AutoAssignUserAttributes(unsigned int tag);

QELUTILS_API AttributeChangeResult CacheUserAttributes(OM::MethodicObject* object,
                                                       const OM::MethodicObject* source,
                                                       const CacheUserAttributesOptions& options,
                                                       void* clientData);
QELUTILS_API AttributeChangeResult CacheUserAttributes(unsigned int tag, unsigned int sourceTag,
                                                       const CacheUserAttributesOptions& options,
                                                       void* clientData);
/// The older form: its three flags are the first three of the options; the other two are set.
QELUTILS_API AttributeChangeResult CacheUserAttributes(OM::MethodicObject* object,
                                                       const OM::MethodicObject* source,
                                                       bool includeHandles, bool includeOnlyBasic,
                                                       bool removeOutOfDate, void* clientData);
QELUTILS_API AttributeChangeResult CacheUserAttributes(unsigned int tag, unsigned int sourceTag,
                                                       bool includeHandles, bool includeOnlyBasic,
                                                       bool removeOutOfDate, void* clientData);

/// Caches become ordinary values; an overridden cache goes.
QELUTILS_API bool UncacheUserAttributes(OM::MethodicObject* object, bool basicSearch);
QELUTILS_API bool UncacheUserAttributes(unsigned int tag, bool basicSearch);
QELUTILS_API bool SetCachesOutOfDate(OM::MethodicObject* object);
QELUTILS_API bool SetCachesOutOfDate(unsigned int tag);
QELUTILS_API bool RemoveOutOfDateCaches(OM::MethodicObject* object);
QELUTILS_API bool RemoveOutOfDateCaches(unsigned int tag);

QELUTILS_API bool IsHandleOutOfDate(const Handle* handle);
QELUTILS_API bool IsHandleOutOfDate(unsigned int handleTag);
QELUTILS_API bool IsAttributeHandleReferenced(const Handle* handle);
QELUTILS_API bool IsAttributeHandleReferenced(unsigned int handleTag);

QELUTILS_API bool IsChangePropagationLocked();

/// Makes `source` the object whose attributes `target` inherits. Nothing happens for equal tags,
/// for 0, or for a tag that names no object. `reason` goes to the trace "Attr_Update".
QELUTILS_API void SetUserAttributeSourceReference(unsigned int target, unsigned int source,
                                                  const char* reason);

/// Writes the object's attributes to the log.
QELUTILS_API void DebugPrintAttributes(const OM::MethodicObject* object);
QELUTILS_API void DebugPrintAttributes(unsigned int tag);

}  // namespace Zanth::Attr
