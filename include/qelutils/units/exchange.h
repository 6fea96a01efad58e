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

struct QELXML_handle_s;
struct QELXML_node_s;

namespace Zanth::OM {
class MethodicObject;
}

namespace Zanth::Part::Unit {

class Measure;
class Quantity;
class RationalMeasure;

/// Writes the units of the system root (tag 0) or of the part of `contextTag`. A system export
/// holds every measure and type and no quantity; a part's holds its user-defined types, its
/// overrides and the quantities that depend on them. Answers 0, kInvalidUnitContextError for a
/// tag without a unit root, or the XML service's code when the document cannot be made or
/// written (a text that XML cannot hold, a path that cannot be written).
QELUTILS_API int ExportToXml(unsigned contextTag, const UString& path);

/// Reads a file written by ExportToXml, or of the older layout, into the context, which is the
/// tag of a part or of the system root's object (0 reads nothing). Built-in units of the file are
/// matched with the catalogue and may not be changed; user-defined ones are made, once: what the
/// context already holds under a name stays. A refused element is logged and skipped, and what
/// was read before a failure stays.
QELUTILS_API void ImportFromXml(unsigned contextTag, const UString& path);

namespace Private {
/// The same in a mode: 0 reads everything; 1, for the standard symbols file that start-up reads
/// into the system root, only gives built-in types their localized symbols and raises
/// kInvalidUnitTypeError for any other unit type content.
QELUTILS_API void ImportUnitsXml(unsigned contextTag, const UString& path, int mode);
/// Prints the tree under `node` to standard output, a line per node indented by its depth: its
/// DOM type number, its name and its value. The reader calls it only when switched on by hand.
QELUTILS_API void DumpXmlNode(const QELXML_node_s* node, int depth = 0);

// Pieces of the writer and the reader, for those that build or read such a document themselves.

/// The first child of `node` with exactly that name, or null.
QELUTILS_API QELXML_node_s* FindChildElement(const QELXML_node_s* node, const UString& name);
/// The value of the first child named "#text", or the empty text.
QELUTILS_API UString GetElementText(const QELXML_node_s* element);

/// Whether one of the measure's types is user-defined; false for null.
QELUTILS_API bool MeasureHasUserDefinedType(const Measure* measure);
/// The name of the quantity or measure that `quantity` refines, read from the object of its
/// referencing tag; the unitless measure's name when that names neither, empty for null.
QELUTILS_API UString GetReferencedQuantityOrMeasureName(const Quantity* quantity);
/// Appends one "ConstituentMeasure" per constituent of `measure` to `parent`; nothing when an
/// argument is null.
QELUTILS_API void WriteConstituentMeasures(QELXML_handle_s* xml, QELXML_node_s* parent,
                                           const RationalMeasure* measure);
/// Appends the "UnitQuantity" elements of the context's quantities to `root`; nothing without a
/// context.
QELUTILS_API void WriteUnitQuantities(const OM::MethodicObject* context, QELXML_handle_s* xml,
                                      QELXML_node_s* root);
}  // namespace Private

}  // namespace Zanth::Part::Unit
