// Columns and sorting. A SortOptions compares the cell texts of a column, or asks a comparer of
// the client's; a SortedNodeList shows another list in that order while keeping every node
// directly under its parent.
//
//   SortedNodeList sorted(tree->GetVisibleNodeList(), new SortOptions(&nameColumn, true));
//   for (Node* node = sorted.First(); node != nullptr; node = sorted.Next(node)) Show(node);
//
// Options borrow their column and comparer. Everything here belongs to the UI thread.
#pragma once

#include "qelutils/export.h"
#include "qelutils/vadovid/node_list.h"

namespace Zanth::Vaziver::VADOvid {

class QELUTILS_API ICompareNodes {
 public:
  /// True when `one` sorts before `two`.
  virtual bool LessThan(Node* one, Node* two) const = 0;
  virtual ~ICompareNodes() = default;
};

/// A column of a navigator, implemented by the UI library.
class QELUTILS_API IColumn {
 public:
  enum ColumnType : int { TEXT = 0, SPOTS = 1 };
  /// Where cells are read: from the node's base, or from the node itself.
  enum ColumnSource : int { BASE_NODE = 0, OWN_NODE = 1 };
  enum SortType : int {
    SORT_TYPE_NONE = 0,
    SORT_TYPE_TEXT = 1,          ///< Collated text.
    SORT_TYPE_NUMERIC = 2,       ///< Each text read as a number.
    SORT_TYPE_ALPHANUMERIC = 3,  ///< Runs of digits compare as numbers.
    SORT_TYPE_CUSTOM = 4,        ///< The column is an ICompareNodes.
  };

  virtual UString GetColumnTitle() = 0;
  virtual int GetColumnWidth() = 0;
  virtual ColumnType GetColumnType() = 0;
  virtual ColumnSource GetColumnSource();
  virtual SortType GetSortType() = 0;
  /// The node's text in this column; false when it has none.
  virtual bool GetCellText(Node* node, UString* text) = 0;
  virtual bool IsCellEditable(Node* node) = 0;
  virtual bool SetCellText(Node* node, const UString& text) = 0;
  virtual bool GetCellIcon(Node* node, UString* icon) = 0;
  virtual bool CanBeFirstColumn() const;
  virtual void OnWidthChanged(int width);
  virtual ~IColumn() = default;
};

class QELUTILS_API SortOptions : public ICompareNodes, public Memory::Allocated {
 public:
  /// Sorts by the column's cells, recursively. A custom column must be an ICompareNodes.
  SortOptions(IColumn* column, bool ascending);
  SortOptions(ICompareNodes* comparer, bool ascending, bool recursively);
  SortOptions(ICompareNodes* comparer, bool ascending);
  /// A copy that compares through itself where the original compared through itself.
  SortOptions(const SortOptions& other);
  SortOptions& operator=(const SortOptions&) = delete;

  /// By the column's cells; false without a column. Nodes without a text come first.
  bool LessThan(Node* one, Node* two) const override;

  IColumn* GetSortColumn() const { return m_sortColumn; }
  void SetSortColumn(IColumn* column) { m_sortColumn = column; }
  /// Null for options made from a custom column that is no ICompareNodes: they keep the order.
  ICompareNodes* GetComparator() const { return m_comparator; }
  void SetComparator(ICompareNodes* comparer) { m_comparator = comparer; }
  bool GetSortAscending() const { return m_sortAscending; }
  bool GetSortRecursively() const { return m_sortRecursively; }

 protected:
  bool CompareStringValues(const UString& first, const UString& second) const;

 private:
  void SetSortAscending(bool ascending) { m_sortAscending = ascending; }
  void SetSortRecursively(bool recursively) { m_sortRecursively = recursively; }

  IColumn* m_sortColumn = nullptr;
  ICompareNodes* m_comparator = nullptr;
  bool m_sortAscending = true;
  bool m_sortRecursively = true;
};

/// Another list in the order of its options, children directly under their parents and sorted
/// among their siblings. It caches and sorts the whole list once per change of its source. Without
/// options it shows the source in source order.
class QELUTILS_API SortedNodeList : public IndexedNodeList {
 public:
  /// Takes `options`.
  SortedNodeList(INodeList* list, SortOptions* options);
  ~SortedNodeList() override;

  INodeListIterator* CreateIterator() override;
  Node* First() override;
  Node* Last() override;
  Node* Next(Node* node) override;
  Node* Prev(Node* node) override;
  void ResetCache() override;
  /// Takes `options`, deleting different earlier ones, and sorts again.
  virtual void SetSortOptions(SortOptions* options);
  SortOptions* GetOptions() const { return m_options; }
  bool GetResetCacheAfterSort() const { return m_resetCacheAfterSort; }

 protected:
  void UpdateCache(int index) override;
  virtual void SortCache();

 private:
  bool IsSortingCache() const { return m_sorting; }
  Node* GetParentNodeInList(Node* node);
  int GetTreeDepthInList(Node* node);
  bool Compare(Node* one, Node* two);
  void FillAndSort(int index);

  SortOptions* m_options;
  bool m_sorting = false;
  bool m_resetCacheAfterSort = false;
};

}  // namespace Zanth::Vaziver::VADOvid
