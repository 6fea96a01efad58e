// What the writer and the reader of the units exchange file share: the names of its dimension
// attributes, its header comment and two small DOM questions.
#pragma once

#include <array>

#include "korv/ustring.h"
#include "korv/xml.h"

namespace Zanth::Part::Unit {
class Measure;
class Quantity;
class RationalMeasure;
}  // namespace Zanth::Part::Unit
namespace Zanth::OM {
class MethodicObject;
}

namespace Zanth::Part::Unit::Private {

/// The attributes of "Dimensions", in the order of the dimensions.
inline constexpr std::array<const char*, 9> kDimensionAttributes = {"Mass",
                                                                    "Length",
                                                                    "Time",
                                                                    "Temperature",
                                                                    "ElectricCharge",
                                                                    "Angle",
                                                                    "DeltaTemperature",
                                                                    "LuminousIntensity",
                                                                    "AmountOfSubstance"};

/// The text of the comment that opens an export of the system units or of a part.
UString ExchangeHeaderComment(bool systemExport, const UString& release);

/// The first child of `node` with exactly that name, or null.
QELXML_node_s* FindChildElement(const QELXML_node_s* node, const UString& name);
/// The value of the first child named "#text", or the empty text.
UString GetElementText(const QELXML_node_s* element);

/// Whether one of the measure's types is user-defined; false for null.
bool MeasureHasUserDefinedType(const Measure* measure);
/// The name of the quantity or measure that `quantity` refines, read from the object of its
/// referencing tag; the unitless measure's name when that names neither, empty for null.
UString GetReferencedQuantityOrMeasureName(const Quantity* quantity);
/// One "ConstituentMeasure" per constituent of `measure`; nothing when an argument is null.
void WriteConstituentMeasures(QELXML_handle_s* xml, QELXML_node_s* parent,
                              const RationalMeasure* measure);
/// The "UnitQuantity" elements of the context's quantities; nothing without a context.
void WriteUnitQuantities(const OM::MethodicObject* context, QELXML_handle_s* xml,
                         QELXML_node_s* root);

}  // namespace Zanth::Part::Unit::Private
