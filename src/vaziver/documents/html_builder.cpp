#include "documents/html_builder.h"

namespace Zanth::Vaziver {

void HtmlBuilder::OpenPreBlock(std::string_view attributes) {
  if (PreBlockOpen) return;
  *this << "<pre " << attributes << '>';
  PreBlockOpen = true;
}

void HtmlBuilder::ClosePendingPreBlock() {
  if (!PreBlockOpen) return;
  *this << "</pre><div></div>";
  PreBlockOpen = false;
}

UString EscapeAttributeValue(const UString& text) { return text.replace_all("\"", "&quot;"); }

}  // namespace Zanth::Vaziver
