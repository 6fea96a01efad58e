// The node of a navigator's tree or list. A UI library derives its nodes from Node and makes
// their texts and icons on demand in the Generate operations; the node caches what they give and
// tells its coordinator when cached data changes.
//
//   class PartNode : public Node {
//    public:
//     explicit PartNode(UString name) : m_name(std::move(name)) { SetAvailable(kTitleMask); }
//    protected:
//     CacheDataAction GenerateTitle(UString* title) override {
//       *title = m_name;
//       return CACHE_DATA;
//     }
//    private:
//     UString m_name;
//   };
//
//   tree->AddNode(new PartNode("bracket"));   // the tree owns it from now on
//
// A node belongs to its parent, and the top-level nodes to their tree: deleting a node deletes its
// subtree. State requests (Select, Expand, Hide...) go to the coordinator of the tree when there is
// one, which applies them at once and tells the views in batches. Everything here belongs to the
// UI thread.
#pragma once

#include <set>
#include <vector>

#include "korv/memory.h"
#include "korv/ustring.h"
#include "qelutils/export.h"
#include "qelutils/vadovid/pointer_array.h"

namespace Zanth::Vaziver::VADOvid {

class Coordinator;
class CoordinatorManager;
class Node;
class NodeLink;
class NodeUserState;
class Presentation;
class SortOptions;
class Tree;
class TreeNode;
class UserStateContainer;

/// The kind of a view, as the UI library numbers them; -1 for none.
using PresentationType = int;

/// The cached items of a node. Each has the bit 1 << value in the flag words.
enum NodeData : int {
  NODE_DATA_TITLE = 0,
  NODE_DATA_DESCRIPTION = 1,
  NODE_DATA_NOTATION = 2,
  NODE_DATA_ICON = 3,
  NODE_DATA_IMAGE = 4,
  NODE_DATA_STATE_ICON = 5,
};

inline constexpr int kTitleMask = 1;
inline constexpr int kDescriptionMask = 2;
inline constexpr int kNotationMask = 4;
inline constexpr int kIconMask = 8;
inline constexpr int kImageMask = 16;
inline constexpr int kStateIconMask = 32;

/// What a generator answers with its value.
enum CacheDataAction : int {
  DO_NOT_CACHE_DATA = 0,  ///< Use the value for this request only.
  CACHE_DATA = 1,         ///< Cache it; an icon string made with SM_ storage passes to the node.
  CACHE_DATA_KEEP_STRING = 2,  ///< Cache a copy; the generator keeps its icon string.
};

/// What the coordinator tells lists and views about a batch of nodes.
enum NodeAction : int {
  NODE_ADD = 0,
  NODE_REMOVE = 1,
  NODE_SELECT = 2,
  NODE_DESELECT = 3,
  NODE_EXPAND = 4,
  NODE_COLLAPSE = 5,
  NODE_HIDE = 6,
  NODE_SHOW = 7,
  NODE_DATA_CHANGED = 8,
};

class QELUTILS_API NodeArray : public PointerArray<Node> {
 public:
  using PointerArray::PointerArray;
};

/// Hears of a node's end and of its expansion and visibility. Registered by node subclasses.
class QELUTILS_API INodeObserver {
 public:
  virtual ~INodeObserver() = default;
  /// The node is being destroyed; it must not be used afterwards.
  virtual void InOnNodeDelete(const Node* node) = 0;
  virtual void OnNodeVisibilityChanged(const Node* node, bool shown);
  virtual void OnNodeExpansionChanged(const Node* node, bool expanded);
};

/// A tooltip of the UI library, filled by Node::GetTooltip.
class QELUTILS_API ITooltip {
 public:
  virtual void SetTooltipTitle(const UString& title) = 0;
  virtual void SetTooltipDescription(const UString& description) = 0;
  virtual void SetTooltipIcon(const char* icon) = 0;
  virtual ~ITooltip() = default;
};

/// A menu of the UI library that nodes fill. Its operations are the UI library's.
class QELUTILS_API IMenu {
 public:
  virtual ~IMenu() = default;
};

class QELUTILS_API Node : public Memory::Allocated {
 public:
  Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  /// Tells the observers, deselects the node, removes it from its tree, then deletes its subtree.
  /// An error of a hook is logged; destruction completes.
  virtual ~Node();

