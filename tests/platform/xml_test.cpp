/*
 * Drives the XML layer through its table of functions: parsing files into a tree, walking and
 * typing its content, building documents and writing them back. The fixture owns one handle, which
 * holds the latest parsed document and the text of the last error. Nodes are plain pointers that
 * the tests never free. Parse puts its text in a file first, because the table is asked to read
 * files, and Children flattens one level of the tree to a string that a test can compare.
 */
#include "korv/xml.h"

#include <gmock/gmock.h>

#include <string>

#include "korv/file_errors.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;
using Node = QELXML_node_s;

const QELXML_table_s& xml = *pvtbl_qelxml;

class Xml : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(QELXML_init(), 0); }

  // The file name is the same each time, so error texts can be expected to hold in.xml and a line
  // number.
  int Parse(const std::string& text, const char* encoding = nullptr) {
    return xml.parse_file(handle(), test::WriteTempFile("in.xml", text).c_str(), encoding);
  }
  // After a failed parse this gives null, so the calls must accept a handle without a document.
  Node* Root() { return xml.root_element(xml.document(handle())); }
  QELXML_handle_s* handle() { return m_handle.get(); }

 private:
  // The handle is made while the fixture is constructed, which comes before SetUp and its call to
  // QELXML_init.
  QELXML_handle_ptr m_handle{xml.create_handle(nullptr)};
};

// Grandchildren are not entered. An element shows as its name with empty brackets, since its own
// value is empty.
std::string Children(const Node* node) {
  std::string list;
  for (Node* child = xml.first_child(node); child != nullptr; child = xml.next_sibling(child)) {
    list += std::string(xml.node_name(child)) + "[" + xml.node_value(child) + "]";
  }
  return list;
}

// Each round wraps the text so far, so a depth of 2 gives an a inside an a, and 0 gives an empty
// text.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text = "<a>" + text + "</a>";
  return text;
}

TEST_F(Xml, KeepsWhiteSpaceAndCommentsAndJoinsText) {
  // The document type names an external file that is not fetched. Letters, entity, CDATA and
  // character reference become a single text node, as the processing instruction between them
  // leaves no node.
  ASSERT_EQ(Parse("\xEF\xBB\xBF<!DOCTYPE r SYSTEM 'http://localhost:1/r.dtd'>"
                  "<r>\r\n <!-- c -->a&lt;<![CDATA[<b>]]><?skip?>&#228;<p:e/> <e/><e/></r>",
                  "UTF-8"),
            0)
      << xml.last_error(handle());
  EXPECT_EQ(Children(Root()), "#text[\n ]#comment[ c ]#text[a<<b>ä]p:e[]#text[ ]e[]e[]");
  // The name must match with its prefix: p:e at index 3 is passed over, and the first plain e is
  // at index 5.
  EXPECT_EQ(xml.first_child_element(Root(), "e"), xml.child_at(Root(), 5));
  EXPECT_EQ(xml.child_at(Root(), 7), nullptr);

  int visits = 0;
  xml.for_each_child_element(Root(), "e", [&](Node* element) {
    ++visits;
    // Each visit appends another e to the same parent. A walk that reached the new ones would
    // never end, so visiting two shows that it keeps to those present at the start.
    xml.append_child(xml.parent(element), xml.create_element(handle(), "e"));
  });
  EXPECT_EQ(visits, 2);
}

TEST_F(Xml, HonoursADeclaredEncoding) {
  // The byte B5 is the micro sign in ISO-8859-1 but malformed in UTF-8, so the declaration must be
  // obeyed; the tree then holds UTF-8.
  ASSERT_EQ(Parse("<?xml version='1.0' encoding='ISO-8859-1'?><r>\xB5m</r>"), 0);
  EXPECT_EQ(Children(Root()), "#text[µm]");
}

