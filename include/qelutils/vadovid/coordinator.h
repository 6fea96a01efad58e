// The controller of one navigator. It owns the tree, keeps selection, preselection, expansion,
// visibility and navigation marks consistent between the nodes and any number of views, sorts the
// view, answers menus and tooltips, records the user's operations for playback, and tells the
// views about changes in batches of one kind.
//
//   class Navigator : public ITreeOwner {            // owns the coordinator and outlives it
//    public:
//     Navigator() { m_tree->SetOwner(this); m_coordinator.SetTree(m_tree); }
//     Coordinator* GetCoordinator(Tree*) override { return &m_coordinator; }
//     void OnTreeDeleted(Tree*) override {}
//    private:
//     Tree* m_tree = new Tree;                          // the coordinator deletes it
//     Coordinator m_coordinator;
//   };
//
//   navigator.GetCoordinator(nullptr)->RegisterPresentation(&view);
//   node->Select();                                   // the node is selected at once
//   coordinator->UpdatePresentations();               // the views hear of it now
//
// Nodes change at once; views hear through the buffer, which is flushed when another kind of
// change comes, when a batch holds 50 nodes, before the preselection moves, when nodes are
// removed, when a view registers, and during UpdatePresentations. An error of a view during a
// flush travels to the caller after the buffer is emptied. The tree's owner is asked for the
// coordinator until the coordinator is gone, so it must outlive the coordinator and cannot be the
// coordinator's own subclass. Everything here belongs to the UI thread.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "qelutils/export.h"
#include "qelutils/vadovid/node.h"
#include "qelutils/vadovid/node_list.h"
#include "qelutils/vadovid/reorder.h"
#include "qelutils/vadovid/sorting.h"

namespace Zanth::Vaziver::VADOvid {

class CoordinatorUserState;

/// A coordinator's state. 0 is the one active navigator; the manager gives 1 to the one that loses
/// that place; other values are the client's.
enum State : int { STATE_SHOW_ACTIVE = 0, STATE_SHOW_INACTIVE = 1 };

/// The pending change type when nothing is buffered, and while a flush is under way.
inline constexpr int kNoPendingChange = -1;
inline constexpr int kFlushingPendingChanges = -2;

/// The largest batch that buffering starts a new one beyond.
inline constexpr int kPendingBatchLimit = 50;

enum MacroEventType : int {
  MACRO_EVENT_SELECT = 0,
  MACRO_EVENT_DESELECT = 1,
  MACRO_EVENT_EXPAND = 2,
  MACRO_EVENT_COLLAPSE = 3,
  MACRO_EVENT_CONTEXT_MENU = 4,
  MACRO_EVENT_STATE_CHANGE = 5,
  MACRO_EVENT_EDIT_TEXT = 6,
  MACRO_EVENT_REORDER_NODES = 7,
  MACRO_EVENT_SHORTCUT = 8,
  MACRO_EVENT_ACTIVATE = 9,
  MACRO_EVENT_NAVIGATION_MARK = 10,
  MACRO_EVENT_PRESENTATION_MENU_POPUP = 11,
  MACRO_EVENT_COLUMN_SORT = 12,
};

/// An event with data, filled by the UI library and passed to the recorder. The opaque items are
/// the UI library's.
class QELUTILS_API MacroEventData {
 public:
  virtual MacroEventType AskEventType() const = 0;
  virtual ~MacroEventData() = default;
};

class QELUTILS_API GenericNodeEventData : public MacroEventData {
 public:
  explicit GenericNodeEventData(MacroEventType type) : m_eventType(type) {}
  MacroEventType AskEventType() const override { return m_eventType; }
  void* m_item = nullptr;

