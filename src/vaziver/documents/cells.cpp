/*
 * Writes the table cells as HTML and as plain text and estimates their size. CellBase keeps the
 * contents as child elements, and each kind of cell puts its own tags, spans and gaps around them.
 * Writing HTML can change a cell: it may receive an id or a class, which has to happen before its
 * attributes are written. A pending pre block is closed first, so that it does not run on into the
 * cell.
 */
#include "documents/cells.h"

#include "documents/image.h"
#include "documents/list.h"
#include "documents/text_elements.h"

// The blanks in the tags differ from kind to kind. Stored pages are compared byte for byte, so
// they stay as they are.

namespace Zanth::Vaziver {
namespace {

constexpr std::string_view kWideGap = "   ";

constexpr SpanFormats kPlainCellSpans = {R"(colspan = "%d" )", R"(rowspan = "%d" )"};
constexpr SpanFormats kHeaderCellSpans = {R"( colspan = "%d" )", R"( rowspan = "%d" )"};
// The image and the colour cells.
constexpr SpanFormats kPictureCellSpans = {R"( colspan="%d" )", R"( rowspan="%d" )"};

}  // namespace

void CellBase::AddNewLine() { m_children.Add<StringUtil>("\n"); }

// The line break becomes a child of its own after the text, just as if AddNewLine had been called
// separately.
void CellBase::AddText(const UString& text, bool newLine) {
  m_children.Add<StringUtil>(text);
  if (newLine) AddNewLine();
}

SharedPtr<IImg> CellBase::AddImage(const UString& iconName) {
  return m_children.Add<ImgImpl>(iconName);
}

SharedPtr<IList> CellBase::AddList(unsigned kind) { return m_children.Add<ListImpl>(kind); }

void CellBase::WriteText(UStringBuilder& text, int, int depth) const {
  m_children.WriteText(text, depth);
  text << kWideGap;
}

void CellBase::EstimateSize(unsigned& size) const {
  m_children.EstimateSize(size);
  size += kCellMarkup;
}

// Keeps an id that is already set. An unnamed cell first written at index 2 becomes "Column2" and
// keeps that id if it is written again at another index.
void CellBase::NameAfterColumn(int index) {
  if (!HasId()) SetId(Format("Column%d", index));
}

// Zero means not set and writes nothing, while a span of 1 is written out. The column span comes
// before the row span.
void CellBase::WriteSpans(HtmlBuilder& html, const SpanFormats& formats) const {
  if (m_colSpan != 0) html.append_format(formats.colSpan, m_colSpan);
  if (m_rowSpan != 0) html.append_format(formats.rowSpan, m_rowSpan);
}

void CellImpl::WriteHtml(HtmlBuilder& html, int index, int depth) {
  html.ClosePendingPreBlock();
  if (m_kind == ContentKind::Real) AddClass(kNumberColumn);
  NameAfterColumn(index);
  html << (m_header ? "<th " : "<td ") << WriteElementAttributes(*this);
  WriteSpans(html, kPlainCellSpans);
  html << '>';
  Contents().WriteHtml(html, depth);
  html << (m_header ? "</th> " : "</td> ");
}

void CellImpl::WriteText(UStringBuilder& text, int, int depth) const {
  Contents().WriteText(text, depth);
  text << ' ';
}

// Unlike the other kinds, writes no blank after the closing tag.
void HeaderCellImpl::WriteHtml(HtmlBuilder& html, int index, int depth) {
  html.ClosePendingPreBlock();
  NameAfterColumn(index);
  html << "<th " << WriteElementAttributes(*this);
  WriteSpans(html, kHeaderCellSpans);
  html << '>';
  Contents().WriteHtml(html, depth);
  html << "</th>";
}

void HeaderCellImpl::EstimateSize(unsigned& size) const {
  Contents().EstimateSize(size);
  size += kContainerMarkup;
}

void ImageCellImpl::WriteHtml(HtmlBuilder& html, int index, int depth) {
  html.ClosePendingPreBlock();
  NameAfterColumn(index);
  html << (m_header ? "<th " : "<td ");
  // Here the spans come before the element's attributes, the reverse of CellImpl and
  // HeaderCellImpl, and a change of order would change the stored pages.
  WriteSpans(html, kPictureCellSpans);
  html << WriteElementAttributes(*this) << '>';
  WriteIcon(html, m_iconName);
  Contents().WriteHtml(html, depth);
  html << (m_header ? "</th> " : "</td> ");
}

// Builds an inner table with one small cell filled with the colour and one with the contents. The
// index and the element's attributes are not written, so an id or class set on this cell does not
// show in the page.
void ColorCellImpl::WriteHtml(HtmlBuilder& html, int, int depth) {
  html.ClosePendingPreBlock();
  html << "<td";
  WriteSpans(html, kPictureCellSpans);
  html << R"(><table class="VyrntablePlain"><tr class="VyrnRow">)";
  html.append_format(R"(<td style="background-color:%s;width:40px;max_width:40px;)"
                     R"(min_width:20px" class="VyrnCellPlain"></td>)",
                     EscapeAttributeValue(m_color));
  html << R"(<td style="border-width:0;padding-left:5">)";
  Contents().WriteHtml(html, depth);
  html << "</td></tr></table></td>";
}

// The colour follows the contents without a blank between them: contents "Red" with colour
// "#ff0000" give "Red#ff0000" and then the gap.
void ColorCellImpl::WriteText(UStringBuilder& text, int, int depth) const {
  Contents().WriteText(text, depth);
  text << m_color << kWideGap;
}

}  // namespace Zanth::Vaziver
