// Reading user attributes: values by title or description, singly or as arrays, presence,
// counts, handles and stepping. Every family has a form by object tag and one by object; a tag
// of 0, or one that names nothing, is no object, and no object answers false, 0 or null.
//
//   int count = 0;
//   if (Zanth::Attr::GetUserAttribute(tag, "Holes", &count)) use(count);
//   Zanth::Attr::Desc desc("Holes", Zanth::Attr::Integer);
//   Zanth::Attr::AttrVector holes;
//   Zanth::Attr::GetUserAttribute(object, &desc, &holes);  // every element
//
// Titles come as UString, as locale text or as a TEXT_s record; a miss leaves the outputs as they
// were. Reading never passes the object through the write-target resolver.
#pragma once

#include "qelutils/attributes/iterator.h"

namespace Zanth::Attr {

/// The object of a tag, for the reading families; null for 0 and for a tag that names nothing.
QELUTILS_API OM::MethodicObject* ObjectOfTag(unsigned int tag);

// By description.
QELUTILS_API bool GetUserAttribute(const OM::MethodicObject* object, Desc* desc, Attr* value,
                                   bool inFull = false, bool second = false);
QELUTILS_API bool GetUserAttribute(unsigned int tag, Desc* desc, Attr* value, bool inFull = false,
                                   bool second = false);
/// All elements; the description is filled from the walk.
QELUTILS_API bool GetUserAttribute(const OM::MethodicObject* object, Desc* desc, AttrVector* values,
                                   bool inFull = false);
QELUTILS_API bool GetUserAttribute(unsigned int tag, Desc* desc, AttrVector* values,
                                   bool inFull = false);
QELUTILS_API bool GetUserAttributeInFull(const OM::MethodicObject* object, Desc* desc, Attr* value);
QELUTILS_API bool GetUserAttributeInFull(unsigned int tag, Desc* desc, Attr* value);
QELUTILS_API bool GetUserAttributeInFull(const OM::MethodicObject* object, Desc* desc,
                                         AttrVector* values);
QELUTILS_API bool GetUserAttributeInFull(unsigned int tag, Desc* desc, AttrVector* values);

// By title, typed. Each looks for its own type; the form with a Type looks for that one (Any for
// any) and gives the whole value.
#define QELUTILS_TYPED_READS(Object, Title)                                      \
  QELUTILS_API bool GetUserAttribute(Object object, Title title, int* value);    \
  QELUTILS_API bool GetUserAttribute(Object object, Title title, double* value); \
  QELUTILS_API bool GetUserAttribute(Object object, Title title, date_s* value); \
  QELUTILS_API bool GetUserAttribute(Object object, Title title, bool* value);   \
  QELUTILS_API bool GetUserAttribute(Object object, Title title, Type type, Attr* value);
QELUTILS_TYPED_READS(const OM::MethodicObject*, const UString&)
QELUTILS_TYPED_READS(unsigned int, const UString&)
QELUTILS_TYPED_READS(const OM::MethodicObject*, const char*)
QELUTILS_TYPED_READS(unsigned int, const char*)
QELUTILS_TYPED_READS(const OM::MethodicObject*, const TEXT_s*)
QELUTILS_TYPED_READS(unsigned int, const TEXT_s*)
#undef QELUTILS_TYPED_READS
/// Strings: a UString for UString titles and for locale titles by tag.
QELUTILS_API bool GetUserAttribute(const OM::MethodicObject* object, const UString& title,
                                   UString* value);
QELUTILS_API bool GetUserAttribute(unsigned int tag, const UString& title, UString* value);
QELUTILS_API bool GetUserAttribute(unsigned int tag, const char* title, UString* value);
/// A new record that the caller frees with TEXT_free.
QELUTILS_API bool GetUserAttribute(const OM::MethodicObject* object, const TEXT_s* title,
                                   TEXT_s** value);
QELUTILS_API bool GetUserAttribute(unsigned int tag, const TEXT_s* title, TEXT_s** value);

// Of a handle: the object that holds the attribute, its description, value and whether it is
// unset.
QELUTILS_API bool GetUserAttribute(const Handle* handle, OM::MethodicObject** owner, Desc* desc,
                                   Attr* value, bool* unset);
QELUTILS_API bool GetUserAttribute(unsigned int handleTag, OM::MethodicObject** owner, Desc* desc,
                                   Attr* value, bool* unset);
QELUTILS_API bool GetUserAttributeInFull(const Handle* handle, OM::MethodicObject** owner,
                                         Desc* desc, Attr* value, bool* unset);
QELUTILS_API bool GetUserAttributeInFull(unsigned int handleTag, OM::MethodicObject** owner,
                                         Desc* desc, Attr* value, bool* unset);

// Presence. By title, a walk for only that title and type, and perhaps one element.
QELUTILS_API bool HasUserAttribute(const OM::MethodicObject* object, const Iterator& iterator);
QELUTILS_API bool HasUserAttribute(const OM::MethodicObject* object, const Iterator& iterator,
                                   bool* isCache);
QELUTILS_API bool HasUserAttribute(unsigned int tag, const Iterator& iterator);
QELUTILS_API bool HasUserAttribute(const OM::MethodicObject* object, const UString& title,
                                   Type type);
QELUTILS_API bool HasUserAttribute(unsigned int tag, const UString& title, Type type);
QELUTILS_API bool HasUserAttribute(const OM::MethodicObject* object, const UString& title,
                                   Type type, int index);
QELUTILS_API bool HasUserAttribute(unsigned int tag, const UString& title, Type type, int index);
QELUTILS_API bool HasUserAttribute(const OM::MethodicObject* object, const char* title, Type type);
QELUTILS_API bool HasUserAttribute(unsigned int tag, const char* title, Type type);
QELUTILS_API bool HasUserAttribute(const OM::MethodicObject* object, const TEXT_s* title,
                                   Type type);
QELUTILS_API bool HasUserAttribute(unsigned int tag, const TEXT_s* title, Type type);

// Counts. With `countArraysOnce` an array counts once; otherwise every element counts. The
// iteration is rewound first and left at its end.
QELUTILS_API int GetUserAttributeCount(const OM::MethodicObject* object);
QELUTILS_API int GetUserAttributeCount(unsigned int tag);
QELUTILS_API int GetUserAttributeCount(const OM::MethodicObject* object, const Iterator& iterator);
QELUTILS_API int GetUserAttributeCount(unsigned int tag, const Iterator& iterator);
QELUTILS_API int GetUserAttributeCount(const OM::MethodicObject* object, const Iterator& iterator,
                                       bool countArraysOnce);
QELUTILS_API int GetUserAttributeCount(unsigned int tag, const Iterator& iterator,
                                       bool countArraysOnce);
QELUTILS_API int GetUserAttributeCount(const OM::MethodicObject* object, Type type);
QELUTILS_API int GetUserAttributeCount(unsigned int tag, Type type);

// Handles; null or false when there is none.
#define QELUTILS_HANDLE_READS(Object)                                                          \
  QELUTILS_API Handle* GetUserAttributeHandle(Object object, const Desc& desc);                \
  QELUTILS_API Handle* GetUserAttributeHandle(Object object, const UString& title, Type type); \
  QELUTILS_API Handle* GetUserAttributeHandle(Object object, const char* title, Type type);    \
  QELUTILS_API Handle* GetUserAttributeHandle(Object object, const TEXT_s* title, Type type);  \
  QELUTILS_API bool HasUserAttributeHandle(Object object, const Desc& desc);                   \
  QELUTILS_API bool HasUserAttributeHandle(Object object, const UString& title, Type type);    \
  QELUTILS_API bool HasUserAttributeHandle(Object object, const char* title, Type type);       \
  QELUTILS_API bool HasUserAttributeHandle(Object object, const TEXT_s* title, Type type);
QELUTILS_HANDLE_READS(const OM::MethodicObject*)
QELUTILS_HANDLE_READS(unsigned int)
#undef QELUTILS_HANDLE_READS

/// One step of the object's own walk with that iteration.
QELUTILS_API bool GetNextUserAttribute(const OM::MethodicObject* object, const Iterator& iterator,
                                       Desc* desc, Attr* value);
QELUTILS_API bool GetNextUserAttribute(unsigned int tag, const Iterator& iterator, Desc* desc,
                                       Attr* value);
/// Whether the object holds any attribute.
QELUTILS_API bool IsUserAttribute(const OM::MethodicObject* object);
QELUTILS_API bool IsUserAttribute(unsigned int tag);

/// True for every object while the preference QEL_AllowAttributesWithoutTemplates is 2 or more
/// (read once per run); otherwise the object's own answer, false without one.
QELUTILS_API bool CanHaveOnlyDescriptionBasedUserAttributes(const OM::MethodicObject* object);

}  // namespace Zanth::Attr