 private:
  MacroEventType m_eventType;
};

class QELUTILS_API MacroColumnSortData : public MacroEventData {
 public:
  MacroColumnSortData(IColumn* column, bool ascending) : m_column(column), m_ascending(ascending) {}
  MacroEventType AskEventType() const override { return MACRO_EVENT_COLUMN_SORT; }
  IColumn* m_column;
  bool m_ascending;
};

class QELUTILS_API MacroEditTextData : public MacroEventData {
 public:
  MacroEventType AskEventType() const override { return MACRO_EVENT_EDIT_TEXT; }
  void* m_node = nullptr;
  void* m_column = nullptr;
  UString m_text;
};

class QELUTILS_API MacroReorderNodesData : public MacroEventData {
 public:
  MacroEventType AskEventType() const override { return MACRO_EVENT_REORDER_NODES; }
  void* m_nodes = nullptr;
  void* m_target = nullptr;
  void* m_option = nullptr;
};

class QELUTILS_API MacroShortcutData : public MacroEventData {
 public:
  MacroEventType AskEventType() const override { return MACRO_EVENT_SHORTCUT; }
  void* m_node = nullptr;
  void* m_shortcut = nullptr;
};

class QELUTILS_API MacroPresMenuPopupData : public MacroEventData {
 public:
  MacroEventType AskEventType() const override { return MACRO_EVENT_PRESENTATION_MENU_POPUP; }
  void* m_menu = nullptr;
};

/// The client's journaling of navigator operations.
class QELUTILS_API IMacroRecorder {
 public:
  virtual void RecordNodeEvent(MacroEventType type, PresentationType presentation, Node* node) = 0;
  virtual void RecordEventData(PresentationType presentation, MacroEventData* data, int flags) = 0;
  virtual ~IMacroRecorder() = default;
};

/// An element of a card view, the UI library's.
class QELUTILS_API ICardElement {
 public:
  virtual ~ICardElement() = default;
};

/// A test of objects of type T, made from any callable that answers bool for a T*.
template <class T>
class Predicate {
 public:
  class IPredicate {
   public:
    virtual bool Test(T* object) = 0;
    virtual ~IPredicate() = default;
  };

  template <class Callable>
  Predicate(Callable callable) : m_predicate(new Holder<Callable>(std::move(callable))) {}
  bool operator()(T* object) const { return m_predicate->Test(object); }

 private:
  template <class Callable>
  class Holder : public IPredicate {
   public:
    explicit Holder(Callable callable) : m_callable(std::move(callable)) {}
    bool Test(T* object) override { return m_callable(object); }

   private:
    Callable m_callable;
  };

  Memory::ScopedPtr<IPredicate> m_predicate;
};

class QELUTILS_API Coordinator : public Memory::Allocated {
 public:
  /// Registers with the coordinator manager.
  Coordinator();
  Coordinator(const Coordinator&) = delete;
  Coordinator& operator=(const Coordinator&) = delete;
  /// Lets the views go, deletes every node and then the tree. An error of a hook is logged;
  /// destruction completes.
  virtual ~Coordinator();

