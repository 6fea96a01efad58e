// The one file format of level files and drafting-standard files:
//
//   <options version="1" level="2" locked_by_default="true">
//     <option kind="int" lock="locked"><name>Hole_Depth</name><value>12</value></option>
//     <option kind="list_sel_reorder_value">
//       <name>Hole_Tools</name>
//       <value selection="true"><item selected="true">drill</item><item>reamer</item></value>
//       <comment>Standard tools</comment>
//     </option>
//   </options>
//
// Texts are element contents, so that blanks and line feeds stay as they are; a text that XML
// cannot carry unchanged (a carriage return, another control character, bytes that are no UTF-8)
// is written as hexadecimal with encoding="hex". Reals are written in the shortest form that reads
// back to the same bits. An option without a value has no kind, and its lock is "locked" or
// "unlocked" only when the level says so expressly. The level attribute is for readers; the file
// is read into whichever level it is given.
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "korv/file_system.h"
#include "korv/unicode.h"
#include "korv/xml.h"
#include "store/option_store.h"

namespace Zanth::YOXT {
namespace {

using Node = QELXML_node_s;
// Each call into the XML library goes through this table, and both ReadOptionsFile and
// WriteOptionsFile run QELXML_init before their first use of it. A new entry point has to do the
// same.
const QELXML_table_s& X() { return *pvtbl_qelxml; }

constexpr const char* kRoot = "options";
constexpr const char* kVersion = "1";
constexpr const char* kHex = "hex";
constexpr Kind kKinds[] = {
    Kind::Int,     Kind::Real,       Kind::String,         Kind::StringList,
    Kind::Logical, Kind::Utf8String, Kind::Utf8StringList, Kind::ReorderSelList};

bool IsList(Kind kind) {
  return kind == Kind::StringList || kind == Kind::Utf8StringList || kind == Kind::ReorderSelList;
}

/// Whether XML keeps the text as it stands in element content.
bool CarriesUnchanged(std::string_view text) {
  while (!text.empty()) {
    const char32_t code = Unicode::TakeFirst(text);
    // These are the characters that XML 1.0 allows, less the carriage return: a parser turns a
    // bare one into a line feed, so the text would not come back the same.
    const bool allowed = code == '\t' || code == '\n' || (code >= 0x20 && code <= 0xD7FF) ||
                         (code >= 0xE000 && code <= 0xFFFD) ||
                         (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed) return false;
  }
  return true;
}

/// A failure of reading, with its reason.
struct Malformed {
  std::string why;
};

// Writing.

class Writer {
 public:
  explicit Writer(QELXML_handle_s* handle) : m_handle(handle) {}

  Node* Element(Node* parent, const char* tag) {
    Node* element = X().create_element(m_handle, tag);
    X().append_child(parent, element);
    return element;
  }

