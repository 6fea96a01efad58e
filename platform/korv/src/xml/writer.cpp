#include <libxml/chvalid.h>
#include <libxml/parser.h>  // brings in valid.h, which does not compile on its own

#include "korv/format.h"
#include "korv/unicode.h"
#include "xml/document.h"

namespace Zanth::Xml {
namespace {

/// A reader would turn a literal CR into a line feed, and any white space of an attribute into a
/// blank.
constexpr std::string_view kSpecialInText = "&<>\r";
constexpr std::string_view kSpecialInAttribute = "&<>\r\"\t\n";

bool HoldsOnlyXmlChars(std::string_view text) {
  while (!text.empty()) {
    const char32_t code = Unicode::TakeFirst(text);  // a bad byte gives a surrogate
    if (!xmlIsCharQ(code)) return false;
  }
  return true;
}

std::string Reference(char special) {
  switch (special) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    default:
      return Format("&#%d;", static_cast<int>(special));
  }
}

/// Each operation answers false, with the reason kept, at something that XML cannot hold.
class Writer {
 public:
  explicit Writer(std::string& out) : m_out(out) {}

  bool WriteDocument(const Node& document) {
    m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    for (const Node* child : document.children) {
      if (!WriteNode(*child, 1)) return false;
      m_out += '\n';
    }
    return true;
  }

  const std::string& Reason() const { return m_reason; }

 private:
  bool WriteNode(const Node& node, int depth) {
    if (node.type == QELXML_ELEMENT) return WriteElement(node, depth);
    if (node.type == QELXML_COMMENT) return WriteComment(node);
    return WriteEscaped(node, kSpecialInText);
  }

  bool WriteElement(const Node& element, int depth) {
    if (depth > QELXML_MAX_DEPTH) return Refuse("the depth", element);
    m_out += '<';
    if (!WriteName(element)) return false;
    for (const Node* attribute : element.attributes) {
      if (!WriteAttribute(*attribute)) return false;
    }
    if (element.children.empty()) {
      m_out += "/>";
      return true;
    }
    m_out += '>';
    for (const Node* child : element.children) {
      if (!WriteNode(*child, depth + 1)) return false;
    }
    m_out.append("</").append(element.name).append(">");
    return true;
  }

  bool WriteAttribute(const Node& attribute) {
    m_out += ' ';
    if (!WriteName(attribute)) return false;
    m_out += "=\"";
    if (!WriteEscaped(attribute, kSpecialInAttribute)) return false;
    m_out += '"';
    return true;
  }

  /// A comment has no escapes, and a reader turns its carriage returns into line feeds.
  bool WriteComment(const Node& comment) {
    const std::string& text = comment.value;
    if (!HoldsOnlyXmlChars(text) || text.find("--") != text.npos || text.ends_with('-') ||
        text.find('\r') != text.npos) {
      return Refuse("the text", comment);
    }
    m_out.append("<!--").append(text).append("-->");
    return true;
  }

  bool WriteName(const Node& node) {
    const auto* name = reinterpret_cast<const xmlChar*>(node.name.c_str());
    if (!HoldsOnlyXmlChars(node.name) || xmlValidateNameValue(name) != 1) {
      return Refuse("the name", node);
    }
    m_out += node.name;
    return true;
  }

  bool WriteEscaped(const Node& node, std::string_view specials) {
    if (!HoldsOnlyXmlChars(node.value)) return Refuse("the text", node);
    for (const char byte : node.value) {
      if (specials.find(byte) == specials.npos) {
        m_out += byte;
      } else {
        m_out += Reference(byte);
      }
    }
    return true;
  }

  bool Refuse(const char* what, const Node& node) {
    m_reason = Format("XML cannot hold %s of \"%s\" in \"%s\"", what, node.name, node.parent->name);
    return false;
  }

  std::string& m_out;
  std::string m_reason;
};

}  // namespace

int Serialize(const Node& document, std::string& text) {
  Writer writer(text);
  if (writer.WriteDocument(document)) return 0;
  return document.handle->Fail(QELXML_ERROR_NOT_WRITEABLE, writer.Reason());
}

}  // namespace Zanth::Xml
