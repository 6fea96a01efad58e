/*
 * Writes units to XML with ExportToXml, reads them back with ImportFromXml, and checks the file
 * text, the parsed tree and the units that result. Export tests parse the written file again with
 * Written. Most import tests wrap a small body with Document, pass it through Read, and then look
 * up what the part or the system root holds, since refusals show as log lines or absent units and
 * not as a return value. The schema version picks the layout: "3" for the current one, "2" for the
 * older one. The StartUp tests prepare files and settings first and let InitModule do the reading.
 */
#include "qelutils/units/exchange.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "fixture.h"
#include "korv/environment.h"
#include "korv/search_services.h"
#include "korv/xml.h"
#include "qelutils/units/custom_units.h"
#include "qelutils/units/enumerations.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/rational_measure.h"
#include "qelutils/units/rational_units.h"
#include "support/files.h"
#include "yoxt/preferences.h"

namespace Zanth::Part::Unit {
namespace {

using testing::HasSubstr;
using testing::Not;

const QELXML_table_s& Xml() { return *pvtbl_qelxml; }

/// A written file, parsed again.
class Written {
 public:
  // Parses the file at once. The node pointers that the methods hand out belong to the document
  // behind `m_xml`, so a Written has to outlive their use.
  explicit Written(const std::string& path) : m_xml(Xml().create_handle(nullptr)) {
    QELXML_init();
    // A constructor cannot use the ASSERT macros, which return from the function they stand in, so
    // a failed parse is recorded as a test failure and the constructor carries on.
    EXPECT_EQ(Xml().parse_file(m_xml.get(), path.c_str(), nullptr), 0)
        << Xml().last_error(m_xml.get());
    root = Xml().root_element(Xml().document(m_xml.get()));
  }

  /// How many elements of each name the tree under `node` holds.
  std::map<std::string, int> Count(const QELXML_node_s* node = nullptr) const {
    // The starting node itself is not counted. A name that does not occur has no entry, which is
    // why the tests ask count() for absence and at() for presence.
    std::map<std::string, int> counts;
    CountInto(node != nullptr ? node : root, counts);
    return counts;
  }
  /// The child elements of `node` named `name`.
  std::vector<QELXML_node_s*> Children(const QELXML_node_s* node, const char* name) const {
    // Looks at direct children, in document order, and does not descend; a UnitType is reached
    // through its UnitMeasure.
    std::vector<QELXML_node_s*> found;
    Xml().for_each_child_element(node, name, [&](QELXML_node_s* child) { found.push_back(child); });
    return found;
  }
  /// The "UnitType" of that name under the "UnitMeasure" of that name.
  QELXML_node_s* Type(const char* measure, const char* type) const {
    // Goes on to the next measure of the same name when one lacks the type, and answers null when
    // none has it, so callers assert on the result before using it.
    for (QELXML_node_s* m : Children(root, "UnitMeasure"))
      if (std::string(Xml().get_attribute(m, "Name")) == measure)
        for (QELXML_node_s* t : Children(m, "UnitType"))
          if (std::string(Xml().get_attribute(t, "Name")) == type) return t;
    return nullptr;
  }
  // An absent attribute reads as an empty text, as the checks for missing badges expect. That
  // cannot be told from an attribute with an empty value, so where the difference matters the
  // tests use has_attribute or count the attributes.
  static std::string Attribute(const QELXML_node_s* element, const char* child, const char* name) {
    return Xml().get_attribute(Xml().first_child_element(element, child), name);
  }
  // Counting the attributes proves that nothing was written besides the ones a test names.
  static int AttributeCount(const QELXML_node_s* element, const char* child) {
    return Xml().attribute_count(Xml().first_child_element(element, child));
  }

  // Points into the document that `m_xml` owns.
  QELXML_node_s* root = nullptr;

