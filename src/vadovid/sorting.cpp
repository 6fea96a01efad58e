#include "qelutils/vadovid/sorting.h"

#include <algorithm>
#include <vector>

#include "korv/error.h"
#include "korv/numbers.h"
#include "korv/scope_exit.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

// A cell's text as atof reads it, with "." the decimal point whatever the locale.
double AsNumber(const UString& text) { return Numbers::ReadReal(text.view()).value; }

bool CellText(IColumn* column, Node* node, UString* text) {
  Node* source = column->GetColumnSource() == IColumn::BASE_NODE ? node->GetBase() : node;
  return column->GetCellText(source, text);
}

}  // namespace

IColumn::ColumnSource IColumn::GetColumnSource() { return BASE_NODE; }
bool IColumn::CanBeFirstColumn() const {
  return const_cast<IColumn*>(this)->GetColumnType() != SPOTS;
}
void IColumn::OnWidthChanged(int) {}

SortOptions::SortOptions(IColumn* column, bool ascending)
    : m_sortColumn(column), m_sortAscending(ascending), m_sortRecursively(true) {
  if (!Error::Check(column != nullptr, "column != 0")) return;
  Error::Check(column->GetSortType() != IColumn::SORT_TYPE_NONE,
               "column->GetSortType() != IColumn::SORT_TYPE_NONE");
  Error::Check(column->GetColumnType() == IColumn::TEXT ||
                   column->GetSortType() == IColumn::SORT_TYPE_CUSTOM,
               "column->GetColumnType() == IColumn::TEXT || column->GetSortType() == "
               "IColumn::SORT_TYPE_CUSTOM");
  if (column->GetSortType() != IColumn::SORT_TYPE_CUSTOM) {
    m_comparator = this;
    return;
  }
  m_comparator = dynamic_cast<ICompareNodes*>(column);
  if (m_comparator == nullptr && Error::IsChecking()) {
    ERROR_assertion_failed(KORV_HERE, "%s\n%s", "comparator != NULL",
                           "Custom sort columns must implement ICompareNodes");
  }
}

SortOptions::SortOptions(ICompareNodes* comparer, bool ascending, bool recursively)
    : m_comparator(comparer), m_sortAscending(ascending), m_sortRecursively(recursively) {
  Error::Check(comparer != nullptr, "comp != 0");
}

SortOptions::SortOptions(ICompareNodes* comparer, bool ascending)
    : SortOptions(comparer, ascending, true) {}

SortOptions::SortOptions(const SortOptions& other)
    : m_sortColumn(other.m_sortColumn),
      m_comparator(other.m_comparator == &other ? this : other.m_comparator),
      m_sortAscending(other.m_sortAscending),
      m_sortRecursively(other.m_sortRecursively) {}

bool SortOptions::LessThan(Node* one, Node* two) const {
  if (m_sortColumn == nullptr) return false;
  UString first;
  UString second;
  const bool firstHasText = CellText(m_sortColumn, one, &first);
  const bool secondHasText = CellText(m_sortColumn, two, &second);
  if (!firstHasText) return secondHasText;
  if (!secondHasText) return false;
  return CompareStringValues(first, second);
}

bool SortOptions::CompareStringValues(const UString& first, const UString& second) const {
  switch (m_sortColumn != nullptr ? m_sortColumn->GetSortType() : IColumn::SORT_TYPE_TEXT) {
    case IColumn::SORT_TYPE_NUMERIC:
      return AsNumber(second) > AsNumber(first);
    case IColumn::SORT_TYPE_ALPHANUMERIC:
      return UStringAlphanumericCollation(first, second) < 0;
    default:
      return first.collate(second) < 0;
  }
}

namespace {

// A position in a sorted list, for walks that do not hold a node.
class SortedListIterator : public INodeListIterator {
 public:
  explicit SortedListIterator(SortedNodeList* list) : m_list(list), m_size(list->GetSize()) {}
  Node* First() override { return At(m_position = 0); }
  Node* Last() override { return At(m_position = m_size - 1); }
  Node* Next() override { return At(m_position = std::min(m_position + 1, m_size)); }
  Node* Prev() override { return At(m_position = std::max(m_position - 1, -1)); }

 private:
  Node* At(int position) const {
    return position >= 0 && position < m_size ? m_list->GetNode(position) : nullptr;
  }

  SortedNodeList* m_list;
  int m_position = -1;
  int m_size;
};

}  // namespace

SortedNodeList::SortedNodeList(INodeList* list, SortOptions* options)
    : IndexedNodeList(list, -1), m_options(options) {}

SortedNodeList::~SortedNodeList() { delete m_options; }

INodeListIterator* SortedNodeList::CreateIterator() { return new SortedListIterator(this); }

