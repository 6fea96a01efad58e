/*
 * Builds the content of a page from calls that each add one element. Add creates an element and
 * Insert places it, either in the innermost open container or at the top level. Named values do
 * not become elements of the document themselves: they go to a table that is looked up by id and
 * created if it is missing. Adding a group also opens it, and it collects whatever follows until
 * PopContainer is called. Clear brings the document back to its starting state.
 */
#include "documents/document.h"

#include "documents/list.h"
#include "documents/table.h"
#include "documents/text_elements.h"
#include "documents/values.h"
#include "korv/error.h"
#include "korv/l10n.h"
#include "qelmath/work_frame.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_DocumentCreatorImpl";

namespace Zanth::Vaziver {

// The document and the caller share the element, so the caller can go on filling it after it has
// been placed.
template <class Element, class... Args>
SharedPtr<Element> DocumentImpl::Add(Args&&... args) {
  auto element = std::make_shared<Element>(std::forward<Args>(args)...);
  Insert(element);
  return element;
}

// The container opened last receives the element. With A and then B open, elements go to B; after
// one PopContainer they go to A, and after another to the top level.
void DocumentImpl::Insert(SharedPtr<CElement> element) {
  if (m_openContainers.empty()) {
    m_children.Append(std::move(element));
  } else {
    m_openContainers.back()->Insert(std::move(element));
  }
}

// Only opens the container. It has to be inserted separately, as AddGroup does, or its contents
// will not be written with the document.
void DocumentImpl::PushContainer(SharedPtr<IInsertable> container) {
  m_openContainers.push_back(std::move(container));
}

// A call with nothing open is ignored.
void DocumentImpl::PopContainer() {
  if (!m_openContainers.empty()) m_openContainers.pop_back();
}

// All three go together: a table left in the index would take values without being part of the
// document, and a container left open would swallow the elements added next.
void DocumentImpl::Clear() {
  m_children = {};
  // Not clear(): it would keep the buckets, and wipe them all again after every listing line.
  m_tablesById = decltype(m_tablesById)();
  m_openContainers.clear();
}

// Looks only at the top level, so elements inside groups are not found. An empty document gives
// null before an index is formed.
SharedPtr<IElement> DocumentImpl::GetChild(bool last) const {
  if (IsEmpty()) return nullptr;
  return m_children.at(last ? m_children.size() - 1 : 0);
}

SharedPtr<ITable> DocumentImpl::FindOrAddTable(const UString& id, const UString& title,
                                               std::optional<UString> matrixUnits) {
  // A known id wins over the other arguments. Asking for "T" titled "First" and then for "T"
  // titled "Second" returns the first table with its title unchanged, even if it lies in a
  // container that is no longer open.
  if (auto known = GetTable(id, false)) return known;
  auto table = Add<TableImpl>(id, title, std::move(matrixUnits));
  // Tables without an id are not indexed, so each call with an empty id adds a new table.
  if (!id.empty()) m_tablesById.emplace(id, table);
  return table;
}

SharedPtr<ITable> DocumentImpl::AddTable(const UString& id, const UString& title) {
  return FindOrAddTable(id, title);
}

// Passing units, even empty ones, gives the new table a matrix units value, which AddTable leaves
// unset. A table already known by this id is returned as it is.
SharedPtr<ITable> DocumentImpl::AddMatrixTable(const UString& id, const UString& title,
                                               const UString& units) {
  return FindOrAddTable(id, title, units);
}

SharedPtr<ITable> DocumentImpl::GetTable(const UString& id, bool create) {
  const auto known = m_tablesById.find(id);
  if (known != m_tablesById.end()) return known->second;
  // FindOrAddTable calls back with create set to false, so the two cannot go round in circles.
  return create ? FindOrAddTable(id) : nullptr;
}

// Forgets the id but leaves the table in the document, so the next request for that id adds a
// second table. An empty id forgets them all.
void DocumentImpl::RemoveTableId(const UString& id) {
  if (id.empty()) {
    m_tablesById.clear();
  } else {
    m_tablesById.erase(id);
  }
}

// The table belongs to neither the document nor the index until the caller passes it to
// InsertTable.
SharedPtr<ITable> DocumentImpl::CreateTable(const UString& id) {
  return std::make_shared<TableImpl>(id, UString());
}

// Takes only tables of this module's own class: null or another implementation of ITable fails the
// cast and gives false. The table is not indexed, so GetTable does not find it by its id.
bool DocumentImpl::InsertTable(SharedPtr<ITable> table) {
  auto own = std::dynamic_pointer_cast<TableImpl>(std::move(table));
  if (!Error::Always(own != nullptr, "!nTable.isNull()", kSourceName, __LINE__)) return false;
  Insert(std::move(own));
  return true;
}

SharedPtr<IParagraph> DocumentImpl::AddParagraph(const UString& text) {
  return Add<ParagraphImpl>(text);
}

void DocumentImpl::AddBreak() { Add<BreakImpl>(); }

void DocumentImpl::AddHorizontalRule() { Add<HorizontalRuleImpl>(); }

SharedPtr<IList> DocumentImpl::AddList(unsigned kind) { return Add<ListImpl>(kind); }

SharedPtr<IPreText> DocumentImpl::AddPreText(const UString& text) { return Add<PreImpl>(text); }

SharedPtr<IHeading> DocumentImpl::AddHeading(const UString& text, unsigned level) {
  return Add<HeadingImpl>(text, level);
}

SharedPtr<IDiv> DocumentImpl::AddDiv(const UString& id) { return Add<DivImpl>(id); }

// The group stays open, so each call needs a matching PopContainer. Without one, the next group
// would be nested in this one instead of following it.
SharedPtr<IGroup> DocumentImpl::AddGroup(const UString& id, const UString& title) {
  auto group = Add<GroupImpl>(id, title);
  PushContainer(group);
  return group;
}

// As in the other value methods below, the table is created where elements are being inserted if
// the id is new. The value object is handed its table and returned, but is not itself inserted
// into the document.
SharedPtr<IBool> DocumentImpl::AddBool(const UString& tableId, const UString& name, bool value) {
  return std::make_shared<BoolImpl>(*FindOrAddTable(tableId), name, value);
}

SharedPtr<IString> DocumentImpl::AddString(const UString& tableId, const UString& name,
                                           const UString& value) {
  return std::make_shared<StringImpl>(*FindOrAddTable(tableId), name, value);
}

SharedPtr<IInteger> DocumentImpl::AddInteger(const UString& tableId, const UString& name,
                                             int value) {
  return std::make_shared<IntegerImpl>(*FindOrAddTable(tableId), name, value);
}

SharedPtr<IColor> DocumentImpl::AddColor(const UString& tableId, const UString& name,
                                         const UString& text, const UString& color) {
  return std::make_shared<ColorImpl>(*FindOrAddTable(tableId), name, text, color);
}

SharedPtr<IReal> DocumentImpl::AddReal(const UString& tableId, const UString& name, double value,
                                       unsigned partTag, const Part::Unit::MeasureRef& measure) {
  return std::make_shared<RealImpl>(*FindOrAddTable(tableId), name, value, partTag, measure);
}

// The title counts only if this call creates the table. Labels and values must each point to three
// entries, as the array sizes in the signature are not enforced.
SharedPtr<ICoordUnits> DocumentImpl::AddCoordinates(const UString& tableId, const UString& title,
                                                    const UString& name, const UString labels[3],
                                                    const double values[3], unsigned partTag,
                                                    const Part::Unit::MeasureRef& measure) {
  return std::make_shared<CoordUnitsImpl>(*FindOrAddTable(tableId, title), name, labels, values,
                                          partTag, measure);
}

SharedPtr<IPoint> DocumentImpl::AddPoint(const UString& tableId, const UString& title,
                                         const UString& name, const double first[3],
                                         const double second[3], unsigned partTag) {
  return std::make_shared<PointImpl>(*FindOrAddTable(tableId, title), name, first, second,
                                     PointImpl::kAxesThenWorkAxes, partTag);
}

SharedPtr<IPoint> DocumentImpl::AddSinglePoint(const UString& tableId, const UString& title,
                                               const UString& name, const double point[3],
                                               bool firstKind, unsigned partTag) {
  // There is no second point, so null is passed for it, and firstKind decides which axes the
  // single point is shown in.
  return std::make_shared<PointImpl>(*FindOrAddTable(tableId, title), name, point, nullptr,
                                     firstKind ? PointImpl::kAxes : PointImpl::kWorkAxes, partTag);
}

// The nine numbers are three axis vectors one after the other: entries 0 to 2 for X, 3 to 5 for Y
// and 6 to 8 for Z. The table id must not be empty, because AddPoint finds the returned table
// again through it.
SharedPtr<ITable> DocumentImpl::AddMatrix(const UString& tableId, const UString& title,
                                          const double matrix[9]) {
  struct AxisLabel {
    const char* key;
    const char* text;
    const char* category;
  };
  static constexpr AxisLabel kAxisLabels[] = {
      {"XAxisVectorLabel", "X-axis Vector", "Info-Object X-Axis Label"},
      {"YAxisVectorLabel", "Y-axis Vector", "Info-Object Y-Axis Label"},
      {"ZAxisVectorLabel", "Z-axis Vector", "Info-Object Z-Axis Label"},
  };
  auto table = FindOrAddTable(tableId, title);
  for (int i = 0; i < 3; ++i) {
    const AxisLabel& label = kAxisLabels[i];
    // For i = 1 this points at entry 3, the start of the Y axis.
    const double* axis = matrix + 3 * i;
    double mapped[3];
    map11(axis, mapped);
    // Each axis makes one point from the vector as given and the vector that map11 filled in.
    AddPoint(tableId, i == 0 ? title : UString(),
             System::L10N::Localize("Vaziver_DocumentCreatorImpl", label.key, label.text,
                                    label.category),
             axis, mapped, 0);
  }
  return table;
}

void DocumentImpl::WriteHtml(HtmlBuilder& html, int, int depth) {
  html << R"(<body id="VyrnBody" contentEditable="true" >)";
  m_children.WriteHtml(html, depth);
  // A pre block that the last child left pending has to be closed before the body ends.
  html.ClosePendingPreBlock();
  html << "</body>";
}

void DocumentImpl::WriteText(UStringBuilder& text, int, int depth) const {
  m_children.WriteText(text, depth);
}

}  // namespace Zanth::Vaziver
