#include "documents/html_builder.h"

namespace Zanth::Vaziver {

void HtmlBuilder::OpenPreBlock(std::string_view attributes) {
  if (m_preBlockOpen) return;
  *this << "<pre " << attributes << '>';
  m_preBlockOpen = true;
}

void HtmlBuilder::ClosePendingPreBlock() {
  if (!m_preBlockOpen) return;
  *this << "</pre><div></div>";
  m_preBlockOpen = false;
}

UString EscapeAttributeValue(const UString& text) { return text.replace_all("\"", "&quot;"); }

}  // namespace Zanth::Vaziver
