/*
 * Answers reads of user attributes for callers that hold an object pointer, a tag or a handle, and
 * a title in one of three text types. Tag overloads resolve the tag with ObjectOfTag and title
 * overloads go through TitleOf, so many thin forms end in a few core functions that ask the
 * object, an iterator or the attribute service. The single-value, existence, count and
 * handle-lookup reads answer a null object themselves with false, 0 or null. The vector read and
 * the reads through a handle pass the null on.
 */
#include "qelutils/attributes/read.h"

#include <mutex>

#include "facade/titles.h"
#include "korv/error.h"
#include "korv/text.h"
#include "yoxt/preferences.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr";

namespace Zanth::Attr {
namespace {

using Detail::TitleOf;

// Looks for `type` under the title and, on a hit, hands the value to `take`.
template <class Object, class Title, class Take>
bool ReadTyped(Object object, const Title& title, Type type, Take take) {
  // The type in the description must fit the getter that the caller's lambda uses, for example
  // Integer with GetIntValue. On a miss the lambda does not run, so the caller's variable keeps
  // the value it had.
  Desc desc(TitleOf(title), type);
  Attr value;
  if (!GetUserAttribute(object, &desc, &value)) return false;
  take(value);
  return true;
}

// Shared by the vector read and the title forms of HasUserAttribute, so both look for an attribute
// by the same two filters.
Iterator ForTitle(const UString& title, Type type) {
  Iterator it;
  it.SetIncludeOnlyTitle(title);
  it.SetIncludeOnlyType(type);
  return it;
}

}  // namespace

// Tag 0 means no object and is kept away from FromTag. The tag overloads below count on the null
// it gives: GetUserAttribute with tag 0 ends as a plain false.
OM::MethodicObject* ObjectOfTag(unsigned int tag) {
  return tag == 0 ? nullptr : OM::FromTag<OM::MethodicObject>(tag);
}

// The single-value reads by pointer, tag or title all end here. The null test comes first and
// stops the call on the object; both flags go through unchanged.
bool GetUserAttribute(const OM::MethodicObject* object, Desc* desc, Attr* value, bool inFull,
                      bool second) {
  return object != nullptr && object->GetUserAttribute(desc, value, inFull, second);
}

bool GetUserAttribute(unsigned int tag, Desc* desc, Attr* value, bool inFull, bool second) {
  return GetUserAttribute(ObjectOfTag(tag), desc, value, inFull, second);
}

// Reads the values with a single GetNext step of an iterator narrowed to the title and type in
// desc. The description therefore has to be filled in before the call, and must not be null; the
// same pointer then goes to GetNext.
bool GetUserAttribute(const OM::MethodicObject* object, Desc* desc, AttrVector* values,
                      bool inFull) {
  if (values == nullptr) {
    // A null vector is reported as a failed check under the condition's text. The return keeps the
    // code below from using the null pointer if Check comes back.
    Error::Check(false, "attrVector != 0", kSourceName, __LINE__);
    return false;
  }
  // Cleared before the lookup, so values from an earlier call do not survive a miss.
  values->clear();
  Iterator it = ForTitle(desc->GetTitle(), desc->GetType());
  it.SetGetDescInFull(inFull);
  return it.GetNext(object, desc, values);
}

bool GetUserAttribute(unsigned int tag, Desc* desc, AttrVector* values, bool inFull) {
  return GetUserAttribute(ObjectOfTag(tag), desc, values, inFull);
}

bool GetUserAttributeInFull(const OM::MethodicObject* object, Desc* desc, Attr* value) {
  return GetUserAttribute(object, desc, value, true);
}
bool GetUserAttributeInFull(unsigned int tag, Desc* desc, Attr* value) {
  return GetUserAttribute(tag, desc, value, true);
}
bool GetUserAttributeInFull(const OM::MethodicObject* object, Desc* desc, AttrVector* values) {
  return GetUserAttribute(object, desc, values, true);
}
bool GetUserAttributeInFull(unsigned int tag, Desc* desc, AttrVector* values) {
  return GetUserAttribute(tag, desc, values, true);
}

// Defines five overloads for one pairing of object form and title form, so the six expansions
// below make thirty functions. Each output type fixes the attribute type that is searched for,
// such as Number for a double pointer; only the last form lets the caller name the type. The
// output is written inside the lambda, hence on a hit only, and must not be null then.
#define QELUTILS_TYPED_READS(Object, Title)                                                       \
  bool GetUserAttribute(Object object, Title title, int* value) {                                 \
    return ReadTyped(object, title, Integer, [&](const Attr& a) { *value = a.GetIntValue(); });   \
  }                                                                                               \
  bool GetUserAttribute(Object object, Title title, double* value) {                              \
    return ReadTyped(object, title, Number, [&](const Attr& a) { *value = a.GetDoubleValue(); }); \
  }                                                                                               \
  bool GetUserAttribute(Object object, Title title, date_s* value) {                              \
    return ReadTyped(object, title, Date, [&](const Attr& a) { *value = a.GetDateValue(); });     \
  }                                                                                               \
  bool GetUserAttribute(Object object, Title title, bool* value) {                                \
    return ReadTyped(object, title, Boolean, [&](const Attr& a) { *value = a.GetBoolValue(); });  \
  }                                                                                               \
  bool GetUserAttribute(Object object, Title title, Type type, Attr* value) {                     \
    return ReadTyped(object, title, type, [&](const Attr& a) { *value = a; });                    \
  }
QELUTILS_TYPED_READS(const OM::MethodicObject*, const UString&)
QELUTILS_TYPED_READS(unsigned int, const UString&)
QELUTILS_TYPED_READS(const OM::MethodicObject*, const char*)
QELUTILS_TYPED_READS(unsigned int, const char*)
QELUTILS_TYPED_READS(const OM::MethodicObject*, const TEXT_s*)
QELUTILS_TYPED_READS(unsigned int, const TEXT_s*)
#undef QELUTILS_TYPED_READS

bool GetUserAttribute(const OM::MethodicObject* object, const UString& title, UString* value) {
  // Strings are kept out of the macro because the output type changes with the title form: UString
  // and char titles fill a UString, a TEXT_s title fills a TEXT_s pointer.
  return ReadTyped(object, title, String, [&](const Attr& a) { *value = a.GetStringValue(); });
}
bool GetUserAttribute(unsigned int tag, const UString& title, UString* value) {
  return GetUserAttribute(ObjectOfTag(tag), title, value);
}
bool GetUserAttribute(unsigned int tag, const char* title, UString* value) {
  return GetUserAttribute(ObjectOfTag(tag), TitleOf(title), value);
}
bool GetUserAttribute(const OM::MethodicObject* object, const TEXT_s* title, TEXT_s** value) {
  return ReadTyped(object, title, String, [&](const Attr& a) { *value = a.GetStringValueText(); });
}
bool GetUserAttribute(unsigned int tag, const TEXT_s* title, TEXT_s** value) {
  return GetUserAttribute(ObjectOfTag(tag), title, value);
}

namespace {

// The four handle reads below differ just in how they find the handle object and in inFull. No
// null test is made here, so the service receives a null handle object and decides the result.
bool ReadHandle(const OM::MethodicObject* handle, bool inFull, OM::MethodicObject** owner,
                Desc* desc, Attr* value, bool* unset) {
  return IService::GetServiceInstance()->GetUserAttributeOfHandle(handle, inFull, owner, desc,
                                                                  value, unset);
}

// Turns a null Handle into a null object, so the Handle forms and the tag forms give the service
// the same input for "no handle".
const OM::MethodicObject* HandleObject(const Handle* handle) {
  return handle == nullptr ? nullptr : handle->GetBaseOMObject();
}

}  // namespace

bool GetUserAttribute(const Handle* handle, OM::MethodicObject** owner, Desc* desc, Attr* value,
                      bool* unset) {
  return ReadHandle(HandleObject(handle), false, owner, desc, value, unset);
}
bool GetUserAttribute(unsigned int handleTag, OM::MethodicObject** owner, Desc* desc, Attr* value,
                      bool* unset) {
  return ReadHandle(ObjectOfTag(handleTag), false, owner, desc, value, unset);
}
bool GetUserAttributeInFull(const Handle* handle, OM::MethodicObject** owner, Desc* desc,
                            Attr* value, bool* unset) {
  return ReadHandle(HandleObject(handle), true, owner, desc, value, unset);
}
bool GetUserAttributeInFull(unsigned int handleTag, OM::MethodicObject** owner, Desc* desc,
                            Attr* value, bool* unset) {
  return ReadHandle(ObjectOfTag(handleTag), true, owner, desc, value, unset);
}

// With a null object the answer is false and isCache is not written, so a caller that reads the
// flag afterwards has to set it beforehand.
bool HasUserAttribute(const OM::MethodicObject* object, const Iterator& iterator, bool* isCache) {
  return object != nullptr && object->HasUserAttribute(&iterator, isCache);
}
// For callers that do not care whether the attribute is a cache; the flag lands in a local and is
// dropped.
bool HasUserAttribute(const OM::MethodicObject* object, const Iterator& iterator) {
  bool isCache = false;
  return HasUserAttribute(object, iterator, &isCache);
}
bool HasUserAttribute(unsigned int tag, const Iterator& iterator) {
  return HasUserAttribute(ObjectOfTag(tag), iterator);
}
bool HasUserAttribute(const OM::MethodicObject* object, const UString& title, Type type) {
  // The temporary iterator lives until the end of the full expression, so the address taken from
  // it further down stays valid for the whole call.
  return HasUserAttribute(object, ForTitle(title, type));
}
bool HasUserAttribute(unsigned int tag, const UString& title, Type type) {
  return HasUserAttribute(ObjectOfTag(tag), title, type);
}
// Asks for one element of an array attribute, where the form without an index is content with any
// attribute of that title and type.
bool HasUserAttribute(const OM::MethodicObject* object, const UString& title, Type type,
                      int index) {
  Iterator it = ForTitle(title, type);
  it.SetIncludeOnlyArrayElementIndex(index);
  return HasUserAttribute(object, it);
}
bool HasUserAttribute(unsigned int tag, const UString& title, Type type, int index) {
  return HasUserAttribute(ObjectOfTag(tag), title, type, index);
}
bool HasUserAttribute(const OM::MethodicObject* object, const char* title, Type type) {
  return HasUserAttribute(object, TitleOf(title), type);
}
bool HasUserAttribute(unsigned int tag, const char* title, Type type) {
  return HasUserAttribute(ObjectOfTag(tag), TitleOf(title), type);
}
bool HasUserAttribute(const OM::MethodicObject* object, const TEXT_s* title, Type type) {
  return HasUserAttribute(object, TitleOf(title), type);
}
bool HasUserAttribute(unsigned int tag, const TEXT_s* title, Type type) {
  return HasUserAttribute(ObjectOfTag(tag), TitleOf(title), type);
}

// Counts by walking to the end, so the caller's iterator is used up afterwards although it is
// passed as const; Rewind and GetNext both work on a const iterator.
int GetUserAttributeCount(const OM::MethodicObject* object, const Iterator& iterator,
                          bool countArraysOnce) {
  if (object == nullptr) return 0;
  // An iterator that was already part of the way through a walk would otherwise give too small a
  // count.
  iterator.Rewind();
  Desc desc;
  Attr value;
  int count = 0;
  while (iterator.GetNext(object, &desc, &value)) {
    // Element 0 stands for its whole array. One plain attribute and an array with elements 0, 1
    // and 2 give 2 when arrays count once, and 4 otherwise. If the iterator's filters leave out
    // element 0, that array adds nothing to the count.
    if (!countArraysOnce || !desc.IsArray() || value.GetIndex() == 0) ++count;
  }
  return count;
}
int GetUserAttributeCount(unsigned int tag, const Iterator& iterator, bool countArraysOnce) {
  return GetUserAttributeCount(ObjectOfTag(tag), iterator, countArraysOnce);
}
int GetUserAttributeCount(const OM::MethodicObject* object, const Iterator& iterator) {
  return GetUserAttributeCount(object, iterator, false);
}
int GetUserAttributeCount(unsigned int tag, const Iterator& iterator) {
  return GetUserAttributeCount(ObjectOfTag(tag), iterator, false);
}
// The forms without the flag count each array element on its own.
int GetUserAttributeCount(const OM::MethodicObject* object) {
  return GetUserAttributeCount(object, Iterator(), false);
}
int GetUserAttributeCount(unsigned int tag) { return GetUserAttributeCount(ObjectOfTag(tag)); }
int GetUserAttributeCount(const OM::MethodicObject* object, Type type) {
  Iterator it;
  it.SetIncludeOnlyType(type);
  return GetUserAttributeCount(object, it, false);
}
int GetUserAttributeCount(unsigned int tag, Type type) {
  return GetUserAttributeCount(ObjectOfTag(tag), type);
}

namespace {

// This overload changes nothing; together with the tag overload below it lets one macro body serve
// pointers and tags.
const OM::MethodicObject* AsObject(const OM::MethodicObject* object) { return object; }
const OM::MethodicObject* AsObject(unsigned int tag) { return ObjectOfTag(tag); }

}  // namespace

// Each expansion defines eight functions, four that return a handle and four that test for one.
// The three title forms only build a description and call the description form, which is the one
// place that resolves the object and answers null for it.
#define QELUTILS_HANDLE_READS(Object)                                              \
  Handle* GetUserAttributeHandle(Object object, const Desc& desc) {                \
    const OM::MethodicObject* resolved = AsObject(object);                         \
    return resolved == nullptr ? nullptr : resolved->GetUserAttributeHandle(desc); \
  }                                                                                \
  Handle* GetUserAttributeHandle(Object object, const UString& title, Type type) { \
    return GetUserAttributeHandle(object, Desc(title, type));                      \
  }                                                                                \
  Handle* GetUserAttributeHandle(Object object, const char* title, Type type) {    \
    return GetUserAttributeHandle(object, Desc(TitleOf(title), type));             \
  }                                                                                \
  Handle* GetUserAttributeHandle(Object object, const TEXT_s* title, Type type) {  \
    return GetUserAttributeHandle(object, Desc(TitleOf(title), type));             \
  }                                                                                \
  bool HasUserAttributeHandle(Object object, const Desc& desc) {                   \
    const OM::MethodicObject* resolved = AsObject(object);                         \
    return resolved != nullptr && resolved->HasUserAttributeHandle(desc);          \
  }                                                                                \
  bool HasUserAttributeHandle(Object object, const UString& title, Type type) {    \
    return HasUserAttributeHandle(object, Desc(title, type));                      \
  }                                                                                \
  bool HasUserAttributeHandle(Object object, const char* title, Type type) {       \
    return HasUserAttributeHandle(object, Desc(TitleOf(title), type));             \
  }                                                                                \
  bool HasUserAttributeHandle(Object object, const TEXT_s* title, Type type) {     \
    return HasUserAttributeHandle(object, Desc(TitleOf(title), type));             \
  }
QELUTILS_HANDLE_READS(const OM::MethodicObject*)
QELUTILS_HANDLE_READS(unsigned int)
#undef QELUTILS_HANDLE_READS

bool GetNextUserAttribute(const OM::MethodicObject* object, const Iterator& iterator, Desc* desc,
                          Attr* value) {
  // The position of the walk is kept in the iterator, so a caller's loop has to pass the same
  // iterator each time. A null object gives false at once and so ends such a loop before its first
  // round.
  return object != nullptr && object->GetNextUserAttribute(&iterator, desc, value);
}
bool GetNextUserAttribute(unsigned int tag, const Iterator& iterator, Desc* desc, Attr* value) {
  return GetNextUserAttribute(ObjectOfTag(tag), iterator, desc, value);
}

bool IsUserAttribute(const OM::MethodicObject* object) {
  return object != nullptr && IService::GetServiceInstance()->IsUserAttribute(object);
}
bool IsUserAttribute(unsigned int tag) { return IsUserAttribute(ObjectOfTag(tag)); }

// A preference of 2 or more forces the answer true for every object; a lower one leaves the
// question to the object. With 1, allowed is true and the object is asked; with 2, allowed is
// false and the function returns before looking at it.
bool CanHaveOnlyDescriptionBasedUserAttributes(const OM::MethodicObject* object) {
  static std::once_flag once;
  static bool allowed = true;
  // The preference is read once per process, and call_once makes threads that arrive together wait
  // for that single read. A later change of the preference has no effect on a running session.
  std::call_once(once, [] { allowed = YOXT_ask_int("QEL_AllowAttributesWithoutTemplates") < 2; });
  // This test stands before the null check, so under the forcing preference even a null object
  // gives true; otherwise null gives false.
  if (!allowed) return true;
  return object != nullptr && object->CanHaveOnlyDescriptionBasedUserAttributes();
}

}  // namespace Zanth::Attr
