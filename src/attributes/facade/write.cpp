/*
 * Writes and removes user attributes on objects given by pointer or by tag. The overloads narrow
 * down step by step: a title and a plain value become a Desc and an Attr, a tag becomes an object,
 * and the write ends in the object's own SetUserAttribute. Null objects are absorbed here, giving
 * an empty result or false, while a Desc that does not fit the call raises. Writes by tag pass
 * through ResolveWriteTarget; removals by tag take the object as ObjectOfTag gives it.
 */
#include "qelutils/attributes/write.h"

#include "facade/titles.h"
#include "korv/error.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/types.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Attr";

namespace Zanth::Attr {
namespace {

using Detail::TitleOf;

// Sends the text through the same TitleOf conversion as a title, so the titled overloads can take
// it in whichever string form they take the title.
template <class Text>
Attr TextOf(const Text& text) {
  return Attr(TitleOf(text));
}

// The overloads without a value go on to write Attr(Null), so a Desc of another type, say Integer,
// would contradict the value written and raises instead.
void RequireNull(const Desc& desc) {
  if (desc.GetType() != Null) {
    ERROR_raise(kSourceName, __LINE__, kErrorInvalidType,
                "Invalid attribute type encountered while creating an attribute without a value");
  }
}

}  // namespace

OM::MethodicObject* WriteTargetOfTag(unsigned int tag) {
  return ResolveWriteTarget(ObjectOfTag(tag));
}

// The other SetUserAttribute overloads end here, which makes this the one place where a null
// object turns into a default AttributeChangeResult.
AttributeChangeResult SetUserAttribute(OM::MethodicObject* object, const Desc& desc,
                                       const Attr& value) {
  return object == nullptr ? AttributeChangeResult() : object->SetUserAttribute(desc, value);
}

AttributeChangeResult SetUserAttribute(unsigned int tag, const Desc& desc, const Attr& value) {
  return SetUserAttribute(WriteTargetOfTag(tag), desc, value);
}

// The type is checked ahead of the null test, so a Desc that is not Null raises even when there is
// no object to write to.
AttributeChangeResult SetUserAttribute(OM::MethodicObject* object, const Desc& desc) {
  RequireNull(desc);
  return SetUserAttribute(object, desc, Attr(Null));
}

AttributeChangeResult SetUserAttribute(unsigned int tag, const Desc& desc) {
  // Checked before the tag is resolved, so a wrong type raises without ResolveWriteTarget having
  // run.
  RequireNull(desc);
  return SetUserAttribute(WriteTargetOfTag(tag), desc, Attr(Null));
}

// Writes the values one at a time and adds up their results. An empty vector writes nothing and
// returns the default result.
AttributeChangeResult SetUserAttribute(OM::MethodicObject* object, const Desc& desc,
                                       const AttrVector& values) {
  // A plain attribute takes a vector of no or one value; two values raise, even for a null object.
  if (!desc.IsArray() && values.size() > 1) {
    ERROR_raise(kSourceName, __LINE__, kErrorNotAnArray,
                "Attempt to use a non-array attribute as an array");
  }
  AttributeChangeResult total;
  if (object == nullptr) return total;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // For an array the stored index must equal the position: indexes 0, 1, 2 pass, while 0, 2
    // raise at i = 1 and report 2. The check comes just before each write, so earlier elements
    // have been handed on by then. For a plain attribute the index is not looked at.
    if (desc.IsArray() && values[i].GetIndex() != i) {
      ERROR_raise(kSourceName, __LINE__, kErrorIndexOutOfRange,
                  "Array index %d is out of order or out of range", values[i].GetIndex());
    }
    total += SetUserAttribute(object, desc, values[i]);
  }
  return total;
}

AttributeChangeResult SetUserAttribute(unsigned int tag, const Desc& desc,
                                       const AttrVector& values) {
  // Repeats the check of the object overload, which would otherwise come only after the tag had
  // been resolved to its write target.
  if (!desc.IsArray() && values.size() > 1) {
    ERROR_raise(kSourceName, __LINE__, kErrorNotAnArray,
                "Attempt to use a non-array attribute as an array");
  }
  return SetUserAttribute(WriteTargetOfTag(tag), desc, values);
}

