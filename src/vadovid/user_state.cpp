#include "qelutils/vadovid/user_state.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "korv/error.h"
#include "live_nodes.h"
#include "qelutils/vadovid/node_list.h"
#include "qelutils/vadovid/tree.h"

namespace Zanth::Vaziver::VADOvid {

namespace {

constexpr std::size_t kEmptyBuckets = 2;

// The tree's nodes in address order; the order of a set of nodes differs between runs anyway.
std::vector<Node*> NodesOf(Tree* tree) {
  std::vector<Node*> nodes;
  if (tree == nullptr) return nodes;
  TreeNodeList* list = tree->GetNodeList();
  for (Node* node = list->First(); node != nullptr; node = list->Next(node)) nodes.push_back(node);
  std::sort(nodes.begin(), nodes.end(), std::less<Node*>());
  return nodes;
}

std::vector<Presentation*> PresentationsOf(Coordinator* coordinator) {
  std::vector<Presentation*> presentations;
  coordinator->FindPresentation([&](Presentation* presentation) {
    presentations.push_back(presentation);
    return false;
  });
  return presentations;
}

template <class Map>
void ResetMap(Map& states) {
  for (auto& [id, state] : states) delete state;
  Map empty(kEmptyBuckets);
  empty.max_load_factor(1.0f);
  states.swap(empty);
}

}  // namespace

void CoordinatorUserState::RecordState(const Coordinator*) {}
void CoordinatorUserState::ApplyState(Coordinator*) {}
void PresentationUserState::RecordState(const Presentation*) {}
void PresentationUserState::ApplyState(Presentation*) {}

void NodeUserState::RecordState(const Node* node) { m_expanded = node->IsExpanded(); }

void NodeUserState::ApplyState(Node* node) { m_expanded ? node->Expand() : node->Collapse(); }

NodeUserState* Node::CreateUserState() { return HasChildNodes() ? new NodeUserState : nullptr; }

UserStateContainer::UserStateContainer()
    : m_nodeStates(kEmptyBuckets), m_presentationStates(kEmptyBuckets) {
  m_nodeStates.max_load_factor(1.0f);
  m_presentationStates.max_load_factor(1.0f);
}

UserStateContainer::~UserStateContainer() { ResetState(); }

void UserStateContainer::ResetState() {
  delete std::exchange(m_coordinatorState, nullptr);
  ResetMap(m_nodeStates);
  ResetMap(m_presentationStates);
}

UString UserStateContainer::GetIdentifierForNode(const Node* node) const {
  Coordinator* coordinator = const_cast<Node*>(node)->GetCoordinator();
  if (!Error::Always(coordinator != nullptr, "coord != nullptr")) return {};
  std::string path;
  coordinator->AskPathOfNode(const_cast<Node*>(node), path);
  return path;
}

UString UserStateContainer::GetIdentifierForPresentation(const Presentation* presentation) const {
  return presentation->GetUniqueId();
}

void UserStateContainer::SetCoordinatorUserState(CoordinatorUserState* state) {
  if (state != m_coordinatorState) delete m_coordinatorState;
  m_coordinatorState = state;
}

CoordinatorUserState* UserStateContainer::GetUserState(const Coordinator*) const {
  return m_coordinatorState;
}

void UserStateContainer::AddUserState(const Coordinator* coordinator, CoordinatorUserState* state) {
  if (!Error::Check(state != GetUserState(coordinator), "state != GetUserState(coord)")) return;
  SetCoordinatorUserState(state);
}

void UserStateContainer::AddUserState(const Node* node, NodeUserState* state) {
  if (!Error::Check(state != GetUserState(node), "state != GetUserState(node)")) return;
  NodeUserState*& held = m_nodeStates[GetIdentifierForNode(node)];
  delete held;
  held = state;
}

void UserStateContainer::AddUserState(const Presentation* presentation,
                                      PresentationUserState* state) {
  if (!Error::Check(state != GetUserState(presentation), "state != GetUserState(pres)")) return;
  PresentationUserState*& held = m_presentationStates[GetIdentifierForPresentation(presentation)];
  delete held;
  held = state;
}

NodeUserState* UserStateContainer::GetUserState(const Node* node) const {
  const auto found = m_nodeStates.find(GetIdentifierForNode(node));
  return found != m_nodeStates.end() ? found->second : nullptr;
}

PresentationUserState* UserStateContainer::GetUserState(const Presentation* presentation) const {
  const auto found = m_presentationStates.find(GetIdentifierForPresentation(presentation));
  return found != m_presentationStates.end() ? found->second : nullptr;
}

bool UserStateContainer::RecordUserState(Coordinator* coordinator) {
  ResetState();
  if (CoordinatorUserState* state = coordinator->CreateUserState()) {
    state->RecordState(coordinator);
    AddUserState(coordinator, state);
  }
  for (Node* node : NodesOf(coordinator->GetTree())) {
    if (NodeUserState* state = node->CreateUserState()) {
      state->RecordState(node);
      AddUserState(node, state);
    }
  }
  for (Presentation* presentation : PresentationsOf(coordinator)) {
    if (PresentationUserState* state = presentation->CreateUserState()) {
      state->RecordState(presentation);
      AddUserState(presentation, state);
    }
  }
  return false;
}

bool UserStateContainer::ApplyUserState(Coordinator* coordinator) const {
  if (m_coordinatorState != nullptr) m_coordinatorState->ApplyState(coordinator);
  // Expanding a node that fills its children on demand adds nodes, which a later pass reaches.
  // Hooks may also delete nodes, so each is checked to live before it is used.
  std::unordered_set<std::uint64_t> handled;
  for (;;) {
    LiveNodes::Snapshot fresh;
    bool any = false;
    for (Node* node : NodesOf(coordinator->GetTree())) {
      const std::uint64_t serial = LiveNodes::SerialOf(node);
      if (!handled.insert(serial).second) continue;
      fresh.Take(node, serial);
      any = true;
    }
    if (!any) break;
    fresh.ForEachLiving([this](Node* node) {
      if (NodeUserState* state = GetUserState(node)) state->ApplyState(node);
    });
  }
  coordinator->ResetPresentationNodeListsCache();
  coordinator->UpdatePresentations();
  for (Presentation* presentation : PresentationsOf(coordinator)) {
    if (PresentationUserState* state = GetUserState(presentation)) state->ApplyState(presentation);
  }
  return false;
}

}  // namespace Zanth::Vaziver::VADOvid
