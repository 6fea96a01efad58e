#include "korv/error.h"
#include "qelutils/vadovid/node_list.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

Node* DeepestLastDescendant(Node* node) {
  while (node->GetChildNodeCount() > 0) node = node->GetNthChild(node->GetChildNodeCount() - 1);
  return node;
}

}  // namespace

TreeNodeListIterator::TreeNodeListIterator(Node* root, bool includeRoot)
    : m_includeRoot(includeRoot) {
  SetRootNode(root);
}

void TreeNodeListIterator::SetRootNode(Node* root) {
  m_rootNode = root;
  m_currentNode = m_includeRoot ? nullptr : root;
}

Node* TreeNodeListIterator::First() {
  m_currentNode = m_rootNode;
  return m_includeRoot ? m_rootNode : Next();
}

Node* TreeNodeListIterator::Next() {
  if (m_currentNode == nullptr) return nullptr;
  Node* next = m_currentNode->GetChildNode();
  for (Node* up = m_currentNode; next == nullptr && up != nullptr && up != m_rootNode;
       up = up->GetParent()) {
    next = up->GetNextNode();
  }
  if (next == m_rootNode) next = nullptr;
  return m_currentNode = next;
}

Node* TreeNodeListIterator::Prev() {
  if (m_currentNode == nullptr || m_currentNode == m_rootNode) return m_currentNode = nullptr;
  if (Node* sibling = m_currentNode->GetPrevNode()) {
    return m_currentNode = DeepestLastDescendant(sibling);
  }
  // The parent is asked directly: below a detached root GetParentNode() would answer null.
  Node* parent = m_currentNode->GetParent();
  if (parent == m_rootNode) parent = m_includeRoot ? m_rootNode : nullptr;
  return m_currentNode = parent;
}

Node* TreeNodeListIterator::Last() {
  if (m_rootNode == nullptr) return nullptr;
  m_currentNode = DeepestLastDescendant(m_rootNode);
  return m_currentNode == m_rootNode && !m_includeRoot ? nullptr : m_currentNode;
}

TreeNodeList::TreeNodeList(Node* root) : m_rootNode(root) {
  Error::Check(root != nullptr, "rootNode != nullptr");
}

INodeListIterator* TreeNodeList::CreateIterator() {
  return new TreeNodeListIterator(m_rootNode, false);
}

Node* TreeNodeList::First() { return Next(m_rootNode); }

Node* TreeNodeList::Last() {
  const int count = m_rootNode->GetChildNodeCount();
  return count > 0 ? DeepestLastDescendant(m_rootNode->GetNthChild(count - 1)) : nullptr;
}

Node* TreeNodeList::Next(Node* node) {
  if (node == nullptr) return nullptr;
  if (Node* child = node->GetChildNode()) return child;
  for (Node* up = node; up != nullptr; up = up->GetParentNode()) {
    if (Node* sibling = up->GetNextNode()) return sibling;
  }
  return nullptr;
}

Node* TreeNodeList::Prev(Node* node) {
  if (!Error::Check(node != nullptr, "node != nullptr")) return nullptr;
  Node* sibling = node->GetPrevNode();
  Node* previous = sibling != nullptr ? DeepestLastDescendant(sibling) : node->GetParentNode();
  Error::Check(previous == nullptr || previous != GetRootNode(), "parent != GetRootNode()");
  return previous;
}

bool TreeNodeList::Contains(Node* node) {
  return Error::Check(node != nullptr, "node != nullptr") && node->IsAddedToTree();
}

void TreeNodeList::OnActionForNodes(NodeAction, INodeList*) {}

int TreeNodeList::GetTreeDepth(Node* node, Node* ancestor) const {
  if (node == nullptr) return 0;
  return ancestor != nullptr ? node->GetTreeDepthToAncestor(ancestor) : node->GetTreeDepth();
}

void TreeNodeList::ResetCache() {}

}  // namespace Zanth::Vaziver::VADOvid
