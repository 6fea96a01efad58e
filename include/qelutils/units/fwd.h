// Declarations of the classes of the units model, for headers that only pass them on.
#pragma once

namespace Zanth::OM {
class MethodicObject;
}

namespace Zanth::Part::Unit {

class IRootObject;
class Measure;
class MeasureRef;
class MeasuresTable;
class QuantitiesTable;
class Quantity;
class QuantityRef;
class Type;
class TypeRef;

namespace Private {
/// The module's own way to what handles and roots keep from their callers.
struct Access;
/// The way of the application's part layer, which restores a root when it loads a part.
struct HostAccess;
}  // namespace Private

}  // namespace Zanth::Part::Unit
