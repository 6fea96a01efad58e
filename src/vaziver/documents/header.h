#pragma once

#include <vector>

#include "documents/document.h"

namespace Zanth::Vaziver {

class DocumentHeaderImpl final : public CElement, public IDocumentHeader {
 public:
  void AddStyleSheet(const UString& id, const UString& css) override;
  UString GetStyleSheet(const UString& id) const override;
  SharedPtr<IDocument> CreateDocument() override;

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder&, int, int) const override {}
  void EstimateSize(unsigned& size) const override { size += kPageMarkup; }

 private:
  struct StyleSheet {
    UString id;
    UString css;
  };

  std::vector<StyleSheet> m_styleSheets;
  SharedPtr<DocumentImpl> m_document;
};

}  // namespace Zanth::Vaziver
