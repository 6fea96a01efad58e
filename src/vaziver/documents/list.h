#pragma once

#include "documents/element.h"

namespace Zanth::Vaziver {

class ListImpl final : public CElement, public IList {
 public:
  explicit ListImpl(unsigned kind) : m_kind(kind) {}

  SharedPtr<IListItem> AddItem(int value) override;
  SharedPtr<IListItem> AddItem(double value) override;
  SharedPtr<IListItem> AddItem(const UString& text) override;

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int index, int depth) const override;
  void EstimateSize(unsigned& size) const override;

 private:
  unsigned m_kind;
  Children m_items;
};

}  // namespace Zanth::Vaziver