// One use defines eight overloads for a pair of object and title types. The C++ type of the value
// fixes the type in the Desc, so an int is written as Integer and a double as Number. The form
// with a title alone builds a Null Desc and so passes RequireNull.
#define QELUTILS_TITLED_WRITES(Object, Title)                                              \
  AttributeChangeResult SetUserAttribute(Object object, Title title) {                     \
    return SetUserAttribute(object, Desc(TitleOf(title), Null));                           \
  }                                                                                        \
  AttributeChangeResult SetUserAttribute(Object object, Title title, Title text) {         \
    return SetUserAttribute(object, Desc(TitleOf(title), String), TextOf(text));           \
  }                                                                                        \
  AttributeChangeResult SetUserAttribute(Object object, Title title, const date_s& date) { \
    return SetUserAttribute(object, Desc(TitleOf(title), Date), Attr(date));               \
  }                                                                                        \
  AttributeChangeResult SetUserAttribute(Object object, Title title, int value) {          \
    return SetUserAttribute(object, Desc(TitleOf(title), Integer), Attr(value));           \
  }                                                                                        \
  AttributeChangeResult SetUserAttribute(Object object, Title title, double value) {       \
    return SetUserAttribute(object, Desc(TitleOf(title), Number), Attr(value));            \
  }                                                                                        \
  AttributeChangeResult SetUserAttribute(Object object, Title title, bool value) {         \
    return SetUserAttribute(object, Desc(TitleOf(title), Boolean), Attr(value));           \
  }                                                                                        \
  AttributeChangeResult SetUserAttribute(Object object, Title title, Type type,            \
                                         const Attr& value) {                              \
    return SetUserAttribute(object, Desc(TitleOf(title), type), value);                    \
  }                                                                                        \
  bool RemoveUserAttribute(Object object, Title title, Type type) {                        \
    return RemoveUserAttribute(object, Desc(TitleOf(title), type));                        \
  }
// Six uses of eight overloads give 48 functions. The object argument is passed on unchanged, so
// the unsigned int forms reach the tag overloads and resolve the tag there.
QELUTILS_TITLED_WRITES(OM::MethodicObject*, const UString&)
QELUTILS_TITLED_WRITES(unsigned int, const UString&)
QELUTILS_TITLED_WRITES(OM::MethodicObject*, const char*)
QELUTILS_TITLED_WRITES(unsigned int, const char*)
QELUTILS_TITLED_WRITES(OM::MethodicObject*, const TEXT_s*)
QELUTILS_TITLED_WRITES(unsigned int, const TEXT_s*)
#undef QELUTILS_TITLED_WRITES

AttributeChangeResult SetUserAttribute(OM::MethodicObject* object, const UString& title,
                                       const char* text) {
  // The macro gives title and text the same type, so this mix needs its own overload. Without it a
  // C string after a UString title would go to the bool overload, since pointer to bool is a
  // standard conversion and wins over constructing a UString.
  return SetUserAttribute(object, Desc(title, String), TextOf(text));
}
AttributeChangeResult SetUserAttribute(unsigned int tag, const UString& title, const char* text) {
  return SetUserAttribute(tag, Desc(title, String), TextOf(text));
}

// False for a null object, otherwise the object's own answer.
bool RemoveUserAttribute(OM::MethodicObject* object, const Desc& desc) {
  return object != nullptr && object->RemoveUserAttribute(desc);
}
bool RemoveUserAttribute(unsigned int tag, const Desc& desc) {
  return RemoveUserAttribute(ObjectOfTag(tag), desc);
}

bool RemoveUserAttributes(OM::MethodicObject* object, const Iterator& iterator) {
  return object != nullptr && object->RemoveUserAttributes(&iterator);
}
bool RemoveUserAttributes(unsigned int tag, const Iterator& iterator) {
  return RemoveUserAttributes(ObjectOfTag(tag), iterator);
}
bool RemoveUserAttributes(OM::MethodicObject* object) { return RemoveUserAttributes(object, Any); }
bool RemoveUserAttributes(unsigned int tag) { return RemoveUserAttributes(ObjectOfTag(tag), Any); }
// Starts from a fresh iterator that differs from the default in its type filter alone.
bool RemoveUserAttributes(OM::MethodicObject* object, Type type) {
  Iterator it;
  it.SetIncludeOnlyType(type);
  return RemoveUserAttributes(object, it);
}
bool RemoveUserAttributes(unsigned int tag, Type type) {
  return RemoveUserAttributes(ObjectOfTag(tag), type);
}

// Goes through the service, not the object. With a null object the service is not even fetched.
bool SetUserAttributeChangedSinceLoad(OM::MethodicObject* object, const Desc& desc, bool changed) {
  return object != nullptr &&
         IService::GetServiceInstance()->SetUserAttributeChangedSinceLoad(object, desc, changed);
}
// Uses the write target, as the writes by tag do, so the mark goes to the same object that those
// writes change.
bool SetUserAttributeChangedSinceLoad(unsigned int tag, const Desc& desc, bool changed) {
  return SetUserAttributeChangedSinceLoad(WriteTargetOfTag(tag), desc, changed);
}

}  // namespace Zanth::Attr
