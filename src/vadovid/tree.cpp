#include "qelutils/vadovid/tree.h"

#include "errors.h"
#include "korv/error.h"
#include "live_nodes.h"
#include "qelutils/vadovid/node_list.h"
#include "qelutils/vadovid/reorder.h"

namespace Zanth::Vaziver::VADOvid {

TreeNode::TreeNode(Tree* tree) : m_tree(tree) { SetExpanded(true); }

Tree::Tree() {
  m_pseudoRoot = new TreeNode(this);
  m_nodeList = new TreeNodeList(m_pseudoRoot);
  m_visibleNodesFilter = new VisibleNodesFilter;
  m_visibleNodeList = new FilteredNodeList(m_nodeList, m_visibleNodesFilter);
  m_selectedNodesFilter = new SelectedNodesFilter;
  m_selectedNodeList = new FilteredNodeList(m_nodeList, m_selectedNodesFilter);
  m_selectedNodes = new std::set<Node*>;
}

Tree::~Tree() {
  if (ITreeOwner* owner = std::exchange(m_treeOwner, nullptr)) {
    LogErrorsOf([&] { owner->OnTreeDeleted(this); });
  }
  delete m_pseudoRoot;
  delete m_visibleNodeList;
  delete m_selectedNodeList;
  delete m_nodeList;
  delete m_visibleNodesFilter;
  delete m_selectedNodesFilter;
  delete m_selectedNodes;
}

void Tree::AddNode(Node* node) { m_pseudoRoot->AddNode(node); }
void Tree::AddNode(Node* node, Node* after) { m_pseudoRoot->AddNode(node, after); }
Node* Tree::GetRootNode() const { return m_pseudoRoot->GetChildNode(); }

void Tree::DeleteAllNodes() {
  // A view that hears of a removal may delete the removed node itself; that one is gone already.
  LiveNodes::Snapshot removed;
  const auto delete_removed = [&] { removed.ForEachLiving([](Node* node) { delete node; }); };
  try {
    while (Node* node = GetRootNode()) {
      removed.Take(node);
      node->RemoveNode();
    }
  } catch (...) {
    // The node left the tree although a view failed to hear of it: what has left is deleted
    // all the same, and the error travels on.
    delete_removed();
    throw;
  }
  m_selectedNodes->clear();
  m_preselectedNode = nullptr;
  delete_removed();
  Error::Check(GetRootNode() == nullptr, "GetRootNode() == nullptr");
}

void Tree::SortNodes(SortOptions* options) { m_pseudoRoot->SortChildNodes(options); }

void Tree::SetOwner(ITreeOwner* owner) {
  Error::Check(m_treeOwner == nullptr, "m_treeOwner == nullptr");
  m_treeOwner = owner;
}

Coordinator* Tree::GetCoordinator() {
  if (!Error::Check(m_treeOwner != nullptr, "m_treeOwner != nullptr")) return nullptr;
  return m_treeOwner->GetCoordinator(this);
}

ModuleRoot::ModuleRoot()
    : m_emptyNodeList(new ArrayNodeList),
      m_reorderNodeManager(new SimpleReorderableNodeManager(false, true)) {}

ModuleRoot::~ModuleRoot() {
  delete m_emptyNodeList;
  delete m_reorderNodeManager;
}

ModuleRoot& ModuleRoot::GetInstance() {
  static auto* root = new ModuleRoot;
  return *root;
}

}  // namespace Zanth::Vaziver::VADOvid
