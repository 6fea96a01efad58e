// The elements that other elements are inserted into.
#pragma once

#include <vector>

#include "documents/element.h"
#include "documents/table.h"

namespace Zanth::Vaziver {

/// Groups nest as deep as the caller likes, so nothing here recurses into a nested group: not
/// writing, not estimating, not destruction.
class GroupImpl final : public CElement, public IGroup, public IInsertable {
 public:
  GroupImpl(const UString& id, const UString& title);
  ~GroupImpl() override;

  void AddTitleText(const UString& text) override;
  void AddTitleIcon(const UString& iconName) override;
  SharedPtr<ITable> AddHeaderTable(const UString& id, const UString& title) override;
  // A group must not end up inside itself, directly or through nested groups, or Walk would go
  // down without end.
  void Insert(SharedPtr<CElement> element) override { m_children.Append(std::move(element)); }

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int index, int depth) const override;
  void EstimateSize(unsigned& size) const override;
  // Lets Walk and the destructor tell groups from other elements, for which they expect null.
  GroupImpl* AsGroup() override { return this; }

 private:
  // The kind decides how the text is read: as words to write or as the name of an icon.
  struct TitlePart {
    UString text;  ///< For an image, the icon's name.
    ContentKind kind;
  };

  // Defined in containers.cpp and therefore usable only there.
  template <class Enter, class Visit, class Leave>
  void Walk(int index, int depth, Enter enter, Visit visit, Leave leave) const;

  void WriteOpeningHtml(HtmlBuilder& html, int index, int depth) const;
  void WriteGroupTitleHtml(HtmlBuilder& html, int index, int depth) const;
  void WriteGroupTitleText(UStringBuilder& text, int index, int depth) const;
  void EstimateTitleSize(unsigned& size) const;

  // Texts and icons in the order they were added, which is the order they are written in. Empty
  // ones are not stored.
  std::vector<TitlePart> m_titleParts;
  Children m_children;
  // Null until AddHeaderTable is called. When set, it supplies the title in both HTML and plain
  // text.
  SharedPtr<TableImpl> m_headerTable;
};

// Declares nothing of its own; it gives callers a type for the divs they get back.
class IDiv : public virtual IElement {};

// Unlike a group, a div is not opened when the document adds it, so elements reach it only through
// Insert or after it is pushed as a container.
class DivImpl final : public CElement, public IDiv, public IInsertable {
 public:
  explicit DivImpl(const UString& id);

  void Insert(SharedPtr<CElement> element) override { m_children.Append(std::move(element)); }

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int index, int depth) const override;
  void EstimateSize(unsigned& size) const override;

 private:
  Children m_children;
};

}  // namespace Zanth::Vaziver
