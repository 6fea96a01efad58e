// The units exchange file: an XML document that carries measures, their unit types and
// quantities from the running application or a part to another part, or into start-up.
//
//   if (ExportToXml(part->GetTag(), "units.xml") != 0) ...;   // what the part adds
//   ExportToXml(0, "system.xml");                             // every built-in unit
//
// The file holds nine digits of a factor. It does not carry the base types of a custom measure,
// the SI badge, or a quantity's override, description and abbreviation.
#pragma once

#include "korv/ustring.h"
#include "qelutils/export.h"

namespace Zanth::Part::Unit {

/// Writes the units of the system root (tag 0) or of the part of `contextTag`. A system export
/// holds every measure and type and no quantity; a part's holds its user-defined types, its
/// overrides and the quantities that depend on them. Answers 0, kInvalidUnitContextError for a
/// tag without a unit root, or the XML service's code when the document cannot be made or
/// written (a text that XML cannot hold, a path that cannot be written).
QELUTILS_API int ExportToXml(unsigned contextTag, const UString& path);

}  // namespace Zanth::Part::Unit
