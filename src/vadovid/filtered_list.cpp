#include "korv/error.h"
#include "qelutils/vadovid/node_list.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

// Steps an iterator of the source until a node passes; owns that iterator.
class FilteringIterator : public INodeListIterator {
 public:
  FilteringIterator(INodeListIterator* source, IFilterNode* filter)
      : m_source(source), m_filter(filter) {}
  Node* First() override { return Skip(m_source->First(), &INodeListIterator::Next); }
  Node* Last() override { return Skip(m_source->Last(), &INodeListIterator::Prev); }
  Node* Next() override { return Skip(m_source->Next(), &INodeListIterator::Next); }
  Node* Prev() override { return Skip(m_source->Prev(), &INodeListIterator::Prev); }

 private:
  Node* Skip(Node* node, Node* (INodeListIterator::*step)()) {
    while (node != nullptr && m_filter != nullptr && !m_filter->FilterNode(node)) {
      node = (m_source.get()->*step)();
    }
    return node;
  }

  Memory::ScopedPtr<INodeListIterator> m_source;
  IFilterNode* m_filter;
};

class EmptyIterator : public INodeListIterator {
 public:
  Node* Next() override { return nullptr; }
  Node* Prev() override { return nullptr; }
  Node* First() override { return nullptr; }
  Node* Last() override { return nullptr; }
};

}  // namespace

Node* IFilterNode::GetTreeDepthAncestor() const { return nullptr; }

FilteredNodeList::FilteredNodeList(INodeList* list, IFilterNode* filter)
    : m_list(list), m_filter(filter) {}

FilteredNodeList::~FilteredNodeList() {
  m_list = nullptr;
  m_filter = nullptr;
}

bool FilteredNodeList::Passes(Node* node) const {
  return m_filter == nullptr || m_filter->FilterNode(node);
}

INodeListIterator* FilteredNodeList::CreateIterator() {
  if (m_list == nullptr) return new EmptyIterator;
  return new FilteringIterator(m_list->CreateIterator(), m_filter);
}

Node* FilteredNodeList::First() {
  if (m_list == nullptr) return nullptr;
  Node* node = m_list->First();
  while (node != nullptr && !Passes(node)) node = m_list->Next(node);
  return node;
}

Node* FilteredNodeList::Last() {
  if (m_list == nullptr) return nullptr;
  Node* node = m_list->Last();
  while (node != nullptr && !Passes(node)) node = m_list->Prev(node);
  return node;
}

Node* FilteredNodeList::Next(Node* node) {
  if (!Error::Check(node != nullptr, "node != nullptr") || m_list == nullptr) return nullptr;
  do {
    node = m_list->Next(node);
  } while (node != nullptr && !Passes(node));
  return node;
}

Node* FilteredNodeList::Prev(Node* node) {
  if (!Error::Check(node != nullptr, "node != nullptr") || m_list == nullptr) return nullptr;
  do {
    node = m_list->Prev(node);
  } while (node != nullptr && !Passes(node));
  return node;
}

bool FilteredNodeList::Contains(Node* node) {
  if (!Error::Check(node != nullptr, "node != nullptr") || m_list == nullptr) return false;
  return Passes(node) && m_list->Contains(node);
}

void FilteredNodeList::OnActionForNodes(NodeAction action, INodeList* nodes) {
  if (m_list != nullptr) m_list->OnActionForNodes(action, nodes);
}

int FilteredNodeList::GetTreeDepth(Node* node, Node* ancestor) const {
  if (m_list == nullptr) return 0;
  Node* filterAncestor = m_filter != nullptr ? m_filter->GetTreeDepthAncestor() : nullptr;
  return m_list->GetTreeDepth(node, filterAncestor != nullptr ? filterAncestor : ancestor);
}

void FilteredNodeList::ResetCache() {}

bool VisibleNodesFilter::FilterNode(Node* node) { return node->IsVisible(); }

bool SelectedNodesFilter::FilterNode(Node* node) { return node->IsSelected(); }

bool TopLevelNodesFilter::FilterNode(Node* node) {
  return node->GetParentNode() == m_branchRootNode;
}

bool DecendantNodesFilter::FilterNode(Node* node) {
  if (m_ancestorNode == nullptr) return false;
  for (Node* up = node->GetParentNode(); up != nullptr; up = up->GetParentNode()) {
    if (up == m_ancestorNode) return true;
  }
  return false;
}

}  // namespace Zanth::Vaziver::VADOvid
