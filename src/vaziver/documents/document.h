#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "documents/containers.h"
#include "documents/element.h"
#include "qelutils/vaziver/document.h"

namespace Zanth::Vaziver {

class DocumentImpl final : public CElement, public IDocument {
 public:
  void Clear() override;
  bool IsEmpty() const override { return m_children.empty(); }
  SharedPtr<ITable> AddTable(const UString& id, const UString& title) override;
  SharedPtr<ITable> AddMatrixTable(const UString& id, const UString& title,
                                   const UString& units) override;
  SharedPtr<ITable> GetTable(const UString& id, bool create) override;
  SharedPtr<IParagraph> AddParagraph(const UString& text) override;
  void AddBreak() override;
  void AddHorizontalRule() override;
  SharedPtr<IList> AddList(unsigned kind) override;
  SharedPtr<IPreText> AddPreText(const UString& text) override;
  SharedPtr<IHeading> AddHeading(const UString& text, unsigned level) override;
  SharedPtr<IBool> AddBool(const UString& tableId, const UString& name, bool value) override;
  SharedPtr<IString> AddString(const UString& tableId, const UString& name,
                               const UString& value) override;
  SharedPtr<IInteger> AddInteger(const UString& tableId, const UString& name, int value) override;
  SharedPtr<IColor> AddColor(const UString& tableId, const UString& name, const UString& text,
                             const UString& color) override;
  SharedPtr<IReal> AddReal(const UString& tableId, const UString& name, double value,
                           unsigned partTag, const Part::Unit::MeasureRef& measure) override;
  SharedPtr<ICoordUnits> AddCoordinates(const UString& tableId, const UString& title,
                                        const UString& name, const UString labels[3],
                                        const double values[3], unsigned partTag,
                                        const Part::Unit::MeasureRef& measure) override;
  SharedPtr<IPoint> AddPoint(const UString& tableId, const UString& title, const UString& name,
                             const double first[3], const double second[3],
                             unsigned partTag) override;
  SharedPtr<IPoint> AddSinglePoint(const UString& tableId, const UString& title,
                                   const UString& name, const double point[3], bool firstKind,
                                   unsigned partTag) override;
  SharedPtr<ITable> AddMatrix(const UString& tableId, const UString& title,
                              const double matrix[9]) override;
  void RemoveTableId(const UString& id) override;
  SharedPtr<IElement> GetChild(bool last) const override;
  SharedPtr<IGroup> AddGroup(const UString& id, const UString& title) override;
  void EndGroup(const UString&) override { PopContainer(); }
  SharedPtr<ITable> CreateTable(const UString& id) override;
  bool InsertTable(SharedPtr<ITable> table) override;

  /// Adds a division without opening it.
  SharedPtr<IDiv> AddDiv(const UString& id);
  void PushContainer(SharedPtr<IInsertable> container);
  void PopContainer();
  /// Appends to the innermost open container, or to the top level.
  void Insert(SharedPtr<CElement> element);

  void WriteHtml(HtmlBuilder& html, int index, int depth) override;
  void WriteText(UStringBuilder& text, int index, int depth) const override;
  void EstimateSize(unsigned& size) const override { m_children.EstimateSize(size); }

 private:
  template <class Element, class... Args>
  SharedPtr<Element> Add(Args&&... args);

  SharedPtr<ITable> FindOrAddTable(const UString& id, const UString& title = {},
                                   std::optional<UString> matrixUnits = std::nullopt);

  Children m_children;
  std::unordered_map<UString, SharedPtr<ITable>> m_tablesById;  // No empty id, no null table.
  std::vector<SharedPtr<IInsertable>> m_openContainers;         // Innermost last.
};

}  // namespace Zanth::Vaziver