  virtual bool IsAvailable(int mask);
  virtual void SetAvailable(int mask);
  virtual void ClearAvailable(int mask);
  /// Forgets the cached items of `mask` and reports the change.
  virtual void DataChanged(int mask);
  virtual bool HasChildNodes();
  /// A new state to record for the node, owned by the caller; null when there is nothing to keep.
  virtual NodeUserState* CreateUserState();
  /// The node whose data this one shows: itself, or the end of a chain of links.
  virtual Node* GetBase();
  virtual Node* GetBaseOrigin();
  virtual bool GetColor(unsigned char& red, unsigned char& green, unsigned char& blue,
                        unsigned char& alpha);
  virtual int GetRank();

 protected:
  virtual void OnAddedToTree();
  virtual void OnRemovedFromTree();
  virtual void OnSelected();
  virtual void OnDeselected();
  virtual void OnExpanded();
  virtual void OnCollapsed();
  virtual void OnPreselected();
  virtual void OnDepreselected();
  virtual void OnHidden();
  virtual void OnShown();
  virtual void OnStateChange();
  virtual void OnChildNodesSorted();
  virtual void OnActivated();
  /// Called on marking and on unmarking; IsNavigationMarked tells which.
  virtual void OnNavigationMarked();
  virtual bool GetContextMenu(PresentationType type, IMenu* menu);
  virtual bool GetMultiNodeContextMenu(Memory::SharedPtr<std::set<Node*>>& nodes,
                                       PresentationType type, IMenu* menu);
  virtual bool GetShortCutMenu(PresentationType type, IMenu* menu);
  virtual bool GetMultiNodeShortCutMenu(Memory::SharedPtr<std::set<Node*>>& nodes,
                                        PresentationType type, IMenu* menu);
  /// Shows title, description and icon when all three are available.
  virtual bool GetTooltip(PresentationType type, ITooltip* tooltip);
  /// The tree of the topmost ancestor; null for a node that hangs in no tree.
  virtual Tree* GetTree();
  virtual CacheDataAction GenerateTitle(UString* title);
  virtual CacheDataAction GenerateDescription(UString* description);
  virtual CacheDataAction GenerateNotation(UString* notation);
  virtual CacheDataAction GenerateIcon(char** icon);
  virtual CacheDataAction GenerateImage(UString* image);
  virtual CacheDataAction GenerateStateIcon(char** icon);

 public:
  /// Appends `node`, which must hang nowhere; the parent owns it from now on.
  void AddNode(Node* node);
  /// Inserts `node` right after `after`, a child of this node, or first when `after` is null.
  void AddNode(Node* node, Node* after);
  /// Takes the node out of its tree and its parent; the caller owns it then. When a view throws,
  /// the node is still detached and the error travels on.
  void RemoveNode();
  void DeleteChildren();

  Node* GetChildNode() const;
  Node* GetNthChild(int index) const;
  int GetChildNodeCount() const;
  /// The parent, or null when the parent has no parent itself: at the top level of a tree and just
  /// below the root of a detached subtree.
  Node* GetParentNode() const;
  /// The parent, whatever it is; null for a pseudo-root and for a node that hangs nowhere.
  Node* GetParent() const { return m_parent; }
  Node* GetFirstSiblingNode() const;
  Node* GetLastSiblingNode() const;
  Node* GetNextNode() const;
  Node* GetPrevNode() const;
  Node* GetNavigationMarkedChild() const;
  int GetIndexInParent() const { return m_indexInParent; }
  /// The ancestors below the pseudo-root that are not hidden; 0 at the top level.
  int GetTreeDepth() const;
  int GetTreeDepthToAncestor(Node* ancestor) const;
  Coordinator* GetCoordinator();

  bool IsAddedToTree() const { return m_addedToTree; }
  bool IsSelected() const { return m_selected; }
  bool IsExpanded() const { return m_expanded; }
  bool IsPreselected() const { return m_preselected; }
  bool IsHidden() const { return m_hidden; }
  bool IsNavigationMarked() const { return m_navigationMarked; }
  bool IsVisible() const { return !m_hidden && m_allParentsExpanded; }
  int GetDataCachedFlags() const { return m_dataCachedFlags; }
  int GetDataChangedFlags() const { return m_dataChangedFlags; }

  void Select();
  void Deselect();
  void Preselect();
  void Depreselect();
  void Expand();
  void Collapse();
  void Hide();
  void Show();
  void StateChange();
  void Activate();
  void MarkAsNavigationPoint();
  void UnmarkAsNavigationPoint();