 private:
  static void CountInto(const QELXML_node_s* node, std::map<std::string, int>& counts) {
    // Walks the siblings and descends into the elements. Comments and text nodes are passed over,
    // so a file with just the header comment under its root gives an empty map.
    for (QELXML_node_s* child = Xml().first_child(node); child; child = Xml().next_sibling(child)) {
      if (Xml().node_type(child) != QELXML_ELEMENT) continue;
      ++counts[Xml().node_name(child)];
      CountInto(child, counts);
    }
  }
  QELXML_handle_ptr m_xml;
};

class Exchange : public UnitsTest {
 protected:
  std::string Path(const char* name) const { return test::TempPath(name); }
};

TEST_F(Exchange, SystemExportWritesEveryMeasureAndTypeAndNoQuantity) {
  const std::string path = Path("system_units.xml");
  // Tag 0 stands for the system units, and an answer of 0 means success.
  ASSERT_EQ(ExportToXml(0, path), 0);
  const Written file(path);
  const auto counts = file.Count();
  EXPECT_EQ(counts.at("UnitMeasure"), 123);
  EXPECT_EQ(counts.at("UnitType"), 968);
  EXPECT_EQ(counts.count("UnitQuantity"), 0U);
  // As many as there are types, so a built-in type in a system export comes with its conversion
  // data.
  EXPECT_EQ(counts.at("MetricConversionData"), 968);

  EXPECT_STREQ(Xml().get_attribute(file.root, "SchemaVersion"), "3");
  // The values change from run to run, so just the shape is checked: ten characters with dashes at
  // 4 and 7, then eight with colons at 2 and 5.
  const std::string date = Xml().get_attribute(file.root, "Date");
  const std::string time = Xml().get_attribute(file.root, "Time");
  EXPECT_TRUE(date.size() == 10 && date[4] == '-' && date[7] == '-') << date;
  EXPECT_TRUE(time.size() == 8 && time[2] == ':' && time[5] == ':') << time;
  EXPECT_STREQ(Xml().get_attribute(file.root, "Language"), "english");

  // Data in "%.8E", base badges and localized descriptions, which only a system export has.
  const QELXML_node_s* millimeter = file.Type("Length", "MilliMeter");
  ASSERT_NE(millimeter, nullptr);
  EXPECT_EQ(Written::Attribute(millimeter, "MetricConversionData", "Factor"), "1.00000000E+00");
  EXPECT_EQ(Written::Attribute(millimeter, "MetricConversionData", "Addend"), "0.00000000E+00");
  EXPECT_EQ(Written::Attribute(millimeter, "Badges", "MetricBase"), "true");
  EXPECT_EQ(Written::Attribute(millimeter, "Badges", "UserDefined"), "");
  EXPECT_TRUE(
      Xml().has_attribute(Xml().first_child_element(millimeter, "Localizations"), "Description"));
  const QELXML_node_s* inch = file.Type("Length", "Inch");
  ASSERT_NE(inch, nullptr);
  // An inch is 25.4 of the base type MilliMeter, whose own factor above is 1.
  EXPECT_EQ(Written::Attribute(inch, "MetricConversionData", "Factor"), "2.54000000E+01");
}

TEST_F(Exchange, WritesTheHeaderAndTheIndentationOfTheLayout) {
  const std::string path = Path("empty_part.xml");
  ASSERT_EQ(ExportToXml(part->GetTag(), path), 0);
  // Read as plain text because the parsed tree does not show how the header comment and the
  // indentation are laid out.
  const std::string text = test::ReadFile(path);
  // Nothing is user-defined or overridden: the root holds the comment and indentation only.
  EXPECT_EQ(Written(path).Count().size(), 0U);
  EXPECT_THAT(text, HasSubstr("\n        <!--\n\n             Vyrn In-Part Units Information\n"
                              "                 Release: Vyrn 2206\n\n             Terminology:\n"
                              "                 Unit Systems and Base Properties\n"));
  EXPECT_THAT(text, HasSubstr("             Summary of badge values:\n"
                              "                         Metric\n"
                              "                         English\n"));
  EXPECT_THAT(text, HasSubstr("User Defined Measures and Unit Types."));
  EXPECT_THAT(text, HasSubstr("\n\n\n-->\n</UnitsDatabase>\n"));

  ASSERT_EQ(ExportToXml(0, Path("system_layout.xml")), 0);
  const std::string system = test::ReadFile(Path("system_layout.xml"));
  EXPECT_THAT(system, HasSubstr("Vyrn System Units Information"));
  // The first measure is the unitless one, written with ID -1. Length, which comes next in the
  // listings, has ID 0 in the import bodies below.
  EXPECT_THAT(system, HasSubstr("-->\n    <UnitMeasure ID=\"-1\""));
  EXPECT_THAT(system, HasSubstr("\n        <UnitType ID=\"1\""));
  EXPECT_THAT(system, HasSubstr("\n            <MetricConversionData Factor="));
  EXPECT_THAT(system,
              HasSubstr("\n        </UnitType>\n    </UnitMeasure>\n    \n    <UnitMeasure"));
  // The spacing line of four blanks follows the last measure as well, not just the ones that have
  // a successor.
  EXPECT_THAT(system, HasSubstr("</UnitMeasure>\n    \n</UnitsDatabase>"));
}

TEST_F(Exchange, PartExportWritesUserDefinedTypesOverridesAndTheirQuantities) {
  // The name holds an ampersand, angle brackets, quotes and a letter outside ASCII, so finding it
  // unchanged in the parsed file proves that it was escaped and encoded correctly.
  const TypeRef furlong = CreateType(length, "Furlong & <\"Fürlong\">", "fur", "eighth of a mile",
                                     ConversionData(201168, 0), false, false, true);
  SetDefaultTypeOverride(length, furlong);
  // A built-in type as the info override, next to a user-defined one as the default override,
  // gives the file both kinds of UnitType element under one measure.
  const TypeRef feet = GetTypeWithName(length, "Feet");
  ASSERT_TRUE(feet.IsValid());
  SetInfoTypeOverride(length, feet);
  const MeasureRef mass(part, QF_MEASURE_MASS);
  SetDefaultTypeOverride(mass, GetTypeWithName(mass, "Gram"));

  // Run refers to Length, which has the user-defined Furlong. Heft refers to Mass, which has an
  // override but no type of its own, and that is not enough for the quantity to be written.
  QuantitiesTable* quantities = root->GetQuantitiesTable(true);
  quantities->AddQuantityObject(NewQuantity(part, "Run", length.GetTag()));
  quantities->AddQuantityObject(NewQuantity(part, "Heft", mass.GetTag()));  // not written

  const std::string path = Path("part_units.xml");
  ASSERT_EQ(ExportToXml(part->GetTag(), path), 0);
  const Written file(path);
  const auto counts = file.Count();
  // Length and Mass are written, with Furlong, Feet and Gram as the three types. Other built-in
  // types of the two measures stay out of a part export.
  EXPECT_EQ(counts.at("UnitMeasure"), 2);
  EXPECT_EQ(counts.at("UnitType"), 3);
  EXPECT_EQ(counts.at("UnitQuantity"), 1);

  const QELXML_node_s* written = file.Type("Length", "Furlong & <\"Fürlong\">");
  ASSERT_NE(written, nullptr);
  // A user-defined type has no number among the built-in ones and is written with -1, so a reader
  // has to go by its name.
  EXPECT_STREQ(Xml().get_attribute(written, "ID"), "-1");
  EXPECT_STREQ(Xml().get_attribute(written, "Symbol"), "fur");
  EXPECT_EQ(Written::Attribute(written, "MetricConversionData", "Factor"), "2.01168000E+05");
  EXPECT_EQ(Written::Attribute(written, "Badges", "UserDefined"), "true");
  EXPECT_EQ(Written::Attribute(written, "Badges", "English"), "true");
  EXPECT_EQ(Written::Attribute(written, "Badges", "Metric"), "");
  EXPECT_EQ(Written::Attribute(written, "Badges", "DataEntryOverride"), "true");
  EXPECT_FALSE(
      Xml().has_attribute(Xml().first_child_element(written, "Localizations"), "Description"));

  // A built-in override carries only its identification, its role and its localized texts.
  const QELXML_node_s* info = file.Type("Length", "Feet");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Written::AttributeCount(info, "Badges"), 1);
  EXPECT_EQ(Written::Attribute(info, "Badges", "InfoOverride"), "true");
  EXPECT_EQ(Xml().first_child_element(info, "MetricConversionData"), nullptr);
  EXPECT_EQ(Xml().first_child_element(info, "Description"), nullptr);
  const QELXML_node_s* gram = file.Type("Mass", "Gram");
  ASSERT_NE(gram, nullptr);
  EXPECT_EQ(Written::Attribute(gram, "Badges", "DataEntryOverride"), "true");
  EXPECT_EQ(Written::AttributeCount(gram, "Badges"), 1);

