#include "qelutils/vadovid/presentation.h"

#include <algorithm>

#include "errors.h"
#include "korv/error.h"
#include "korv/log.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

constexpr const char* kUniqueIdPrefix = "BLABLA?";

}  // namespace

Presentation::~Presentation() {
  if (m_coordinator != nullptr) {
    LogErrorsOf([this] { m_coordinator->DeregisterPresentation(this); });
  }
}

void Presentation::UpdatePresentation() {}
void Presentation::ResetNodeListsCache() {}
void Presentation::UpdateBaseViewPresentation() {}
void Presentation::EnsureNodeVisible(Node*) {}
void Presentation::OnRegister(Coordinator* coordinator) { ImplementOnRegister(coordinator); }
void Presentation::OnDeregister(Coordinator* coordinator) { ImplementOnDeregister(coordinator); }
void Presentation::OnCoordinatorSetState(State) {}
void Presentation::OnCoordinatorSetSelectionMode() {}
void Presentation::OnCoordinatorSetInteractionModeSingleClickToActivate() {}
void Presentation::OnSetNodeList() {}
void Presentation::OnUpdateNodes(INodeList*) {}
void Presentation::OnAddNodes(INodeList*) {}
void Presentation::OnRemoveNodes(INodeList*) {}
void Presentation::OnSelectNodes(INodeList*) {}
void Presentation::OnDeselectNodes(INodeList*) {}
void Presentation::OnPreselectNode(Node*) {}
void Presentation::OnDepreselectNode(Node*) {}
void Presentation::OnExpandNodes(INodeList*) {}
void Presentation::OnCollapseNodes(INodeList*) {}
void Presentation::OnHideNodes(INodeList*) {}
void Presentation::OnShowNodes(INodeList*) {}
PresentationUserState* Presentation::CreateUserState() const { return nullptr; }
void Presentation::PrepareUpdatePresentation() {}
void Presentation::OnCoordinatorChanged() {}

bool Presentation::IsDisplayingNode(Node* node) {
  INodeList* list = GetNodeList();
  return list != nullptr && list->Contains(node);
}

INodeList* Presentation::GetDefaultNodeList() const {
  return m_coordinator != nullptr ? m_coordinator->GetNodeList() : nullptr;
}

INodeList* Presentation::GetNodeList() const {
  return m_list != nullptr ? m_list : GetDefaultNodeList();
}

void Presentation::SetNodeList(INodeList* list) {
  m_list = list;
  OnSetNodeList();
}

void Presentation::SetCoordinator(Coordinator* coordinator) {
  if (coordinator == m_coordinator) return;
  m_coordinator = coordinator;
  OnCoordinatorChanged();
  OnCoordinatorSetSelectionMode();
  OnCoordinatorSetInteractionModeSingleClickToActivate();
}

void Presentation::ImplementOnRegister(Coordinator* coordinator) {
  SetCoordinator(coordinator);
  if (Error::Check(GetUniqueId().empty(), "pres->GetUniqueId().empty()") &&
      Error::Check(GetCoordinator() != nullptr, "pres->GetCoordinator() != nullptr")) {
    const std::set<Presentation*>& views = GetCoordinator()->GetPresentations();
    const auto sameType = std::count_if(views.begin(), views.end(), [this](Presentation* view) {
      return view->GetPresentationType() == GetPresentationType();
    });
    SetUniqueId(UStringFormatter("%s:%d[%d]", kUniqueIdPrefix, GetPresentationType(),
                                 static_cast<int>(sameType)));
    Error::Check(!GetUniqueId().empty(), "!id.empty()");
  }
  if (m_list == nullptr) OnSetNodeList();
}

void Presentation::ImplementOnDeregister(Coordinator*) {
  m_uniqueId.clear();
  SetCoordinator(nullptr);
}

void Presentation::OnActionForNodes(NodeAction action, INodeList* nodes) {
  if (INodeList* list = GetNodeList()) list->OnActionForNodes(action, nodes);
  switch (action) {
    case NODE_ADD:
      return OnAddNodes(nodes);
    case NODE_REMOVE:
      return OnRemoveNodes(nodes);
    case NODE_SELECT:
      return OnSelectNodes(nodes);
    case NODE_DESELECT:
      return OnDeselectNodes(nodes);
    case NODE_EXPAND:
      return OnExpandNodes(nodes);
    case NODE_COLLAPSE:
      return OnCollapseNodes(nodes);
    case NODE_HIDE:
      return OnHideNodes(nodes);
    case NODE_SHOW:
      return OnShowNodes(nodes);
    case NODE_DATA_CHANGED:
      return OnUpdateNodes(nodes);
  }
  ERROR_lprintf("Presentation: Unknown action %d\n", static_cast<int>(action));
  if (Error::IsChecking()) {
    ERROR_assertion_failed(KORV_HERE, "%s\n%s", "FALSE",
                           "Unknown action token passed to Presentation::OnActionForNodes");
  }
}

CoordinatorManager& CoordinatorManager::GetInstance() {
  static auto* manager = new CoordinatorManager;
  return *manager;
}

void CoordinatorManager::RegisterCoordinator(Coordinator* coordinator) {
  if (coordinator == nullptr) return;
  if (std::find(m_coordinators.begin(), m_coordinators.end(), coordinator) !=
      m_coordinators.end()) {
    return;
  }
  m_coordinators.push_back(coordinator);
}

void CoordinatorManager::DeregisterCoordinator(Coordinator* coordinator) {
  std::erase(m_coordinators, coordinator);
  if (m_activeCoordinator == coordinator) m_activeCoordinator = nullptr;
  if (m_selectionOwner == coordinator) m_selectionOwner = nullptr;
}

void CoordinatorManager::OnCoordinatorSetState(Coordinator* coordinator) {
  if (coordinator->GetState() != STATE_SHOW_ACTIVE) {
    if (m_activeCoordinator == coordinator) m_activeCoordinator = nullptr;
    return;
  }
  if (m_activeCoordinator != nullptr && m_activeCoordinator != coordinator) {
    Error::Check(m_activeCoordinator->GetState() == STATE_SHOW_ACTIVE,
                 "GetActiveCoordinator()->GetState() == STATE_SHOW_ACTIVE");
    m_activeCoordinator->SetState(STATE_SHOW_INACTIVE);
    Error::Check(m_activeCoordinator == nullptr, "GetActiveCoordinator() == nullptr");
    Error::Check(coordinator->GetState() == STATE_SHOW_ACTIVE,
                 "coord->GetState() == STATE_SHOW_ACTIVE");
  }
  m_activeCoordinator = coordinator;
}

void CoordinatorManager::OnCoordinatorUpdatePresentations(Coordinator*) {}

bool CoordinatorManager::ActiveSelectionExists() {
  return m_selectionOwner != nullptr && m_selectionOwner->HasActiveSelection();
}

bool CoordinatorManager::ClearSelection() {
  return m_selectionOwner == nullptr || m_selectionOwner->ReleaseSelection();
}

}  // namespace Zanth::Vaziver::VADOvid
