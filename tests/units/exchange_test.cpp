#include "qelutils/units/exchange.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "fixture.h"
#include "korv/xml.h"
#include "qelutils/units/custom_units.h"
#include "qelutils/units/measures_table.h"
#include "qelutils/units/quantities_table.h"
#include "qelutils/units/rational_units.h"

namespace Zanth::Part::Unit {
namespace {

using testing::HasSubstr;
using testing::Not;

const QELXML_table_s& Xml() { return *pvtbl_qelxml; }

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A written file, parsed again.
class Written {
 public:
  explicit Written(const std::string& path) : m_xml(Xml().create_handle(nullptr)) {
    QELXML_init();
    EXPECT_EQ(Xml().parse_file(m_xml.get(), path.c_str(), nullptr), 0)
        << Xml().last_error(m_xml.get());
    root = Xml().root_element(Xml().document(m_xml.get()));
  }

  /// How many elements of each name the tree under `node` holds.
  std::map<std::string, int> Count(const QELXML_node_s* node = nullptr) const {
    std::map<std::string, int> counts;
    CountInto(node != nullptr ? node : root, counts);
    return counts;
  }
  /// The child elements of `node` named `name`.
  std::vector<QELXML_node_s*> Children(const QELXML_node_s* node, const char* name) const {
    std::vector<QELXML_node_s*> found;
    Xml().for_each_child_element(node, name, [&](QELXML_node_s* child) { found.push_back(child); });
    return found;
  }
  /// The "UnitType" of that name under the "UnitMeasure" of that name.
  QELXML_node_s* Type(const char* measure, const char* type) const {
    for (QELXML_node_s* m : Children(root, "UnitMeasure"))
      if (std::string(Xml().get_attribute(m, "Name")) == measure)
        for (QELXML_node_s* t : Children(m, "UnitType"))
          if (std::string(Xml().get_attribute(t, "Name")) == type) return t;
    return nullptr;
  }
  static std::string Attribute(const QELXML_node_s* element, const char* child, const char* name) {
    return Xml().get_attribute(Xml().first_child_element(element, child), name);
  }
  static int AttributeCount(const QELXML_node_s* element, const char* child) {
    return Xml().attribute_count(Xml().first_child_element(element, child));
  }

  QELXML_node_s* root = nullptr;