  const QELXML_node_s* run = file.Children(file.root, "UnitQuantity").at(0);
  EXPECT_STREQ(Xml().get_attribute(run, "Name"), "Run");
  EXPECT_EQ(Written::Attribute(run, "QuantityReferencing", "Name"), "Length");
  EXPECT_EQ(Written::Attribute(run, "Localizations", "Name"), "Run (local)");
  // No format was given when Run was made, and the element is then left out rather than written
  // with a neutral value.
  EXPECT_EQ(Xml().first_child_element(run, "DBFormat"), nullptr);
  const QELXML_node_s* lengthElement = file.Children(file.root, "UnitMeasure").at(0);
  // Dimensions with exponent zero are omitted, so Length is left with its single attribute.
  EXPECT_EQ(Written::AttributeCount(lengthElement, "Dimensions"), 1);
  EXPECT_EQ(Written::Attribute(lengthElement, "Dimensions", "Length"), "1");
}

TEST_F(Exchange, RationalMeasuresAndTheirQuantitiesCarryTheirConstituents) {
  const MeasureRef frequency(part, QF_MEASURE_FREQUENCY);
  // Length to the power 2 and frequency to the power -1. The two lists are parallel, one exponent
  // for each constituent.
  const MeasureRef psd = GetRationalMeasure(part, {length, frequency}, {2, -1});
  ASSERT_TRUE(psd.IsValid());
  Measure* psdObject = root->GetMeasuresTable()->GetMeasureObject(psd);
  ASSERT_NE(psdObject, nullptr);
  AddType(psdObject, "Snap", "snp", 3);
  QuantitiesTable* quantities = root->GetQuantitiesTable(true);
  quantities->AddQuantityObject(NewQuantity(part, "Loud", psd.GetTag(), DB_FORMAT_FACTOR_20));
  // The last object in the table is Loud, because the line before has added it, so Louder refers
  // to a quantity and not to a measure. Adding anything in between would change what it refers to.
  quantities->AddQuantityObject(
      NewQuantity(part, "Louder", quantities->GetQuantityObjects().back()->GetTag()));

  const std::string path = Path("rational_units.xml");
  ASSERT_EQ(ExportToXml(part->GetTag(), path), 0);
  const Written file(path);
  const auto measures = file.Children(file.root, "UnitMeasure");
  ASSERT_EQ(measures.size(), 1U);
  // Marks a measure that is not built in. It is no unique number: the import bodies below use 5000
  // for several measures, which are told apart by name or constituents.
  EXPECT_STREQ(Xml().get_attribute(measures[0], "ID"), "5000");
  const auto constituents = file.Children(measures[0], "ConstituentMeasure");
  ASSERT_EQ(constituents.size(), 2U);
  EXPECT_STREQ(Xml().get_attribute(constituents[0], "Name"), "Length");
  EXPECT_STREQ(Xml().get_attribute(constituents[0], "Exponent"), "2");
  EXPECT_STREQ(Xml().get_attribute(constituents[1], "Exponent"), "-1");

  const auto written = file.Children(file.root, "UnitQuantity");
  ASSERT_EQ(written.size(), 2U);
  // The format is written as a number, here 2 for DB_FORMAT_FACTOR_20.
  EXPECT_EQ(Written::Attribute(written[0], "DBFormat", "Type"), "2");
  EXPECT_EQ(file.Children(written[0], "ConstituentMeasure").size(), 2U);
  // A quantity of a rational measure spells out the constituents in place of a reference by name,
  // so a reader can form the measure again from the quantity alone.
  EXPECT_EQ(Xml().first_child_element(written[0], "QuantityReferencing"), nullptr);
  // A quantity that refines another names that quantity.
  EXPECT_EQ(Written::Attribute(written[1], "QuantityReferencing", "Name"), "Loud");
}

TEST_F(Exchange, ThePiecesOfTheWriterAndReaderAreExported) {
  const MeasureRef psd =
      GetRationalMeasure(part, {length, MeasureRef(part, QF_MEASURE_TIME)}, {1, -1});
  Measure* psdObject = root->GetMeasuresTable()->GetMeasureObject(psd);
  ASSERT_NE(psdObject, nullptr);
  EXPECT_FALSE(Private::MeasureHasUserDefinedType(length.GetMeasure()));
  // The rational measure counts as having one although this test adds no type to it, whereas the
  // built-in Length does not.
  EXPECT_TRUE(Private::MeasureHasUserDefinedType(psdObject));
  EXPECT_FALSE(Private::MeasureHasUserDefinedType(nullptr));
  CustomQuantity* pace = NewQuantity(part, "Pace", psd.GetTag());
  root->GetQuantitiesTable(true)->AddQuantityObject(pace);
  EXPECT_EQ(Private::GetReferencedQuantityOrMeasureName(pace), GetName(psd));
  // No quantity gives an empty name rather than an error, just as a null measure above has no
  // user-defined type.
  EXPECT_EQ(Private::GetReferencedQuantityOrMeasureName(nullptr), "");

  const QELXML_handle_ptr xml(Xml().create_handle(nullptr));
  QELXML_node_s* top = Xml().root_element(Xml().new_document(xml.get(), "Units"));
  // The cast yields null for a measure that is not rational; this one was made by
  // GetRationalMeasure.
  Private::WriteConstituentMeasures(xml.get(), top, dynamic_cast<RationalMeasure*>(psdObject));
  Private::WriteUnitQuantities(part, xml.get(), top);
  // A null part is accepted too, and the call returns without raising an error.
  Private::WriteUnitQuantities(nullptr, xml.get(), top);
  const QELXML_node_s* constituent = Private::FindChildElement(top, "ConstituentMeasure");
  ASSERT_NE(constituent, nullptr);
  EXPECT_STREQ(Xml().get_attribute(constituent, "Name"), "Length");
  const QELXML_node_s* quantity = Private::FindChildElement(top, "UnitQuantity");
  ASSERT_NE(quantity, nullptr);
  // Element names are matched with regard to case.
  EXPECT_EQ(Private::FindChildElement(top, "unitquantity"), nullptr);

  QELXML_node_s* note = Xml().create_element(xml.get(), "Note");
  ASSERT_TRUE(Xml().append_child(top, note));
  // An element without a text child answers an empty text; once the text node is appended below,
  // its content is returned.
  EXPECT_EQ(Private::GetElementText(note), "");
  ASSERT_TRUE(Xml().append_child(note, Xml().create_text_node(xml.get(), "kept")));
  EXPECT_EQ(Private::GetElementText(note), "kept");
}

TEST_F(Exchange, FailuresAnswerACode) {
  // The tag names no object. This failure has a code of its own, while the file failures below are
  // checked just for being non-zero.
  EXPECT_EQ(ExportToXml(987654321U, Path("nowhere.xml")), kInvalidUnitContextError);
  EXPECT_NE(ExportToXml(part->GetTag(), "/nonexistent-folder/units.xml"), 0);
  // Without a name, TempPath answers the folder itself, which cannot be opened as a file to write.
  EXPECT_NE(ExportToXml(0, test::TempPath()), 0);  // a folder

  // A text that XML cannot hold fails the write and leaves no file.
  CreateType(length, "Bell\x07", "bel", "", ConversionData(2, 0), true, false, false);
  const std::string path = Path("control_character.xml");
  // Removes what an earlier run may have left; otherwise the last check could find an old file and
  // blame this export for it.
  std::remove(path.c_str());
  EXPECT_NE(ExportToXml(part->GetTag(), path), 0);
  EXPECT_FALSE(std::ifstream(path).good());
}

}  // namespace
}  // namespace Zanth::Part::Unit

