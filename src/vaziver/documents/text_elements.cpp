/*
 * Writes text, headings, paragraphs, preformatted text, breaks and rules into an HTML builder, and
 * a rule into plain text. Preformatted text opens a block in the builder and leaves it open, so
 * the other elements close a pending block before they write their own markup. Text passes through
 * EscapeHtmlText on its way out, for a paragraph already when it is made.
 */
#include "documents/text_elements.h"

#include "korv/error.h"
#include "qelutils/vaziver/document_text.h"

namespace Zanth::Vaziver {
namespace {

constexpr unsigned kLastHeadingLevel = 4;
constexpr unsigned kFallbackHeadingLevel = 3;
constexpr const char* kHeadingTags[kLastHeadingLevel] = {"h1", "h2", "h3", "h4"};
constexpr int kRuleWidth = 78;

// Keeps the index into kHeadingTags in range: 2 comes back as 2 and picks "h2" at index 1, while
// 0, which would wrap when 1 is subtracted, and 7 are reported and answered with 3.
unsigned CheckedHeadingLevel(unsigned level) {
  if (level >= 1 && level <= kLastHeadingLevel) return level;
  ERROR_assertion_failed(KORV_HERE, "HTMLFormat:  Incorrect heading specified %d", level);
  return kFallbackHeadingLevel;
}

}  // namespace

void StringUtil::WriteHtml(HtmlBuilder& html, int, int) {
  html.ClosePendingPreBlock();
  html << EscapeHtmlText(m_text, true);
}

void HeadingImpl::WriteHtml(HtmlBuilder& html, int, int) {
  html.ClosePendingPreBlock();
  const char* tag = kHeadingTags[CheckedHeadingLevel(m_level) - 1];
  // The space parts the tag name from the attributes that come next.
  html.append_format("<%s ", tag);
  html << WriteElementAttributes(*this) << '>' << EscapeHtmlText(m_text, true);
  html.append_format("</%s>", tag);
}

ParagraphImpl::ParagraphImpl(const UString& text)
    : m_text(text), m_escaped(EscapeHtmlText(text, true)) {
  AddClass("VyrnParagraph");
}

void ParagraphImpl::WriteHtml(HtmlBuilder& html, int, int) {
  html.ClosePendingPreBlock();
  html << "<p " << WriteElementAttributes(*this) << '>' << m_escaped << "</p>";
}

PreImpl::PreImpl(UString text) : m_text(std::move(text)) { AddClass("NoWrapText"); }

void PreImpl::WriteHtml(HtmlBuilder& html, int, int) {
  html.OpenPreBlock(WriteElementAttributes(*this));
  html << EscapeHtmlText(m_text, false);
}

void BreakImpl::WriteHtml(HtmlBuilder& html, int, int) {
  html.ClosePendingPreBlock();
  html << "<br>";
}

void HorizontalRuleImpl::WriteHtml(HtmlBuilder& html, int, int) {
  html.ClosePendingPreBlock();
  html << "<hr>";
}

void HorizontalRuleImpl::WriteText(UStringBuilder& text, int, int) const {
  text.append('-', kRuleWidth) << '\n';
}

}  // namespace Zanth::Vaziver
