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

/// Adds the tags of the expressions behind the object's values to `tags`; true when the set is
/// not empty afterwards.
QELUTILS_API bool CollectAttributeExpressionsOnObject(const OM::MethodicObject* object,
                                                      std::set<unsigned int>* tags);

QELUTILS_API void MoveAllAttributesOrHandles(OM::MethodicObject* from, OM::MethodicObject* to);
QELUTILS_API void LogDependentHandles(const OM::MethodicObject* object, const UString& title,
                                      const OM::ChangedFlags& changed);
QELUTILS_API void CleanupCorruptDAttributes(OM::MethodicObject* object);

}  // namespace Zanth::Attr