namespace Zanth::Part::Unit {
namespace {

// Puts `body` under the root element as it stands, without escaping, so callers write the markup
// themselves. The tests use version "3" for the current layout, "2" for the older one and "4" for
// one that must read nothing.
std::string Document(const std::string& body, const char* version = "3") {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UnitsDatabase SchemaVersion=\"") +
         version + "\">" + body + "</UnitsDatabase>\n";
}

// Counts matches in the full listing, because a lookup by name would succeed just the same if an
// import had added the type twice.
int CountNamed(const MeasureRef& measure, const UString& name) {
  TypeRefVector types;
  GetTypes(measure, &types);
  int count = 0;
  for (const TypeRef& type : types) count += GetName(type) == name;
  return count;
}

class Import : public Exchange {
 protected:
  /// Reads `body` as a file into the context and answers what the reader logged.
  std::string Read(unsigned contextTag, const std::string& body, const char* version = "3") {
    // The file name is the same at each call, so a later body replaces the earlier one. The units
    // read before stay in the context.
    const std::string path = test::WriteTempFile("import.xml", Document(body, version));
    // Cleared right before the import, so the returned text holds nothing from earlier reads or
    // from setting up the test.
    log.Clear();
    ImportFromXml(contextTag, path);
    return log.log();
  }
  // Exports take 0 for the system units, whereas the imports into the system root here pass the
  // tag of its context.
  unsigned SystemTag() const { return OM_ask_object_tag(SystemContext()); }
};

TEST_F(Import, CarriesUserDefinedUnitsToAnotherPartOnce) {
  const UString furlongName = "Furlong & <\"Fürlong\">";
  const TypeRef furlong = CreateType(length, furlongName, "fur", "an eighth of a mile",
                                     ConversionData(201168, 0), false, false, true);
  // A second user-defined type without an override, to show that types are carried for their own
  // sake and not just because a default points at them.
  CreateType(length, "Chain", "ch", "", ConversionData(20116.8, 0), false, false, true);
  SetDefaultTypeOverride(length, furlong);
  SetInfoTypeOverride(length, GetTypeWithName(length, "Feet"));
  CustomMeasure* snap = NewMeasure(part, "Snap");
  root->GetMeasuresTable()->AddMeasureObject(snap);
  AddType(snap, "Crackle", "crk", 7);
  root->GetQuantitiesTable(true)->AddQuantityObject(NewQuantity(part, "Run", length.GetTag()));
  const std::string path = Path("part_a.xml");
  ASSERT_EQ(ExportToXml(part->GetTag(), path), 0);

  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  const MeasureRef otherLength(other, QF_MEASURE_LENGTH);
  ASSERT_TRUE(GetTypeWithName(otherLength, "Feet").GetType() != nullptr);  // B holds Feet already
  // Reads the same file twice into the same part. The expectations are identical for both passes,
  // so the second read must neither duplicate nor drop a type, a measure, a quantity or an
  // override.
  for (int pass = 0; pass < 2; ++pass) {
    log.Clear();
    ImportFromXml(other->GetTag(), path);
    // The second time the user-defined types are refused as present already.
    if (pass == 0)
      EXPECT_THAT(log.log(), Not(HasSubstr("ImportUnitsFromXml:")));
    else
      EXPECT_THAT(log.log(), HasSubstr("matches the name that of an existing systm Unit Type."));
    // Looks up by symbol, so that the comparison of the name below tests how the special
    // characters survived the way through the file.
    const TypeRef read = GetTypeWithSymbol(otherLength, "fur");
    ASSERT_TRUE(read.IsValid());
    EXPECT_EQ(GetName(read), furlongName);
    EXPECT_TRUE(read.IsEnglish());
    // One furlong is 201168 in the base type MilliMeter, and a metre is 1000 of those, which gives
    // 201.168.
    EXPECT_DOUBLE_EQ(Convert(read, GetTypeWithName(otherLength, "Meter"), 1), 201.168);
    EXPECT_EQ(GetName(GetDefaultType(otherLength)), furlongName);
    EXPECT_EQ(GetName(GetInfoType(otherLength)), "Feet");
    EXPECT_EQ(CountNamed(otherLength, furlongName), 1);
    EXPECT_EQ(CountNamed(otherLength, "Chain"), 1);
    EXPECT_EQ(CountNamed(otherLength, "Feet"), 1);
    const MeasureRef otherSnap = GetMeasureWithName(other, "Snap");
    ASSERT_TRUE(otherSnap.IsValid());
    EXPECT_EQ(GetDimensions(otherSnap), kSnapDimensions);
    EXPECT_EQ(CountNamed(otherSnap, "Crackle"), 1);
    // Counts the objects in the table itself, since the lookup by name above would hide a second
    // Snap.
    int snaps = 0;
    for (const Measure* measure : other->GetUnitRoot()->GetMeasuresTable()->GetMeasureObjects())
      snaps += measure->GetName() == "Snap";
    EXPECT_EQ(snaps, 1);
    const QuantitiesTable* quantities = other->GetUnitRoot()->GetQuantitiesTable(false);
    ASSERT_NE(quantities, nullptr);
    EXPECT_EQ(quantities->GetQuantityObjects().size(), 1U);
    // The quantity must refer to Length as seen from the other part, not to the part that the file
    // came from.
    EXPECT_EQ(GetName(QuantityRef(other, quantities->GetQuantityObjects()[0]).GetRootMeasure()),
              "Length");
  }
}

TEST_F(Import, ASystemExportReadsBackIntoTheSystemRootWithoutComplaint) {
  const std::string path = Path("system_again.xml");
  ASSERT_EQ(ExportToXml(0, path), 0);
  log.Clear();
  ImportFromXml(SystemTag(), path);
  // A built-in type is refused when the file tries to change it. An export repeats the values that
  // the system root already has, so there is nothing to complain about.
  EXPECT_THAT(log.log(), Not(HasSubstr("ImportUnitsFromXml:")));
  MeasureRefVector measures;
  GetMeasures(kNoContext, &measures);
  EXPECT_EQ(measures.size(), 123U);
}

TEST_F(Import, RefusesWhatWouldChangeBuiltInUnitsOrMakeUnusableOnes) {
  // Pairs the content of a document with a fragment of the expected log line. Built-in types can
  // be addressed by ID or by name and may not be altered: a factor of 25.41 for Inch is refused
  // against the existing 25.4. A new type needs the UserDefined badge, a usable factor and a
  // symbol not yet taken, even by another measure, as kg shows. The silent rows concern the
  // measure itself, which is skipped together with its types.
  const struct {
    const char* body;
    const char* logged;  // null for a silent refusal
  } cases[] = {
      {R"(<UnitMeasure ID="0" Name="Length"><UnitType Name="Parsec" Symbol="pc">
         <MetricConversionData Factor="3E19"/></UnitType></UnitMeasure>)",
       "Missing 'UserDefined' badge?"},
      {R"(<UnitMeasure ID="0"><UnitType ID="3" Name="Inchy"/></UnitMeasure>)",
       "Attempt to change the name of system Unit Type from Inch to Inchy."},
      {R"(<UnitMeasure ID="0"><UnitType Name="Inch" Symbol="inch"/></UnitMeasure>)",
       "Attempt to change the symbol of system Unit Type Inch from in to inch."},
      {R"(<UnitMeasure ID="0"><UnitType Name="Inch"><MetricConversionData Factor="25.41"/>
         </UnitType></UnitMeasure>)",
       "Attempt to change the metric conversion data of system Unit Type Inch"},
      {R"(<UnitMeasure ID="0"><UnitType Name="Inch"><Badges UserDefined="false"/></UnitType>
         </UnitMeasure>)",
       "matches a system Unit Type but has the 'UserDefined' badge."},
      // Its presence alone refuses, whatever the value says.
      {R"(<UnitMeasure ID="0"><UnitType Name="Inch"><Badges UserDefined="yes"/></UnitType>
         </UnitMeasure>)",
       "matches a system Unit Type but has the 'UserDefined' badge."},
      {R"(<UnitMeasure ID="0"><UnitType Name="Nought" Symbol="n0"><Badges UserDefined="true"/>
         <MetricConversionData Factor="0"/></UnitType></UnitMeasure>)",
       "Nought with unusable metric conversion data"},
      {R"(<UnitMeasure ID="0"><UnitType Name="Twin" Symbol="kg"><Badges UserDefined="true"/>
         <MetricConversionData Factor="2"/></UnitType></UnitMeasure>)",
       "with a symbol that matches the symbol of an existing systm Unit Type."},
      {R"(<UnitMeasure ID="0"><UnitType Name="Bare" Symbol="br"><Badges UserDefined="true"/>
         </UnitType></UnitMeasure>)",
       "Attempt to import user-defined Unit Type Bare with no metric conversion data."},
      {R"(<UnitMeasure ID="0"><UnitType/></UnitMeasure>)", "No identifying information"},
      // Skipped measures take their types along.
      {R"(<UnitMeasure ID="-1"><UnitType Name="Odd" Symbol="odd"><Badges UserDefined="true"/>
         <MetricConversionData Factor="2"/></UnitType></UnitMeasure>)",
       nullptr},
      {R"(<UnitMeasure Name="Unitless"><UnitType Name="Odd" Symbol="odd">
         <Badges UserDefined="true"/><MetricConversionData Factor="2"/></UnitType></UnitMeasure>)",
       nullptr},
      {R"(<UnitMeasure ID="122" Name="Oddity"/>)", nullptr},
      {R"(<UnitMeasure ID="5000" Name="Length"/>)", nullptr},
      {R"(<UnitMeasure ID="5000"/>)", nullptr},
      {R"(<UnitMeasure ID="5000" Name="Odd Power"><ConstituentMeasure Name="Length" Exponent="100"/>
         </UnitMeasure>)",
       nullptr},
      {R"(<UnitMeasure ID="5000" Name="Odd Product"><ConstituentMeasure Name="Snap" Exponent="2"/>
         </UnitMeasure>)",
       nullptr},
  };
  // Taken before the loop as the base for the limit of one more measure that is checked
  // afterwards.
  const int measuresBefore = root->GetMeasuresTable()->GetMeasureObjects().size();
  for (const auto& c : cases) {
    // The cases run against one and the same part, so the lookups after the loop catch whatever
    // any of them left behind.
    const std::string logged = Read(part->GetTag(), c.body);
    if (c.logged != nullptr)
      EXPECT_THAT(logged, HasSubstr(c.logged)) << c.body;
    else
      EXPECT_THAT(logged, Not(HasSubstr("ImportUnitsFromXml:"))) << c.body;
  }
  EXPECT_EQ(CountNamed(length, "Inch"), 1);
  // Still the original factor after the attempt to set 25.41.
  EXPECT_DOUBLE_EQ(GetConversionData(GetTypeWithName(length, "Inch")).GetFactor(), 25.4);
  // Searches the whole part and not just Length, so a type that ended up under another measure
  // would be noticed as well.
  for (const char* name : {"Parsec", "Inchy", "Nought", "Twin", "Bare", "Odd"})
    EXPECT_FALSE(GetTypeWithName(part, name).IsValid()) << name;
  for (const char* name : {"Oddity", "Odd Power", "Odd Product"})
    EXPECT_FALSE(GetMeasureWithName(part, name).IsValid()) << name;
  // Only the copy of Length that the accepted elements needed was added.
  EXPECT_LE(int(root->GetMeasuresTable()->GetMeasureObjects().size()), measuresBefore + 1);
  // Another schema version reads nothing.
  Read(part->GetTag(),
       R"(<UnitMeasure ID="0"><UnitType Name="Fathom" Symbol="ftm"><Badges UserDefined="true"/>
          <MetricConversionData Factor="1828.8"/></UnitType></UnitMeasure>)",
       "4");
  // The element has the badge, a name, a symbol and a usable factor, like the ones accepted
  // elsewhere, so the schema version alone accounts for its absence.
  EXPECT_FALSE(GetTypeWithName(part, "Fathom").IsValid());
}