  UString GetTitle();
  UString GetDescription();
  UString GetNotation();
  /// The cached icon name, valid until the icon changes; null when there is none.
  const char* GetIcon();
  UString GetImage();
  const char* GetStateIcon();
  /// The action must not be DO_NOT_CACHE_DATA; otherwise it is not used.
  void SetTitle(const UString& title, CacheDataAction action = CACHE_DATA);
  void SetDescription(const UString& description, CacheDataAction action = CACHE_DATA);
  void SetNotation(const UString& notation, CacheDataAction action = CACHE_DATA);
  void SetIcon(const char* icon, CacheDataAction action = CACHE_DATA);
  void SetImage(const UString& image, CacheDataAction action = CACHE_DATA);
  void SetStateIcon(const char* icon, CacheDataAction action = CACHE_DATA);

  /// Reorders the children by the options' comparison, and below them when it sorts recursively.
  void SortChildNodes(SortOptions* options);

 protected:
  using TextGenerator = CacheDataAction (Node::*)(UString*);
  using StringGenerator = CacheDataAction (Node::*)(char**);
  using IntegerGenerator = CacheDataAction (Node::*)(int*);
  using Validator = bool (Node::*)(const char*);

  /// Ignores null and an observer already registered.
  void AddNodeObserver(INodeObserver* observer);
  void RemoveNodeObserver(INodeObserver* observer);

  /// The cached item of `mask`, generated when it is not cached. A generator that gives nothing,
  /// or a value that `validator` rejects, makes the item unavailable.
  UString GetTextProperty(NodeData data, int mask, TextGenerator generator, Validator validator,
                          UString& cache);
  const char* GetStringProperty(NodeData data, int mask, StringGenerator generator,
                                Validator validator, char*& cache);
  int GetIntegerProperty(NodeData data, int mask, IntegerGenerator generator, int& cache,
                         int defaultValue);
  void SetTextProperty(int mask, const UString& value, CacheDataAction action, UString& cache);
  void SetStringProperty(int mask, const char* value, CacheDataAction action, char*& cache);
  void SetIntegerProperty(int mask, int value, CacheDataAction action, int& cache);

  /// For image items: a name that exists as a file, or names a preview inside a folder as
  /// "folder|preview_images|item". Every name passes in managed mode.
  bool ValidateImageFileName(const char* name);
  bool IsRootNode() const { return m_parent == nullptr; }

  void ReflectAddToTree();
  void ReflectRemoveFromTree();
  void ReflectSelect(bool selected);
  void ReflectPreselect(bool preselected);
  void ReflectExpand(bool expanded);
  void ReflectHidden(bool hidden);
  void ReflectNavigationMarked(bool marked);
  void ReflectStateChange();
  void ReflectActivation();

  void SetAddedToTree(bool added) { m_addedToTree = added; }
  void SetSelected(bool selected) { m_selected = selected; }
  void SetExpanded(bool expanded) { m_expanded = expanded; }
  void SetPreselected(bool preselected) { m_preselected = preselected; }
  void SetHidden(bool hidden) { m_hidden = hidden; }
  void SetNavigationMarked(bool marked) { m_navigationMarked = marked; }

 private:
  friend class Coordinator;
  friend class CoordinatorManager;
  friend class NodeLink;
  friend class Presentation;
  friend class Tree;
  friend class TreeNode;
  friend class UserStateContainer;
  friend class NodeUserState;

  int GetDataAvailabilityFlags() const { return m_dataAvailabilityFlags; }
  void SetDataAvailabilityFlags(int flags) { m_dataAvailabilityFlags = flags; }
  void SetDataChangedFlags(int flags) { m_dataChangedFlags = flags; }
  const NodeArray& GetChildNodes() const { return m_children; }
  void SetNthChild(int index, Node* node);
  void DisconnectFromTree();
  void SetAllParentsExpanded(bool expanded);
  void NotifyDataChanged(int mask);
  template <class Call>
  void TellObservers(Call call);
  /// Asks the coordinator, or else applies at once, and then tells the observers.
  void RequestChange(void (Coordinator::*request)(std::set<Node*>*), bool expansion, bool value);
  void DestroyNode();

  int m_dataAvailabilityFlags = 0;
  int m_dataCachedFlags = 0;
  int m_dataChangedFlags = 0;
  UString m_title;
  UString m_description;
  UString m_notation;
  char* m_icon = nullptr;
  UString m_image;
  char* m_stateIcon = nullptr;
  Node* m_parent = nullptr;
  NodeArray m_children;
  int m_indexInParent = -1;
  bool m_allParentsExpanded = true;
  bool m_addedToTree = false;
  bool m_selected = false;
  bool m_expanded = false;
  bool m_preselected = false;
  bool m_hidden = false;
  bool m_navigationMarked = false;
  std::vector<INodeObserver*>* m_observers = nullptr;
};

}  // namespace Zanth::Vaziver::VADOvid
