/*
 * Declares the table element, whose callers ask for a row, fill it through the shared pointer they
 * get back, and later have the whole table written as HTML or plain text, or its size estimated.
 */
#pragma once

#include <optional>

#include "documents/element.h"

namespace Zanth::Vaziver {

class TableImpl final : public CElement, public ITable {
 public:
  /// With `matrixUnits`, even empty ones, it is a matrix table.
  TableImpl(const UString& id, UString title, std::optional<UString> matrixUnits = std::nullopt);

  SharedPtr<IRow> AddRow() override;

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int index, int depth) const override;
  void EstimateSize(unsigned& size) const override;

 private:
  UString m_title;
  std::optional<UString> m_matrixUnits;
  Children m_rows;
};

}  // namespace Zanth::Vaziver
