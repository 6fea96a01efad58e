// Ordered sequences of nodes, the one currency between coordinators, views, filters and sorting.
//
//   FilteredNodeList visible(tree->GetNodeList(), tree->GetVisibleNodesFilter());
//   for (Node* node = visible.First(); node != nullptr; node = visible.Next(node)) Show(node);
//
//   IndexedNodeList rows(&visible, 200);   // positions, with a window of 200 cached nodes
//   Node* row = rows.GetNode(1000);
//
// Lists never own the nodes they show, nor the lists and filters they are built on. An iterator is
// valid while its list and the node it stands on exist. Everything here belongs to the UI thread.
#pragma once

#include <unordered_map>

#include "qelutils/export.h"
#include "qelutils/vadovid/node.h"

namespace Zanth::Vaziver::VADOvid {

class QELUTILS_API INodeListIterator : public Memory::Allocated {
 public:
  virtual ~INodeListIterator() = default;
  /// Each moves and answers the node it now stands on, or null off the end. After null only First
  /// and Last are sure to restart the walk.
  virtual Node* Next() = 0;
  virtual Node* Prev() = 0;
  virtual Node* First() = 0;
  virtual Node* Last() = 0;
};

class QELUTILS_API INodeList : public Memory::Allocated {
 public:
  virtual ~INodeList() = default;
  /// A new iterator that the caller deletes.
  virtual INodeListIterator* CreateIterator() = 0;
  virtual Node* First() = 0;
  virtual Node* Last() = 0;
  virtual Node* Next(Node* node) = 0;
  virtual Node* Prev(Node* node) = 0;
  virtual bool Contains(Node* node) = 0;
  /// The coordinator has applied `action` to `nodes`, a list valid only during the call.
  virtual void OnActionForNodes(NodeAction action, INodeList* nodes) = 0;
  /// The indentation of `node` as this list shows it, counted from `ancestor` when given.
  virtual int GetTreeDepth(Node* node, Node* ancestor) const = 0;
  virtual void ResetCache() = 0;
};

class QELUTILS_API IFilterNode : public Memory::Allocated {
 public:
  /// True when the node passes.
  virtual bool FilterNode(Node* node) = 0;
  /// The node from which depths are counted in a filtered list; null for the list's own rule.
  virtual Node* GetTreeDepthAncestor() const;
  virtual ~IFilterNode() = default;
};

/// An explicit array of nodes. A recursive one stands for each entry followed by its subtree.
class QELUTILS_API ArrayNodeList : public INodeList {
 public:
  ArrayNodeList() = default;
  ArrayNodeList(int count, Node* const* nodes);

  INodeListIterator* CreateIterator() override;
  Node* First() override;
  Node* Last() override;
  Node* Next(Node* node) override;
  Node* Prev(Node* node) override;
  bool Contains(Node* node) override;
  void OnActionForNodes(NodeAction action, INodeList* nodes) override;
  int GetTreeDepth(Node* node, Node* ancestor) const override;
  void ResetCache() override;
  virtual void RemoveAll();
  /// Adds the node at the end unless the list contains it already.
  virtual void Append(Node* node);

  Node* GetNode(int index) const { return m_nodes[index]; }
  int GetNodeCount() const { return m_nodes.GetSize(); }
  bool IsRecursive() const { return m_recursive; }
  void SetRecursive(bool recursive) { m_recursive = recursive; }

 protected:
  const NodeArray& GetNodes() const { return m_nodes; }
  /// An index equal to the count appends.
  void SetNode(int index, Node* node);
  void SetNodeCount(int count);

 private:
  int IndexForNode(Node* node);
  int EntryIndex(Node* node);
  void RebuildIndex();

  NodeArray m_nodes;
  bool m_recursive = false;
  // The position of each entry's first occurrence; rebuilt after an entry is overwritten.
  std::unordered_map<Node*, int> m_index;
  bool m_indexStale = false;
};

/// Walks the subtree of a root depth first, whatever the nodes' expansion and visibility.
class QELUTILS_API TreeNodeListIterator : public INodeListIterator {
 public:
  TreeNodeListIterator(Node* root, bool includeRoot);
  Node* Next() override;
  Node* Prev() override;
  Node* First() override;
  Node* Last() override;
  void SetRootNode(Node* root);

 private:
  Node* m_rootNode = nullptr;
  Node* m_currentNode = nullptr;
  bool m_includeRoot;
};

/// Every node below a root (not the root), depth first. Each tree keeps one over its pseudo-root.
class QELUTILS_API TreeNodeList : public INodeList {
 public:
  explicit TreeNodeList(Node* root);

