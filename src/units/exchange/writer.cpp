// Writing the units exchange file, in the layout that the reader and people both read.
#include <cstdio>
#include <string>

#include "exchange/format.h"
#include "korv/clock.h"
#include "korv/environment.h"
#include "korv/memory.h"
#include "korv/product.h"
#include "model/access.h"
#include "model/dimension_names.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/errors.h"
#include "qelutils/units/exchange.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/properties.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace Private {
namespace {

// Each of these starts with the line break, so one text node both ends the previous line and
// indents the next tag. The depths are 4 for measures and quantities, 8 for their children and 12
// for the children of a unit type.
constexpr const char* kIndent4 = "\n    ";
constexpr const char* kIndent8 = "\n        ";
constexpr const char* kIndent12 = "\n            ";

std::string Decimal(int value) { return std::to_string(value); }

// Writes one digit before the point and eight after, so 0.0254 becomes "2.54000000E-02" and digits
// past the ninth significant one are rounded away. The longest finite double takes well under the
// 64 bytes of the buffer.
std::string Scientific(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8E", value);
  return text;
}

void AppendText(QELXML_handle_s* xml, QELXML_node_s* parent, const char* text) {
  Xml().append_child(parent, Xml().create_text_node(xml, text));
}

/// Appends `indent` and a new element of that name to `parent`, and answers the element.
QELXML_node_s* AppendElement(QELXML_handle_s* xml, QELXML_node_s* parent, const char* indent,
                             const char* name) {
  // The whitespace has to be appended before the element, because the order of the children is the
  // order in the file.
  AppendText(xml, parent, indent);
  QELXML_node_s* element = Xml().create_element(xml, name);
  Xml().append_child(parent, element);
  return element;
}

// The text goes straight into the new element without whitespace of its own, so a reader gets back
// exactly the string given here.
void AppendTextElement(QELXML_handle_s* xml, QELXML_node_s* parent, const char* indent,
                       const char* name, const UString& text) {
  AppendText(xml, AppendElement(xml, parent, indent, name), text.c_str());
}

void SetAttribute(QELXML_node_s* element, const char* name, const UString& value) {
  Xml().set_attribute(element, name, value.c_str());
}

// Stamps the root with the schema version, the GMT date and time, and the language. The stamp text
// is split at its first blank: up to ten characters from the start make the date, up to nine after
// the blank make the time, which is room for a form such as 07:08:09Z.
void SetRootAttributes(QELXML_node_s* root) {
  Xml().set_attribute(root, "SchemaVersion", "3");
  date_s now{};
  CLOCK_gmt_decoded_time(&now);
  const Memory::SMPtr<char> stamp(CLOCK_format_date_time(now, CLOCK_DATE_ISO, CLOCK_TIME_ISO));
  // A std::string must not be built from a null pointer, so a missing stamp becomes an empty text.
  // Date and Time are then written as empty attributes rather than left out.
  const std::string text = stamp ? stamp.get() : "";
  const std::size_t blank = text.find(' ');
  Xml().set_attribute(root, "Date", text.substr(0, 10).c_str());
  Xml().set_attribute(root, "Time",
                      blank == std::string::npos ? "" : text.substr(blank + 1, 9).c_str());
  // An unset variable is written as "english", so the attribute has a value even then.
  const char* language = ENV_translate_variable("RIZED_LANG");
  Xml().set_attribute(root, "Language", language != nullptr ? language : "english");
}

// Writes one unit type in a full or a short form. A system export and a user-defined type get the
// description, the conversion and the whole set of badges. A built-in type in the export of a part
// gets only its names, localizations and overrides.
void WriteType(QELXML_handle_s* xml, QELXML_node_s* measureElement, const Measure& measure,
               const Type& type, bool systemExport) {
  // The overrides are compared by address, so `type` must be the measure's own object and not a
  // copy of it.
  const bool dataEntryOverride = measure.GetDefaultTypeOverride() == &type;
  const bool infoOverride = measure.GetInfoTypeOverride() == &type;
  QELXML_node_s* element = AppendElement(xml, measureElement, kIndent8, "UnitType");
  Xml().set_attribute(element, "ID", Decimal(type.GetId()).c_str());
  SetAttribute(element, "Name", type.GetName());
  SetAttribute(element, "Symbol", type.GetSymbol());

  if (systemExport || type.IsUserDefined()) {
    AppendTextElement(xml, element, kIndent12, "Description", type.GetDescription());
    QELXML_node_s* data = AppendElement(xml, element, kIndent12, "MetricConversionData");
    // The conversion is asked for in the metric system whatever base system the part uses, so the
    // numbers in the file do not depend on the part.
    const ConversionData metric = GetConversionData(METRIC_UNIT_SYSTEM, &type);
    Xml().set_attribute(data, "Factor", Scientific(metric.GetFactor()).c_str());
    Xml().set_attribute(data, "Addend", Scientific(metric.GetAddend()).c_str());
    QELXML_node_s* badges = AppendElement(xml, element, kIndent12, "Badges");
    // Only badges that apply become attributes, so a missing attribute stands for false. A type
    // may carry several at once, for instance Metric together with MetricBase.
    const struct {
      const char* name;
      bool applies;
    } all[] = {
        {"UserDefined", type.IsUserDefined()},
        {"Metric", type.IsMetric()},
        {"English", type.IsEnglish()},
        {"MetricBase", measure.GetMetricBaseType() == &type},
        {"EnglishBase", measure.GetEnglishBaseType() == &type},
        {"MetricSystemDefault", measure.GetMetricSystemDefaultType() == &type},
        {"EnglishSystemDefault", measure.GetEnglishSystemDefaultType() == &type},
        {"SiBase", measure.GetSiBaseType() == &type},
        {"DataEntryOverride", dataEntryOverride},
        {"InfoOverride", infoOverride},
    };
    for (const auto& badge : all)
      if (badge.applies) Xml().set_bool_attribute(badges, badge.name, true);
  } else {
    // WriteMeasure lets a built-in type through to a part's export only when it is one of the two
    // overrides, so at least one of these attributes is set here.
    QELXML_node_s* badges = AppendElement(xml, element, kIndent12, "Badges");
    if (dataEntryOverride) Xml().set_bool_attribute(badges, "DataEntryOverride", true);
    if (infoOverride) Xml().set_bool_attribute(badges, "InfoOverride", true);
  }

  QELXML_node_s* localizations = AppendElement(xml, element, kIndent12, "Localizations");
  SetAttribute(localizations, "Name", type.GetLocalizedName());
  SetAttribute(localizations, "Symbol", type.GetLocalizedSymbol());
  if (systemExport) SetAttribute(localizations, "Description", type.GetLocalizedDescription());
  // Puts the closing tag on a line of its own, in the column of the opening one. The same is done
  // with a shallower indent for measures and quantities.
  AppendText(xml, element, kIndent8);
}

// Writes a measure with its names, dimensions and constituents, then those of its types that
// belong in this export. The caller has already decided through IsWritten that the measure itself
// belongs there.
void WriteMeasure(QELXML_handle_s* xml, QELXML_node_s* root, const Measure& measure,
                  bool systemExport) {
  QELXML_node_s* element = AppendElement(xml, root, kIndent4, "UnitMeasure");
  Xml().set_attribute(element, "ID", Decimal(measure.GetQfUnitMeasureType()).c_str());
  SetAttribute(element, "Name", measure.GetName());
  AppendTextElement(xml, element, kIndent8, "Description", measure.GetDescription());
  QELXML_node_s* localizations = AppendElement(xml, element, kIndent8, "Localizations");
  SetAttribute(localizations, "Name", measure.GetLocalizedName());
  SetAttribute(localizations, "Description", measure.GetLocalizedDescription());
  QELXML_node_s* dimensions = AppendElement(xml, element, kIndent8, "Dimensions");
  // The array starts at zero and shares its index with kDimensionNames, so the two must keep the
  // same order. Zero exponents are left out: an acceleration, with length 1 and time -2, gets two
  // attributes, "1" and "-2".
  int exponents[kDimensionNames.size()] = {};
  measure.GetDimensions(exponents);
  for (std::size_t i = 0; i < kDimensionNames.size(); ++i)
    if (exponents[i] != 0)
      Xml().set_attribute(dimensions, kDimensionNames[i], Decimal(exponents[i]).c_str());
  // The class test guards the static_cast, which checks nothing itself.
  if (measure.IsOfClass(RationalMeasure::ThisClassId))
    WriteConstituentMeasures(xml, element, static_cast<const RationalMeasure*>(&measure));

  for (int i = 0; i < measure.GetNumberOfTypes(); ++i) {
    const Type* type = measure.GetType(i);
    if (type == nullptr) continue;
    // In a part's export a built-in type is written only if the part overrides with it; the
    // remaining built-in types are skipped.
    if (systemExport || type->IsUserDefined() || measure.GetDefaultTypeOverride() == type ||
        measure.GetInfoTypeOverride() == type)
      WriteType(xml, element, measure, *type, systemExport);
  }
  AppendText(xml, element, kIndent4);
  // The next element brings its own line break, so this extra one leaves a blank-looking line
  // between measures.
  AppendText(xml, root, kIndent4);
}

// Applies to the measure as a whole the conditions that WriteMeasure applies to its types. The two
// tests must change together, or measures would be dropped along with types that should be
// written.
bool IsWritten(const Measure& measure, bool systemExport) {
  return systemExport || measure.GetDefaultTypeOverride() != nullptr ||
         measure.GetInfoTypeOverride() != nullptr || MeasureHasUserDefinedType(&measure);
}

/// The object of `tag` when it is a T, else null.
template <class T>
const T* ObjectOfTag(unsigned int tag) {
  return OM::FromTag<T>(tag);
}

}  // namespace

