// The checks that other libraries run before they create a description or set a value. Each
// answers whether it is allowed and writes an attribute error code into `*errorCode`; they change
// nothing. A true answer may carry a code: CheckDesc leaves 512035 when the title exists already
// with the same type, and 512065, 512066 or 512069 when the depository allows the duplication of
// titles and aliases that it found.
//
//   int code = 0;
//   if (!Zanth::Attr::CheckUserAttribute(object, desc, value, &code)) refuse(code);
//
// CheckUserAttribute ends with CheckAttr, which ends with CheckAttrForILov; CheckDesc and the
// object form of CheckUserAttribute clear the code first, the other two write it only to refuse.
#pragma once

#include "qelutils/attributes/depository.h"

namespace Zanth::Attr {

/// A value against one description filled in full, and against the stored description's own test.
QELUTILS_API bool CheckAttr(const OM::MethodicObject* object, const Desc& desc, const Attr& value,
                            int* errorCode);
QELUTILS_API bool CheckAttr(unsigned int tag, const Desc& desc, const Attr& value, int* errorCode);
/// A value of an interdependent list against the values that its dependee's value allows.
QELUTILS_API bool CheckAttrForILov(const OM::MethodicObject* object, const Desc& desc,
                                   const Attr& value, int* errorCode);
/// A new description against the depository that is to hold it; a depository without an object
/// raises 512027.
QELUTILS_API bool CheckDesc(const IDescriptionDepository* depository, const Desc& desc,
                            int* errorCode);
/// A value that is to be set on the object, against what it holds and its descriptions. No object
/// answers false with 512006.
QELUTILS_API bool CheckUserAttribute(const OM::MethodicObject* object, const Desc& desc,
                                     const Attr& value, int* errorCode);
/// Also refuses, with 512085, an object that can hold only system-owned attributes.
QELUTILS_API bool CheckUserAttribute(unsigned int tag, const Desc& desc, const Attr& value,
                                     int* errorCode);

}  // namespace Zanth::Attr
