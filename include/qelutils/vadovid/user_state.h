// What the user had open in a navigator, kept across a rebuild of its tree. A container records
// the coordinator, its nodes and its views, and applies what it recorded to a coordinator later,
// matching nodes and views by identifiers rather than by object.
//
//   class NavigatorState : public UserStateContainer {};   // may name nodes more stably
//
//   NavigatorState state;
//   state.RecordUserState(coordinator);
//   RebuildTree(coordinator);
//   state.ApplyUserState(coordinator);   // the same branches are open again
//
// A node's default identifier is its path of indexes, which only survives a rebuild that keeps
// the order of the nodes. The container keeps the states in memory; saving them is the client's
// business. Everything here belongs to the UI thread.
#pragma once

#include <unordered_map>

#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/vadovid/coordinator.h"
#include "qelutils/vadovid/presentation.h"

namespace Zanth::Vaziver::VADOvid {

class QELUTILS_API UserState : public Memory::Allocated {
 public:
  virtual ~UserState() = default;
};

class QELUTILS_API CoordinatorUserState : public UserState {
 public:
  virtual void RecordState(const Coordinator* coordinator);
  virtual void ApplyState(Coordinator* coordinator);
};

class QELUTILS_API PresentationUserState : public UserState {
 public:
  virtual void RecordState(const Presentation* presentation);
  virtual void ApplyState(Presentation* presentation);
};

/// Whether the node was expanded.
class QELUTILS_API NodeUserState : public UserState {
 public:
  virtual void RecordState(const Node* node);
  /// Expands or collapses the node as recorded.
  virtual void ApplyState(Node* node);

 private:
  bool m_expanded = false;
};

class QELUTILS_API UserStateContainer {
 public:
  UserStateContainer(const UserStateContainer&) = delete;
  UserStateContainer& operator=(const UserStateContainer&) = delete;

  /// Replaces what was recorded before. Answers false.
  bool RecordUserState(Coordinator* coordinator);
  /// Answers false. Nodes made by expanding others are reached as well.
  bool ApplyUserState(Coordinator* coordinator) const;

  CoordinatorUserState* GetCoordinatorUserState() const { return m_coordinatorState; }
  /// Takes `state`, deleting a different one held before.
  void SetCoordinatorUserState(CoordinatorUserState* state);
  CoordinatorUserState* GetUserState(const Coordinator* coordinator) const;

 protected:
  UserStateContainer();
  virtual ~UserStateContainer();

  /// The node's path in its coordinator's tree, as "(0 3 1)".
  virtual UString GetIdentifierForNode(const Node* node) const;
  /// The view's unique identifier.
  virtual UString GetIdentifierForPresentation(const Presentation* presentation) const;

  void AddUserState(const Coordinator* coordinator, CoordinatorUserState* state);
  /// Replaces the state held under the same identifier.
  void AddUserState(const Node* node, NodeUserState* state);
  void AddUserState(const Presentation* presentation, PresentationUserState* state);
  NodeUserState* GetUserState(const Node* node) const;
  PresentationUserState* GetUserState(const Presentation* presentation) const;

 private:
  void ResetState();

  CoordinatorUserState* m_coordinatorState = nullptr;
  std::unordered_map<UString, NodeUserState*> m_nodeStates;
  std::unordered_map<UString, PresentationUserState*> m_presentationStates;
};

}  // namespace Zanth::Vaziver::VADOvid
