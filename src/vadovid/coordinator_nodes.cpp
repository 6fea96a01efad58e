// What the coordinator does to nodes: selection, preselection, expansion, visibility, marks,
// menus and paths.
#include <vector>

#include "coordinator_internal.h"
#include "korv/error.h"
#include "korv/scope_exit.h"
#include "live_nodes.h"
#include "qelutils/vadovid/coordinator.h"
#include "qelutils/vadovid/presentation.h"
#include "qelutils/vadovid/tree.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_VADOvid_Coordinator";

namespace Zanth::Vaziver::VADOvid {

// Does nothing without a recorder. The event carries the type of the active presentation, which is
// -1 when none is active.
void Coordinator::RecordNodeEvent(MacroEventType type, Node* node) {
  if (m_macroRecorder != nullptr) {
    m_macroRecorder->RecordNodeEvent(type, GetActivePresentationType(), node);
  }
}

// Selection

void Coordinator::SelectNodes(std::set<Node*>* nodes) {
  // Acquiring comes last in the test, so a null or empty request does not take the selection away
  // from the coordinator that owns it.
  if (nodes == nullptr || nodes->empty() || !AcquireSelection()) return;
  // Taken before the preselection is cleared, because that flushes the buffer and the views may
  // then delete some of the given nodes.
  const LiveNodes::Snapshot given(*nodes);
  ClearPreselection();
  std::set<Node*>* selected = m_tree != nullptr ? m_tree->GetSelectedNodes() : nullptr;
  if (m_singleSelection) {
    Node* node = nullptr;
    // With single selection the first living node of the snapshot is the one chosen and the rest
    // are ignored. If it is selected already, the selection stays as it is.
    given.ForEachLiving([&](Node* living) {
      if (node == nullptr) node = living;
    });
    if (node == nullptr || selected == nullptr || selected->count(node) != 0) return;
    RecordNodeEvent(MACRO_EVENT_SELECT, node);
    // The mark spans the deselection and the selection. The marks made further down find it set
    // and leave it alone, so the two steps count as one change.
    SelectionChange change(this);
    const LiveNodes::Snapshot chosen(std::vector<Node*>{node});
    DeselectAllOtherNodes(node);
    chosen.ForEachLiving([&](Node* living) { SelectOne(living); });
    change.End();
    return;
  }
  if (selected == nullptr) return;
  SelectionChange change(this);
  given.ForEachLiving([&](Node* node) {
    // The selected set is asked afresh for each node, since selecting the one before may have
    // changed it. A node already in it is neither recorded nor buffered again.
    if (m_tree->GetSelectedNodes()->count(node) != 0) return;
    RecordNodeEvent(MACRO_EVENT_SELECT, node);
    SelectOne(node);
  });
  change.End();
}

// Buffering may deliver the batch before, whose views may delete the node: it is only taken into
// the selected set, or out of it, when it still lives.
void Coordinator::SelectOne(Node* node) {
  const uint64_t serial = LiveNodes::SerialOf(node);
  BufferNodeForAction(NODE_SELECT, node);
  if (LiveNodes::SerialOf(node) != serial) return;
  // The set changes before the node's hook runs, so the hook finds the node selected already.
  m_tree->GetSelectedNodes()->insert(node);
  node->ReflectSelect(true);
}

void Coordinator::DeselectNodes(std::set<Node*>* nodes) {
  if (nodes == nullptr || nodes->empty()) return;
  // The set may be the tree's own selected set, which changes below.
  const LiveNodes::Snapshot given(*nodes);
  // The preselection goes even when none of the given nodes turns out to be selected.
  ClearPreselection();
  if (m_tree == nullptr) return;
  SelectionChange change(this);
  given.ForEachLiving([&](Node* node) {
    std::set<Node*>* selected = m_tree->GetSelectedNodes();
    if (selected->count(node) == 0) return;
    RecordNodeEvent(MACRO_EVENT_DESELECT, node);
    const uint64_t serial = LiveNodes::SerialOf(node);
    BufferNodeForAction(NODE_DESELECT, node);
    if (LiveNodes::SerialOf(node) != serial) return;
    m_tree->GetSelectedNodes()->erase(node);
    node->ReflectSelect(false);
  });
  change.End();
}

// Deselects every selected node but the given one, and with null all of them. With A, B and C
// selected and B given, A and C are deselected. The given node is not selected here if it was not
// before.
void Coordinator::DeselectAllOtherNodes(Node* node) const {
  if (m_tree == nullptr) return;
  std::set<Node*>* selected = m_tree->GetSelectedNodes();
  if (selected->empty()) return;
  if (selected->size() == 1) {
    Node* only = *selected->begin();
    if (only != node) only->Deselect();
    return;
  }
  SelectionChange change(this);
  const LiveNodes::Snapshot others(*selected);
  others.ForEachLiving([&](Node* other) {
    // Deselecting one node may lead a view to deselect another, so each is looked up again first.
    if (other != node && m_tree->GetSelectedNodes()->count(other) != 0) other->Deselect();
  });
  change.End();
}

void Coordinator::DeselectAllNodes() { DeselectAllOtherNodes(nullptr); }

void Coordinator::SelectSingleNode(Node* node) const {
  SelectionChange change(this);
  // Deselecting the others may deliver a batch whose views delete this node, so it is selected
  // only if it still lives.
  const LiveNodes::Snapshot chosen(std::vector<Node*>{node});
  DeselectAllOtherNodes(node);
  chosen.ForEachLiving([](Node* living) { living->Select(); });
  change.End();
}

// The flag is set before the first hook and cleared after the second, so it is true while either
// of them runs.
void Coordinator::SetSelectionIsChanging(bool changing) {
  if (changing) {
    m_selectionChanging = true;
    OnSelectionChanging();
  } else {
    OnSelectionChanged();
    m_selectionChanging = false;
  }
}

void Coordinator::OnSelectionChanging() const {}
void Coordinator::OnSelectionChanged() const {}

// Hands out a copy, which later changes of selection do not touch. Without a tree the result is
// empty.
void Coordinator::GetSelectedNodes(std::set<Node*>& nodes) {
  nodes.clear();
  if (m_tree != nullptr) nodes = *m_tree->GetSelectedNodes();
}

// Coordinators without an independent context share one selection, whose owner the manager knows.
// The present owner must release it first; if it refuses, it stays the owner and this returns
// false. An independent coordinator succeeds at once and leaves the manager alone.
bool Coordinator::AcquireSelection() {
  if (m_independentSelectionContext) return true;
  CoordinatorManager& manager = CoordinatorManager::GetInstance();
  Coordinator* owner = manager.GetSelectionOwner();
  if (owner != nullptr && owner != this) {
    manager.SetTransferringSelection(true);
    // Ends the transfer on every way out, also when the owner refuses or throws.
    const ScopeExit transferred([&] { manager.SetTransferringSelection(false); });
    if (!owner->ReleaseSelection()) return false;
  }
  manager.SetSelectionOwner(this);
  return true;
}

bool Coordinator::ReleaseSelection() {
  CoordinatorManager& manager = CoordinatorManager::GetInstance();
  if (manager.GetSelectionOwner() != this) return false;
  Error::Check(!GetIndependentSelectionContext(), "!GetIndependentSelectionContext()", kSourceName,
               __LINE__);
  // Ownership is given up last, so this coordinator still counts as the owner while its nodes are
  // deselected and its views update.
  DeselectAllNodes();
  UpdatePresentations();
  manager.SetSelectionOwner(nullptr);
  return true;
}

bool Coordinator::HasSelection() {
  return CoordinatorManager::GetInstance().GetSelectionOwner() == this;
}

bool Coordinator::HasActiveSelection() {
  return HasSelection() && m_tree != nullptr && !m_tree->GetSelectedNodes()->empty();
}

void Coordinator::SetIndependentSelectionContext(bool independent) {
  // An owner must release before the mode changes, because ReleaseSelection checks that the
  // context is not independent yet.
  ReleaseSelection();
  m_independentSelectionContext = independent;
}

// Preselection: views hear of it at once.

void Coordinator::PreselectNode(Node* node) {
  if (node == nullptr) return ClearPreselection();
  if (m_tree == nullptr) return;
  Node* current = m_tree->GetPreselectedNode();
  if (current == node) return;
  // Preselection is not buffered, so the waiting batch is delivered first and views hear of
  // changes in the order they were made. ClearPreselection flushes by itself, hence the flush only
  // in the other branch.
  const uint64_t serial = LiveNodes::SerialOf(node);
  if (current != nullptr) {
    ClearPreselection();
  } else {
    FlushBuffer();
  }
  // The views that heard of the buffered batch may have deleted the node.
  if (LiveNodes::SerialOf(node) != serial) return;
  m_tree->SetPreselectedNode(node);
  node->ReflectPreselect(true);
  ForEachPresentation([node](Presentation* presentation) {
    presentation->OnPreselectNode(node);
    return true;
  });
}

void Coordinator::ClearPreselection() {
  if (m_tree == nullptr) return;
  Node* node = m_tree->GetPreselectedNode();
  if (node == nullptr) return;
  const uint64_t serial = LiveNodes::SerialOf(node);
  FlushBuffer();
  // The views that heard of the buffered batch may have deleted the node, which let it go.
  if (LiveNodes::SerialOf(node) != serial || m_tree->GetPreselectedNode() != node) return;
  // The tree lets the node go before the node and the views are told, so whoever asks the tree
  // meanwhile finds no preselection.
  m_tree->SetPreselectedNode(nullptr);
  node->ReflectPreselect(false);
  ForEachPresentation([node](Presentation* presentation) {
    presentation->OnDepreselectNode(node);
    return true;
  });
}

// Null clears whatever is preselected; a node that is not the preselected one changes nothing.
void Coordinator::DepreselectNode(Node* node) {
  if (node == nullptr || (m_tree != nullptr && node == m_tree->GetPreselectedNode())) {
    ClearPreselection();
  }
}

// Expansion and visibility: the nodes' hooks may delete nodes of the set.
void Coordinator::ChangeNodes(NodeAction action, std::set<Node*>* nodes, bool value) {
  if (nodes == nullptr) return;
  // Buffering may deliver an earlier batch whose views delete nodes, so the snapshot comes first.
  const LiveNodes::Snapshot given(*nodes);
  BufferNodesForAction(action, nodes);
  const bool expansion = action == NODE_EXPAND || action == NODE_COLLAPSE;
  if (expansion && m_activePresentation != nullptr) {
    const MacroEventType event = value ? MACRO_EVENT_EXPAND : MACRO_EVENT_COLLAPSE;
    // All events are recorded before the first hook runs, as a hook may delete nodes that come
    // later in the set.
    given.ForEachLiving([&](Node* node) { RecordNodeEvent(event, node); });
  }
  // The value means expanded for the first pair of actions and hidden for the other, so ShowNodes
  // passes false.
  given.ForEachLiving(
      [&](Node* node) { expansion ? node->ReflectExpand(value) : node->ReflectHidden(value); });
}

void Coordinator::ExpandNodes(std::set<Node*>* nodes) { ChangeNodes(NODE_EXPAND, nodes, true); }
void Coordinator::CollapseNodes(std::set<Node*>* nodes) {
  ChangeNodes(NODE_COLLAPSE, nodes, false);
}
void Coordinator::HideNodes(std::set<Node*>* nodes) { ChangeNodes(NODE_HIDE, nodes, true); }
void Coordinator::ShowNodes(std::set<Node*>* nodes) { ChangeNodes(NODE_SHOW, nodes, false); }

void Coordinator::StateChangeNode(Node* node) {
  RecordNodeEvent(MACRO_EVENT_STATE_CHANGE, node);
  node->ReflectStateChange();
}

void Coordinator::ActivateNode(Node* node) {
  RecordNodeEvent(MACRO_EVENT_ACTIVATE, node);
  node->ReflectActivation();
}

void Coordinator::MarkAsNavigationPoint(Node* node) {
  if (Node* parent = node->GetParent()) {
    // A parent keeps one marked child, so the earlier mark goes before the new one is set.
    if (Node* marked = parent->GetNavigationMarkedChild()) marked->ReflectNavigationMarked(false);
  }
  RecordNodeEvent(MACRO_EVENT_NAVIGATION_MARK, node);
  node->ReflectNavigationMarked(true);
}

void Coordinator::UnmarkAsNavigationPoint(Node* node) { node->ReflectNavigationMarked(false); }

// Menus and tooltips

bool Coordinator::GetNodeContextMenu(Node* node, PresentationType type, IMenu* menu,
                                     bool singleNode) {
  // A menu for the single node leaves the selection as it is.
  if (singleNode) {
    RecordNodeEvent(MACRO_EVENT_CONTEXT_MENU, node);
    return node->GetContextMenu(type, menu);
  }
  // A node outside the selection becomes the whole selection. With A and B selected, a menu for C
  // selects C alone, while one for A covers both.
  if (!node->IsSelected()) {
    const LiveNodes::Snapshot chosen(std::vector<Node*>{node});
    SelectSingleNode(node);
    UpdatePresentations();
    bool alive = false;
    chosen.ForEachLiving([&](Node*) { alive = true; });
    // The views may have deleted or deselected the node during the update. Life is tested first,
    // since a deleted node must not be asked anything.
    if (!alive || !node->IsSelected()) return false;
  }
  return GetMenu(node, type, menu, true);
}

bool Coordinator::GetNodeContextMenu(Node* node, PresentationType type, IMenu* menu) {
  return GetNodeContextMenu(node, type, menu, false);
}

bool Coordinator::GetNodeShortCutMenu(Node* node, PresentationType type, IMenu* menu,
                                      bool singleNode) {
  if (!Error::Check(node != nullptr, "node != nullptr", kSourceName, __LINE__) ||
      !Error::Check(node->IsAddedToTree(), "node->IsAddedToTree()", kSourceName, __LINE__)) {
    return false;
  }
  // Unlike the context menu, this one never changes the selection; the node must be selected
  // already unless it is asked for alone.
  if (singleNode) return node->GetShortCutMenu(type, menu);
  if (!Error::Check(node->IsSelected(), "node->IsSelected()", kSourceName, __LINE__)) return false;
  return GetMenu(node, type, menu, false);
}

bool Coordinator::GetMenu(Node* node, PresentationType type, IMenu* menu, bool context) {
  // The set is a shared copy, so a menu that keeps the pointer can still use it after this call.
  auto selected = std::make_shared<std::set<Node*>>();
  GetSelectedNodes(*selected);
  if (context) RecordNodeEvent(MACRO_EVENT_CONTEXT_MENU, node);
  if (selected->size() < 2) {
    return context ? node->GetContextMenu(type, menu) : node->GetShortCutMenu(type, menu);
  }
  return context ? node->GetMultiNodeContextMenu(selected, type, menu)
                 : node->GetMultiNodeShortCutMenu(selected, type, menu);
}

bool Coordinator::GetNodeTooltip(Node* node, PresentationType type, ITooltip* tooltip) {
  if (!Error::Check(node != nullptr, "node != nullptr", kSourceName, __LINE__) ||
      !Error::Check(node->IsAddedToTree(), "node->IsAddedToTree()", kSourceName, __LINE__)) {
    return false;
  }
  return node->GetTooltip(type, tooltip);
}

// Paths

int Coordinator::AskPathOfNode(Node* node, std::string& path) const {
  if (node == nullptr) return 0;
  std::vector<int> indexes;
  for (Node* at = node; at != nullptr && at->GetParent() != nullptr; at = at->GetParent()) {
    indexes.push_back(at->GetIndexInParent());
  }
  path = "(";
  for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) {
    if (index != indexes.rbegin()) path += ' ';
    path += std::to_string(*index);
  }
  path += ')';
  return static_cast<int>(indexes.size());
}

