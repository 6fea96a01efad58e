#include "documents/element.h"

#include <algorithm>

namespace Zanth::Vaziver {

void CElement::AddClass(const UString& name) {
  const auto place = std::lower_bound(m_classes.begin(), m_classes.end(), name);
  if (place == m_classes.end() || *place != name) m_classes.insert(place, name);
}

void CElement::AddClasses(const ClassSet& classes) {
  for (const UString& name : classes) AddClass(name);
}

UString WriteElementAttributes(const CElement& element) {
  UStringBuilder text;
  if (!element.m_classes.empty()) {
    text.append_format("class=\"%s\" ",
                       EscapeAttributeValue(UString::join(element.m_classes, " ")));
  }
  if (element.HasId()) text.append_format("id=\"%s\" ", EscapeAttributeValue(element.m_id));
  return std::move(text).to_ustring();
}

void Children::WriteHtml(HtmlBuilder& html, int depth) const {
  for (int index = 0; index < size(); ++index) at(index)->WriteHtml(html, index, depth + 1);
}

void Children::WriteText(UStringBuilder& text, int depth) const {
  for (int index = 0; index < size(); ++index) m_elements[index]->WriteText(text, index, depth + 1);
}

void Children::EstimateSize(unsigned& size) const {
  for (const auto& element : m_elements) element->EstimateSize(size);
}

}  // namespace Zanth::Vaziver
