// Copying user attributes from one object to another, converting descriptions and values for a
// target in another part, and copying a part's descriptions into another part.
//
//   Zanth::Attr::CopyUserAttributesOptions options;
//   options.SetOverwriteOption(false);  // what the target holds stays
//   Zanth::Attr::CopyUserAttributes(source, target, options);
//
// Numbers are stored in the base units of their part: a copy into a part of another unit system
// converts them, and a unit type that the target part lacks is copied into it. Errors of the
// service end a copy; what was copied before stays.
#pragma once

#include "qelutils/attributes/types.h"

namespace Zanth {
class PART_part;
}

namespace Zanth::Attr {

/// False when the last try of some attribute failed; the copy goes on all the same.
QELUTILS_API bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                                     const CopyUserAttributesOptions& options);
QELUTILS_API bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                                     bool overwrite, bool forceCopyAll, bool preserveLocks,
                                     bool preserveExpressionReferences,
                                     ICopyAttributePredicate* predicate, bool includeOnlyBasic);
QELUTILS_API bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                                     bool overwrite, bool forceCopyAll, bool preserveLocks,
                                     bool preserveExpressionReferences,
                                     ICopyAttributePredicate* predicate);
QELUTILS_API bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                                     bool overwrite, bool forceCopyAll, bool preserveLocks,
                                     bool preserveExpressionReferences);
QELUTILS_API bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                                     bool overwrite, bool forceCopyAll, bool preserveLocks);
QELUTILS_API bool CopyUserAttributes(const OM::MethodicObject* source, OM::MethodicObject* target,
                                     bool overwrite);
QELUTILS_API bool CopyUserAttributes(unsigned int source, unsigned int target,
                                     const CopyUserAttributesOptions& options);
/// A source without attributes answers true before the target is looked at; the target goes
/// through the write-target resolver.
QELUTILS_API bool CopyUserAttributes(unsigned int source, unsigned int target, bool overwrite,
                                     bool forceCopyAll, bool preserveLocks);
QELUTILS_API bool CopyUserAttributes(unsigned int source, unsigned int target, bool overwrite);

QELUTILS_API bool ConvertToCopy(const OM::MethodicObject* source, const OM::MethodicObject* target,
                                const CopyUserAttributeExpOptions& options, Desc* desc,
                                AttrVector* values);
/// Note the order of the flags.
QELUTILS_API bool ConvertToCopy(const OM::MethodicObject* source, const OM::MethodicObject* target,
                                bool preserveExpressionReferences, bool preserveLocks, Desc* desc,
                                AttrVector* values);
/// Converted values marked as caches, without expressions or references.
QELUTILS_API void ConvertToCache(const OM::MethodicObject* source, const OM::MethodicObject* target,
                                 Desc* desc, AttrVector* values);
QELUTILS_API void ConvertToInherited(const OM::MethodicObject* source,
                                     const OM::MethodicObject* target, Desc* desc, Attr* value);
/// A Number description takes the target part's unit type, and its default, limits and list go
/// from the source's base units to the target's. 512051 when the unit type cannot be had there.
QELUTILS_API void ConvertDescriptionToCopy(const OM::MethodicObject* source,
                                           const OM::MethodicObject* target, Desc* desc);
/// The descriptions of the source part that the target part lacks. False for a missing part, the
/// same part twice, or a part without its depository.
QELUTILS_API bool CopyDAttrDescDepository(PART_part* source, PART_part* target);
/// Removes the attributes that do not go with a copy of the object.
QELUTILS_API void RemoveNoCopyUserAttribute(unsigned int tag);

}  // namespace Zanth::Attr