Node* Coordinator::AskNodeOfPath(std::vector<int>& path) const {
  if (path.empty() || m_tree == nullptr) return nullptr;
  Node* node = m_tree->GetRootNode();
  for (std::size_t level = 0; level < path.size(); ++level) {
    while (node != nullptr && node->GetIndexInParent() != path[level]) node = node->GetNextNode();
    // Ends with null when no sibling has the wanted index, or with the match once the last level
    // is reached. For the path 0, 2 that is the child with index 2 of the node with index 0.
    if (node == nullptr || level + 1 == path.size()) return node;
    Node* child = node->GetChildNode();
    if (child == nullptr && node->HasChildNodes() && !node->IsExpanded()) {
      // A node that fills its children on demand makes them when it is expanded.
      const LiveNodes::Snapshot parent(std::vector<Node*>{node});
      node->Expand();
      bool alive = false;
      parent.ForEachLiving([&](Node*) { alive = true; });
      if (!alive) return nullptr;
      node->Collapse();
      // Collapsing may delete the node too, so the child is read only from a living one; otherwise
      // it stays null and the next level returns null.
      parent.ForEachLiving([&](Node* living) { child = living->GetChildNode(); });
    }
    node = child;
  }
  return nullptr;
}

}  // namespace Zanth::Vaziver::VADOvid
