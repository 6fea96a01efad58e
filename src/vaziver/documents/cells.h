// The four kinds of table cell.
#pragma once

#include "documents/element.h"

namespace Zanth::Vaziver {

/// The style of right-aligned numbers: a class of real cells, and the id of coordinate cells.
inline constexpr const char* kNumberColumn = "columndouble";

/// How one kind of cell writes its spans: each from its value, when it is set.
struct SpanFormats {
  // A format with one placeholder, which WriteSpans fills with the span's value.
  const char* colSpan;
  const char* rowSpan;
};

/// What all cells share: contents and spans.
class CellBase : public CElement, public ICell {
 public:
  void SetColSpan(unsigned span) final { m_colSpan = span; }
  void SetRowSpan(unsigned span) final { m_rowSpan = span; }
  void AddNewLine() final;
  void AddText(const UString& text, bool newLine) final;
  SharedPtr<IImg> AddImage(const UString& iconName) final;
  SharedPtr<IList> AddList(unsigned kind) final;

  // Serves header and image cells; CellImpl and ColorCellImpl replace it to end their text
  // differently.
  void WriteText(UStringBuilder& text, int index, int depth) const override;
  void EstimateSize(unsigned& size) const override;

 protected:
  // Read-only, so the derived kinds can write the contents but add to them only through the public
  // Add methods.
  const Children& Contents() const { return m_children; }
  void NameAfterColumn(int index);
  void WriteSpans(HtmlBuilder& html, const SpanFormats& formats) const;

 private:
  Children m_children;
  // Zero for either span leaves its attribute out of the tag.
  unsigned m_rowSpan = 0;
  unsigned m_colSpan = 0;
};

// An ordinary cell. The header flag is read only at writing, so SetHeader takes effect at any time
// before that.
class CellImpl final : public CellBase {
 public:
  CellImpl() = default;
  // Adds a text child even for an empty text, whereas the default constructor leaves the cell
  // without children.
  CellImpl(ContentKind kind, const UString& text) : m_kind(kind) { AddText(text, false); }

  void SetHeader(bool header) override { m_header = header; }
  bool IsHeader() const override { return m_header; }
  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int index, int depth) const override;

 private:
  // Set only at construction. Writing looks just for Real, which brings the number style.
  ContentKind m_kind = ContentKind::None;
  bool m_header = false;
};

// Is a header for good: SetHeader(false) is ignored.
class HeaderCellImpl final : public CellBase {
 public:
  explicit HeaderCellImpl(const UString& text) { AddText(text, false); }

  void SetHeader(bool) override {}
  bool IsHeader() const override { return true; }
  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void EstimateSize(unsigned& size) const override;
};

class ImageCellImpl final : public CellBase {
 public:
  ImageCellImpl(UString iconName, const UString& text) : m_iconName(std::move(iconName)) {
    AddText(text, false);
  }

  void SetHeader(bool header) override { m_header = header; }
  bool IsHeader() const override { return m_header; }
  void WriteHtml(HtmlBuilder& html, int index, int depth) override;

 private:
  bool m_header = false;
  // Kept apart from the contents, so the icon is written ahead of them in HTML and does not appear
  // in the plain text.
  UString m_iconName;
};

class ColorCellImpl final : public CellBase {
 public:
  ColorCellImpl(const UString& text, UString color) : m_color(std::move(color)) {
    AddText(text, false);
  }

  void SetHeader(bool) override {}
  bool IsHeader() const override { return true; }
  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int index, int depth) const override;

 private:
  // Used twice: as the background in the cell's style and, as it stands, in the plain text.
  UString m_color;
};

}  // namespace Zanth::Vaziver