TEST_F(Import, CountsAnOverrideBadgeByItsPresenceWhateverItsValue) {
  // One element carries both badges, with the values "yes" and an empty text. Neither says "true",
  // yet both overrides are set.
  const std::string logged = Read(part->GetTag(), R"(<UnitMeasure ID="0"><UnitType Name="Feet">
      <Badges DataEntryOverride="yes" InfoOverride=""/></UnitType></UnitMeasure>)");
  EXPECT_THAT(logged, Not(HasSubstr("ImportUnitsFromXml:")));
  const TypeRef feet = GetTypeWithName(length, "Feet");
  EXPECT_EQ(GetDefaultTypeOverride(length), feet);
  EXPECT_EQ(GetInfoTypeOverride(length), feet);
}

TEST_F(Import, ReadsMeasuresOfTheirOwnAndRationalOnes) {
  Read(part->GetTag(),
       R"(<UnitMeasure ID="5000" Name="Jerkiness"><Dimensions Length="1" Time="-3"/>
            <UnitType Name="Jolt" Symbol="jlt"><Badges UserDefined="true" Metric="true"/>
              <MetricConversionData Factor="4.5E+00" Addend="0"/></UnitType></UnitMeasure>
          <UnitMeasure ID="5000" Name="ignored"><ConstituentMeasure Name="Length" Exponent="2"/>
            <ConstituentMeasure Name="Time" Exponent="0"/>
            <ConstituentMeasure Name="Frequency" Exponent="-1"/></UnitMeasure>
          <UnitQuantity Name="Spectral"><DBFormat Type="7"/>
            <ConstituentMeasure Name="Length" Exponent="2"/>
            <ConstituentMeasure Name="Frequency" Exponent="-1"/></UnitQuantity>
          <UnitQuantity Name="Jerk Run"><QuantityReferencing Name="Jerkiness"/></UnitQuantity>)");
  // Looked up by the name in the file: a measure with Dimensions and no constituents keeps the
  // name it is given.
  const MeasureRef jerkiness = GetMeasureWithName(part, "Jerkiness");
  ASSERT_TRUE(jerkiness.IsValid());
  // Length 1 and Time -3 are the second and third exponents; dimensions that the element does not
  // mention are zero.
  EXPECT_EQ(GetDimensions(jerkiness), Dimensions(0, 1, -3, 0, 0, 0, 0, 0, 0));
  EXPECT_DOUBLE_EQ(GetConversionData(GetTypeWithSymbol(jerkiness, "jlt")).GetFactor(), 4.5);
  // A rational measure gets its name from its constituents, so "ignored" has no effect. Time with
  // exponent 0 adds nothing and does not appear in the name.
  const MeasureRef psd = GetMeasureWithName(part, "Length Squared Per Frequency");
  ASSERT_TRUE(psd.IsValid());
  // Asking for the same constituents and exponents finds the measure that the import made, instead
  // of making a second one.
  EXPECT_EQ(GetRationalMeasure(part, {length, MeasureRef(part, QF_MEASURE_FREQUENCY)}, {2, -1})
                .GetMyTag(),
            psd.GetMyTag());
  const QuantityRef spectral = GetQuantityWithName(part, "Spectral");
  ASSERT_TRUE(spectral.IsValid());
  EXPECT_EQ(GetName(spectral.GetRootMeasure()), "Length Squared Per Frequency");
  // The Type of 7 in the file is not taken over: the quantity is still read, but without a format.
  EXPECT_EQ(root->GetQuantityObject(spectral)->GetDBFormatType(), NO_DB_FORMAT);
  // Jerkiness is defined earlier in the same file, so a quantity can refer to a measure that the
  // import itself has just made.
  EXPECT_EQ(GetName(GetQuantityWithName(part, "Jerk Run").GetRootMeasure()), "Jerkiness");

  // A second definition of the measure with other dimensions is refused.
  Read(part->GetTag(), R"(<UnitMeasure ID="5000" Name="Jerkiness"><Dimensions Length="1"/>
                            <UnitType Name="Yank" Symbol="ynk"><Badges UserDefined="true"/>
                            <MetricConversionData Factor="2"/></UnitType></UnitMeasure>)");
  // The measure in the file has Length 1 alone and so differs from the existing Jerkiness; its
  // type is dropped along with it.
  EXPECT_FALSE(GetTypeWithName(part, "Yank").IsValid());
}