  virtual void SetState(State state);
  virtual State GetState();
  /// Once; the coordinator owns the tree from now on.
  virtual void SetTree(Tree* tree);
  /// Takes `options`; null shows the list unsorted again.
  virtual void SortNodeList(SortOptions* options);
  /// The view is borrowed; it hears of the whole tree as one addition.
  virtual void RegisterPresentation(Presentation* presentation);
  virtual void DeregisterPresentation(Presentation* presentation);
  /// Flushes, lets each view prepare, flushes what that buffered, then updates each view.
  virtual void UpdatePresentations();
  virtual void ResetPresentationNodeListsCache();
  virtual void UpdateBaseViewPresentations();
  virtual void SelectNodes(std::set<Node*>* nodes);
  virtual void DeselectNodes(std::set<Node*>* nodes);
  virtual void DeselectAllNodes();
  virtual void PreselectNode(Node* node);
  virtual void DepreselectNode(Node* node);
  virtual void ClearPreselection();
  virtual void ExpandNodes(std::set<Node*>* nodes);
  virtual void CollapseNodes(std::set<Node*>* nodes);
  virtual void HideNodes(std::set<Node*>* nodes);
  virtual void ShowNodes(std::set<Node*>* nodes);
  virtual void StateChangeNode(Node* node);
  virtual void ActivateNode(Node* node);
  virtual void MarkAsNavigationPoint(Node* node);
  virtual void UnmarkAsNavigationPoint(Node* node);
  virtual void GetSelectedNodes(std::set<Node*>& nodes);
  virtual bool GetNodeContextMenu(Node* node, PresentationType type, IMenu* menu, bool singleNode);
  virtual bool GetNodeShortCutMenu(Node* node, PresentationType type, IMenu* menu, bool singleNode);
  virtual bool GetNodeTooltip(Node* node, PresentationType type, ITooltip* tooltip);
  /// A new state to record for the coordinator, owned by the caller; null in the base.
  virtual CoordinatorUserState* CreateUserState() const;
  /// The node at a path of indexes in parent, from the top level down. Lazily filled nodes on
  /// the way are made to create their children.
  virtual Node* AskNodeOfPath(std::vector<int>& path) const;
  virtual void OnSelectionChanging() const;
  virtual void OnSelectionChanged() const;
  virtual void OnColumnConfigChanged(std::vector<IColumn*>& columns, std::vector<int> widths,
                                     std::vector<IColumn*> hidden);
  virtual void OnCardElementConfigChanged(std::vector<ICardElement*>& elements,
                                          std::vector<int> widths,
                                          std::vector<ICardElement*> hidden);

 protected:
  virtual void AddNode(Node* node);
  virtual void RemoveNode(Node* node);
  virtual void NodeDataAvailabilityChanged(Node* node);
  virtual void NodeDataChanged(Node* node);
  virtual void DeselectAllOtherNodes(Node* node) const;

 public:
  Tree* GetTree() const { return m_tree; }
  /// The sorted list, else the list set with SetNodeList, else the tree's visible nodes, else
  /// the shared empty list.
  INodeList* GetNodeList();
  /// The list shown in place of the tree's visible nodes; borrowed.
  void SetNodeList(INodeList* list);
  /// The first view, in address order, for which the predicate holds.
  Presentation* FindPresentation(Predicate<Presentation> predicate);
  PresentationType GetActivePresentationType();
  void EnsureNodeVisibleInAllPresentations(Node* node);
  /// Writes the indexes in parent from the top level down, as "(0 3 1)", and answers their number.
  int AskPathOfNode(Node* node, std::string& path) const;
  void SelectSingleNode(Node* node) const;
  bool GetNodeContextMenu(Node* node, PresentationType type, IMenu* menu);
  bool GetSortOptions(const SortOptions** options) const;
  IMacroRecorder* GetMacroRecorder() const { return m_macroRecorder; }
  void SetMacroRecorder(IMacroRecorder* recorder) { m_macroRecorder = recorder; }
  IReorderNodeManager* GetReorderNodeManager() const { return m_reorderNodeManager; }
  void SetReorderNodeManager(IReorderNodeManager* manager) { m_reorderNodeManager = manager; }
  Presentation* GetActivePresentation() const { return m_activePresentation; }
  void SetActivePresentation(Presentation* presentation) { m_activePresentation = presentation; }
  IColumn* GetActiveColumn() const { return m_activeColumn; }
  void SetActiveColumn(IColumn* column) { m_activeColumn = column; }
  bool GetSingleSelection() const { return m_singleSelection; }
  void SetSingleSelection(bool single);
  bool GetInteractionModeSingleClickToActivate() const { return m_singleClickToActivate; }
  void SetInteractionModeSingleClickToActivate(bool singleClick);
  bool GetIndependentSelectionContext() const { return m_independentSelectionContext; }
  /// Releases the application-wide selection first.
  void SetIndependentSelectionContext(bool independent);
  bool GetHideDetachedPresentations() const { return m_hideDetachedPresentations; }
  void SetHideDetachedPresentations(bool hide);
  bool GetApplySortToTreeNodes() const { return m_applySortToTreeNodes; }
  /// Drops the sorted list first.
  void SetApplySortToTreeNodes(bool apply);
  bool IsUpdatingPresentations() const { return m_updatingPresentations; }
  void SetIsUpdatingPresentations(bool updating) { m_updatingPresentations = updating; }
  bool IsSelectionChanging() const { return m_selectionChanging; }
  void SetSelectionChangingStatus(bool changing) { m_selectionChanging = changing; }
  /// Calls OnSelectionChanging before the flag is set, OnSelectionChanged before it is cleared.
  void SetSelectionIsChanging(bool changing);

