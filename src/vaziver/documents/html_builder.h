#pragma once

#include <string_view>

#include "korv/ustring.h"

namespace Zanth::Vaziver {

/// An HTML text under construction. Adjacent preformatted elements share one pre element, so the
/// builder knows whether one is open. Each writing has its own builder: one that fails, or that
/// starts inside another, leaves no trace.
class HtmlBuilder : public UStringBuilder {
 public:
  /// Opens a pre element, unless one is open.
  void OpenPreBlock(std::string_view attributes);
  void ClosePendingPreBlock();

 private:
  bool PreBlockOpen = false;
};

/// `text` made safe between the double quotes of an attribute.
UString EscapeAttributeValue(const UString& text);

}  // namespace Zanth::Vaziver
