// The value encoder that the attribute service hands out for a description
// (IService::GetEncoder): it turns a value of that description into the text that stores it, and
// the text back into the value. The service supplies the implementations.
#pragma once

#include "korv/attr/value.h"
#include "korv/export.h"
#include "korv/ustring.h"

namespace Zanth::Attr {

class KORV_API IEncoder {
 public:
  /// The stored form of `value`.
  virtual UString Encode(const Attr& value) const = 0;
  /// Answers false, and leaves `*value` alone, for a text that is no stored form.
  virtual bool Decode(const UString& text, Attr* value) const = 0;
  /// Whoever owns an encoder may delete it through this interface.
  virtual ~IEncoder();
};

}  // namespace Zanth::Attr
