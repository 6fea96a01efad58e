// Upkeep of an object's attributes outside the ordinary reads and writes: cutting an object loose
// from its attribute source, the expressions behind its values, and the service's repairs.
//
//   Zanth::Attr::RemoveUserAttributeSourceReference(tag, Zanth::Attr::ConvertCache);
#pragma once

#include <set>

#include "korv/attr/service.h"
#include "qelutils/export.h"

namespace Zanth::Attr {

/// What becomes of an object's attributes when it drops its source.
enum AttrUpdateType : int {
  RemoveAll = 1,     ///< Every attribute goes.
  RemoveCache = 2,   ///< The caches go.
  ConvertCache = 3,  ///< The caches become the object's own values.
};

/// Does what `type` says, then clears the source; a type outside the three removes nothing. Tag 0
/// and a tag that names nothing do nothing.
QELUTILS_API void RemoveUserAttributeSourceReference(unsigned int tag, AttrUpdateType type);

/// Whether two objects are the same thing by their key-identifier attributes: equal tags always
/// are. Each object's key identifiers that the other holds as key identifiers must agree, the
/// Strings of data-management descriptions without regard to case; objects without key
/// identifiers never match. In managed mode, two objects whose type keys have types that the
/// data-management type service calls not comparable do not match; asking it raises 68 before
/// the data-management services are initialised.
QELUTILS_API bool CompareKeyIdentifierAttributes(unsigned int tag, unsigned int otherTag);

/// Adds the tags of the expressions behind the object's values to `tags`; true when the set is
/// not empty afterwards.
QELUTILS_API bool CollectAttributeExpressionsOnObject(OM::MethodicObject* object,
                                                      std::set<unsigned int>* tags);

QELUTILS_API void MoveAllAttributesOrHandles(OM::MethodicObject* from, OM::MethodicObject* to);
QELUTILS_API void LogDependentHandles(const OM::MethodicObject* object, const UString& title,
                                      const OM::ChangedFlags& changed);
QELUTILS_API void CleanupCorruptDAttributes(OM::MethodicObject* object);

}  // namespace Zanth::Attr
