#pragma once

#include "documents/element.h"

namespace Zanth::Vaziver {

class ImgImpl final : public CElement, public IImg {
 public:
  explicit ImgImpl(UString iconName) : m_iconName(std::move(iconName)) {}

  int GetSize() const override { return m_size; }
  void SetSize(int size) override { m_size = size; }
  void SetFlag(bool flag) override { m_flag = flag; }

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder&, int, int) const override {}
  void EstimateSize(unsigned& size) const override { size += kImageMarkup; }

 private:
  static constexpr int kDefaultSize = 16;

  UString m_iconName;
  int m_size = kDefaultSize;
  bool m_flag = false;
};

/// Writes an icon of the default size that is not an element of its own.
inline void WriteIcon(HtmlBuilder& html, const UString& iconName) {
  ImgImpl(iconName).WriteHtml(html, 0, 0);
}

}  // namespace Zanth::Vaziver
