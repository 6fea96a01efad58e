// Builds the tree from libxml2's stream of events. No handler is installed that could resolve an
// entity or fetch a DTD, so libxml2 has no way to read anything but the bytes it is given.
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <exception>
#include <mutex>

#include "korv/format.h"
#include "korv/scope_exit.h"
#include "korv/ustring.h"
#include "xml/document.h"

namespace Zanth::Xml {
namespace {

/// With no entities declared, substitution reaches only the predefined ones such as "&amp;".
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOENT;

const char* Chars(const xmlChar* text) {
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

std::string QualifiedName(const xmlChar* prefix, const xmlChar* name) {
  return prefix != nullptr ? Format("%s:%s", Chars(prefix), Chars(name)) : Chars(name);
}

class TreeBuilder {
 public:
  TreeBuilder(Handle& handle, xmlParserCtxt& parser)
      : m_handle(handle), m_parser(parser), m_document(handle.NewDocument()), m_open(m_document) {}

  /// Runs one event. An exception must not cross libxml2's frames, so it waits for Finish.
  template <class Event>
  static void Run(void* self, Event event) noexcept {
    auto& builder = *static_cast<TreeBuilder*>(self);
    try {
      if (builder.m_error.empty() && !builder.m_exception) event(builder);
    } catch (...) {
      builder.m_exception = std::current_exception();
    }
  }

  Node* Open(std::string name) {
    if (++m_depth > QELXML_MAX_DEPTH) Refuse("elements are nested too deeply");
    Node* element = m_handle.NewElement(std::move(name));
    m_open->Append(element);
    return m_open = element;
  }

  void Close() {
    --m_depth;
    m_open = m_open->parent;
  }

  void AddText(std::string_view text) {
    if (text.empty()) return;
    if (!m_open->children.empty() && m_open->children.back()->type == QELXML_TEXT) {
      m_open->children.back()->value += text;
    } else {
      m_open->Append(m_handle.NewText(text));
    }
  }

  void AddComment(std::string_view text) {
    if (m_parser.inSubset == 0) m_open->Append(m_handle.NewComment(text));
  }

  void Refuse(std::string_view reason) {
    m_error = Format("%d: %s", m_parser.input != nullptr ? m_parser.input->line : 0, reason);
  }

  void Report(const xmlError& error) {
    // Prefixes are only parts of names here, and a DTD is not obeyed.
    const bool harmless = error.domain == XML_FROM_NAMESPACE || error.domain == XML_FROM_DTD ||
                          error.domain == XML_FROM_VALID;
    if (error.level >= XML_ERR_ERROR && !harmless) Refuse(UString(error.message).trim());
  }

  int Finish(const char* source) {
    if (m_exception) std::rethrow_exception(m_exception);
    if (m_error.empty() && (m_parser.wellFormed == 0 || m_open != m_document || !HasRoot())) {
      Refuse("the document is not well formed");
    }
    if (!m_error.empty()) {
      return m_handle.Fail(QELXML_ERROR_MALFORMED, Format("%s:%s", source, m_error));
    }
    m_handle.parsed = m_document;
    return 0;
  }

 private:
  bool HasRoot() const { return pvtbl_qelxml->root_element(m_document) != nullptr; }

  Handle& m_handle;
  xmlParserCtxt& m_parser;
  Node* m_document;
  Node* m_open;
  int m_depth = 0;
  std::string m_error;  ///< The first one, after its line number.
  std::exception_ptr m_exception;
};

/// How libxml2 lays out each entry of its two flat arrays.
enum NamespaceField { kNamespacePrefix, kNamespaceUri, kNamespaceFields };
enum AttributeField { kLocalName, kPrefix, kUri, kValueStart, kValueEnd, kAttributeFields };

void OnStartElement(void* self, const xmlChar* name, const xmlChar* prefix, const xmlChar* /*uri*/,
                    int namespaceCount, const xmlChar** namespaces, int attributeCount,
                    int defaultedCount, const xmlChar** attributes) {
  TreeBuilder::Run(self, [&](TreeBuilder& builder) {
    Node* element = builder.Open(QualifiedName(prefix, name));
    for (int i = 0; i < namespaceCount; ++i, namespaces += kNamespaceFields) {
      const xmlChar* declared = namespaces[kNamespacePrefix];
      element->AddAttribute(declared != nullptr ? Format("xmlns:%s", Chars(declared)) : "xmlns",
                            Chars(namespaces[kNamespaceUri]));
    }
    for (int i = 0; i < attributeCount - defaultedCount; ++i, attributes += kAttributeFields) {
      element->AddAttribute(QualifiedName(attributes[kPrefix], attributes[kLocalName]),
                            {Chars(attributes[kValueStart]), Chars(attributes[kValueEnd])});
    }
  });
}

void OnEndElement(void* self, const xmlChar*, const xmlChar*, const xmlChar*) {
  TreeBuilder::Run(self, [](TreeBuilder& builder) { builder.Close(); });
}

void OnText(void* self, const xmlChar* text, int size) {
  TreeBuilder::Run(self, [&](TreeBuilder& builder) {
    builder.AddText({Chars(text), static_cast<std::size_t>(size)});
  });
}

void OnComment(void* self, const xmlChar* text) {
  TreeBuilder::Run(self, [&](TreeBuilder& builder) { builder.AddComment(Chars(text)); });
}

template <class... Details>
void OnEntity(void* self, const xmlChar* name, Details...) {
  TreeBuilder::Run(self, [&](TreeBuilder& builder) {
    builder.Refuse(Format("entities are not allowed (\"%s\")", Chars(name)));
  });
}

/// A template because the constness of `error` depends on libxml2's version.
template <class Error>
void OnError(void* self, Error* error) {
  TreeBuilder::Run(self, [&](TreeBuilder& builder) { builder.Report(*error); });
}

xmlSAXHandler Handlers() {
  xmlSAXHandler handlers{};
  handlers.initialized = XML_SAX2_MAGIC;
  handlers.startElementNs = OnStartElement;
  handlers.endElementNs = OnEndElement;
  handlers.characters = handlers.ignorableWhitespace = handlers.cdataBlock = OnText;
  handlers.comment = OnComment;
  handlers.entityDecl = OnEntity;
  handlers.unparsedEntityDecl = OnEntity;
  handlers.reference = OnEntity;
  handlers.serror = OnError;
  return handlers;
}

}  // namespace

void InitialiseParser() {
  static constinit std::once_flag once;
  std::call_once(once, xmlInitParser);
}

int Parse(Handle& handle, std::string_view bytes, const char* encoding, const char* source) {
  if (bytes.empty() || bytes.size() > INT_MAX) {
    const char* reason = bytes.empty() ? "empty" : "too large";
    return handle.Fail(QELXML_ERROR_MALFORMED, Format("%s:1: the document is %s", source, reason));
  }
  InitialiseParser();
  const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(),
                                                                            xmlFreeParserCtxt);
  if (!parser) throw std::bad_alloc();
  TreeBuilder builder(handle, *parser);
  *parser->sax = Handlers();
  parser->userData = &builder;

  // Errors of the encoding layer go to the thread's handler, by default the standard error stream.
  const ScopeExit restore([context = xmlStructuredErrorContext, handler = xmlStructuredError] {
    xmlSetStructuredErrorFunc(context, handler);
  });
  xmlSetStructuredErrorFunc(&builder, OnError);
  xmlFreeDoc(xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                               encoding, kOptions));
  return builder.Finish(source);
}

}  // namespace Zanth::Xml