  INodeListIterator* CreateIterator() override;
  Node* First() override;
  Node* Last() override;
  Node* Next(Node* node) override;
  Node* Prev(Node* node) override;
  /// True for a node added to any tree.
  bool Contains(Node* node) override;
  void OnActionForNodes(NodeAction action, INodeList* nodes) override;
  int GetTreeDepth(Node* node, Node* ancestor) const override;
  void ResetCache() override;

 private:
  Node* GetRootNode() const { return m_rootNode; }
  void SetRootNode(Node* root) { m_rootNode = root; }

  Node* m_rootNode;
};

/// Another list seen through a filter.
class QELUTILS_API FilteredNodeList : public INodeList {
 public:
  FilteredNodeList(INodeList* list, IFilterNode* filter);
  ~FilteredNodeList() override;

  INodeListIterator* CreateIterator() override;
  Node* First() override;
  Node* Last() override;
  Node* Next(Node* node) override;
  Node* Prev(Node* node) override;
  bool Contains(Node* node) override;
  void OnActionForNodes(NodeAction action, INodeList* nodes) override;
  int GetTreeDepth(Node* node, Node* ancestor) const override;
  void ResetCache() override;
  void SetList(INodeList* list) { m_list = list; }
  void SetFilter(IFilterNode* filter) { m_filter = filter; }

 private:
  INodeList* GetList() const { return m_list; }
  IFilterNode* GetFilter() const { return m_filter; }
  bool Passes(Node* node) const;

  INodeList* m_list;
  IFilterNode* m_filter;
};

/// Another list with positions. It caches a window of nodes around the last position asked for;
/// a negative maximum caches the whole list.
class QELUTILS_API IndexedNodeList : public INodeList {
 public:
  /// A null list stands for the shared empty list.
  IndexedNodeList(INodeList* list, int maxCacheSize);

  INodeListIterator* CreateIterator() override;
  Node* First() override;
  Node* Last() override;
  Node* Next(Node* node) override;
  Node* Prev(Node* node) override;
  bool Contains(Node* node) override;
  /// Passes the action on, then forgets size and window after a change of structure or
  /// visibility.
  void OnActionForNodes(NodeAction action, INodeList* nodes) override;
  int GetTreeDepth(Node* node, Node* ancestor) const override;
  void ResetCache() override;

  void SetList(INodeList* list);
  INodeList* GetList() const { return m_list; }
  int GetSize();
  /// Null outside 0 to size - 1.
  Node* GetNode(int index);
  /// -1 when the list does not hold the node.
  int GetIndexForNode(Node* node);
  int GetCachedNodeCount() const { return m_cache.GetSize(); }

 protected:
  bool IsIndexCached(int index) const;
  Node* GetCachedNode(int position) const { return m_cache[position]; }
  const NodeArray& GetCachedNodes() const { return m_cache; }
  NodeArray& GetCachedNodes() { return m_cache; }
  void SetCachedNode(int position, Node* node);
  void SetCachedNodeCount(int count) { m_cache.SetSize(count); }
  /// Fills the window around `index`.
  virtual void UpdateCache(int index);

 private:
  int GetMaxCacheSize() const { return m_maxCacheSize; }
  void SetMaxCacheSize(int size) { m_maxCacheSize = size; }
  int ScanCache(Node* node) const;

  INodeList* m_list;
  NodeArray m_cache;
  int m_size = -1;
  int m_maxCacheSize;
  int m_firstCachedIndex = -1;
  int m_lastFoundIndex = -1;
};

class QELUTILS_API VisibleNodesFilter : public IFilterNode {
 public:
  bool FilterNode(Node* node) override;
};

class QELUTILS_API SelectedNodesFilter : public IFilterNode {
 public:
  bool FilterNode(Node* node) override;
};

/// The children of one node; with no branch root, the tree's top-level nodes.
class QELUTILS_API TopLevelNodesFilter : public IFilterNode {
 public:
  bool FilterNode(Node* node) override;
  Node* GetBranchRootNode() const { return m_branchRootNode; }
  void SetBranchRootNode(Node* node) { m_branchRootNode = node; }

 private:
  Node* m_branchRootNode = nullptr;
};

/// The strict descendants of one node, indented from it.
class QELUTILS_API DecendantNodesFilter : public IFilterNode {
 public:
  bool FilterNode(Node* node) override;
  Node* GetTreeDepthAncestor() const override { return m_ancestorNode; }
  Node* GetAncestorNode() const { return m_ancestorNode; }
  void SetAncestorNode(Node* node) { m_ancestorNode = node; }

 private:
  Node* m_ancestorNode = nullptr;
};

}  // namespace Zanth::Vaziver::VADOvid