TEST_F(Xml, TypedAttributesAreWellFormedOrLeaveTheValueAlone) {
  ASSERT_EQ(Parse("<r z='a&amp;b' empty='' no='0' n=' +12 ' x='1.5E+03' big='2147483648' "
                  "comma='1,5' inf='inf'/>"),
            0);
  EXPECT_STREQ(xml.node_name(xml.attribute_at(Root(), 0)), "z");
  EXPECT_STREQ(xml.get_attribute(Root(), "z"), "a&b");
  EXPECT_TRUE(xml.has_attribute(Root(), "empty"));
  EXPECT_FALSE(xml.has_attribute(Root(), "missing"));

  // A -1 marks a number that cannot be read, and a true flag a failed read as bool; both equal the
  // presets below. The value 2147483648 is one more than an int holds, so it is read as a double
  // only.
  const struct {
    const char* name;
    bool flag;
    int integer;
    double real;
  } cases[] = {{"no", false, 0, 0},       {"n", true, 12, 12},      {"x", true, -1, 1500},
               {"big", true, -1, 0x1p31}, {"comma", true, -1, -1},  {"inf", true, -1, -1},
               {"empty", true, -1, -1},   {"missing", true, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool flag = true;
    int integer = -1;
    double real = -1;
    // Only the attribute no holds a readable bool, and it is false, so success is the opposite of
    // the expected flag.
    EXPECT_EQ(xml.get_bool_attribute(Root(), c.name, &flag), !c.flag);
    EXPECT_EQ(xml.get_int_attribute(Root(), c.name, &integer), c.integer != -1);
    EXPECT_EQ(xml.get_double_attribute(Root(), c.name, &real), c.real != -1);
    EXPECT_EQ(std::tie(flag, integer, real), std::tie(c.flag, c.integer, c.real));
  }
}

TEST_F(Xml, RefusesMalformedAndEntityLadenFilesAndSaysWhy) {
  // The greatest allowed depth still parses; the last case below goes one level beyond it.
  ASSERT_EQ(Parse(Nested(QELXML_MAX_DEPTH)), 0);
  // This node belongs to the document parsed above and is read again at the end, after all the
  // failed parses.
  const Node* earlier = Root();
  // Named beside the document rather than by its path, which may hold a blank and so make no URI.
  test::WriteTempFile("secret", "<!ENTITY e 'leaked'>");
  const std::string secret = "secret";
  const std::pair<std::string, const char*> cases[] = {
      {"", "in.xml:1: the document is empty"},
      {"<a>\n<b></a>", "in.xml:2: "},
      {"<a>", "in.xml:1: "},
      {"<a>\xFF</a>", "UTF-8"},
      {"<a x='1' x='2'/>", "redefined"},
      {"<!DOCTYPE a [<!ENTITY e 'x'><!ENTITY f '&e;&e;'>]><a>&f;</a>", "entities are not allowed"},
      {"<!DOCTYPE a [<!ENTITY e SYSTEM '" + secret + "'>]><a>&e;</a>", "entities are not allowed"},
      {"<!DOCTYPE a [<!ENTITY % p SYSTEM '" + secret + "'>%p;]><a/>", "entities are not allowed"},
      {"<!DOCTYPE a SYSTEM '" + secret + "'><a>&e;</a>", "'e'"},
      {Nested(QELXML_MAX_DEPTH + 1), "too deeply"},
  };
  // Each failure must also leave the handle without a document, so that an older tree is not taken
  // for the new one.
  for (const auto& [text, reason] : cases) {
    EXPECT_EQ(Parse(text), QELXML_ERROR_MALFORMED) << text;
    EXPECT_THAT(xml.last_error(handle()), HasSubstr(reason));
    EXPECT_EQ(Root(), nullptr);
  }
  EXPECT_EQ(xml.parse_file(handle(), "/nowhere.xml", nullptr), CFI_ERROR_NO_FILE);
  EXPECT_STREQ(xml.last_error(handle()), "/nowhere.xml: File does not exist");
  EXPECT_EQ(Children(earlier), "a[]");
}

TEST_F(Xml, WritesExactlyWhatWasBuiltAndReadsItBack) {
  const char* awkward = "\t\"µ\" <&]]>\r\n";
  Node* document = xml.new_document(handle(), "Root");
  Node* item = xml.create_element(handle(), "Item");
  xml.set_attribute(item, "b", "replaced");
  xml.set_bool_attribute(item, "a", true);
  // Setting b again replaces its value but keeps its place, so the file has b before a.
  xml.set_attribute(item, "b", awkward);
  for (Node* child :
       {xml.create_comment(handle(), " <note> "), item, xml.create_text_node(handle(), awkward)}) {
    EXPECT_TRUE(xml.append_child(xml.root_element(document), child));
  }
  const std::string path = test::TempPath("out.xml");
  ASSERT_EQ(xml.write_file(path.c_str(), document), 0);
  // Parsers turn tabs and line ends in attributes into blanks and a carriage return with line feed
  // in text into a line feed, so these are written as references where needed to be read back
  // unchanged.
  EXPECT_EQ(test::ReadFile(path),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root><!-- <note> -->"
            "<Item b=\"&#9;&quot;µ&quot; &lt;&amp;]]&gt;&#13;&#10;\" a=\"true\"/>"
            "\t\"µ\" &lt;&amp;]]&gt;&#13;\n</Root>\n");

  ASSERT_EQ(xml.parse_file(handle(), path.c_str(), nullptr), 0);
  EXPECT_STREQ(xml.get_attribute(xml.first_child_element(Root(), "Item"), "b"), awkward);
  EXPECT_STREQ(xml.node_value(xml.first_child_of_type(Root(), QELXML_TEXT)), awkward);
}

TEST_F(Xml, AFailedWriteIsReportedAndKeepsTheOldFile) {
  const std::string path = test::WriteTempFile("out.xml", "<old/>");
  // References do not work inside comments, so a carriage return there would be read back as a
  // line feed. A comment ending in a hyphen would run into its closing mark.
  for (Node* bad :
       {xml.create_text_node(handle(), "\x01"), xml.create_text_node(handle(), "\xC0\xAF"),
        xml.create_comment(handle(), "--><x/><!--"), xml.create_comment(handle(), "a-"),
        xml.create_comment(handle(), "line\r\n"), xml.create_element(handle(), "a b='c'"),
        xml.create_element(handle(), "")}) {
    // A new document for each node keeps one refused node from causing the next refusal.
    Node* document = xml.new_document(handle(), "Root");
    xml.append_child(xml.root_element(document), bad);
    EXPECT_EQ(xml.write_file(path.c_str(), document), QELXML_ERROR_NOT_WRITEABLE);
    EXPECT_THAT(xml.last_error(handle()), HasSubstr("XML cannot hold"));
  }
  // A refused write must leave the file that stood at the path as it was.
  EXPECT_EQ(test::ReadFile(path), "<old/>");

  const test::FullDevice full;
  EXPECT_EQ(xml.write_file(full.path().c_str(), xml.new_document(handle(), "Root")),
            CFI_ERROR_DEVICE_FULL);
  EXPECT_THAT(xml.last_error(handle()), HasSubstr("No space"));
}

TEST_F(Xml, AppendingKeepsATreeATree) {
  const QELXML_handle_ptr other(xml.create_handle(nullptr));
  Node* outer = xml.create_element(handle(), "outer");
  Node* inner = xml.create_element(handle(), "inner");
  EXPECT_FALSE(xml.append_child(inner, inner));
  EXPECT_TRUE(xml.append_child(outer, inner));
  // A node that already has a parent is refused, even when it is the same parent.
  EXPECT_FALSE(xml.append_child(outer, inner));
  // Here outer is already the parent of inner, so accepting it would close a loop that a walk
  // could not leave.
  EXPECT_FALSE(xml.append_child(inner, outer));
  EXPECT_FALSE(xml.append_child(xml.new_document(handle(), "root"), outer));
  // Nodes of different handles do not mix.
  EXPECT_FALSE(xml.append_child(outer, xml.create_element(other.get(), "foreign")));
}

}  // namespace
