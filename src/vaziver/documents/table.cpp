#include "documents/table.h"

#include "documents/cells.h"
#include "documents/timestamp.h"
#include "documents/values.h"
#include "qelutils/vaziver/document_text.h"

namespace Zanth::Vaziver {
namespace {

class RowImpl final : public CElement, public IRow {
 public:
  SharedPtr<ICell> AddBoolCell(bool value) override {
    return m_cells.Add<CellImpl>(ContentKind::Bool, value ? "1" : "0");
  }
  SharedPtr<ICell> AddRealCell(double value, unsigned partTag,
                               const Part::Unit::MeasureRef& measure) override {
    return m_cells.Add<CellImpl>(ContentKind::Real, RealCellText(value, partTag, measure));
  }
  SharedPtr<ICell> AddIntegerCell(int value) override {
    return m_cells.Add<CellImpl>(ContentKind::Integer, Format("%d", value));
  }
  SharedPtr<ICell> AddTextCell(const UString& text) override {
    return m_cells.Add<CellImpl>(ContentKind::String, text);
  }
  SharedPtr<ICell> AddEmptyCell() override { return m_cells.Add<CellImpl>(); }
  SharedPtr<ICell> AddImageCell(const UString& iconName, const UString& text) override {
    return m_cells.Add<ImageCellImpl>(iconName, text);
  }
  SharedPtr<ICell> AddHeaderCell(const UString& text) override {
    return m_cells.Add<HeaderCellImpl>(text);
  }
  SharedPtr<ICell> AddDateTimeCell() override {
    return AddTextCell(Timestamp().Text(CLOCK_DATE_SHORT, CLOCK_TIME_NO_SECONDS));
  }
  SharedPtr<ICell> AddColorCell(const UString& text, unsigned red, unsigned green,
                                unsigned blue) override {
    return AddColorCell(text, Format("#%.2x%.2x%.2x", red, green, blue));
  }
  SharedPtr<ICell> AddColorCell(const UString& text, const UString& color) override {
    return m_cells.Add<ColorCellImpl>(text, color);
  }

  void WriteHtml(HtmlBuilder& html, int, int depth) override {
    html.ClosePendingPreBlock();
    if (m_cells.empty()) return;
    if (HasId()) {
      html.append_format(R"(<tr class="VyrnRow" id = "%s">)", EscapeAttributeValue(GetId()));
    } else {
      html << R"(<tr class="VyrnRow">)";
    }
    m_cells.WriteHtml(html, depth);
    html << "</tr>";
  }
  void WriteText(UStringBuilder& text, int, int depth) const override {
    m_cells.WriteText(text, depth);
    text << '\n';
  }
  void EstimateSize(unsigned& size) const override {
    m_cells.EstimateSize(size);
    size += kContainerMarkup;
  }

 private:
  Children m_cells;
};

}  // namespace

TableImpl::TableImpl(const UString& id, UString title, std::optional<UString> matrixUnits)
    : m_title(std::move(title)), m_matrixUnits(std::move(matrixUnits)) {
  SetId(id);
  AddClass(m_matrixUnits ? "Vyrntable mathMatrix" : "Vyrntable");
}

SharedPtr<IRow> TableImpl::AddRow() { return m_rows.Add<RowImpl>(); }

void TableImpl::WriteHtml(HtmlBuilder& html, int, int depth) {
  html.ClosePendingPreBlock();
  if (m_matrixUnits) html << R"(<div class="matrixContainer">)";
  if (!m_title.empty()) html.append_format("<h3> %s </h3>", EscapeHtmlText(m_title, true));
  html << "<table " << WriteElementAttributes(*this) << '>';
  m_rows.WriteHtml(html, depth);
  html << "</table>";
  if (m_matrixUnits) html << R"(<p class="units">)" << *m_matrixUnits << "</p></div>";
}

void TableImpl::WriteText(UStringBuilder& text, int, int depth) const {
  if (!m_title.empty()) text << m_title << '\n';
  m_rows.WriteText(text, depth);
  text << '\n';
}

void TableImpl::EstimateSize(unsigned& size) const {
  m_rows.EstimateSize(size);
  size += kContainerMarkup;
}

}  // namespace Zanth::Vaziver
