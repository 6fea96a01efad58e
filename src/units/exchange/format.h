// What the writer and the reader of the units exchange file share: its header comment, its debug
// trace and a few small questions of its DOM and of the units it holds.
#pragma once

#include <cmath>
#include <string_view>

#include "korv/debug.h"
#include "korv/error.h"
#include "korv/om/object.h"
#include "korv/ustring.h"
#include "korv/xml.h"
#include "qelutils/units/conversion_data.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/measure_ref.h"
#include "qelutils/units/system_units.h"
#include "traces.h"

namespace Zanth::Part::Unit {
class Measure;
class Quantity;
class RationalMeasure;
}  // namespace Zanth::Part::Unit

namespace Zanth::Part::Unit::Private {

/// The text of the comment that opens an export of the system units or of a part.
UString ExchangeHeaderComment(bool systemExport, const UString& release);
}  // namespace Zanth::Part::Unit::Private

namespace Zanth::Part::Unit {
class Type;
}

namespace Zanth::Part::Unit::Private {

/// One "UnitMeasure": on acceptance `measure` is the context's measure, `systemMeasure` the
/// built-in one it matched or null.
bool ReadUnitMeasureNode(OM::MethodicObject* context, const QELXML_node_s* node, int mode,
                         Measure** measure, Measure** systemMeasure);
bool ReadUnitQuantityNode(OM::MethodicObject* context, const QELXML_node_s* node, int mode,
                          Quantity** quantity);
/// One "UnitType" of the measure just read. Raises kInvalidUnitTypeError for what a standard
/// symbols file may not hold.
bool ReadUnitTypeNode(OM::MethodicObject* context, const QELXML_node_s* node, int mode,
                      Measure* measure, Measure* systemMeasure);

/// The debug trace of the reader, written only when its token is on.
template <class... Args>
void Trace(const char* format, const Args&... args) {
  if (RDEBUG_is_on(kImportFromXmlToken)) RDEBUG_print_message(format, args...);
}

inline const QELXML_table_s& Xml() { return *pvtbl_qelxml; }
/// An attribute's value; empty when it is missing.
inline UString Attribute(const QELXML_node_s* element, const char* name) {
  return Xml().get_attribute(element, name);
}
inline bool IsNamed(const QELXML_node_s* node, const char* name) {
  return std::string_view(Xml().node_name(node)) == name;
}
/// Whether the context's unit root is the system root.
inline bool IsSystemContext(const OM::MethodicObject* context) {
  return context->GetUnitRoot() == Private::GetUnitRoot();
}
/// A new type's data convert to finite values only with a finite, non-zero factor.
inline bool IsUsable(const ConversionData& data) {
  return std::isfinite(data.GetFactor()) && std::isfinite(data.GetAddend()) &&
         data.GetFactor() != 0;
}
/// A type that the file gives no id has this one, which matches none.
inline constexpr int kNoId = -2;

/// The object of a built-in or system-root measure as the context holds it, made when missing.
Measure* MeasureInContext(OM::MethodicObject* context, const MeasureRef& systemMeasure);

}  // namespace Zanth::Part::Unit::Private