TEST_F(Import, DumpsAParsedTreeNodeByNode) {
  const std::string path =
      test::WriteTempFile("dump.xml",
                          "<UnitsDatabase SchemaVersion=\"3\"><!--c--><UnitMeasure>m</UnitMeasure>"
                          "</UnitsDatabase>");
  QELXML_init();
  const QELXML_handle_ptr xml(Xml().create_handle(nullptr));
  ASSERT_EQ(Xml().parse_file(xml.get(), path.c_str(), nullptr), 0);
  // Capturing starts after the parse, so the text compared below comes from the dump alone.
  testing::internal::CaptureStdout();
  Private::DumpXmlNode(Xml().root_element(Xml().document(xml.get())));
  // One line for each node: its type number (1 element, 3 text, 8 comment), its name and its own
  // value in quotes, indented by two blanks for each level. The text "m" therefore belongs to a
  // child line and not to UnitMeasure.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "1 UnitsDatabase \"\"\n  8 #comment \"c\"\n  1 UnitMeasure \"\"\n    3 #text \"m\"\n");
}

TEST_F(Import, LimitsNamesToAHundredCharactersNotBytes) {
  std::string wide;  // 100 characters in 200 bytes
  for (int i = 0; i < 100; ++i) wide += "ä";
  // Has 101 characters in 101 bytes, fewer bytes than the accepted `wide`. A limit counted in
  // bytes would get both names wrong.
  const std::string tooLong(101, 'n');
  for (const std::string& name : {wide, tooLong}) {
    Read(part->GetTag(), "<UnitMeasure ID=\"5000\" Name=\"" + name +
                             "\"><Dimensions Length=\"3\"/></UnitMeasure><UnitQuantity Name=\"" +
                             name + "\"><QuantityReferencing Name=\"Length\"/></UnitQuantity>");
    // The measure and the quantity carry the same name, so one read tests the limit for both.
    const bool accepted = name == wide;
    EXPECT_EQ(GetMeasureWithName(part, name).IsValid(), accepted) << name.size();
    EXPECT_EQ(GetQuantityWithName(part, name).IsValid(), accepted) << name.size();
  }
}

TEST_F(Import, CarriesRationalUnitsAndQuantitiesOfQuantities) {
  const MeasureRef time(part, QF_MEASURE_TIME);
  const MeasureRef rate = GetRationalMeasure(part, {length, time}, {2, -1});
  ASSERT_TRUE(rate.IsValid());
  QuantitiesTable* quantities = root->GetQuantitiesTable(true);
  quantities->AddQuantityObject(NewQuantity(part, "Spread", rate.GetTag()));
  // Refers to Spread through its tag, so Spread has to be in the table before this line runs.
  quantities->AddQuantityObject(
      NewQuantity(part, "Spread Again", quantities->GetQuantityObjects().back()->GetTag()));
  // A user-defined type beside the ones that the rational measure gets from its constituents, so
  // that the file carries both sorts.
  CreateType(rate, "Acre Per Day", "ac/d", "acres per day", ConversionData(46.83, 0), true, false,
             false);
  const std::string path = Path("rational_again.xml");
  ASSERT_EQ(ExportToXml(part->GetTag(), path), 0);

  PART_part* other = Host::CreatePart(METRIC_UNIT_SYSTEM);
  ImportFromXml(other->GetTag(), path);
  // The name follows from the constituents, so finding it shows that the measure was formed again
  // in the other part.
  const MeasureRef read = GetMeasureWithName(other, "Length Squared Per Time");
  ASSERT_TRUE(read.IsValid());
  // The factors follow from the constituents: an inch is 25.4, so in^2 is 645.16; a metre is 1000,
  // so m^2 is 1e6; a micron is 0.001, which squared and divided by 0.001 seconds gives 0.001. The
  // last row is the factor given to CreateType above.
  const struct {
    const char* symbol;
    double factor;
  } types[] = {{"in^2/sec", 645.16},
               {"mm^2/sec", 1},
               {"micron^2/millisec", 0.001},
               {"m^2/sec", 1e6},
               {"ac/d", 46.83}};
  for (const auto& t : types) {
    // Forming the rational measure can supply types that the file lists too; a count of 1 shows
    // that they were matched and not added again.
    EXPECT_EQ(CountNamed(read, GetName(GetTypeWithSymbol(read, t.symbol))), 1) << t.symbol;
    EXPECT_DOUBLE_EQ(GetConversionData(GetTypeWithSymbol(read, t.symbol)).GetFactor(), t.factor)
        << t.symbol;
  }
  EXPECT_EQ(GetName(GetQuantityWithName(other, "Spread").GetRootMeasure()),
            "Length Squared Per Time");
  // The link between the quantities is restored by name and leads to the Spread of the other part.
  EXPECT_EQ(GetName(GetQuantityWithName(other, "Spread Again").GetParentQuantity()), "Spread");
  EXPECT_THAT(Findings(other->GetUnitRoot()->GetMeasuresTable()), testing::IsEmpty());
}

