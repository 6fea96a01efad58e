#include "qelutils/vadovid/node.h"

#include <algorithm>

#include "errors.h"
#include "korv/error.h"
#include "korv/scope_exit.h"
#include "live_nodes.h"
#include "qelutils/vadovid/coordinator.h"
#include "qelutils/vadovid/tree.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_VADOvid_Node";

namespace Zanth::Vaziver::VADOvid {

namespace {

constexpr int kArrayIndexOutOfRange = 550000;

}  // namespace

void RaiseArrayIndexOutOfRange(int index, int size) {
  ERROR_severe(kSourceName, __LINE__, kArrayIndexOutOfRange,
               "Array index %d out of range - array has %d elements", index, size);
}

void RaiseArrayWriteOutOfRange(int size) {
  if (size <= 0)
    ERROR_severe(kSourceName, __LINE__, kArrayIndexOutOfRange, "Attempt to write out of range 0");
  ERROR_severe(kSourceName, __LINE__, kArrayIndexOutOfRange, "Attempt to write out of range 0..%d",
               size - 1);
}

void INodeObserver::OnNodeVisibilityChanged(const Node*, bool) {}
void INodeObserver::OnNodeExpansionChanged(const Node*, bool) {}

Node::Node() { LiveNodes::Add(this); }

Node::~Node() {
  DestroyNode();
  LiveNodes::Remove(this);
  SM_free(m_icon);
  SM_free(m_stateIcon);
}

void Node::DestroyNode() {
  // Each step runs even when a hook of an earlier one fails: the error is logged, and the node
  // and its subtree still go.
  if (m_observers != nullptr) {
    const Memory::ScopedPtr<std::vector<INodeObserver*>> observers(
        std::exchange(m_observers, nullptr));
    for (INodeObserver* observer : *observers) {
      LogErrorsOf([&] { observer->InOnNodeDelete(this); });
    }
  }
  if (m_selected) {
    LogErrorsOf([this] { Deselect(); });
    Error::Check(!m_selected, "!IsSelected()", kSourceName, __LINE__);
  }
  if (m_addedToTree) {
    LogErrorsOf([this] { RemoveNode(); });
    Error::Check(!m_addedToTree, "!IsAddedToTree()", kSourceName, __LINE__);
    Error::Check(m_parent == nullptr, "GetParent() == nullptr", kSourceName, __LINE__);
  }
  if (m_parent != nullptr) {
    // A removal under way may have taken the node out of the tree before the views heard of it.
    if (Coordinator* coordinator = GetCoordinator()) {
      LogErrorsOf([&] { coordinator->OnNodeDeletedInRemoval(this); });
    }
    DisconnectFromTree();
  }
  Error::Check(m_parent == nullptr, "GetParent() == nullptr", kSourceName, __LINE__);
  const NodeArray children = m_children;
  m_children.SetSize(0);
  for (int i = 0; i < children.GetSize(); ++i) children[i]->m_parent = nullptr;
  for (int i = 0; i < children.GetSize(); ++i) delete children[i];
}

bool Node::IsAvailable(int mask) { return (m_dataAvailabilityFlags & mask) == mask; }

void Node::SetAvailable(int mask) {
  const int before = m_dataAvailabilityFlags;
  m_dataAvailabilityFlags |= mask;
  if (m_dataAvailabilityFlags == before) return;
  if (Coordinator* coordinator = GetCoordinator()) coordinator->NodeDataAvailabilityChanged(this);
}

void Node::ClearAvailable(int mask) {
  const int before = m_dataAvailabilityFlags;
  m_dataAvailabilityFlags &= ~mask;
  if (m_dataAvailabilityFlags == before) return;
  if (Coordinator* coordinator = GetCoordinator()) coordinator->NodeDataAvailabilityChanged(this);
}

void Node::DataChanged(int mask) {
  m_dataCachedFlags &= ~mask;
  NotifyDataChanged(mask);
}

bool Node::HasChildNodes() { return m_children.GetSize() > 0; }
Node* Node::GetBase() { return this; }
Node* Node::GetBaseOrigin() { return this; }
bool Node::GetColor(unsigned char&, unsigned char&, unsigned char&, unsigned char&) {
  return false;
}
int Node::GetRank() { return 0; }

void Node::OnAddedToTree() {}
void Node::OnRemovedFromTree() {}
void Node::OnSelected() {}
void Node::OnDeselected() {}
void Node::OnExpanded() {}
void Node::OnCollapsed() {}
void Node::OnPreselected() {}
void Node::OnDepreselected() {}
void Node::OnHidden() {}
void Node::OnShown() {}
void Node::OnStateChange() {}
void Node::OnChildNodesSorted() {}
void Node::OnActivated() {}
void Node::OnNavigationMarked() {}
bool Node::GetContextMenu(PresentationType, IMenu*) { return false; }
bool Node::GetMultiNodeContextMenu(Memory::SharedPtr<std::set<Node*>>&, PresentationType, IMenu*) {
  return false;
}
bool Node::GetShortCutMenu(PresentationType, IMenu*) { return false; }
bool Node::GetMultiNodeShortCutMenu(Memory::SharedPtr<std::set<Node*>>&, PresentationType, IMenu*) {
  return false;
}

bool Node::GetTooltip(PresentationType, ITooltip* tooltip) {
  constexpr int kTooltipItems = kTitleMask | kDescriptionMask | kIconMask;
  if (!IsAvailable(kTooltipItems)) return false;
  tooltip->SetTooltipTitle(GetTitle());
  tooltip->SetTooltipDescription(GetDescription());
  if (const char* icon = GetIcon()) tooltip->SetTooltipIcon(icon);
  return IsAvailable(kTooltipItems);
}

Tree* Node::GetTree() {
  if (m_parent == nullptr) return nullptr;
  Node* top = m_parent;
  while (top->m_parent != nullptr) top = top->m_parent;
  return top->GetTree();
}

CacheDataAction Node::GenerateTitle(UString* title) {
  title->clear();
  return DO_NOT_CACHE_DATA;
}
CacheDataAction Node::GenerateDescription(UString* description) {
  return GenerateTitle(description);
}
CacheDataAction Node::GenerateNotation(UString* notation) { return GenerateTitle(notation); }
CacheDataAction Node::GenerateImage(UString* image) { return GenerateTitle(image); }
CacheDataAction Node::GenerateIcon(char** icon) {
  *icon = nullptr;
  return DO_NOT_CACHE_DATA;
}
CacheDataAction Node::GenerateStateIcon(char** icon) { return GenerateIcon(icon); }

// Structure

void Node::AddNode(Node* node) { AddNode(node, m_children[m_children.GetSize() - 1]); }

void Node::AddNode(Node* node, Node* after) {
  if (!Error::Check(node != nullptr, "node != nullptr", kSourceName, __LINE__) ||
      !Error::Check(node->GetParent() == nullptr, "node->GetParent() == nullptr", kSourceName,
                    __LINE__) ||
      !Error::Check(!node->IsAddedToTree(), "!node->IsAddedToTree()", kSourceName, __LINE__) ||
      !Error::Check(after == nullptr || after->GetParent() == this,
                    "after == nullptr || after->GetParent() == this", kSourceName, __LINE__) ||
      !Error::Check(after != node, "after != node", kSourceName, __LINE__)) {
    return;
  }
  const int position = after != nullptr ? after->m_indexInParent + 1 : 0;
  const int count = m_children.GetSize();
  m_children.SetSize(count + 1);
  for (int i = count; i > position; --i) {
    Node* moved = m_children[i - 1];
    m_children.SetValue(i, moved);
    moved->m_indexInParent = i;
  }
  m_children.SetValue(position, node);
  node->m_indexInParent = position;
  node->m_parent = this;
  node->SetAllParentsExpanded(m_allParentsExpanded && m_expanded);
  if (Coordinator* coordinator = GetCoordinator()) coordinator->AddNode(node);
}

void Node::RemoveNode() {
  Coordinator* coordinator = GetCoordinator();
  const uint64_t serial = LiveNodes::SerialOf(this);
  // The node leaves its parent also when a view throws; the views' lists then forget it.
  const ScopeExit detach([&] {
    if (LiveNodes::SerialOf(this) != serial) return;
    DisconnectFromTree();
    if (coordinator != nullptr) LogErrorsOf([&] { coordinator->AfterNodeDetached(); });
  });
  if (coordinator != nullptr) coordinator->RemoveNode(this);
}

void Node::DeleteChildren() {
  while (Node* child = m_children[m_children.GetSize() - 1]) delete child;
}

void Node::SetNthChild(int index, Node* node) {
  const int count = m_children.GetSize();
  if (index > count) RaiseArrayIndexOutOfRange(index, count);
  if (index == count) m_children.SetSize(count + 1);
  m_children.SetValue(index, node);
}

void Node::DisconnectFromTree() {
  Node* parent = m_parent;
  if (parent == nullptr) return;
  const int index = m_indexInParent;
  const int count = parent->m_children.GetSize();
  if (!Error::Check(index >= 0 && index < count, "index >= 0 && index < parentChildCount",
                    kSourceName, __LINE__) ||
      !Error::Check(parent->GetNthChild(index) == this, "parent->GetNthChild(index) == this",
                    kSourceName, __LINE__)) {
    return;
  }
  for (int i = index + 1; i < count; ++i) {
    Node* moved = parent->m_children[i];
    parent->m_children.SetValue(i - 1, moved);
    moved->m_indexInParent = i - 1;
  }
  parent->m_children.SetSize(count - 1);
  m_parent = nullptr;
  m_indexInParent = -1;
}

Node* Node::GetChildNode() const { return m_children[0]; }
Node* Node::GetNthChild(int index) const { return m_children[index]; }
int Node::GetChildNodeCount() const { return m_children.GetSize(); }

Node* Node::GetParentNode() const {
  return m_parent != nullptr && m_parent->m_parent != nullptr ? m_parent : nullptr;
}

Node* Node::GetFirstSiblingNode() const {
  return m_parent != nullptr ? m_parent->GetChildNode() : const_cast<Node*>(this);
}

Node* Node::GetLastSiblingNode() const {
  if (m_parent == nullptr) return const_cast<Node*>(this);
  return m_parent->m_children[m_parent->m_children.GetSize() - 1];
}

Node* Node::GetNextNode() const {
  return m_parent != nullptr ? m_parent->m_children[m_indexInParent + 1] : nullptr;
}

Node* Node::GetPrevNode() const {
  return m_parent != nullptr ? m_parent->m_children[m_indexInParent - 1] : nullptr;
}

Node* Node::GetNavigationMarkedChild() const {
  for (int i = 0; i < m_children.GetSize(); ++i) {
    if (m_children[i]->m_navigationMarked) return m_children[i];
  }
  return nullptr;
}

int Node::GetTreeDepth() const { return GetTreeDepthToAncestor(nullptr); }

int Node::GetTreeDepthToAncestor(Node* ancestor) const {
  int depth = 0;
  for (const Node* up = m_parent; up != nullptr && up->m_parent != nullptr && up != ancestor;
       up = up->m_parent) {
    if (!up->m_hidden) ++depth;
  }
  return depth;
}

Coordinator* Node::GetCoordinator() {
  Tree* tree = GetTree();
  return tree != nullptr ? tree->GetCoordinator() : nullptr;
}

// State requests

void Node::Select() {
  Error::Check(IsAddedToTree(), "IsAddedToTree()", kSourceName, __LINE__);
  std::set<Node*> nodes{this};
  if (Coordinator* coordinator = GetCoordinator()) return coordinator->SelectNodes(&nodes);
  Error::Check(false, "0", kSourceName, __LINE__);
}

void Node::Deselect() {
  std::set<Node*> nodes{this};
  if (Coordinator* coordinator = GetCoordinator()) return coordinator->DeselectNodes(&nodes);
  Error::Check(false, "0", kSourceName, __LINE__);
}

void Node::Preselect() {
  if (Coordinator* coordinator = GetCoordinator()) return coordinator->PreselectNode(this);
  Error::Check(false, "0", kSourceName, __LINE__);
}

void Node::Depreselect() {
  if (Coordinator* coordinator = GetCoordinator()) return coordinator->DepreselectNode(this);
  Error::Check(false, "0", kSourceName, __LINE__);
}

template <class Call>
void Node::TellObservers(Call call) {
  if (m_observers == nullptr) return;
  const std::vector<INodeObserver*> observers = *m_observers;
  const uint64_t serial = LiveNodes::SerialOf(this);
  for (INodeObserver* observer : observers) {
    // An observer may delete the node, or unregister another observer.
    if (LiveNodes::SerialOf(this) != serial || m_observers == nullptr) return;
    if (std::find(m_observers->begin(), m_observers->end(), observer) != m_observers->end()) {
      call(observer);
    }
  }
}

void Node::RequestChange(void (Coordinator::*request)(std::set<Node*>*), bool expansion,
                         bool value) {
  std::set<Node*> nodes{this};
  const uint64_t serial = LiveNodes::SerialOf(this);
  if (Coordinator* coordinator = GetCoordinator()) {
    (coordinator->*request)(&nodes);
  } else {
    expansion ? ReflectExpand(value) : ReflectHidden(value);
  }
  // A view that heard of an earlier batch during the call may have deleted the node.
  if (LiveNodes::SerialOf(this) != serial) return;
  TellObservers([&](INodeObserver* observer) {
    expansion ? observer->OnNodeExpansionChanged(this, value)
              : observer->OnNodeVisibilityChanged(this, !value);
  });
}

void Node::Expand() { RequestChange(&Coordinator::ExpandNodes, true, true); }
void Node::Collapse() { RequestChange(&Coordinator::CollapseNodes, true, false); }
void Node::Hide() { RequestChange(&Coordinator::HideNodes, false, true); }
void Node::Show() { RequestChange(&Coordinator::ShowNodes, false, false); }

void Node::StateChange() {
  if (Coordinator* coordinator = GetCoordinator()) return coordinator->StateChangeNode(this);
  ReflectStateChange();
}

void Node::Activate() {
  if (Coordinator* coordinator = GetCoordinator()) return coordinator->ActivateNode(this);
  ReflectActivation();
}

void Node::MarkAsNavigationPoint() {
  if (Coordinator* coordinator = GetCoordinator()) return coordinator->MarkAsNavigationPoint(this);
  ReflectNavigationMarked(true);
}

void Node::UnmarkAsNavigationPoint() {
  if (Coordinator* coordinator = GetCoordinator())
    return coordinator->UnmarkAsNavigationPoint(this);
  ReflectNavigationMarked(false);
}

void Node::AddNodeObserver(INodeObserver* observer) {
  if (observer == nullptr) return;
  if (m_observers == nullptr) m_observers = new std::vector<INodeObserver*>;
  if (std::find(m_observers->begin(), m_observers->end(), observer) == m_observers->end()) {
    m_observers->push_back(observer);
  }
}

void Node::RemoveNodeObserver(INodeObserver* observer) {
  if (m_observers == nullptr) return;
  const auto found = std::find(m_observers->begin(), m_observers->end(), observer);
  if (found != m_observers->end()) m_observers->erase(found);
}

// Reflecting what the coordinator decided

void Node::ReflectAddToTree() {
  if (!Error::Check(!IsAddedToTree(), "!IsAddedToTree()", kSourceName, __LINE__)) return;
  m_addedToTree = true;
  OnAddedToTree();
  for (int i = 0; i < m_children.GetSize(); ++i) {
    Node* child = m_children[i];
    if (!child->m_addedToTree) child->ReflectAddToTree();
  }
}

void Node::ReflectRemoveFromTree() {
  Error::Check(IsAddedToTree(), "IsAddedToTree()", kSourceName, __LINE__);
  // Deselecting delivers the buffered batch first, and the views that hear of it may delete this
  // node or any node below it; what was deleted has told the views of its removal already.
  const uint64_t serial = LiveNodes::SerialOf(this);
  if (m_selected) Deselect();
  if (LiveNodes::SerialOf(this) != serial) return;
  if (m_preselected) Depreselect();
  if (LiveNodes::SerialOf(this) != serial) return;
  OnRemovedFromTree();
  // The hook may have delivered a batch whose views deleted this node.
  if (LiveNodes::SerialOf(this) != serial) return;
  m_addedToTree = false;
  std::vector<Node*> children;
  for (int i = 0; i < m_children.GetSize(); ++i) children.push_back(m_children[i]);
  const LiveNodes::Snapshot living(children);
  living.ForEachLiving([](Node* child) {
    if (child->m_addedToTree) child->ReflectRemoveFromTree();
  });
}

void Node::ReflectSelect(bool selected) {
  m_selected = selected;
  selected ? OnSelected() : OnDeselected();
}

void Node::ReflectPreselect(bool preselected) {
  m_preselected = preselected;
  preselected ? OnPreselected() : OnDepreselected();
}

void Node::ReflectExpand(bool expanded) {
  m_expanded = expanded;
  if (m_allParentsExpanded) {
    for (int i = 0; i < m_children.GetSize(); ++i) m_children[i]->SetAllParentsExpanded(expanded);
  }
  expanded ? OnExpanded() : OnCollapsed();
}

void Node::ReflectHidden(bool hidden) {
  m_hidden = hidden;
  hidden ? OnHidden() : OnShown();
  if (!hidden) return;
  if (m_selected) Deselect();
  if (m_preselected) Depreselect();
}

void Node::ReflectNavigationMarked(bool marked) {
  m_navigationMarked = marked;
  OnNavigationMarked();
}

void Node::ReflectStateChange() { OnStateChange(); }
void Node::ReflectActivation() { OnActivated(); }

void Node::SetAllParentsExpanded(bool expanded) {
  // Iterative, so that the depth of a tree decides no stack depth.
  std::vector<Node*> pending{this};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (node->m_allParentsExpanded == expanded) continue;
    node->m_allParentsExpanded = expanded;
    if (!node->m_expanded) continue;
    for (int i = 0; i < node->m_children.GetSize(); ++i) pending.push_back(node->m_children[i]);
  }
}

}  // namespace Zanth::Vaziver::VADOvid
