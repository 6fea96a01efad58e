// The base of every element's implementation.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "documents/html_builder.h"
#include "qelutils/vaziver/document_elements.h"

namespace Zanth::Vaziver {

using Memory::SharedPtr;

class GroupImpl;

/// What a cell, a list item or a part of a group's title holds.
enum class ContentKind : unsigned { None, String, Real, Integer, Bool, Image };

class CElement : public virtual IElement {
 public:
  void SetId(const UString& id) final { m_id = id; }
  UString GetId() const final { return m_id; }
  void AddClass(const UString& name) final;
  void AddClasses(const ClassSet& classes) final;

  /// `index` is the position among the parent's children; the top level of a body has depth 1.
  /// Writing HTML is not const: cells and list items take their default ids and classes then.
  virtual void WriteHtml(HtmlBuilder& html, int index, int depth) = 0;
  virtual void WriteText(UStringBuilder& text, int index, int depth) const = 0;
  virtual void EstimateSize(unsigned& size) const = 0;

  virtual GroupImpl* AsGroup() { return nullptr; }

  bool HasId() const { return !m_id.empty(); }

  /// The class and id attributes that `element` has, each followed by a blank.
  friend UString WriteElementAttributes(const CElement& element);

 private:
  UString m_id;
  std::vector<UString> m_classes;  // Sorted, so that a page is the same in every run.
};

/// The children of an element, and the walks over them.
class Children {
 public:
  void Append(SharedPtr<CElement> element) { m_elements.push_back(std::move(element)); }

  template <class Element, class... Args>
  SharedPtr<Element> Add(Args&&... args) {
    auto element = std::make_shared<Element>(std::forward<Args>(args)...);
    Append(element);
    return element;
  }

  bool empty() const { return m_elements.empty(); }
  int size() const { return static_cast<int>(m_elements.size()); }
  /// A pointer of its own, since writing an icon calls into the host.
  SharedPtr<CElement> at(int index) const { return m_elements[index]; }
  std::vector<SharedPtr<CElement>> Release() { return std::exchange(m_elements, {}); }

  /// `depth` is the parent's.
  void WriteHtml(HtmlBuilder& html, int depth) const;
  void WriteText(UStringBuilder& text, int depth) const;
  void EstimateSize(unsigned& size) const;

 private:
  std::vector<SharedPtr<CElement>> m_elements;
};

/// A container that a document can hold open, so that new elements go into it.
class IInsertable : public virtual IElement {
 public:
  virtual void Insert(SharedPtr<CElement> element) = 0;
};

/// The size estimate of `text` in markup of about `markupSize` bytes.
inline unsigned EstimateText(std::string_view text, unsigned markupSize) {
  return static_cast<unsigned>(text.size()) + markupSize;
}

// The markup that the size estimate counts for an element of each kind, beside its text and its
// children.
inline constexpr unsigned kPageMarkup = 200;      ///< A context, and a header.
inline constexpr unsigned kImageMarkup = 1000;    ///< An image.
inline constexpr unsigned kCellMarkup = 100;      ///< A cell, also of an image or a colour.
inline constexpr unsigned kIconMarkup = 100;      ///< An icon in a group's title.
inline constexpr unsigned kContainerMarkup = 50;  ///< A row, division, list, table, header cell.
inline constexpr unsigned kBlockMarkup = 50;      ///< A paragraph, a heading, a text of a title.
inline constexpr unsigned kItemMarkup = 25;       ///< A list item, and a plain string.
inline constexpr unsigned kPreformattedMarkup = 20;
inline constexpr unsigned kBreakMarkup = 4;     ///< A line break, and a rule.
inline constexpr unsigned kIntegerMarkup = 54;  ///< An integer value, and a colour.
inline constexpr unsigned kRealMarkup = 58;     ///< A real value.
inline constexpr unsigned kTripleMarkup = 198;  ///< Three coordinates, and a point.

}  // namespace Zanth::Vaziver