TEST_F(Import, GivesAPartItsOwnCopyOfACustomMeasureOfTheSystemRoot) {
  const std::string body =
      R"(<UnitMeasure ID="5000" Name="Jerkiness"><Dimensions Length="1" Time="-3"/>
      <UnitType Name="Jolt" Symbol="jlt"><Badges UserDefined="true" Metric="true"/>
      <MetricConversionData Factor="4.5"/></UnitType></UnitMeasure>)";
  // Goes into the system root first, so that the second read meets a Jerkiness that can already be
  // found without a part and still has to give the part a complete one.
  Read(SystemTag(), body);
  ASSERT_TRUE(GetMeasureWithName(kNoContext, "Jerkiness").IsValid());
  Read(part->GetTag(), body);
  const MeasureRef inPart = GetMeasureWithName(part, "Jerkiness");
  ASSERT_TRUE(inPart.IsValid());
  // The copy in the part must have the dimensions as well as the name: Length 1 and Time -3.
  EXPECT_EQ(GetDimensions(inPart), Dimensions(0, 1, -3, 0, 0, 0, 0, 0, 0));
  EXPECT_THAT(Findings(root->GetMeasuresTable()), testing::IsEmpty());
}

TEST_F(Import, ReadsTheOlderLayout) {
  // League is complete and accepted. Cubit has the factor 0, Span writes "user" in lower case and
  // has no factor, Pole has a second Defined element saying System, and Void stands under a
  // measure that does not exist. Rod repeats UnitSystem and Status to show which one counts.
  // Kilogram and Feet both ask to be the default.
  const std::string body = R"(
    <Measure><Name>Length</Name><ID>0</ID>
      <Unit><Name>League</Name><DisplayName>lea</DisplayName>
        <MetricConversionMultiplicativeFactor>4828032</MetricConversionMultiplicativeFactor>
        <UnitSystem>English</UnitSystem><Defined>User</Defined></Unit>
      <Unit><Name>Cubit</Name><DisplayName>cbt</DisplayName>
        <MetricConversionMultiplicativeFactor>0</MetricConversionMultiplicativeFactor>
        <Defined>User</Defined></Unit>
      <Unit><Name>Span</Name><DisplayName>spn</DisplayName><Defined>user</Defined></Unit>
      <Unit><Name>Rod</Name><DisplayName>rd</DisplayName><Defined>User</Defined>
        <MetricConversionMultiplicativeFactor>5029.2</MetricConversionMultiplicativeFactor>
        <UnitSystem>Metric</UnitSystem><UnitSystem>English</UnitSystem>
        <Status>Default</Status><Status>Other</Status></Unit>
      <Unit><Name>Pole</Name><DisplayName>pl</DisplayName><Defined>User</Defined>
        <Defined>System</Defined></Unit>
      <Unit><Name>Kilogram</Name><Status>Default</Status></Unit>
      <Unit><Name>Feet</Name><Status>Default</Status></Unit>
    </Measure>
    <Measure><Name>Nothing</Name>
      <Unit><Name>Void</Name><DisplayName>vd</DisplayName><Defined>User</Defined></Unit>
    </Measure>)";
  Read(part->GetTag(), body, "2");
  const TypeRef league = GetTypeWithName(length, "League");
  ASSERT_TRUE(league.IsValid());
  EXPECT_TRUE(league.IsEnglish());
  EXPECT_FALSE(league.IsMetric());
  EXPECT_DOUBLE_EQ(GetConversionData(league).GetFactor(), 4828032);
  EXPECT_THAT(log.log(), HasSubstr("Cubit has unusable conversion data"));
  // A later element of a name replaces an earlier one.
  const TypeRef rod = GetTypeWithName(length, "Rod");
  ASSERT_TRUE(rod.IsValid());
  EXPECT_TRUE(rod.IsEnglish());
  EXPECT_FALSE(rod.IsMetric());
  for (const char* name : {"Cubit", "Span", "Void", "Pole"})
    EXPECT_FALSE(GetTypeWithName(part, name).IsValid()) << name;
  // The default is sought in the measure: Kilogram is no type of Length.
  EXPECT_EQ(GetName(GetDefaultType(length)), "Feet");

  // Into the system root, the new type is registered and found without a context.
  Read(SystemTag(), body, "2");
  EXPECT_TRUE(GetTypeWithSymbol(kNoContext, "lea").IsValid());
}

TEST_F(Import, EachLocalizationGivesOnlyTheTextsThatItHolds) {
  // The first Localizations element gives a name and a symbol; the second has an empty name and a
  // description. The empty name must not erase "Mikrometer", and the missing symbol must not erase
  // the first one.
  Read(SystemTag(), R"(<UnitMeasure ID="0"><UnitType Name="Micron">
                         <Localizations Name="Mikrometer" Symbol="µm"/>
                         <Localizations Name="" Description="ein Tausendstel Millimeter"/>
                       </UnitType></UnitMeasure>)");
  const TypeRef micron = GetTypeWithLocalizedSymbol(kNoContext, "µm");
  ASSERT_TRUE(micron.IsValid()) << "a later element without a symbol keeps the earlier symbol";
  // The localized texts stand beside the type's own name, which stays as it was.
  EXPECT_EQ(GetName(micron), "Micron");
  EXPECT_EQ(GetLocalizedName(micron), "Mikrometer");
  EXPECT_EQ(GetLocalizedDescription(micron), "ein Tausendstel Millimeter");
}

