// Any bytes are either refused with a reason or give a document; that document can be written, and
// reads back the same.
#include "korv/xml.h"

#include <string>

#include "fuzz.h"
#include "support/files.h"

namespace {

const QELXML_table_s& xml = *pvtbl_qelxml;

// Reads one attribute as each of the three types. A read that fails is fine, since the text may be
// anything.
void ReadTypedAttribute(const QELXML_node_s* element, const char* name) {
  bool flag = false;
  int integer = 0;
  double real = 0;
  fuzz::Require(xml.has_attribute(element, name), "a listed attribute is found");
  xml.get_bool_attribute(element, name, &flag);
  const bool isReal = xml.get_double_attribute(element, name, &real);
  // The text "7" must read as the integer 7 and as the real 7.0; a text such as "7.5" may be a
  // real alone.
  if (xml.get_int_attribute(element, name, &integer)) {
    fuzz::Require(isReal && real == integer, "an integer is also a real");
  }
}

/// The parser bounds the depth of this recursion.
void Describe(const QELXML_node_s* node, std::string& text) {
  // Builds the text name=value(...), with attributes before children, so a node that has neither
  // gives name=value(). Any change of order, nesting or value shows up as a different text.
  text.append(xml.node_name(node)).append("=").append(xml.node_value(node)).append("(");
  for (int i = 0; i < xml.attribute_count(node); ++i) {
    const QELXML_node_s* attribute = xml.attribute_at(node, i);
    ReadTypedAttribute(node, xml.node_name(attribute));
    Describe(attribute, text);
  }
  for (auto* child = xml.first_child(node); child != nullptr; child = xml.next_sibling(child)) {
    Describe(child, text);
  }
  text += ')';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QELXML_init();
  const QELXML_handle_ptr handle(xml.create_handle(nullptr));
  // The parity of the length picks the encoding argument, so no input byte is spent on it: 4 bytes
  // pass null, 5 pass "UTF-8".
  const char* encoding = size % 2 == 0 ? nullptr : "UTF-8";
  if (xml.parse_memory(handle.get(), reinterpret_cast<const char*>(data), size, encoding) != 0) {
    fuzz::Require(*xml.last_error(handle.get()) != '\0', "a refusal has a reason");
    return 0;
  }
  std::string first;
  std::string second;
  // Must be taken before parse_file, which reads the copy into the same handle.
  Describe(xml.document(handle.get()), first);

  const std::string path = test::TempPath("copy.xml");
  fuzz::Require(xml.write_file(path.c_str(), xml.document(handle.get())) == 0, "it can be written");
  fuzz::Require(xml.parse_file(handle.get(), path.c_str(), nullptr) == 0, "it can be read again");
  Describe(xml.document(handle.get()), second);
  fuzz::Require(first == second, "it reads back the same");
  return 0;
}
