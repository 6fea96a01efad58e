/*
 * Keeps nodes in an array and, beside it, a map from node to position that is rebuilt on the first
 * lookup after m_indexStale is set. In recursive mode each entry stands for its whole subtree,
 * parent first, and IndexForNode leads from a descendant to an entry above it. The list is walked
 * by node, through Next and Prev, or by position, through the iterator that CreateIterator picks
 * for the mode. A change that replaces or drops entries must mark the map stale.
 */
#include "korv/error.h"
#include "qelutils/vadovid/node_list.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

Node* DeepestLastDescendant(Node* node) {
  while (node->GetChildNodeCount() > 0) node = node->GetNthChild(node->GetChildNodeCount() - 1);
  return node;
}

// The position runs from -1, before the first, to Count(), past the last. With three nodes, Next
// gives 0, 1, 2 and then stops at 3, from which Prev steps back to 2.
class ArrayIterator : public INodeListIterator {
 public:
  explicit ArrayIterator(ArrayNodeList* list) : m_list(list) {}
  Node* Next() override { return At(m_position < Count() ? ++m_position : m_position); }
  Node* Prev() override { return At(m_position >= 0 ? --m_position : m_position); }
  Node* First() override { return At(m_position = 0); }
  Node* Last() override { return At(m_position = Count() - 1); }

 private:
  int Count() const { return m_list->GetNodeCount(); }
  Node* At(int position) const { return m_list->GetNode(position); }

  ArrayNodeList* m_list;
  int m_position = -1;
};

// Each entry, then its whole subtree, whatever the expansion of the nodes.
class RecursiveArrayIterator : public INodeListIterator {
 public:
  explicit RecursiveArrayIterator(ArrayNodeList* list) : m_list(list), m_subtree(nullptr, true) {}

  Node* First() override { return Enter(0, false); }
  Node* Last() override { return Enter(m_list->GetNodeCount() - 1, true); }
  Node* Next() override {
    if (m_position < 0) return First();
    if (m_position >= m_list->GetNodeCount()) return nullptr;
    if (Node* node = m_subtree.Next()) return node;
    return Enter(m_position + 1, false);
  }
  // Having run off the end, the walk answers null both ways until First or Last is called; from
  // before the front, Next starts over.
  Node* Prev() override {
    if (m_position < 0 || m_position >= m_list->GetNodeCount()) return nullptr;
    if (Node* node = m_subtree.Prev()) return node;
    return Enter(m_position - 1, true);
  }

 private:
  Node* Enter(int position, bool fromEnd) {
    m_position = position;
    Node* entry = m_list->GetNode(position);
    if (entry == nullptr) {
      // Records the side on which the walk ended: leaving entry 0 backwards gives -1, leaving the
      // last of three forwards gives 3.
      m_position = position < 0 ? -1 : m_list->GetNodeCount();
      return nullptr;
    }
    m_subtree.SetRootNode(entry);
    return fromEnd ? m_subtree.Last() : m_subtree.First();
  }

  ArrayNodeList* m_list;
  int m_position = -1;
  TreeNodeListIterator m_subtree;
};

}  // namespace

ArrayNodeList::ArrayNodeList(int count, Node* const* nodes) {
  if (count <= 0) return;
  m_nodes.SetValues(0, count, nodes);
  m_indexStale = true;
}

INodeListIterator* ArrayNodeList::CreateIterator() {
  // The mode is read once, here. Either iterator keeps a pointer to this list, which must outlive
  // it.
  if (m_recursive) return new RecursiveArrayIterator(this);
  return new ArrayIterator(this);
}

Node* ArrayNodeList::First() { return m_nodes[0]; }

Node* ArrayNodeList::Last() {
  Node* last = m_nodes[m_nodes.GetSize() - 1];
  return m_recursive && last != nullptr ? DeepestLastDescendant(last) : last;
}

