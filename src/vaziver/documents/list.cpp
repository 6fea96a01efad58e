#include "documents/list.h"

#include "korv/part_units.h"
#include "qelutils/vaziver/document_text.h"

namespace Zanth::Vaziver {
namespace {

class ListItemImpl final : public CElement, public IListItem {
 public:
  ListItemImpl(ContentKind kind, UString text) : m_kind(kind), m_text(std::move(text)) {}

  void WriteHtml(HtmlBuilder& html, int, int) override {
    html.ClosePendingPreBlock();
    AddClass("list_item");
    html << "<li " << WriteElementAttributes(*this);
    html.append_format("> %s </li>",
                       m_kind == ContentKind::String ? EscapeHtmlText(m_text, true) : m_text);
  }
  void WriteText(UStringBuilder& text, int, int) const override { text << m_text << '\n'; }
  void EstimateSize(unsigned& size) const override { size += EstimateText(m_text, kItemMarkup); }

 private:
  ContentKind m_kind;
  UString m_text;
};

}  // namespace

SharedPtr<IListItem> ListImpl::AddItem(int value) {
  return m_items.Add<ListItemImpl>(ContentKind::Integer, Format("%d", value));
}

SharedPtr<IListItem> ListImpl::AddItem(double value) {
  const PART_units units = Part::IParameterAccess::GetPartParameterAccess()->GetCurrentPartUnits();
  return m_items.Add<ListItemImpl>(ContentKind::Real, FormatRealForListing(units, value));
}

SharedPtr<IListItem> ListImpl::AddItem(const UString& text) {
  return m_items.Add<ListItemImpl>(ContentKind::String, text);
}

void ListImpl::WriteHtml(HtmlBuilder& html, int, int depth) {
  const bool ordered = m_kind == kOrderedList;
  html.ClosePendingPreBlock();
  html << (ordered ? R"(<ol class="VyrnOrderedList">)" : R"(<ul class="VyrnUnorderedList">)");
  m_items.WriteHtml(html, depth);
  html << (ordered ? "</ol>" : "</ul>");
}

void ListImpl::WriteText(UStringBuilder& text, int, int depth) const {
  m_items.WriteText(text, depth);
}

void ListImpl::EstimateSize(unsigned& size) const {
  m_items.EstimateSize(size);
  size += kContainerMarkup;
}

}  // namespace Zanth::Vaziver
