// The elements that hold a text, or nothing.
#pragma once

#include "documents/element.h"

namespace Zanth::Vaziver {

/// One run of text inside a cell.
class StringUtil final : public CElement {
 public:
  explicit StringUtil(UString text) : m_text(std::move(text)) {}

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int, int) const override { text << m_text; }
  // Adds to the caller's running total instead of setting it, so one variable can be passed
  // through many elements.
  void EstimateSize(unsigned& size) const override { size += EstimateText(m_text, kItemMarkup); }

 private:
  UString m_text;
};

class HeadingImpl final : public CElement, public IHeading {
 public:
  // The level is stored as given and checked only when the HTML is written.
  HeadingImpl(UString text, unsigned level) : m_text(std::move(text)), m_level(level) {}

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  // Plain text shows no trace of the level.
  void WriteText(UStringBuilder& text, int, int) const override { text << m_text; }
  void EstimateSize(unsigned& size) const override { size += EstimateText(m_text, kBlockMarkup); }

 private:
  UString m_text;
  unsigned m_level;
};

// Holds its text twice, raw for plain text and escaped for HTML, so the escaping is done once
// however often the HTML is written or the size is asked.
class ParagraphImpl final : public CElement, public IParagraph {
 public:
  explicit ParagraphImpl(const UString& text);

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int, int) const override { text << m_text << '\n'; }
  void EstimateSize(unsigned& size) const override {
    // Measures the escaped form, since that is what WriteHtml puts out.
    size += EstimateText(m_escaped, kBlockMarkup);
  }

 private:
  UString m_text;
  UString m_escaped;
};

// Keeps only the raw text and escapes it at each WriteHtml.
class PreImpl final : public CElement, public IPreText {
 public:
  explicit PreImpl(UString text);

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int, int) const override { text << m_text; }
  void EstimateSize(unsigned& size) const override {
    size += EstimateText(m_text, kPreformattedMarkup);
  }

 private:
  UString m_text;
};

class BreakImpl final : public CElement, public IBreak {
 public:
  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int, int) const override { text << '\n'; }
  void EstimateSize(unsigned& size) const override { size += kBreakMarkup; }
};

class HorizontalRuleImpl final : public CElement, public IHorizontalRule {
 public:
  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int index, int depth) const override;
  // Uses the same allowance as a break, as both write one short tag without text.
  void EstimateSize(unsigned& size) const override { size += kBreakMarkup; }
};

}  // namespace Zanth::Vaziver