 private:
  static void CountInto(const QELXML_node_s* node, std::map<std::string, int>& counts) {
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
  std::string Path(const char* name) const { return testing::TempDir() + name; }
};

TEST_F(Exchange, SystemExportWritesEveryMeasureAndTypeAndNoQuantity) {
  const std::string path = Path("system_units.xml");
  ASSERT_EQ(ExportToXml(0, path), 0);
  const Written file(path);
  const auto counts = file.Count();
  EXPECT_EQ(counts.at("UnitMeasure"), 123);
  EXPECT_EQ(counts.at("UnitType"), 968);
  EXPECT_EQ(counts.count("UnitQuantity"), 0U);
  EXPECT_EQ(counts.at("MetricConversionData"), 968);

  EXPECT_STREQ(Xml().get_attribute(file.root, "SchemaVersion"), "3");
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
  EXPECT_EQ(Written::Attribute(inch, "MetricConversionData", "Factor"), "2.54000000E+01");
}

TEST_F(Exchange, WritesTheHeaderAndTheIndentationOfTheLayout) {
  const std::string path = Path("empty_part.xml");
  ASSERT_EQ(ExportToXml(part->GetTag(), path), 0);
  const std::string text = Slurp(path);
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
  const std::string system = Slurp(Path("system_layout.xml"));
  EXPECT_THAT(system, HasSubstr("Vyrn System Units Information"));
  EXPECT_THAT(system, HasSubstr("-->\n    <UnitMeasure ID=\"-1\""));
  EXPECT_THAT(system, HasSubstr("\n        <UnitType ID=\"1\""));
  EXPECT_THAT(system, HasSubstr("\n            <MetricConversionData Factor="));
  EXPECT_THAT(system,
              HasSubstr("\n        </UnitType>\n    </UnitMeasure>\n    \n    <UnitMeasure"));
  EXPECT_THAT(system, HasSubstr("</UnitMeasure>\n    \n</UnitsDatabase>"));
}

TEST_F(Exchange, PartExportWritesUserDefinedTypesOverridesAndTheirQuantities) {
  const TypeRef furlong = CreateType(length, "Furlong & <\"Fürlong\">", "fur", "eighth of a mile",
                                     ConversionData(201168, 0), false, false, true);
  SetDefaultTypeOverride(length, furlong);
  const TypeRef feet = GetTypeWithName(length, "Feet");
  ASSERT_TRUE(feet.IsValid());
  SetInfoTypeOverride(length, feet);
  const MeasureRef mass(part, QF_MEASURE_MASS);
  SetDefaultTypeOverride(mass, GetTypeWithName(mass, "Gram"));

  QuantitiesTable* quantities = root->GetQuantitiesTable(true);
  quantities->AddQuantityObject(NewQuantity(part, "Run", length.GetTag()));
  quantities->AddQuantityObject(NewQuantity(part, "Heft", mass.GetTag()));  // not written

  const std::string path = Path("part_units.xml");
  ASSERT_EQ(ExportToXml(part->GetTag(), path), 0);
  const Written file(path);
  const auto counts = file.Count();
  EXPECT_EQ(counts.at("UnitMeasure"), 2);
  EXPECT_EQ(counts.at("UnitType"), 3);
  EXPECT_EQ(counts.at("UnitQuantity"), 1);

  const QELXML_node_s* written = file.Type("Length", "Furlong & <\"Fürlong\">");
  ASSERT_NE(written, nullptr);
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
  EXPECT_EQ(Xml().first_child_element(run, "DBFormat"), nullptr);
  const QELXML_node_s* lengthElement = file.Children(file.root, "UnitMeasure").at(0);
  EXPECT_EQ(Written::AttributeCount(lengthElement, "Dimensions"), 1);
  EXPECT_EQ(Written::Attribute(lengthElement, "Dimensions", "Length"), "1");
}

TEST_F(Exchange, RationalMeasuresAndTheirQuantitiesCarryTheirConstituents) {
  const MeasureRef frequency(part, QF_MEASURE_FREQUENCY);
  const MeasureRef psd = GetRationalMeasure(part, {length, frequency}, {2, -1});
  ASSERT_TRUE(psd.IsValid());
  Measure* psdObject = root->GetMeasuresTable()->GetMeasureObject(psd);
  ASSERT_NE(psdObject, nullptr);
  AddType(psdObject, "Snap", "snp", 3);
  QuantitiesTable* quantities = root->GetQuantitiesTable(true);
  quantities->AddQuantityObject(NewQuantity(part, "Loud", psd.GetTag(), DB_FORMAT_FACTOR_20));
  quantities->AddQuantityObject(
      NewQuantity(part, "Louder", quantities->GetQuantityObjects().back()->GetTag()));

  const std::string path = Path("rational_units.xml");
  ASSERT_EQ(ExportToXml(part->GetTag(), path), 0);
  const Written file(path);
  const auto measures = file.Children(file.root, "UnitMeasure");
  ASSERT_EQ(measures.size(), 1U);
  EXPECT_STREQ(Xml().get_attribute(measures[0], "ID"), "5000");
  const auto constituents = file.Children(measures[0], "ConstituentMeasure");
  ASSERT_EQ(constituents.size(), 2U);
  EXPECT_STREQ(Xml().get_attribute(constituents[0], "Name"), "Length");
  EXPECT_STREQ(Xml().get_attribute(constituents[0], "Exponent"), "2");
  EXPECT_STREQ(Xml().get_attribute(constituents[1], "Exponent"), "-1");

  const auto written = file.Children(file.root, "UnitQuantity");
  ASSERT_EQ(written.size(), 2U);
  EXPECT_EQ(Written::Attribute(written[0], "DBFormat", "Type"), "2");
  EXPECT_EQ(file.Children(written[0], "ConstituentMeasure").size(), 2U);
  EXPECT_EQ(Xml().first_child_element(written[0], "QuantityReferencing"), nullptr);
  // A quantity that refines another names that quantity.
  EXPECT_EQ(Written::Attribute(written[1], "QuantityReferencing", "Name"), "Loud");
}

TEST_F(Exchange, FailuresAnswerACode) {
  EXPECT_EQ(ExportToXml(987654321U, Path("nowhere.xml")), kInvalidUnitContextError);
  EXPECT_NE(ExportToXml(part->GetTag(), "/nonexistent-folder/units.xml"), 0);
  EXPECT_NE(ExportToXml(0, testing::TempDir()), 0);  // a folder

  // A text that XML cannot hold fails the write and leaves no file.
  CreateType(length, "Bell\x07", "bel", "", ConversionData(2, 0), true, false, false);
  const std::string path = Path("control_character.xml");
  std::remove(path.c_str());
  EXPECT_NE(ExportToXml(part->GetTag(), path), 0);
  EXPECT_FALSE(std::ifstream(path).good());
}

}  // namespace
}  // namespace Zanth::Part::Unit