// A null measure answers false, and null entries in the list of types are passed over. The search
// stops at the first user-defined type.
bool MeasureHasUserDefinedType(const Measure* measure) {
  if (measure == nullptr) return false;
  for (int i = 0; i < measure->GetNumberOfTypes(); ++i) {
    const Type* type = measure->GetType(i);
    if (type != nullptr && type->IsUserDefined()) return true;
  }
  return false;
}

// Resolves the referencing tag first as a quantity, then as a measure, and falls back to the name
// of the unitless measure when it is neither. A null quantity gives an empty string instead.
UString GetReferencedQuantityOrMeasureName(const Quantity* quantity) {
  if (quantity == nullptr) return UString();
  const unsigned int tag = quantity->GetReferencingObjectTag();
  if (const Quantity* parent = ObjectOfTag<Quantity>(tag)) return parent->GetName();
  if (const Measure* measure = ObjectOfTag<Measure>(tag)) return measure->GetName();
  return GetUnitlessMeasureName();
}

// Writes one element per constituent, with its name and integer exponent; a speed built as length
// over time would give exponents 1 and -1. Measures and quantities share it, and both sit at depth
// 4, which is why the indent is fixed at 8. A null argument writes nothing.
void WriteConstituentMeasures(QELXML_handle_s* xml, QELXML_node_s* parent,
                              const RationalMeasure* measure) {
  if (xml == nullptr || parent == nullptr || measure == nullptr) return;
  for (int i = 0; i < measure->GetNumberOfConstituents(); ++i) {
    QELXML_node_s* element = AppendElement(xml, parent, kIndent8, "ConstituentMeasure");
    SetAttribute(element, "Name", GetName(measure->GetConstituent(i)));
    Xml().set_attribute(element, "Exponent", Decimal(measure->GetExponentOfConstituent(i)).c_str());
  }
}

