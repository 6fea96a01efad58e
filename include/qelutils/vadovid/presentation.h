// A view of a coordinator's nodes as the model sees it: a tree view, a list, a details pane. The
// UI library derives its views from Presentation and overrides the hooks, which the coordinator
// calls with batches of one kind of change.
//
//   class OutlineView : public Presentation {
//    protected:
//     void OnAddNodes(INodeList* added) override {        // each entry stands for its subtree
//       for (Node* node = added->First(); node != nullptr; node = added->Next(node)) Insert(node);
//     }
//   };
//
//   OutlineView view;
//   coordinator->RegisterPresentation(&view);   // borrowed; destroying the view deregisters it
//
// The list passed to a hook is valid only during the call. The CoordinatorManager knows every
// coordinator, the one that is active and the one that owns the application-wide selection.
// Everything here belongs to the UI thread.
#pragma once

#include <vector>

#include "qelutils/export.h"
#include "qelutils/vadovid/coordinator.h"

namespace Zanth::Vaziver::VADOvid {

class PresentationUserState;

class QELUTILS_API Presentation : public Memory::Allocated {
 public:
  Presentation() = default;
  Presentation(const Presentation&) = delete;
  Presentation& operator=(const Presentation&) = delete;
  /// Deregisters from the coordinator; an error of a hook is logged.
  virtual ~Presentation();

  virtual void UpdatePresentation();
  virtual void ResetNodeListsCache();
  virtual void UpdateBaseViewPresentation();
  virtual void EnsureNodeVisible(Node* node);
  /// The base calls ImplementOnRegister.
  virtual void OnRegister(Coordinator* coordinator);
  /// The base calls ImplementOnDeregister.
  virtual void OnDeregister(Coordinator* coordinator);
  virtual void OnCoordinatorSetState(State state);
  virtual void OnCoordinatorSetSelectionMode();
  virtual void OnCoordinatorSetInteractionModeSingleClickToActivate();
  /// The list that the view shows may be another one now.
  virtual void OnSetNodeList();
  virtual void OnUpdateNodes(INodeList* nodes);
  virtual void OnAddNodes(INodeList* nodes);
  virtual void OnRemoveNodes(INodeList* nodes);
  virtual void OnSelectNodes(INodeList* nodes);
  virtual void OnDeselectNodes(INodeList* nodes);
  virtual void OnPreselectNode(Node* node);
  virtual void OnDepreselectNode(Node* node);
  virtual void OnExpandNodes(INodeList* nodes);
  virtual void OnCollapseNodes(INodeList* nodes);
  virtual void OnHideNodes(INodeList* nodes);
  virtual void OnShowNodes(INodeList* nodes);
  /// A new state to record for the view, owned by the caller; null in the base.
  virtual PresentationUserState* CreateUserState() const;
  virtual bool IsDisplayingNode(Node* node);
  virtual void PrepareUpdatePresentation();

 protected:
  virtual INodeList* GetDefaultNodeList() const;
  virtual void OnCoordinatorChanged();

 public:
  Coordinator* GetCoordinator() const { return m_coordinator; }
  /// The view's own list, else its coordinator's.
  INodeList* GetNodeList() const;
  /// Borrowed; null shows the coordinator's list.
  void SetNodeList(INodeList* list);
  const UString& GetUniqueId() const { return m_uniqueId; }
  PresentationType GetPresentationType() const { return m_presentationType; }
  void SetPresentationType(PresentationType type) { m_presentationType = type; }
  /// Takes the coordinator and an identifier "BLABLA?:type[n]", n counting the views of this
  /// type that the coordinator has now.
  void ImplementOnRegister(Coordinator* coordinator);
  void ImplementOnDeregister(Coordinator* coordinator);

 protected:
  void SetCoordinator(Coordinator* coordinator);
  void SetUniqueId(const UString& id) { m_uniqueId = id; }
  /// Lets the view's list hear the action, then calls the action's hook.
  void OnActionForNodes(NodeAction action, INodeList* nodes);

 private:
  friend class Coordinator;

  INodeList* GetList() const { return m_list; }
  void SetList(INodeList* list) { m_list = list; }

  Coordinator* m_coordinator = nullptr;
  INodeList* m_list = nullptr;
  UString m_uniqueId;
  PresentationType m_presentationType = -1;
};

class QELUTILS_API CoordinatorManager {
 public:
  /// Made on first use; never destroyed.
  static CoordinatorManager& GetInstance();

  void RegisterCoordinator(Coordinator* coordinator);
  /// Also forgets it as active coordinator and as selection owner.
  void DeregisterCoordinator(Coordinator* coordinator);
  /// Keeps at most one coordinator in STATE_SHOW_ACTIVE: the one that enters it last.
  void OnCoordinatorSetState(Coordinator* coordinator);
  void OnCoordinatorUpdatePresentations(Coordinator* coordinator);
  bool ActiveSelectionExists();
  /// Makes the selection owner release the selection; true without an owner.
  bool ClearSelection();

  Coordinator* GetActiveCoordinator() const { return m_activeCoordinator; }
  Coordinator* GetSelectionOwner() const { return m_selectionOwner; }
  void SetSelectionOwner(Coordinator* coordinator) { m_selectionOwner = coordinator; }
  bool IsTransferringSelection() const { return m_transferringSelection; }
  void SetTransferringSelection(bool transferring) { m_transferringSelection = transferring; }
  const std::vector<Coordinator*>& GetCoordinators() const { return m_coordinators; }

 protected:
  void SetActiveCoordinator(Coordinator* coordinator) { m_activeCoordinator = coordinator; }

 private:
  CoordinatorManager() = default;

  Coordinator* m_activeCoordinator = nullptr;
  Coordinator* m_selectionOwner = nullptr;
  bool m_transferringSelection = false;
  std::vector<Coordinator*> m_coordinators;
};

}  // namespace Zanth::Vaziver::VADOvid