  Node* Text(Node* parent, const char* tag, std::string_view text) {
    Node* element = Element(parent, tag);
    if (CarriesUnchanged(text)) {
      // An empty text gives an element with no child, which TextOf reads back as an empty text.
      // Code 0 is not among the allowed characters, so c_str cuts no text short here.
      if (!text.empty())
        X().append_child(element, X().create_text_node(m_handle, std::string(text).c_str()));
      return element;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : text) {
      // The cast keeps the index within 0 to 15 where char is signed: byte 0xE9 gives 'e' and '9',
      // while as a char of -23 it would shift to -2 and index before the digits.
      hex += kDigits[static_cast<unsigned char>(c) >> 4];
      hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    X().set_attribute(element, "encoding", kHex);
    X().append_child(element, X().create_text_node(m_handle, hex.c_str()));
    return element;
  }

  void Value(Node* option, const YOXT::Value& value) {
    switch (value.kind) {
      case Kind::Int:
        Text(option, "value", std::to_string(value.integer));
        return;
      case Kind::Real: {
        char digits[64];
        // Without a precision, to_chars writes the fewest digits that from_chars reads back to the
        // same double, whatever the locale, so 0.1 becomes "0.1". That takes at most 24
        // characters, so 64 suffice and the error code need not be looked at.
        const auto end = std::to_chars(digits, digits + sizeof digits, value.real).ptr;
        Text(option, "value", std::string_view(digits, end - digits));
        return;
      }
      case Kind::Logical:
        Text(option, "value", value.logical ? "true" : "false");
        return;
      case Kind::String:
      case Kind::Utf8String:
        Text(option, "value", value.text);
        return;
      case Kind::StringList:
      case Kind::Utf8StringList:
      case Kind::ReorderSelList:
        break;
    }
    // A list without items still gets its value element, so it reads back as an empty list and not
    // as an option without a value.
    Node* list = Element(option, "value");
    const bool selection = value.kind == Kind::ReorderSelList && value.selection.has_value();
    // The mark on the list tells a stored selection with nothing selected from no selection at
    // all; without it, both would read back alike.
    if (selection) X().set_bool_attribute(list, "selection", true);
    for (std::size_t i = 0; i < value.items.size(); ++i) {
      Node* item = Text(list, "item", value.items[i]);
      // A selection shorter than the items counts the rest as not selected: items a, b and c with
      // the single flag true come back with true, false, false.
      if (selection && i < value.selection->size() && (*value.selection)[i]) {
        X().set_bool_attribute(item, "selected", true);
      }
    }
  }

 private:
  QELXML_handle_s* m_handle;
};

// Reading.

std::string TextOf(const Node* element) {
  std::string text;
  // Comments may split the text into several nodes, so the pieces are joined: 1, a comment, then 2
  // reads as 12. An element inside is refused, not skipped.
  for (Node* child = X().first_child(element); child != nullptr; child = X().next_sibling(child)) {
    const QELXML_node_type_e type = X().node_type(child);
    if (type == QELXML_TEXT) {
      text += X().node_value(child);
    } else if (type != QELXML_COMMENT) {
      throw Malformed{std::string("<") + X().node_name(element) + "> holds an element"};
    }
  }
  const std::string encoding = X().get_attribute(element, "encoding");
  if (encoding.empty()) return text;
  if (encoding != kHex || text.size() % 2 != 0) throw Malformed{"a text is wrongly encoded"};
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // from_chars stops without an error at the first character that is no digit, so the end has to
    // be checked too: "0g" parses as 0 but stops after one character. Capital digits are accepted,
    // though Writer writes small ones.
    if (error != std::errc() || end != text.data() + i + 2)
      throw Malformed{"a bad hexadecimal text"};
    bytes += static_cast<char>(value);
  }
  return bytes;
}

template <class Number>
Number ParseNumber(const std::string& text) {
  Number number{};
  const char* end = text.data() + text.size();
  // The whole text must be the number. from_chars skips no blanks and reports overflow, so " 12",
  // "12 " and, for a 32-bit int, "99999999999" are refused.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end) throw Malformed{"a bad number " + text};
  return number;
}

bool ParseBool(const Node* element, const char* name) {
  if (!X().has_attribute(element, name)) return false;
  bool value = false;
  if (!X().get_bool_attribute(element, name, &value)) throw Malformed{"a bad flag"};
  return value;
}

Kind ParseKind(const std::string& word) {
  for (const Kind kind : kKinds) {
    if (word == KindWord(kind)) return kind;
  }
  throw Malformed{"an unknown kind " + word};
}

YOXT::Value ParseValue(const Node* element, Kind kind) {
  YOXT::Value value{.kind = kind};
  if (!IsList(kind)) {
    const std::string text = TextOf(element);
    if (kind == Kind::Int) value.integer = ParseNumber<int>(text);
    if (kind == Kind::Real) value.real = ParseNumber<double>(text);
    if (kind == Kind::String || kind == Kind::Utf8String) value.text = text;
    if (kind == Kind::Logical) {
      if (text != "true" && text != "false") throw Malformed{"a bad logical " + text};
      value.logical = text == "true";
    }
    return value;
  }
  const bool selection = kind == Kind::ReorderSelList && ParseBool(element, "selection");
  // Made before the first item is read, so that an empty list marked with a selection comes back
  // with an empty selection and not with none.
  if (selection) value.selection.emplace();
  for (Node* child = X().first_child(element); child != nullptr; child = X().next_sibling(child)) {
    const QELXML_node_type_e type = X().node_type(child);
    if (type == QELXML_COMMENT) continue;
    if (type == QELXML_TEXT) {
      // Indentation between items is let through: the run of blanks at the start must be as long
      // as the text itself, as for a line feed and two spaces, 3 and 3.
      if (std::strspn(X().node_value(child), " \t\r\n") != std::strlen(X().node_value(child))) {
        throw Malformed{"a list holds text outside its items"};
      }
      continue;
    }
    if (std::strcmp(X().node_name(child), "item") != 0) throw Malformed{"a list holds no item"};
    value.items.push_back(TextOf(child));
    if (selection) value.selection->push_back(ParseBool(child, "selected"));
  }
  return value;
}

/// The one child element of that tag, or null; two are malformed.
const Node* OnlyChild(const Node* parent, const char* tag) {
  const Node* found = nullptr;
  X().for_each_child_element(parent, tag, [&](Node* child) {
    if (found != nullptr) throw Malformed{std::string("two <") + tag + "> in one option"};
    found = child;
  });
  return found;
}

void ParseOption(const Node* option, Entries& entries) {
  const Node* name = OnlyChild(option, "name");
  if (name == nullptr) throw Malformed{"an option has no name"};
  Entry entry;
  if (const Node* value = OnlyChild(option, "value")) {
    // A value needs a known kind, or the file is refused; a kind on an option without a value is
    // not looked at.
    entry.value = ParseValue(value, ParseKind(X().get_attribute(option, "kind")));
  }
  if (const Node* comment = OnlyChild(option, "comment")) entry.comment = TextOf(comment);
  const std::string lock = X().get_attribute(option, "lock");
  if (lock == "locked") {
    entry.lock = Lock::Locked;
  } else if (lock == "unlocked") {
    entry.lock = Lock::Unlocked;
  } else if (!lock.empty()) {
    throw Malformed{"a bad lock " + lock};
  }
  // Unknown elements are refused because a save writes only what the entries hold: one that was
  // merely skipped here would be lost from the file.
  for (Node* child = X().first_child(option); child != nullptr; child = X().next_sibling(child)) {
    if (X().node_type(child) != QELXML_ELEMENT) continue;
    const std::string tag = X().node_name(child);
    if (tag != "name" && tag != "value" && tag != "comment")
      throw Malformed{"an unknown <" + tag + ">"};
  }
  // A name that comes twice keeps the later option whole, lock and comment included; nothing is
  // merged.
  entries.insert_or_assign(TextOf(name), std::move(entry));
}

void Parse(const Node* root, OptionsFile& file) {
  if (root == nullptr || std::strcmp(X().node_name(root), kRoot) != 0) {
    throw Malformed{"the document is not a list of options"};
  }
  file.lockedByDefault = ParseBool(root, "locked_by_default");
  for (Node* child = X().first_child(root); child != nullptr; child = X().next_sibling(child)) {
    if (X().node_type(child) != QELXML_ELEMENT) continue;
    if (std::strcmp(X().node_name(child), "option") != 0) {
      throw Malformed{std::string("an unknown <") + X().node_name(child) + ">"};
    }
    ParseOption(child, file.entries);
  }
}

}  // namespace

// Whatever the caller had in `file` is dropped at once. It can hold entries only when the answer
// is Read; otherwise it is empty and `why` gives the reason. A success leaves `why` untouched.
ReadResult ReadOptionsFile(const char* path, OptionsFile& file, std::string& why) {
  file = {};
  // Here 0 means that the file exists.
  if (CFI_ask_file_exist(path) != 0) {
    why = "there is no such file";
    return ReadResult::Missing;
  }
  QELXML_init();
  const QELXML_handle_ptr xml(X().create_handle(nullptr));
  if (X().parse_file(xml.get(), path, nullptr) != 0) {
    why = X().last_error(xml.get());
    return ReadResult::Malformed;
  }
  try {
    Parse(X().root_element(X().document(xml.get())), file);
  } catch (const Malformed& malformed) {
    why = malformed.why;
    // Parse adds options as it goes, so a failure in the third would leave the first two behind;
    // clearing makes the reading all or nothing.
    file = {};
    return ReadResult::Malformed;
  }
  return ReadResult::Read;
}

int WriteOptionsFile(const char* path, int level, const OptionsFile& file, std::string& why) {
  QELXML_init();
  const QELXML_handle_ptr xml(X().create_handle(nullptr));
  Node* document = X().new_document(xml.get(), kRoot);
  Node* root = X().root_element(document);
  X().set_attribute(root, "version", kVersion);
  X().set_attribute(root, "level", std::to_string(level).c_str());
  X().set_bool_attribute(root, "locked_by_default", file.lockedByDefault);
  Writer writer(xml.get());
  for (const auto& [name, entry] : file.entries) {
    Node* option = writer.Element(root, "option");
    if (entry.value) X().set_attribute(option, "kind", KindWord(entry.value->kind));
    if (entry.lock != Lock::None) {
      X().set_attribute(option, "lock", entry.lock == Lock::Locked ? "locked" : "unlocked");
    }
    writer.Text(option, "name", name);
    if (entry.value) writer.Value(option, *entry.value);
    if (entry.comment) writer.Text(option, "comment", *entry.comment);
  }
  // The tree is complete in memory before the path is handed over. A nonzero code goes back with a
  // reason that is never empty: code 7 without a message gives "error 7".
  const int code = X().write_file(path, document);
  if (code != 0) {
    why = X().last_error(xml.get());
    if (why.empty()) why = "error " + std::to_string(code);
  }
  return code;
}

}  // namespace Zanth::YOXT
