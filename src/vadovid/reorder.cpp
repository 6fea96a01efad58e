#include "qelutils/vadovid/reorder.h"

#include <vector>

namespace Zanth::Vaziver::VADOvid {

namespace {

int DropTypeOfOption(ReorderOption option) {
  switch (option) {
    case REORDER_BEFORE:
      return DROP_BEFORE;
    case REORDER_AFTER:
      return DROP_AFTER;
    case REORDER_INTO:
      return DROP_INTO;
    default:
      return 0;
  }
}

}  // namespace

SimpleReorderableNodeManager::SimpleReorderableNodeManager(bool allMustBeReorderable,
                                                           bool allMustAccept)
    : m_allMustBeReorderable(allMustBeReorderable), m_allMustAccept(allMustAccept) {}

bool SimpleReorderableNodeManager::CanReorderNode(Node* node) {
  auto* reorderable = dynamic_cast<IReorderableNode*>(node);
  return reorderable != nullptr && reorderable->IsReorderable();
}

int SimpleReorderableNodeManager::GetDropTypeFlags(Node* node, Node* target) {
  auto* reorderable = dynamic_cast<IReorderableNode*>(node);
  if (node == target || reorderable == nullptr) return 0;
  return reorderable->GetDropTypes(target);
}

bool SimpleReorderableNodeManager::CanReorderNodes(std::set<Node*>& nodes) {
  std::set<Node*> movable;
  for (Node* node : nodes) {
    if (CanReorderNode(node)) {
      movable.insert(node);
    } else if (m_allMustBeReorderable) {
      return false;
    }
  }
  nodes = std::move(movable);
  return true;
}

int SimpleReorderableNodeManager::CanReorderToNode(const std::set<Node*>& nodes, Node* target) {
  int all = DROP_ALL;
  int any = 0;
  for (Node* node : nodes) {
    const int flags = GetDropTypeFlags(node, target);
    all &= flags;
    any |= flags;
  }
  return m_allMustAccept ? all : any;
}

bool SimpleReorderableNodeManager::ReorderToNode(std::set<Node*>& nodes, Node* target,
                                                 ReorderOption option) {
  const int wanted = DropTypeOfOption(option);
  std::vector<Node*> accepted;
  std::set<Node*> rejected;
  for (Node* node : nodes) {
    const int flags = GetDropTypeFlags(node, target);
    if (flags != 0 && (flags & wanted) == wanted) {
      accepted.push_back(node);
    } else {
      rejected.insert(node);
    }
  }
  if (!rejected.empty() && !OnPartialDrop(rejected, option)) return false;
  for (Node* node : accepted) {
    if (auto* reorderable = dynamic_cast<IReorderableNode*>(node)) {
      reorderable->MoveToNode(target, option);
    }
  }
  return true;
}

bool SimpleReorderableNodeManager::OnPartialDrop(const std::set<Node*>& rejected, ReorderOption) {
  return !m_allMustAccept || rejected.empty();
}

}  // namespace Zanth::Vaziver::VADOvid
