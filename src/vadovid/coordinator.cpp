// The coordinator's buffer of changes, its views, its lists and its life.
#include "qelutils/vadovid/coordinator.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "coordinator_internal.h"
#include "errors.h"
#include "korv/error.h"
#include "korv/scope_exit.h"
#include "live_nodes.h"
#include "qelutils/vadovid/presentation.h"
#include "qelutils/vadovid/tree.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "Vaziver_VADOvid_Coordinator";

namespace Zanth::Vaziver::VADOvid {

Coordinator::Coordinator()
    : m_presentations(new std::set<Presentation*>),
      m_reorderNodeManager(ModuleRoot::GetInstance().GetDefaultReorderNodeManager()),
      m_pendingChanges(new ArrayNodeList),
      m_held(new HeldChanges) {
  CoordinatorManager::GetInstance().RegisterCoordinator(this);
}

Coordinator::~Coordinator() {
  const std::vector<Presentation*> presentations(m_presentations->begin(), m_presentations->end());
  for (Presentation* presentation : presentations) {
    LogErrorsOf([&] { presentation->OnDeregister(this); });
  }
  m_presentations->clear();
  m_activePresentation = nullptr;
  m_activeColumn = nullptr;
  if (m_tree != nullptr) {
    LogErrorsOf([this] {
      SelectionChange change(this);
      m_tree->DeleteAllNodes();
      change.End();
    });
  }
  LogErrorsOf([this] { ReleaseSelection(); });
  LogErrorsOf([this] { delete m_tree; });
  delete m_presentations;
  delete m_pendingChanges;
  delete m_sortOptions;
  delete m_sortedNodeList;
  delete m_held;
  CoordinatorManager::GetInstance().DeregisterCoordinator(this);
}

// Buffering

void Coordinator::BufferNodeForAction(NodeAction action, Node* node) {
  std::set<Node*> nodes{node};
  BufferNodesForAction(action, &nodes);
}

void Coordinator::BufferNodesForAction(NodeAction action, std::set<Node*>* nodes) {
  if (m_pendingChangeType == kFlushingPendingChanges) {
    // A view changed something while it heard of a batch: the change waits for the end of the
    // flush instead of overwriting the batch that is being delivered.
    Error::Check(false, "pendingChangeType != NodeAction(-2)", kSourceName, __LINE__);
    m_held->Hold(action, *nodes);
    return;
  }
  if (m_pendingChangeType != action || m_pendingChanges->GetNodeCount() >= kPendingBatchLimit) {
    // The views may delete some of the nodes while they hear of the batch that goes first.
    const LiveNodes::Snapshot given(*nodes);
    FlushBuffer();
    m_pendingChangeType = action;
    m_pendingChanges->SetRecursive(action < NODE_SELECT);
    given.ForEachLiving([this](Node* node) { m_pendingChanges->Append(node); });
    return;
  }
  for (Node* node : *nodes) m_pendingChanges->Append(node);
}

void Coordinator::FlushBuffer() {
  if (m_pendingChangeType == kFlushingPendingChanges) {
    Error::Check(false, "pendingChangeType != NodeAction(-2)", kSourceName, __LINE__);
    return;
  }
  if (m_pendingChangeType == kNoPendingChange) return;
  const auto action = static_cast<NodeAction>(m_pendingChangeType);
  m_pendingChangeType = kFlushingPendingChanges;
  HeldError error;
  // The sorted list hears first: no view need show it for it to drop what is gone.
  if (m_sortedNodeList != nullptr) {
    error.Run([&] { m_sortedNodeList->OnActionForNodes(action, m_pendingChanges); });
  }
  if (!error.HasError()) {
    ForEachPresentation([&](Presentation* presentation) {
      return error.Run([&] { presentation->OnActionForNodes(action, m_pendingChanges); });
    });
  }
  if (action == NODE_DATA_CHANGED) {
    // A node that changed again while the views heard of it keeps its flags for the held batch.
    for (int i = 0; i < m_pendingChanges->GetNodeCount(); ++i) {
      Node* node = m_pendingChanges->GetNode(i);
      if (!m_held->Holds(NODE_DATA_CHANGED, node)) node->SetDataChangedFlags(0);
    }
  }
  m_pendingChangeType = kNoPendingChange;
  m_pendingChanges->RemoveAll();
  error.Run([this] { DeliverHeldChanges(); });
  error.RaiseIfAny();
}

void Coordinator::DeliverHeldChanges() {
  while (!m_held->IsEmpty()) {
    HeldChanges::Batch batch = m_held->TakeFirst();
    BufferNodesForAction(batch.action, &batch.nodes);
  }
  FlushBuffer();
}

void Coordinator::ForgetRemovedSubtree(Node* node) {
  m_held->ForgetSubtree(node);
  if (m_pendingChangeType != kFlushingPendingChanges) return;
  // The batch being delivered must not keep the removed nodes either.
  std::vector<Node*> kept;
  for (int i = 0; i < m_pendingChanges->GetNodeCount(); ++i) {
    Node* pending = m_pendingChanges->GetNode(i);
    if (!HeldChanges::IsInSubtree(pending, node)) kept.push_back(pending);
  }
  if (static_cast<int>(kept.size()) == m_pendingChanges->GetNodeCount()) return;
  const bool recursive = m_pendingChanges->IsRecursive();
  m_pendingChanges->RemoveAll();
  m_pendingChanges->SetRecursive(recursive);
  for (Node* pending : kept) m_pendingChanges->Append(pending);
}

void Coordinator::DeliverRemovalAtOnce(Node* node) {
  ArrayNodeList removed;
  removed.SetRecursive(true);
  removed.Append(node);
  HeldError error;
  if (m_sortedNodeList != nullptr) {
    error.Run([&] { m_sortedNodeList->OnActionForNodes(NODE_REMOVE, &removed); });
  }
  if (!error.HasError()) {
    ForEachPresentation([&](Presentation* presentation) {
      return error.Run([&] { presentation->OnActionForNodes(NODE_REMOVE, &removed); });
    });
  }
  error.RaiseIfAny();
}

void Coordinator::AfterNodeDetached() {
  // Lists that were read during the removal may have cached the node again.
  ArrayNodeList none;
  none.SetRecursive(true);
  if (m_sortedNodeList != nullptr) m_sortedNodeList->OnActionForNodes(NODE_REMOVE, &none);
  ForEachPresentation([&](Presentation* presentation) {
    if (INodeList* list = presentation->GetNodeList()) list->OnActionForNodes(NODE_REMOVE, &none);
    return true;
  });
}

// Nodes

void Coordinator::AddNode(Node* node) {
  const uint64_t serial = LiveNodes::SerialOf(node);
  BufferNodeForAction(NODE_ADD, node);
  // The views that heard of the batch before may have deleted the node.
  if (LiveNodes::SerialOf(node) == serial) node->ReflectAddToTree();
}

void Coordinator::ReleaseSelectionBelow(Node* node) {
  if (m_tree == nullptr) return;
  std::set<Node*> below;
  for (Node* selected : *m_tree->GetSelectedNodes()) {
    if (selected != node && HeldChanges::IsInSubtree(selected, node)) below.insert(selected);
  }
  Node* preselected = m_tree->GetPreselectedNode();
  const bool preselectedBelow =
      preselected != nullptr && preselected != node && HeldChanges::IsInSubtree(preselected, node);
  if (below.empty() && !preselectedBelow) return;
  const uint64_t serial = LiveNodes::SerialOf(node);
  if (node->IsSelected()) node->Deselect();
  if (LiveNodes::SerialOf(node) != serial) return;
  DeselectNodes(&below);
  if (LiveNodes::SerialOf(node) != serial) return;
  preselected = m_tree->GetPreselectedNode();
  if (preselected != nullptr && preselected != node && HeldChanges::IsInSubtree(preselected, node))
    ClearPreselection();
}

namespace {

// The nodes whose removal is under way, with their serials, the latest last.
std::vector<std::pair<const Node*, uint64_t>>& RemovalsUnderWay() {
  static auto& removals = *new std::vector<std::pair<const Node*, uint64_t>>;
  return removals;
}

}  // namespace

void Coordinator::RemoveNode(Node* node) {
  const uint64_t serial = LiveNodes::SerialOf(node);
  RemovalsUnderWay().emplace_back(node, serial);
  const ScopeExit done([] { RemovalsUnderWay().pop_back(); });
  // Each deselection of the walk below may deliver the batch before it, and a view that hears of
  // it may delete the node being removed. Inside the walk, that deletion would find the nodes
  // already walked out of the tree and leave them, freed, in the views and the selection; so what
  // is selected or preselected below the node lets go first, while the whole subtree is in the
  // tree and a deletion removes it whole.
  ReleaseSelectionBelow(node);
  if (LiveNodes::SerialOf(node) != serial) return;
  node->ReflectRemoveFromTree();
  // A view deleted the node while it heard of the batch that the deselection delivered: the
  // node's deletion removed it and told the views.
  if (LiveNodes::SerialOf(node) != serial) return;
  DeliverRemoval(node);
}

void Coordinator::DeliverRemoval(Node* node) {
  ForgetRemovedSubtree(node);
  if (m_pendingChangeType == kFlushingPendingChanges) return DeliverRemovalAtOnce(node);
  BufferNodeForAction(NODE_REMOVE, node);
  FlushBuffer();
}

// Once the walk has taken a node out of the tree, the views still show it until they hear of the
// removal, which a batch delivered before it may end with the deletion of that node; the deletion
// then tells them itself.
void Coordinator::OnNodeDeletedInRemoval(Node* node) {
  const bool removing = std::ranges::any_of(RemovalsUnderWay(), [node](const auto& removal) {
    return LiveNodes::SerialOf(removal.first) == removal.second &&
           HeldChanges::IsInSubtree(node, removal.first);
  });
  if (removing) DeliverRemoval(node);
}

void Coordinator::NodeDataAvailabilityChanged(Node* node) {
  BufferNodeForAction(NODE_DATA_CHANGED, node);
}

void Coordinator::NodeDataChanged(Node* node) { BufferNodeForAction(NODE_DATA_CHANGED, node); }

// Views

void Coordinator::RegisterPresentation(Presentation* presentation) {
  FlushBuffer();
  m_presentations->insert(presentation);
  presentation->OnRegister(this);
  presentation->OnCoordinatorSetState(GetState());
  if (m_tree != nullptr) presentation->OnActionForNodes(NODE_ADD, m_tree->GetNodeList());
  presentation->UpdatePresentation();
  CoordinatorManager::GetInstance().OnCoordinatorUpdatePresentations(this);
}

void Coordinator::DeregisterPresentation(Presentation* presentation) {
  presentation->OnDeregister(this);
  if (m_activePresentation == presentation) m_activePresentation = nullptr;
  m_presentations->erase(presentation);
}

void Coordinator::UpdatePresentations() {
  if (m_updatingPresentations) return;
  const ScopedValue updating(m_updatingPresentations, true);
  try {
    FlushBuffer();
    ForEachPresentation([](Presentation* presentation) {
      presentation->PrepareUpdatePresentation();
      return true;
    });
    FlushBuffer();
    ForEachPresentation([](Presentation* presentation) {
      presentation->UpdatePresentation();
      return true;
    });
    CoordinatorManager::GetInstance().OnCoordinatorUpdatePresentations(this);
  } catch (const std::exception& caught) {
    Error::Capture(caught, kSourceName, __LINE__).Rethrow();
  }
}

void Coordinator::ResetPresentationNodeListsCache() {
  if (m_sortedNodeList != nullptr) m_sortedNodeList->ResetCache();
  ForEachPresentation([](Presentation* presentation) {
    presentation->ResetNodeListsCache();
    return true;
  });
}

void Coordinator::UpdateBaseViewPresentations() {
  ForEachPresentation([](Presentation* presentation) {
    presentation->UpdateBaseViewPresentation();
    return true;
  });
}

void Coordinator::EnsureNodeVisibleInAllPresentations(Node* node) {
  std::set<Node*> ancestors;
  for (Node* up = node->GetParentNode(); up != nullptr; up = up->GetParentNode()) {
    ancestors.insert(up);
  }
  ExpandNodes(&ancestors);
  UpdatePresentations();
  ForEachPresentation([node](Presentation* presentation) {
    presentation->EnsureNodeVisible(node);
    return true;
  });
}

Presentation* Coordinator::FindPresentation(Predicate<Presentation> predicate) {
  for (Presentation* presentation : *m_presentations) {
    if (predicate(presentation)) return presentation;
  }
  return nullptr;
}

PresentationType Coordinator::GetActivePresentationType() {
  return m_activePresentation != nullptr ? m_activePresentation->GetPresentationType() : -1;
}

void Coordinator::SetPresentations(std::set<Presentation*>* presentations) {
  if (presentations != m_presentations) delete m_presentations;
  m_presentations = presentations;
}

void Coordinator::SetPendingChanges(ArrayNodeList* changes) {
  if (changes != m_pendingChanges) delete m_pendingChanges;
  m_pendingChanges = changes;
}

// State and modes

void Coordinator::SetState(State state) {
  if (state == GetState()) return;
  m_state = state;
  CoordinatorManager::GetInstance().OnCoordinatorSetState(this);
  ForEachPresentation([this](Presentation* presentation) {
    presentation->OnCoordinatorSetState(GetState());
    return true;
  });
}

State Coordinator::GetState() { return m_state; }

void Coordinator::SetHideDetachedPresentations(bool hide) {
  m_hideDetachedPresentations = hide;
  ForEachPresentation([this](Presentation* presentation) {
    presentation->OnCoordinatorSetState(GetState());
    return true;
  });
}

void Coordinator::SetSingleSelection(bool single) {
  m_singleSelection = single;
  ForEachPresentation([](Presentation* presentation) {
    presentation->OnCoordinatorSetSelectionMode();
    return true;
  });
}

void Coordinator::SetInteractionModeSingleClickToActivate(bool singleClick) {
  m_singleClickToActivate = singleClick;
  ForEachPresentation([](Presentation* presentation) {
    presentation->OnCoordinatorSetInteractionModeSingleClickToActivate();
    return true;
  });
}

// Lists and sorting

void Coordinator::SetTree(Tree* tree) {
  if (!Error::Check(GetTree() == nullptr, "GetTree() == nullptr", kSourceName, __LINE__) ||
      !Error::Check(tree != nullptr, "tree != nullptr", kSourceName, __LINE__)) {
    return;
  }
  m_tree = tree;
  if (m_sortedNodeList != nullptr) m_sortedNodeList->SetList(GetUnsortedNodeList());
  ForEachPresentation([](Presentation* presentation) {
    presentation->OnSetNodeList();
    return true;
  });
}

INodeList* Coordinator::GetUnsortedNodeList() {
  if (m_nodeListRef != nullptr) return m_nodeListRef;
  if (m_tree != nullptr) return m_tree->GetVisibleNodeList();
  return ModuleRoot::GetInstance().GetEmptyNodeList();
}

INodeList* Coordinator::GetNodeList() {
  if (m_sortedNodeList != nullptr) return m_sortedNodeList;
  return GetUnsortedNodeList();
}

void Coordinator::SetNodeList(INodeList* list) {
  m_nodeListRef = list;
  if (m_sortedNodeList != nullptr) m_sortedNodeList->SetList(GetUnsortedNodeList());
  ForEachPresentation([](Presentation* presentation) {
    presentation->OnSetNodeList();
    return true;
  });
}

bool Coordinator::GetSortOptions(const SortOptions** options) const {
  *options = m_sortOptions;
  return m_sortOptions != nullptr;
}

void Coordinator::SortNodeList(SortOptions* options) {
  if (options != nullptr && options->GetSortColumn() != nullptr && m_macroRecorder != nullptr) {
    MacroColumnSortData data(options->GetSortColumn(), options->GetSortAscending());
    m_macroRecorder->RecordEventData(GetActivePresentationType(), &data, 0);
  }
  if (options != m_sortOptions) delete m_sortOptions;
  m_sortOptions = options;
  const auto tellViews = [this] {
    ForEachPresentation([](Presentation* presentation) {
      presentation->OnSetNodeList();
      return true;
    });
  };
  if (!m_applySortToTreeNodes) {
    if (options == nullptr) {
      if (Memory::ScopedPtr<SortedNodeList> sorted{std::exchange(m_sortedNodeList, nullptr)}) {
        tellViews();
      }
    } else if (m_sortedNodeList != nullptr) {
      m_sortedNodeList->SetSortOptions(new SortOptions(*options));
    } else {
      m_sortedNodeList = new SortedNodeList(GetUnsortedNodeList(), new SortOptions(*options));
    }
  } else if (options != nullptr && m_tree != nullptr) {
    m_tree->SortNodes(options);
  }
  tellViews();
}

void Coordinator::SetApplySortToTreeNodes(bool apply) {
  SortNodeList(nullptr);
  m_applySortToTreeNodes = apply;
}

void Coordinator::OnColumnConfigChanged(std::vector<IColumn*>&, std::vector<int>,
                                        std::vector<IColumn*>) {}

void Coordinator::OnCardElementConfigChanged(std::vector<ICardElement*>&, std::vector<int>,
                                             std::vector<ICardElement*>) {}

CoordinatorUserState* Coordinator::CreateUserState() const { return nullptr; }

}  // namespace Zanth::Vaziver::VADOvid