// Writes the quantities of a part that differ from the built-in state. ExportToXml passes a null
// context for tag zero, so a system export has no quantities. A part without a quantities table
// also adds nothing.
void WriteUnitQuantities(const OM::MethodicObject* context, QELXML_handle_s* xml,
                         QELXML_node_s* root) {
  if (context == nullptr) return;
  IRootObject* unitRoot = context->GetUnitRoot();
  const QuantitiesTable* table =
      unitRoot != nullptr ? unitRoot->GetQuantitiesTable(false) : nullptr;
  if (table == nullptr) return;
  for (const Quantity* quantity : table->GetQuantityObjects()) {
    // The stored object of the root measure: a search never makes a proxy.
    const Measure* rootMeasure = Stored(QuantityRef(context, quantity).GetRootMeasure());
    // A quantity is kept if it has its own default type, or if its root measure has a user-defined
    // type. A null root measure counts as having none.
    if (quantity->GetDefaultTypeOverride() == nullptr && !MeasureHasUserDefinedType(rootMeasure))
      continue;
    QELXML_node_s* element = AppendElement(xml, root, kIndent4, "UnitQuantity");
    SetAttribute(element, "Name", quantity->GetName());
    QELXML_node_s* localizations = AppendElement(xml, element, kIndent8, "Localizations");
    SetAttribute(localizations, "Name", quantity->GetLocalizedName());
    SetAttribute(localizations, "Description", quantity->GetLocalizedDescription());
    // A format of zero is not written, so the absence of the element stands for zero.
    if (const int format = quantity->GetDBFormatType(); format != 0) {
      QELXML_node_s* dbFormat = AppendElement(xml, element, kIndent8, "DBFormat");
      Xml().set_attribute(dbFormat, "Type", Decimal(format).c_str());
    }
    // A quantity that refers to a rational measure is described by its factors; otherwise it is
    // described by the one name it refers to.
    if (const auto* rational = ObjectOfTag<RationalMeasure>(quantity->GetReferencingObjectTag())) {
      WriteConstituentMeasures(xml, element, rational);
    } else {
      QELXML_node_s* referencing = AppendElement(xml, element, kIndent8, "QuantityReferencing");
      SetAttribute(referencing, "Name", GetReferencedQuantityOrMeasureName(quantity));
    }
    AppendText(xml, element, kIndent4);
  }
}

}  // namespace Private