Node* SortedNodeList::First() { return GetSize() > 0 ? GetNode(0) : nullptr; }
Node* SortedNodeList::Last() { return GetSize() > 0 ? GetNode(GetSize() - 1) : nullptr; }

Node* SortedNodeList::Next(Node* node) {
  const int index = GetIndexForNode(node);
  return index >= 0 && index + 1 < GetSize() ? GetNode(index + 1) : nullptr;
}

Node* SortedNodeList::Prev(Node* node) {
  const int index = GetIndexForNode(node);
  return index > 0 ? GetNode(index - 1) : nullptr;
}

void SortedNodeList::ResetCache() {
  if (m_sorting) {
    m_resetCacheAfterSort = true;
    return;
  }
  IndexedNodeList::ResetCache();
}

void SortedNodeList::SetSortOptions(SortOptions* options) {
  if (options != m_options) delete m_options;
  m_options = options;
  // Without options the list shows its source's order, which the cache no longer holds.
  if (m_options == nullptr) return IndexedNodeList::ResetCache();
  SortCache();
}

void SortedNodeList::UpdateCache(int index) {
  if (!Error::Always(!m_sorting, "!IsSortingCache()")) return;
  FillAndSort(index);
  if (!m_resetCacheAfterSort) return;
  // A comparison made the source change under the sort: sort the new contents once more.
  IndexedNodeList::ResetCache();
  FillAndSort(index);
  Error::Check(!m_resetCacheAfterSort, "!GetResetCacheAfterSort()");
  m_resetCacheAfterSort = false;
}

void SortedNodeList::FillAndSort(int index) {
  IndexedNodeList::UpdateCache(index);
  m_resetCacheAfterSort = false;
  SortCache();
}

Node* SortedNodeList::GetParentNodeInList(Node* node) {
  INodeList* source = GetList();
  Node* up = node->GetParentNode();
  while (up != nullptr && !source->Contains(up)) up = up->GetParentNode();
  return up;
}

int SortedNodeList::GetTreeDepthInList(Node* node) {
  int depth = 0;
  for (Node* up = GetParentNodeInList(node); up != nullptr; up = GetParentNodeInList(up)) ++depth;
  return depth;
}

bool SortedNodeList::Compare(Node* one, Node* two) {
  // Both are lifted to the ancestors that are siblings in the list, so that children stay under
  // their parents; a node and its own descendant lift to one node and compare equal.
  int depthOne = GetTreeDepthInList(one);
  int depthTwo = GetTreeDepthInList(two);
  for (; depthOne > depthTwo; --depthOne) one = GetParentNodeInList(one);
  for (; depthTwo > depthOne; --depthTwo) two = GetParentNodeInList(two);
  if (!Error::Check(one != nullptr && two != nullptr, "one != nullptr && two != nullptr") ||
      !Error::Check(GetTreeDepthInList(one) == GetTreeDepthInList(two),
                    "GetTreeDepthInList(one) == GetTreeDepthInList(two)")) {
    return false;
  }
  for (;;) {
    Node* upOne = GetParentNodeInList(one);
    Node* upTwo = GetParentNodeInList(two);
    if (upOne == upTwo || upOne == nullptr || upTwo == nullptr) break;
    one = upOne;
    two = upTwo;
  }
  Error::Check(GetParentNodeInList(one) == GetParentNodeInList(two),
               "GetParentNodeInList(one) == GetParentNodeInList(two)");
  if (one == two) return false;
  const ICompareNodes* comparer = m_options->GetComparator();
  return m_options->GetSortAscending() ? comparer->LessThan(one, two)
                                       : comparer->LessThan(two, one);
}

void SortedNodeList::SortCache() {
  if (m_options == nullptr || m_options->GetComparator() == nullptr) return;
  NodeArray& cache = GetCachedNodes();
  const int count = cache.GetSize();
  if (count < 2) return;
  m_sorting = true;
  const ScopeExit done([this] { m_sorting = false; });
  // Sorted on a copy, stable: the comparison is no strict weak order, and a comparer that throws
  // half-way must not lose nodes.
  std::vector<Node*> sorted(cache.GetValuesArray(), cache.GetValuesArray() + count);
  try {
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](Node* one, Node* two) { return Compare(one, two); });
  } catch (const std::exception& caught) {
    // The cache is not in order now: the next lookup fills and sorts it again.
    m_sorting = false;
    IndexedNodeList::ResetCache();
    Error::Capture(caught).Rethrow();
  }
  if (cache.GetSize() != count) return;
  for (int i = 0; i < count; ++i) cache.SetValue(i, sorted[i]);
}

}  // namespace Zanth::Vaziver::VADOvid
