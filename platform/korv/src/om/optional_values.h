#pragma once

#include "korv/om/registration.h"

namespace Zanth::OM {

/// Optional attributes. Each value lies in an array of an OptAttValue, so it is undone and stored
/// like any other array.
struct OptionalValues {
  /// Where a value lies; `node` is null when the object does not have it.
  struct Place {
    OptAttValue* node;
    const AttributeId& array;
  };

  static Place Find(const Object* object, const AttributeInfo& attribute);
  static Place FindOrAdd(Object* object, const AttributeInfo& attribute);
  static void Remove(Object* object, const AttributeInfo& attribute);

 private:
  struct Cursor;
  static Cursor Seek(const Object* object, const AttributeInfo& attribute);
  static const AttributeId& ArrayFor(const AttributeInfo& attribute);
};

}  // namespace Zanth::OM