TEST_F(Import, AStandardSymbolsFileGivesOnlyLocalizedSymbols) {
  const std::string path =
      test::WriteTempFile("symbols.xml", Document(R"(<UnitMeasure ID="0"><UnitType Name="Micron">
                                <Localizations Symbol="µm"/></UnitType></UnitMeasure>)"));
  // The last argument, 1, is the mode for a file that may supply nothing but localized symbols. In
  // the system root, an element that says more, or gives no such symbol, raises an error instead
  // of being logged and skipped.
  Private::ImportUnitsXml(SystemTag(), path, 1);
  EXPECT_EQ(GetName(GetTypeWithLocalizedSymbol(kNoContext, "µm")), "Micron");

  // Overwrites the file that `path` names, so the calls below read the new content although `path`
  // does not change.
  test::WriteTempFile(
      "symbols.xml",
      Document(R"(<UnitMeasure ID="0"><UnitType Name="Inch"><Description>x</Description>
                                <Localizations Symbol="in."/></UnitType></UnitMeasure>)"));
  EXPECT_EQ(test::RaisedCode([&] { Private::ImportUnitsXml(SystemTag(), path, 1); }),
            kInvalidUnitTypeError);
  // A system badge says more than the symbol by its presence, whatever its value.
  for (const char* badge : {R"(Metric="false")", R"(Metric="yes")", R"(English="")", R"(SI="2")"}) {
    test::WriteTempFile(
        "symbols.xml",
        Document(std::string(R"(<UnitMeasure ID="0"><UnitType Name="Inch"><Badges )") + badge +
                 R"(/><Localizations Symbol="in."/></UnitType></UnitMeasure>)"));
    EXPECT_EQ(test::RaisedCode([&] { Private::ImportUnitsXml(SystemTag(), path, 1); }),
              kInvalidUnitTypeError)
        << badge;
    // The element holds a valid symbol next to the badge. It must not be found, so the refusal
    // comes before the symbol is applied.
    EXPECT_FALSE(GetTypeWithLocalizedSymbol(kNoContext, "in.").IsValid()) << badge;
  }
  test::WriteTempFile("symbols.xml",
                      Document(R"(<UnitMeasure ID="0"><UnitType Name="Inch"/></UnitMeasure>)"));
  // An element without a localized symbol has nothing to give in this mode and is an error as
  // well.
  EXPECT_EQ(test::RaisedCode([&] { Private::ImportUnitsXml(SystemTag(), path, 1); }),
            kInvalidUnitTypeError);
  test::WriteTempFile("symbols.xml",
                      Document(R"(<UnitMeasure ID="0"><UnitType Name="Verst" Symbol="vr"/>
                              </UnitMeasure>)"));
  // A type that is not in the system root cannot be introduced this way, even with a symbol of its
  // own.
  EXPECT_EQ(test::RaisedCode([&] { Private::ImportUnitsXml(SystemTag(), path, 1); }),
            kInvalidUnitTypeError);
  // In a part, mode 1 refuses every element without a word.
  test::WriteTempFile("symbols.xml", Document(R"(<UnitMeasure ID="0"><UnitType Name="Micron">
                                <Localizations Symbol="um"/></UnitType></UnitMeasure>)"));
  // Not wrapped in RaisedCode: in a part the same mode returns normally, and the lookup below
  // shows that the symbol was not taken.
  Private::ImportUnitsXml(part->GetTag(), path, 1);
  EXPECT_FALSE(GetTypeWithLocalizedSymbol(part, "um").IsValid());
}

}  // namespace
}  // namespace Zanth::Part::Unit

namespace Zanth::Part::Unit {
namespace {

/// Start-up reads the files before anything else, so these tests start the module themselves.
class StartUp : public testing::Test {
 protected:
  // The trailing slash is needed, since "rized" is appended to the folder as it stands.
  StartUp() : folder(test::TempPath("startup_units/")) {
    // Made before a test writes into it: WriteSymbols puts its file in this subfolder of the
    // configured folder.
    std::filesystem::create_directories(folder + "rized");
    ::Zanth::System::SearchServices::SetConfigFolders({folder});
  }
  // The path has to match the folder set in the constructor, because InitModule finds this file
  // through the search folders and is not told its name.
  void WriteSymbols(const std::string& body) {
    test::WriteTempFile("startup_units/rized/standard_unit_symbols.xml", Document(body));
  }
  test::LogCapture log;
  std::string folder;
};

// Gives a localized symbol and nothing more, which is what the mode for standard symbols accepts.
constexpr const char* kMicronSymbol = R"(<UnitMeasure ID="0"><UnitType Name="Micron">
                                           <Localizations Symbol="µm"/></UnitType></UnitMeasure>)";

TEST_F(StartUp, ReadsTheUserDefinedFileOfBothLayoutsIntoTheSystemRoot) {
  const std::string user =
      test::WriteTempFile("startup_units/user.xml",
                          Document(R"(<UnitMeasure ID="0"><UnitType Name="Furlong" Symbol="fur">
                          <Badges UserDefined="true" English="true"/>
                          <MetricConversionData Factor="2.01168000E+05"/></UnitType></UnitMeasure>
                        <UnitMeasure ID="0"><UnitType Name="Chain" Symbol="ch">
                          <Badges UserDefined="true" English="true"/>
                          <MetricConversionData Factor="2.01168000E+04"/></UnitType></UnitMeasure>)"));
  // Set before InitModule, which reads the file while it starts; a later change would come too
  // late for this test.
  ENV_set_variable("RIZED_UNITS_USER_DEFINED_FILE", user.c_str());
  InitModule();
  // Looked up without a context, which shows that the types went into the system root and not into
  // a part.
  EXPECT_DOUBLE_EQ(GetConversionData(GetTypeWithSymbol(kNoContext, "fur")).GetFactor(), 201168);
  EXPECT_TRUE(GetTypeWithSymbol(kNoContext, "ch").IsValid());
  // The standard symbols are off by default.
  EXPECT_FALSE(GetTypeWithLocalizedSymbol(kNoContext, "µm").IsValid());
}

TEST_F(StartUp, ReadsAUserDefinedFileOfTheOlderLayout) {
  // The last argument of Document marks the file as version 2, whose Measure and Unit elements
  // hold their data as text instead of attributes.
  const std::string user = test::WriteTempFile("startup_units/user2.xml",
                                               Document(R"(<Measure><Name>Length</Name><ID>0</ID>
      <Unit><Name>League</Name><DisplayName>lea</DisplayName><Defined>User</Defined>
        <MetricConversionMultiplicativeFactor>4828032</MetricConversionMultiplicativeFactor>
        <UnitSystem>English</UnitSystem></Unit></Measure>)",
                                                        "2"));
  ENV_set_variable("RIZED_UNITS_USER_DEFINED_FILE", user.c_str());
  InitModule();
  EXPECT_TRUE(GetTypeWithSymbol(kNoContext, "lea").IsValid());
}

TEST_F(StartUp, GivesStandardSymbolsWhenTheSettingAsks) {
  // Both the file and the setting must be in place before InitModule. The user-defined file test
  // above shows that the symbol stays away when the setting is not made.
  WriteSymbols(kMicronSymbol);
  YOXT_set_int("Vyrn_UseStandardUnitSymbols", 1);
  InitModule();
  EXPECT_EQ(GetName(GetTypeWithLocalizedSymbol(kNoContext, "µm")), "Micron");
}

TEST_F(StartUp, LeavesStandardSymbolsOutWhileAutomaticTestsRun) {
  WriteSymbols(kMicronSymbol);
  YOXT_set_int("Vyrn_UseStandardUnitSymbols", 1);
  // The file and the setting are the same as in the test before, where the symbol is found, so
  // this variable alone makes the difference.
  ENV_set_variable("OLMIRA_IS_RUNNING", "");
  InitModule();
  EXPECT_FALSE(GetTypeWithLocalizedSymbol(kNoContext, "µm").IsValid());
}

TEST_F(StartUp, FailsOnAStandardSymbolsFileThatSaysMore) {
  // The Description goes beyond a localized symbol, which the mode for standard symbols forbids.
  WriteSymbols(R"(<UnitMeasure ID="0"><UnitType Name="Micron"><Description>small</Description>
                    <Localizations Symbol="µm"/></UnitType></UnitMeasure>)");
  YOXT_set_int("Vyrn_UseStandardUnitSymbols", 1);
  // The error leaves InitModule instead of ending up in the log, so a caller of InitModule has to
  // expect it.
  EXPECT_EQ(test::RaisedCode([&] { InitModule(); }), kInvalidUnitTypeError);
}

}  // namespace
}  // namespace Zanth::Part::Unit