 protected:
  std::set<Presentation*>& GetPresentations() const { return *m_presentations; }
  /// Takes `presentations`, deleting the set held before.
  void SetPresentations(std::set<Presentation*>* presentations);
  ArrayNodeList* GetPendingChanges() const { return m_pendingChanges; }
  /// Takes `changes`, deleting the list held before.
  void SetPendingChanges(ArrayNodeList* changes);
  int GetPendingChangeType() const { return m_pendingChangeType; }
  void SetPendingChangeType(int type) { m_pendingChangeType = type; }

  /// Makes this coordinator the owner of the application-wide selection, unless it keeps a
  /// selection of its own.
  bool AcquireSelection();
  bool ReleaseSelection();
  bool HasSelection();
  bool HasActiveSelection();
  void BufferNodeForAction(NodeAction action, Node* node);
  void BufferNodesForAction(NodeAction action, std::set<Node*>* nodes);
  void FlushBuffer();

 private:
  friend class CoordinatorManager;
  friend class Node;
  friend class Presentation;
  struct HeldChanges;
  class SelectionChange;

  INodeList* GetNodeListRef() const { return m_nodeListRef; }
  void SetNodeListRef(INodeList* list) { m_nodeListRef = list; }
  SortedNodeList* GetSortedNodeList() const { return m_sortedNodeList; }
  void SetSortedNodeList(SortedNodeList* list) { m_sortedNodeList = list; }
  INodeList* GetUnsortedNodeList();
  void RecordNodeEvent(MacroEventType type, Node* node);
  void ChangeNodes(NodeAction action, std::set<Node*>* nodes, bool value);
  template <class Call>
  void ForEachPresentation(Call call);
  void DeliverRemovalAtOnce(Node* node);
  void DeliverHeldChanges();
  void SelectOne(Node* node);
  void ForgetRemovedSubtree(Node* node);
  void DeliverRemoval(Node* node);
  void OnNodeDeletedInRemoval(Node* node);
  void ReleaseSelectionBelow(Node* node);
  void AfterNodeDetached();
  bool GetMenu(Node* node, PresentationType type, IMenu* menu, bool context);

  Tree* m_tree = nullptr;
  std::set<Presentation*>* m_presentations;
  INodeList* m_nodeListRef = nullptr;
  SortOptions* m_sortOptions = nullptr;
  SortedNodeList* m_sortedNodeList = nullptr;
  IMacroRecorder* m_macroRecorder = nullptr;
  IReorderNodeManager* m_reorderNodeManager;
  ArrayNodeList* m_pendingChanges;
  Presentation* m_activePresentation = nullptr;
  IColumn* m_activeColumn = nullptr;
  State m_state = STATE_SHOW_ACTIVE;
  int m_pendingChangeType = kNoPendingChange;
  bool m_singleSelection = true;
  bool m_singleClickToActivate = false;
  bool m_independentSelectionContext = true;
  bool m_hideDetachedPresentations = false;
  bool m_applySortToTreeNodes = false;
  bool m_updatingPresentations = false;
  bool m_selectionChanging = false;
  HeldChanges* m_held;
};

}  // namespace Zanth::Vaziver::VADOvid
