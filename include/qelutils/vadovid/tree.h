// A navigator's tree: an invisible pseudo-root whose children are the top-level nodes, the lists
// through which views read it, and the set of selected nodes that its coordinator keeps.
//
//   Tree* tree = new Tree;
//   tree->SetOwner(&owner);          // answers the coordinator; must outlive the tree
//   coordinator->SetTree(tree);      // the coordinator owns the tree from now on
//   tree->AddNode(new PartNode("bracket"));
//
// The tree owns its nodes, lists and filters. Everything here belongs to the UI thread.
#pragma once

#include <set>

#include "qelutils/export.h"
#include "qelutils/vadovid/node.h"

namespace Zanth::Vaziver::VADOvid {

class ArrayNodeList;
class FilteredNodeList;
class IReorderNodeManager;
class SelectedNodesFilter;
class TreeNodeList;
class VisibleNodesFilter;

/// The pseudo-root of a tree. It is created expanded, so top-level nodes start visible.
class QELUTILS_API TreeNode : public Node {
 public:
  explicit TreeNode(Tree* tree);
  Tree* GetTree() override { return m_tree; }

 protected:
  void SetTree(Tree* tree) { m_tree = tree; }

 private:
  Tree* m_tree;
};

/// Implemented by the client that owns a tree.
class QELUTILS_API ITreeOwner {
 public:
  /// The tree is being destroyed; its nodes still exist.
  virtual void OnTreeDeleted(Tree* tree) = 0;
  /// The coordinator that controls `tree`, or null. Also asked while that coordinator is being
  /// destroyed, so the owner must outlive it and cannot be part of it.
  virtual Coordinator* GetCoordinator(Tree* tree) = 0;
  virtual ~ITreeOwner() = default;
};

class QELUTILS_API Tree : public Memory::Allocated {
 public:
  Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  /// Tells the owner, then deletes every node, the lists and the filters.
  virtual ~Tree();

  void AddNode(Node* node);
  void AddNode(Node* node, Node* after);
  /// The first top-level node, or null.
  Node* GetRootNode() const;
  /// Removes the top-level nodes one by one, forgets the selection, then deletes them.
  void DeleteAllNodes();
  void SortNodes(SortOptions* options);
  /// A tree is given its owner once.
  void SetOwner(ITreeOwner* owner);
  ITreeOwner* GetOwner() const { return m_treeOwner; }

  TreeNode* GetPseudoRootNode() const { return m_pseudoRoot; }
  /// Every node, depth first, expanded or not.
  TreeNodeList* GetNodeList() const { return m_nodeList; }
  FilteredNodeList* GetVisibleNodeList() const { return m_visibleNodeList; }
  VisibleNodesFilter* GetVisibleNodesFilter() const { return m_visibleNodesFilter; }
  FilteredNodeList* GetSelectedNodeList() const { return m_selectedNodeList; }
  SelectedNodesFilter* GetSelectedNodesFilter() const { return m_selectedNodesFilter; }
  std::set<Node*>* GetSelectedNodes() const { return m_selectedNodes; }
  Node* GetPreselectedNode() const { return m_preselectedNode; }

 protected:
  friend class Coordinator;
  friend class Node;

  /// The owner's coordinator for this tree, or null.
  Coordinator* GetCoordinator();
  void SetPreselectedNode(Node* node) { m_preselectedNode = node; }
  // These replace a member without releasing the old one.
  void SetPseudoRootNode(TreeNode* node) { m_pseudoRoot = node; }
  void SetNodeList(TreeNodeList* list) { m_nodeList = list; }
  void SetVisibleNodeList(FilteredNodeList* list) { m_visibleNodeList = list; }
  void SetVisibleNodesFilter(VisibleNodesFilter* filter) { m_visibleNodesFilter = filter; }
  void SetSelectedNodeList(FilteredNodeList* list) { m_selectedNodeList = list; }
  void SetSelectedNodesFilter(SelectedNodesFilter* filter) { m_selectedNodesFilter = filter; }
  void SetSelectedNodes(std::set<Node*>* nodes) { m_selectedNodes = nodes; }

 private:
  TreeNode* m_pseudoRoot = nullptr;
  TreeNodeList* m_nodeList = nullptr;
  FilteredNodeList* m_visibleNodeList = nullptr;
  VisibleNodesFilter* m_visibleNodesFilter = nullptr;
  FilteredNodeList* m_selectedNodeList = nullptr;
  SelectedNodesFilter* m_selectedNodesFilter = nullptr;
  std::set<Node*>* m_selectedNodes = nullptr;
  Node* m_preselectedNode = nullptr;
  ITreeOwner* m_treeOwner = nullptr;
};

/// What coordinators and lists share, made on first use and kept for the process.
class QELUTILS_API ModuleRoot {
 public:
  static ModuleRoot& GetInstance();
  /// Always null: the manager is a singleton of its own.
  CoordinatorManager* GetCoordinatorManager() const { return m_coordinatorManager; }
  /// The list that stands in where a coordinator or an indexed list is given none.
  ArrayNodeList* GetEmptyNodeList() const { return m_emptyNodeList; }
  /// Drops only what every dragged node accepts.
  IReorderNodeManager* GetDefaultReorderNodeManager() const { return m_reorderNodeManager; }
  virtual ~ModuleRoot();

 private:
  ModuleRoot();

  CoordinatorManager* m_coordinatorManager = nullptr;
  ArrayNodeList* m_emptyNodeList;
  IReorderNodeManager* m_reorderNodeManager;
};

}  // namespace Zanth::Vaziver::VADOvid
