// Writing user attributes: one value, a Null attribute or every element of an array, by
// description or by title; removing them; marking them changed since load.
//
//   Zanth::Attr::SetUserAttribute(tag, "Material", "Steel");  // a String
//   Zanth::Attr::SetUserAttribute(object, Zanth::UString("Holes"), 4);
//   Zanth::Attr::RemoveUserAttribute(object, "Holes", Zanth::Attr::Integer);
//
// The tag forms of setting and of marking pass the object through the write-target resolver
// (InitModule); removal by tag does not. No object gives an empty result or false. The service
// checks values against descriptions, limits and locks, and its errors pass through.
#pragma once

#include "qelutils/attributes/iterator.h"

namespace Zanth::Attr {

/// The object that a write by tag goes to.
QELUTILS_API OM::MethodicObject* WriteTargetOfTag(unsigned int tag);

/// A Null attribute; another type in the description raises 512012.
QELUTILS_API AttributeChangeResult SetUserAttribute(OM::MethodicObject* object, const Desc& desc);
QELUTILS_API AttributeChangeResult SetUserAttribute(unsigned int tag, const Desc& desc);
QELUTILS_API AttributeChangeResult SetUserAttribute(OM::MethodicObject* object, const Desc& desc,
                                                    const Attr& value);
QELUTILS_API AttributeChangeResult SetUserAttribute(unsigned int tag, const Desc& desc,
                                                    const Attr& value);
/// Element i of the vector must carry the index i of an array description (else 512060); more
/// than one element for a description that is no array raises 512049. Elements set before an
/// error stay set.
QELUTILS_API AttributeChangeResult SetUserAttribute(OM::MethodicObject* object, const Desc& desc,
                                                    const AttrVector& values);
QELUTILS_API AttributeChangeResult SetUserAttribute(unsigned int tag, const Desc& desc,
                                                    const AttrVector& values);

// By title: no value makes a Null attribute, a text in the title's own form a String.
#define QELUTILS_TITLED_WRITES(Object, Title)                                                    \
  QELUTILS_API AttributeChangeResult SetUserAttribute(Object object, Title title);               \
  QELUTILS_API AttributeChangeResult SetUserAttribute(Object object, Title title, Title text);   \
  QELUTILS_API AttributeChangeResult SetUserAttribute(Object object, Title title,                \
                                                      const date_s& date);                       \
  QELUTILS_API AttributeChangeResult SetUserAttribute(Object object, Title title, int value);    \
  QELUTILS_API AttributeChangeResult SetUserAttribute(Object object, Title title, double value); \
  QELUTILS_API AttributeChangeResult SetUserAttribute(Object object, Title title, bool value);   \
  QELUTILS_API AttributeChangeResult SetUserAttribute(Object object, Title title, Type type,     \
                                                      const Attr& value);                        \
  QELUTILS_API bool RemoveUserAttribute(Object object, Title title, Type type);
QELUTILS_TITLED_WRITES(OM::MethodicObject*, const UString&)
QELUTILS_TITLED_WRITES(unsigned int, const UString&)
QELUTILS_TITLED_WRITES(OM::MethodicObject*, const char*)
QELUTILS_TITLED_WRITES(unsigned int, const char*)
QELUTILS_TITLED_WRITES(OM::MethodicObject*, const TEXT_s*)
QELUTILS_TITLED_WRITES(unsigned int, const TEXT_s*)
#undef QELUTILS_TITLED_WRITES
/// A literal text with a UString title is a String, not a Boolean.
QELUTILS_API AttributeChangeResult SetUserAttribute(OM::MethodicObject* object,
                                                    const UString& title, const char* text);
QELUTILS_API AttributeChangeResult SetUserAttribute(unsigned int tag, const UString& title,
                                                    const char* text);

QELUTILS_API bool RemoveUserAttribute(OM::MethodicObject* object, const Desc& desc);
QELUTILS_API bool RemoveUserAttribute(unsigned int tag, const Desc& desc);
/// Every attribute; those that the iteration admits; those of a type.
QELUTILS_API bool RemoveUserAttributes(OM::MethodicObject* object);
QELUTILS_API bool RemoveUserAttributes(unsigned int tag);
QELUTILS_API bool RemoveUserAttributes(OM::MethodicObject* object, const Iterator& iterator);
QELUTILS_API bool RemoveUserAttributes(unsigned int tag, const Iterator& iterator);
QELUTILS_API bool RemoveUserAttributes(OM::MethodicObject* object, Type type);
QELUTILS_API bool RemoveUserAttributes(unsigned int tag, Type type);

QELUTILS_API bool SetUserAttributeChangedSinceLoad(OM::MethodicObject* object, const Desc& desc,
                                                   bool changed);
QELUTILS_API bool SetUserAttributeChangedSinceLoad(unsigned int tag, const Desc& desc,
                                                   bool changed);

}  // namespace Zanth::Attr
