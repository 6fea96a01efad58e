// Tidying a part's units: what nothing in the part uses any more is taken out.
//
//   RemoveUnusedQuantitiesMeasuresAndTypes(part->GetTag(), 0);
//
// Every object of the part is walked; the quantities, copies of built-in measures and their unit
// types that the walk does not meet, and that nothing else refers to, are deleted. Custom measures
// and unit types stay. A used type keeps its measure, and through it the measure's other types.
// The walk uses the object manager's traversal marks and leaves none. Main thread only.
#pragma once

#include "qelutils/export.h"

namespace Zanth::Part::Unit {

/// `attributeOwnerTag`, when not 0, names an object of the part whose user attributes are walked
/// too.
QELUTILS_API void RemoveUnusedQuantitiesMeasuresAndTypes(unsigned contextTag,
                                                         unsigned attributeOwnerTag);

}  // namespace Zanth::Part::Unit