// Exports the session's units for tag zero, or those of one part for another tag. The result is
// the invalid-context error, a failed status from QELXML_init, or else the status of writing the
// file.
int ExportToXml(unsigned contextTag, const UString& path) {
  using namespace Private;
  const OM::MethodicObject* context = nullptr;
  IRootObject* unitRoot = nullptr;
  if (contextTag == 0) {
    unitRoot = Private::GetUnitRoot();
  } else {
    context = ContextOf(contextTag);
    unitRoot = context != nullptr ? context->GetUnitRoot() : nullptr;
  }
  // Checked before the XML library is started, so a bad tag leaves no file behind.
  if (unitRoot == nullptr) return kInvalidUnitContextError;
  const bool systemExport = contextTag == 0;

  const UString comment = ExchangeHeaderComment(
      systemExport,
      ::Zanth::System::VersionInformation::GetInstance().GetProductReleaseDisplayName());
  if (const int status = QELXML_init(); status != 0) return status;
  // The nodes are made through this handle, so it has to stay alive until write_file has finished
  // with the document.
  const QELXML_handle_ptr xml(Xml().create_handle(nullptr));
  QELXML_node_s* document = Xml().new_document(xml.get(), "UnitsDatabase");
  QELXML_node_s* root = Xml().root_element(document);
  AppendText(xml.get(), root, kIndent8);
  Xml().append_child(root, Xml().create_comment(xml.get(), comment.c_str()));
  SetRootAttributes(root);

  if (const MeasuresTable* table = unitRoot->GetMeasuresTable()) {
    for (const Measure* measure : table->GetMeasureObjects())
      if (IsWritten(*measure, systemExport)) WriteMeasure(xml.get(), root, *measure, systemExport);
  }
  WriteUnitQuantities(context, xml.get(), root);
  // Brings the closing tag of the root to the start of its own line.
  AppendText(xml.get(), root, "\n");
  return Xml().write_file(path.c_str(), document);
}

}  // namespace Zanth::Part::Unit
