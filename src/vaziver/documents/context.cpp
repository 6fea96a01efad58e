/*
 * Joins an optional header and an optional document into one page and returns it as a string in
 * the format asked for. ToString separates plain text, which comes from the document alone, from
 * the HTML formats, which share one builder and one place for handling errors. Either part may be
 * missing and is then left out. The size estimate covers the page's own markup and whichever parts
 * exist.
 */
#include "documents/document.h"
#include "documents/header.h"
#include "korv/error.h"

namespace Zanth::Vaziver {
namespace {

constexpr std::string_view kPageStart = "<!DOCTYPE html><html>";
constexpr std::string_view kPageEnd = "</html>";

/// Takes its own pointer, since the icon service may replace the part that is being written.
void WriteIfPresent(HtmlBuilder& html, SharedPtr<CElement> part) {
  if (part) part->WriteHtml(html, 0, 0);
}

class DocumentContextImpl final : public CElement, public IDocumentContext {
 public:
  explicit DocumentContextImpl(UString name) : m_name(std::move(name)) {}

  unsigned GetSizeEstimate() const override {
    unsigned size = 0;
    EstimateSize(size);
    return size;
  }

  UString ToString(int format) override {
    // A format that ToHtml does not know writes nothing into the builder and raises no error.
    return format == kPlainText ? ToPlainText() : ToHtml(format);
  }

  // Replaces an earlier header. A caller that still holds the old one can go on filling it, but it
  // no longer reaches the page.
  SharedPtr<IDocumentHeader> CreateHeader() override {
    m_header = std::make_shared<DocumentHeaderImpl>();
    return m_header;
  }
  SharedPtr<IDocumentHeader> GetHeader() const override { return m_header; }

  SharedPtr<IDocument> CreateDocument() override {
    m_document = std::make_shared<DocumentImpl>();
    return m_document;
  }
  SharedPtr<IDocument> GetDocument() const override { return m_document; }

  // Empties the document but keeps the object, so pointers that callers already hold still lead to
  // the document being written.
  void ClearDocument() override {
    if (m_document) m_document->Clear();
  }
  bool IsDocumentEmpty() const override { return !m_document || m_document->IsEmpty(); }

  void WriteHtml(HtmlBuilder& html, int, int) override {
    html << kPageStart;
    WriteIfPresent(html, m_header);
    WriteIfPresent(html, m_document);
    html << kPageEnd;
  }
  // Adds nothing: plain text is produced by ToPlainText, which leaves the header out.
  void WriteText(UStringBuilder&, int, int) const override {}
  void EstimateSize(unsigned& size) const override {
    size += kPageMarkup;
    if (m_header) m_header->EstimateSize(size);
    if (m_document) m_document->EstimateSize(size);
  }

 private:
  // Writes the header and an empty body, even if a document exists.
  void WriteShell(HtmlBuilder& html) {
    html << kPageStart;
    WriteIfPresent(html, m_header);
    html << "<body></body>" << kPageEnd;
  }

  UString ToHtml(int format) {
    try {
      HtmlBuilder html;
      if (format == kFullPage) WriteHtml(html, 0, 0);
      if (format == kBodyHtml) WriteIfPresent(html, m_document);
      if (format == kPageShell) WriteShell(html);
      return std::move(html).to_ustring();
    } catch (const std::exception& caught) {
      // Has to leave by throwing, as no string is returned after it.
      Error::Capture(caught).Rethrow();
    }
  }

  UString ToPlainText() const {
    UStringBuilder text;
    if (m_document) m_document->WriteText(text, 0, 0);
    return std::move(text).to_ustring();
  }

  UString m_name;
  SharedPtr<DocumentHeaderImpl> m_header;
  SharedPtr<DocumentImpl> m_document;
};

}  // namespace

SharedPtr<IDocumentContext> CreateDocumentContext(const UString& name) {
  return std::make_shared<DocumentContextImpl>(name);
}

}  // namespace Zanth::Vaziver
