// Drag and drop inside a navigator. The coordinator asks its IReorderNodeManager; the default one
// asks the dragged nodes themselves, through IReorderableNode.
//
//   std::set<Node*> dragged = {a, b};
//   if (manager->CanReorderNodes(dragged) && manager->CanReorderToNode(dragged, target) &
//   DROP_INTO)
//     manager->ReorderToNode(dragged, target, REORDER_INTO);
#pragma once

#include <set>

#include "qelutils/export.h"
#include "qelutils/vadovid/node.h"

namespace Zanth::Vaziver::VADOvid {

/// Where a dropped node goes relative to its target.
enum ReorderOption : int { REORDER_BEFORE = 16, REORDER_AFTER = 17, REORDER_INTO = 18 };

/// The places that a drop may take, as flags.
inline constexpr int DROP_BEFORE = 1;
inline constexpr int DROP_AFTER = 2;
inline constexpr int DROP_INTO = 4;
inline constexpr int DROP_ALL = DROP_BEFORE | DROP_AFTER | DROP_INTO;

class QELUTILS_API IReorderNodeManager {
 public:
  /// Keeps in `nodes` those that can be dragged; false when the drag cannot start.
  virtual bool CanReorderNodes(std::set<Node*>& nodes) = 0;
  /// The drop-type flags that `target` offers to `nodes`.
  virtual int CanReorderToNode(const std::set<Node*>& nodes, Node* target) = 0;
  virtual bool ReorderToNode(std::set<Node*>& nodes, Node* target, ReorderOption option) = 0;
  virtual ~IReorderNodeManager() = default;
};

/// Implemented by node classes that can be dragged.
class QELUTILS_API IReorderableNode {
 public:
  virtual bool IsReorderable() = 0;
  /// The drop-type flags allowed for dropping this node at `target`.
  virtual int GetDropTypes(Node* target) = 0;
  virtual void MoveToNode(Node* target, ReorderOption option) = 0;
  virtual ~IReorderableNode() = default;
};

class QELUTILS_API SimpleReorderableNodeManager : public IReorderNodeManager,
                                                  public Memory::Allocated {
 public:
  SimpleReorderableNodeManager(bool allMustBeReorderable, bool allMustAccept);

  bool CanReorderNodes(std::set<Node*>& nodes) override;
  int CanReorderToNode(const std::set<Node*>& nodes, Node* target) override;
  /// Moves the nodes that accept the option; when some refuse, OnPartialDrop decides.
  bool ReorderToNode(std::set<Node*>& nodes, Node* target, ReorderOption option) override;

 protected:
  /// Whether to go on without the `rejected` nodes: when not all must accept.
  virtual bool OnPartialDrop(const std::set<Node*>& rejected, ReorderOption option);

 private:
  bool CanReorderNode(Node* node);
  int GetDropTypeFlags(Node* node, Node* target);

  bool m_allMustBeReorderable;
  bool m_allMustAccept;
};

}  // namespace Zanth::Vaziver::VADOvid