Node* ArrayNodeList::Next(Node* node) {
  if (!Error::Check(node != nullptr, "node != nullptr") || node == nullptr) return nullptr;
  const int index = IndexForNode(node);
  if (!Error::Check(index != -1, "index != -1")) return nullptr;
  if (m_recursive) {
    if (Node* child = node->GetChildNode()) return child;
    Node* entry = m_nodes[index];
    // Climbs for the next branch but stops at the entry, whose own siblings are not its subtree.
    // With B and C under entry A, and D under B, D climbs to B and gives C; C climbs to A and
    // gives the next entry.
    for (Node* up = node; up != nullptr && up != entry; up = up->GetParent()) {
      if (Node* sibling = up->GetNextNode()) return sibling;
    }
  }
  return m_nodes[index + 1];
}

Node* ArrayNodeList::Prev(Node* node) {
  if (!Error::Check(node != nullptr, "node != nullptr") || node == nullptr) return nullptr;
  const int index = IndexForNode(node);
  if (!Error::Check(index != -1, "index != -1")) return nullptr;
  if (!m_recursive) return m_nodes[index - 1];
  if (node == m_nodes[index]) {
    Node* previous = m_nodes[index - 1];
    return previous != nullptr ? DeepestLastDescendant(previous) : nullptr;
  }
  if (Node* sibling = node->GetPrevNode()) return DeepestLastDescendant(sibling);
  // The parent itself: below the root of a detached subtree GetParentNode() would end the walk.
  return node->GetParent();
}

bool ArrayNodeList::Contains(Node* node) { return IndexForNode(node) != -1; }

void ArrayNodeList::OnActionForNodes(NodeAction, INodeList*) {}

int ArrayNodeList::GetTreeDepth(Node* node, Node* ancestor) const {
  if (node == nullptr) return 0;
  return ancestor != nullptr ? node->GetTreeDepthToAncestor(ancestor) : node->GetTreeDepth();
}

void ArrayNodeList::ResetCache() {}

void ArrayNodeList::RemoveAll() {
  m_nodes.SetSize(0);
  m_index.clear();
  m_indexStale = false;
}

void ArrayNodeList::Append(Node* node) {
  // In a recursive list a node below an entry is already contained: after A, appending its child B
  // adds nothing.
  if (Contains(node)) return;
  SetNode(m_nodes.GetSize(), node);
}

void ArrayNodeList::SetNode(int index, Node* node) {
  const int count = m_nodes.GetSize();
  if (index > count || index < 0) RaiseArrayIndexOutOfRange(index, count);
  if (index == count) {
    m_nodes.SetSize(count + 1);
    // Like RebuildIndex, emplace keeps the first position of a repeated node: in A, B, A the node
    // A is at 0.
    if (!m_indexStale) m_index.emplace(node, index);
  } else {
    m_indexStale = true;
  }
  m_nodes.SetValue(index, node);
}

void ArrayNodeList::SetNodeCount(int count) {
  // Shrinking leaves positions beyond the new end in the map. Growing moves none, and SetNode
  // marks the map when it fills a new slot.
  if (count < m_nodes.GetSize()) m_indexStale = true;
  m_nodes.SetSize(count);
}

void ArrayNodeList::RebuildIndex() {
  m_index.clear();
  for (int i = 0; i < m_nodes.GetSize(); ++i) m_index.emplace(m_nodes[i], i);
  m_indexStale = false;
}

int ArrayNodeList::EntryIndex(Node* node) {
  if (m_indexStale) RebuildIndex();
  const auto found = m_index.find(node);
  return found != m_index.end() ? found->second : -1;
}

// A node that is itself an entry answers with its own position, even below another entry;
// otherwise the nearest listed ancestor decides in recursive mode.
int ArrayNodeList::IndexForNode(Node* node) {
  if (node == nullptr || m_nodes.GetSize() == 0) return -1;
  const int index = EntryIndex(node);
  if (index != -1 || !m_recursive) return index;
  // Parents are followed whatever they are, so that the subtree of a detached entry counts too.
  for (Node* up = node->GetParent(); up != nullptr; up = up->GetParent()) {
    if (const int entry = EntryIndex(up); entry != -1) return entry;
  }
  return -1;
}

}  // namespace Zanth::Vaziver::VADOvid
