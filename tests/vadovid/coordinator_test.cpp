/*
 * Drives a Coordinator through its tree and checks what the registered views hear and what state
 * the nodes end in. A change to a node is buffered; a change of another kind, or
 * UpdatePresentations, delivers the waiting batch to the views. RecordingView builds a mirror of
 * the tree from its hooks, and DiffersFrom returns an empty string when mirror and tree agree.
 * Many of the later tests let a view delete, rename or throw inside a hook, so that a node can be
 * gone by the time the call that caused the delivery goes on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

#include "qelutils/vadovid/node_link.h"
#include "qelutils/vadovid/presentation.h"
#include "qelutils/vadovid/tree.h"
#include "support/errors.h"
#include "support/navigator.h"

namespace {

using namespace Zanth::Vaziver::VADOvid;
using test::Navigator;
using test::RecordingView;
using test::TableColumn;
using test::TitledNode;
using test::Titles;
using testing::ElementsAre;

// As members of the derived struct, the views are destroyed before the coordinator that came with
// the Navigator base.
struct TwoViews : Navigator {
  TwoViews() {
    coordinator.SetSingleSelection(false);
    coordinator.RegisterPresentation(&first);
    coordinator.RegisterPresentation(&second);
    // Registering already calls hooks, so both records are cleared and the tests see what happens
    // from here on.
    first.Forget();
    second.Forget();
  }
  void Update() { coordinator.UpdatePresentations(); }
  // Empty just when both mirrors agree with the tree.
  std::string Differences() { return first.DiffersFrom(tree) + second.DiffersFrom(tree); }
  /// Makes the first view delete `node` as it hears of `action`, and clear the caller's pointer.
  void DeleteOn(NodeAction action, Node*& node) {
    // The pointer is captured by reference, so the caller's variable has to live as long as the
    // callback may run. It can also be assigned after this call, as long as that happens before
    // the action is heard.
    first.onAction = [action, &node](NodeAction heard, INodeList*) {
      // The exchange clears the pointer before the delete begins, so hearing the action again,
      // even from within that delete, deletes null and does nothing.
      if (heard == action) delete std::exchange(node, nullptr);
    };
  }

  RecordingView first{1};
  RecordingView second{2};
};

std::vector<std::string> ActionHooks(const RecordingView& view) {
  std::vector<std::string> hooks;
  for (const std::string& hook : view.Hooks()) {
    // rfind with position 0 tests for a prefix. Changes of the list are left out so that
    // expectations name just the hooks for actions on nodes.
    if (hook.rfind("OnSetNodeList", 0) != 0) hooks.push_back(hook);
  }
  return hooks;
}

TEST(VadovidCoordinator, ViewsMirrorTheTreeFromTheirHooksAlone) {
  TwoViews views;
  // Sixty additions arrive as 50 and 10: a full batch goes out by itself at 50 nodes, and the
  // update delivers the rest.
  for (int i = 0; i < 60; ++i) views.Add(("n" + std::to_string(i)).c_str());
  views.Update();
  EXPECT_THAT(ActionHooks(views.first), ElementsAre("OnAddNodes(50)", "OnAddNodes(10)"));
  EXPECT_EQ(views.Differences(), "");

  Node* a = views.tree->GetPseudoRootNode()->GetNthChild(0);
  Node* b = views.tree->GetPseudoRootNode()->GetNthChild(1);
  views.first.Forget();
  views.Add("child", a);
  // The two selections share a batch. From there on the kind changes with each step, so the
  // expansion, the hiding, the deselection that hiding brings about and the renaming arrive as
  // batches of one, in that order.
  a->Select();
  b->Select();
  a->Expand();
  b->Hide();  // hidden before it is deselected
  static_cast<TitledNode*>(a)->Rename("renamed");
  views.Update();
  EXPECT_THAT(ActionHooks(views.first),
              ElementsAre("OnAddNodes(1)", "OnSelectNodes(2)", "OnExpandNodes(1)", "OnHideNodes(1)",
                          "OnDeselectNodes(1)", "OnUpdateNodes(1)"));
  EXPECT_EQ(views.Differences(), "");

  views.first.Forget();
  // The node is still selected, so it is deselected before it goes. The removal takes its child
  // along, hence 2 nodes. A detached node belongs to the caller, and deleting it reports nothing
  // more.
  a->RemoveNode();
  delete a;
  // Deleting a node that is still in the tree reports its removal too. It comes as a hook of its
  // own and is not merged with the removal before it.
  delete views.tree->GetPseudoRootNode()->GetNthChild(5);
  views.Update();
  EXPECT_THAT(ActionHooks(views.first),
              ElementsAre("OnDeselectNodes(1)", "OnRemoveNodes(2)", "OnRemoveNodes(1)"));
  EXPECT_EQ(views.Differences(), "");
  // No update follows: the views must agree with the empty tree as soon as the call returns.
  views.tree->DeleteAllNodes();
  EXPECT_EQ(views.Differences(), "");
  EXPECT_TRUE(views.first.mirror.empty());
}

TEST(VadovidCoordinator, LikeChangesArriveAsOneBatchAndOtherKindsFlushIt) {
  TwoViews views;
  Node* a = views.Add("a");
  Node* b = views.Add("b");
  Node* c = views.Add("c");
  Node* d = views.Add("d", a);
  views.Update();
  views.first.Forget();
  a->Select();
  b->Select();
  c->Select();
  views.Update();
  ASSERT_THAT(ActionHooks(views.first), ElementsAre("OnSelectNodes(3)"));

  views.first.Forget();
  d->Select();
  // The expansion itself stays buffered, as no update follows, and so does not show in the hooks.
  a->Expand();
  EXPECT_THAT(ActionHooks(views.first), ElementsAre("OnSelectNodes(1)"))
      << "the select batch went before the expand was buffered";
}

TEST(VadovidCoordinator, SingleSelectionTakesTheLowestAddress) {
  Navigator navigator;
  Node* nodes[] = {navigator.Add("a"), navigator.Add("b"), navigator.Add("c")};
  Node* earlier = navigator.Add("earlier");
  earlier->Select();
  // The set is ordered by address and not by the order of adding, so which of the three wins
  // differs from run to run and has to be computed.
  std::set<Node*> three(std::begin(nodes), std::end(nodes));
  navigator.coordinator.SelectNodes(&three);
  Node* lowest = *std::min_element(std::begin(nodes), std::end(nodes));
  std::set<Node*> selected;
  navigator.coordinator.GetSelectedNodes(selected);
  EXPECT_EQ(selected, std::set<Node*>{lowest});
  EXPECT_FALSE(earlier->IsSelected());

  // The set passed in is the tree's own, which this very call empties. Deselecting must therefore
  // not rely on the argument staying unchanged.
  navigator.coordinator.DeselectNodes(navigator.tree->GetSelectedNodes());
  EXPECT_TRUE(navigator.tree->GetSelectedNodes()->empty());
  EXPECT_FALSE(lowest->IsSelected());
}

TEST(VadovidCoordinator, SelectionChangesAreBracketedOnce) {
  struct Counting : Coordinator {
    void OnSelectionChanging() const override { trace += "["; }
    void OnSelectionChanged() const override { trace += "]"; }
    // Mutable because the hooks that write it are const.
    mutable std::string trace;
  };
  test::TreeOwner owner;
  Counting coordinator;
  owner.coordinator = &coordinator;
  auto* tree = new Tree;
  tree->SetOwner(&owner);
  coordinator.SetTree(tree);
  coordinator.SetSingleSelection(false);
  Node* a = new TitledNode("a");
  Node* b = new TitledNode("b");
  tree->AddNode(a);
  tree->AddNode(b);
  std::set<Node*> both = {a, b};
  // Two nodes in one call give one pair of brackets, and deselecting both gives the second. A pair
  // for each node would read "[][][][]".
  coordinator.SelectNodes(&both);
  coordinator.DeselectAllNodes();
  EXPECT_EQ(coordinator.trace, "[][]");
}

TEST(VadovidCoordinator, PreselectionReachesViewsAtOnce) {
  TwoViews views;
  Node* a = views.Add("a");
  Node* b = views.Add("b");
  views.Update();
  views.first.Forget();
  a->Preselect();
  // Preselecting the same node again is silent. Preselecting b first lets go of a, which gives the
  // three hooks expected below, all without an update.
  a->Preselect();
  b->Preselect();
  EXPECT_THAT(views.first.Hooks(),
              ElementsAre("OnPreselectNode(1)", "OnDepreselectNode(1)", "OnPreselectNode(1)"));
  EXPECT_FALSE(a->IsPreselected());
  a->Depreselect();  // not the preselected one
  EXPECT_TRUE(b->IsPreselected());
  // Null stands for whichever node is preselected, unlike the call on a above, which leaves b
  // alone.
  views.coordinator.DepreselectNode(nullptr);
  EXPECT_EQ(views.tree->GetPreselectedNode(), nullptr);
}

TEST(VadovidCoordinator, ANavigationMarkMovesBetweenSiblings) {
  Navigator navigator;
  Node* top = navigator.Add("top");
  Node* a = navigator.Add("a", top);
  Node* b = navigator.Add("b", top);
  // The parent has one marked child at a time, so marking b takes the mark from a. Unmarking b
  // does not give it back.
  a->MarkAsNavigationPoint();
  b->MarkAsNavigationPoint();
  EXPECT_FALSE(a->IsNavigationMarked());
  EXPECT_EQ(top->GetNavigationMarkedChild(), b);
  b->UnmarkAsNavigationPoint();
  EXPECT_EQ(top->GetNavigationMarkedChild(), nullptr);
}

TEST(VadovidCoordinator, PathsNameNodesByTheirIndexes) {
  Navigator navigator;
  Node* top = navigator.Add("top");
  navigator.Add("first", top);
  Node* second = navigator.Add("second", top);
  std::string path;
  // The result is the number of indexes: top is child 0 of the pseudo root and second is child 1
  // of top, so the path is "(0 1)" and its length 2. A null node gives 0, and an index past the
  // last child finds no node.
  EXPECT_EQ(navigator.coordinator.AskPathOfNode(second, path), 2);
  EXPECT_EQ(path, "(0 1)");
  std::vector<int> indexes = {0, 1};
  EXPECT_EQ(navigator.coordinator.AskNodeOfPath(indexes), second);
  indexes = {0, 5};
  EXPECT_EQ(navigator.coordinator.AskNodeOfPath(indexes), nullptr);
  EXPECT_EQ(navigator.coordinator.AskPathOfNode(nullptr, path), 0);
}

TEST(VadovidCoordinator, RecorderHearsTheUsersOperations) {
  struct Recorder : IMacroRecorder {
    void RecordNodeEvent(MacroEventType type, PresentationType view, Node*) override {
      events.push_back(std::to_string(type) + "@" + std::to_string(view));
    }
    void RecordEventData(PresentationType, MacroEventData* data, int) override {
      // The cast holds because sorting is the one operation in this test that sends event data.
      auto* sort = static_cast<MacroColumnSortData*>(data);
      events.push_back("sort " + std::to_string(data->AskEventType()) +
                       (sort->m_ascending ? " up" : " down"));
    }
    std::vector<std::string> events;
  } recorder;
  // Declared after the recorder, so the coordinator is destroyed while the recorder it was given
  // still exists.
  Navigator navigator;
  RecordingView view(7);
  navigator.coordinator.RegisterPresentation(&view);
  navigator.coordinator.SetMacroRecorder(&recorder);
  Node* a = navigator.Add("a");
  navigator.Add("child", a);
  a->Expand();  // no active view: not recorded
  navigator.coordinator.SetActivePresentation(&view);
  a->Collapse();
  a->Select();
  a->Activate();
  TableColumn column;
  navigator.coordinator.SortNodeList(new SortOptions(&column, false));
  // Four entries for the four calls made since the view became active, in the order of the calls.
  // The column was sorted with false, which reads as "down".
  EXPECT_THAT(recorder.events, ElementsAre("3@7", "0@7", "9@7", "sort 12 down"));
}

TEST(VadovidCoordinator, ContextMenuSelectsTheNodeFirst) {
  struct MenuNode : TitledNode {
    using TitledNode::TitledNode;
    // The comma operator counts the call and then returns true.
    bool GetContextMenu(PresentationType, IMenu*) override { return ++single, true; }
    bool GetMultiNodeContextMenu(Zanth::Memory::SharedPtr<std::set<Node*>>& nodes, PresentationType,
                                 IMenu*) override {
      // Keeps the size of the set it was given, so the test can tell that both selected nodes were
      // passed, and then returns true.
      return multiple = static_cast<int>(nodes->size()), true;
    }
    int single = 0;
    int multiple = 0;
  };
  Navigator navigator;
  auto* a = new MenuNode("a");
  auto* b = new MenuNode("b");
  navigator.tree->AddNode(a);
  navigator.tree->AddNode(b);
  EXPECT_TRUE(navigator.coordinator.GetNodeContextMenu(a, 0, nullptr));
  EXPECT_TRUE(a->IsSelected());
  EXPECT_EQ(a->single, 1);
  navigator.coordinator.SetSingleSelection(false);
  b->Select();
  // With a and b both selected, the menu is asked for the whole set, through the node that was
  // clicked on, b; its single counter is not involved.
  EXPECT_TRUE(navigator.coordinator.GetNodeContextMenu(b, 0, nullptr));
  EXPECT_EQ(b->multiple, 2);
}

// Two coordinators that share the application-wide selection.
TEST(VadovidCoordinator, SharedSelectionMovesBetweenCoordinators) {
  Navigator one;
  Navigator two;
  // Sharing must be asked for on both sides: the navigator made further down keeps the default and
  // is left out of it.
  one.coordinator.SetIndependentSelectionContext(false);
  two.coordinator.SetIndependentSelectionContext(false);
  RecordingView view;
  one.coordinator.RegisterPresentation(&view);
  Node* a = one.Add("a");
  Node* b = two.Add("b");
  a->Select();
  EXPECT_TRUE(CoordinatorManager::GetInstance().ActiveSelectionExists());
  view.Forget();
  // Taking the selection over deselects a in the other coordinator and also delivers that to its
  // view, though the test calls no update.
  b->Select();
  EXPECT_FALSE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  EXPECT_EQ(CoordinatorManager::GetInstance().GetSelectionOwner(), &two.coordinator);
  EXPECT_EQ(view.DiffersFrom(one.tree), "") << "the first one's views were brought up to date";

  EXPECT_TRUE(CoordinatorManager::GetInstance().ClearSelection());
  EXPECT_FALSE(b->IsSelected());
  EXPECT_EQ(CoordinatorManager::GetInstance().GetSelectionOwner(), nullptr);

  Navigator independent;
  Node* c = independent.Add("c");
  // Selecting a makes the first coordinator the owner again, so the next line has a shared
  // selection that it could wrongly clear.
  a->Select();
  c->Select();
  EXPECT_TRUE(a->IsSelected()) << "an independent context does not take the selection";
}

TEST(VadovidCoordinator, OneCoordinatorAtATimeIsActive) {
  CoordinatorManager& manager = CoordinatorManager::GetInstance();
  Navigator one;
  Navigator two;
  EXPECT_EQ(one.coordinator.GetState(), STATE_SHOW_ACTIVE);
  // The state is already this one, so setting it changes nothing and the manager is not told. To
  // become active, a coordinator has to come from a different state, which is why the next step
  // goes through one.
  one.coordinator.SetState(STATE_SHOW_ACTIVE);
  EXPECT_EQ(manager.GetActiveCoordinator(), nullptr) << "a new coordinator is not active";
  one.coordinator.SetState(State(5));
  one.coordinator.SetState(STATE_SHOW_ACTIVE);
  EXPECT_EQ(manager.GetActiveCoordinator(), &one.coordinator);
  two.coordinator.SetState(State(5));
  // The manager holds one active coordinator, so the first is moved to the inactive state by this.
  two.coordinator.SetState(STATE_SHOW_ACTIVE);
  EXPECT_EQ(manager.GetActiveCoordinator(), &two.coordinator);
  EXPECT_EQ(one.coordinator.GetState(), STATE_SHOW_INACTIVE);
  // Leaving the active state empties the manager's entry; the first coordinator does not step back
  // in.
  two.coordinator.SetState(State(2));
  EXPECT_EQ(manager.GetActiveCoordinator(), nullptr);
}

// A selected, preselected and linked subtree that goes while the list is sorted.
struct SortedForest : Navigator {
  SortedForest() {
    coordinator.SetSingleSelection(false);
    for (const char* title : {"c", "a", "b"}) {
      Node* top = Add(title);
      // The column looks cells up by node, so sorting depends on these entries and not on the
      // titles.
      column.cells[top] = title;
      for (const char* child : {"2", "1"})
        column.cells[Add((title + std::string(child)).c_str(), top)] = child;
      top->Expand();
    }
    coordinator.SortNodeList(new SortOptions(&column, true));
    // Sorting orders the coordinator's list and leaves the tree as it is, so the root node is
    // still "c", the first one added, though "a" leads the sorted list.
    doomed = tree->GetRootNode();  // "c" and its children
    // The first child is "c2" and child 1 is "c1", in the order of adding. Between them the
    // subtree has two selected nodes, a preselected one and a linked one, and all of these
    // references have to be dropped when it goes.
    doomed->GetChildNode()->Select();
    doomed->Select();
    doomed->GetNthChild(1)->Preselect();
    link = std::make_unique<NodeLink>(doomed->GetChildNode());
  }
  std::string Shown() { return Titles(test::Forward(coordinator.GetNodeList())); }

  TableColumn column;
  Node* doomed;
  std::unique_ptr<NodeLink> link;
};

TEST(VadovidCoordinator, DeletingASortedSubtreeLeavesNoDeadNode) {
  for (const bool withView : {false, true}) {
    SortedForest forest;
    RecordingView view;
    std::string readDuringRemoval;
    if (withView) {
      view.onAction = [&](NodeAction action, INodeList*) {
        // Reads the view's list from inside the removal hook. The subtree must still be in it
        // then, so a view can look at the nodes it is about to lose.
        if (action == NODE_REMOVE) readDuringRemoval = Titles(test::Forward(view.GetNodeList()));
      };
      forest.coordinator.RegisterPresentation(&view);
    }
    ASSERT_EQ(forest.Shown(), "a a1 a2 b b1 b2 c c1 c2");
    // The pointer in the fixture dangles from here on and is not used again.
    delete forest.doomed;
    EXPECT_EQ(forest.Shown(), "a a1 a2 b b1 b2");
    EXPECT_TRUE(forest.tree->GetSelectedNodes()->empty());
    EXPECT_EQ(forest.tree->GetPreselectedNode(), nullptr);
    EXPECT_EQ(forest.link->GetBaseOrigin(), nullptr);
    if (withView) {
      EXPECT_NE(readDuringRemoval.find("c1"), std::string::npos) << "still attached while it hears";
      EXPECT_EQ(view.DiffersFrom(forest.tree), "");
    }
  }
}

// Thousands of nodes made and deleted in a shuffled order, so that new ones may take the addresses
// of dead ones: a change to a set reaches every node that lives, and only those.
TEST(VadovidCoordinator, AChangeReachesEverySurvivorOfManyDeletions) {
  Navigator navigator;
  Node* top = navigator.Add("top");
  const auto addBranch = [&] {
    Node* branch = navigator.Add("branch", top);
    navigator.Add("leaf", branch);
    return branch;
  };
  std::vector<Node*> branches;
  for (int i = 0; i < 3000; ++i) branches.push_back(addBranch());
  // A constant seed repeats the same order in later runs, so a failure can be reproduced.
  std::shuffle(branches.begin(), branches.end(), std::mt19937(5));
  std::set<Node*> survivors;
  for (std::size_t i = 0; i < branches.size(); ++i) {
    // Indexes divisible by 3 stay: 1000 of the 3000 branches. With the 1000 added after the
    // deletions, top must have 2000 children.
    if (i % 3 == 0) {
      survivors.insert(branches[i]);
    } else {
      branches[i]->RemoveNode();
      delete branches[i];
    }
  }
  // Added after the deletions so that the new nodes can land on freed addresses. Anything still
  // kept under an old address would then be mistaken for the new node.
  for (int i = 0; i < 1000; ++i) survivors.insert(addBranch());

  navigator.coordinator.ExpandNodes(&survivors);
  ASSERT_EQ(top->GetChildNodeCount(), static_cast<int>(survivors.size()));
  for (int i = 0; i < top->GetChildNodeCount(); ++i) {
    EXPECT_TRUE(top->GetNthChild(i)->IsExpanded()) << "child " << i;
  }
}

TEST(VadovidCoordinator, AViewThatThrowsStopsTheFlushButNotTheNextOne) {
  TwoViews views;
  bool fail = true;
  RecordingView* hit = nullptr;
  // Both views get the callback and share one flag, so whichever is called first fails and the
  // test needs no assumption about their order. The view is captured by value because the
  // parameter ends with this call, while the flag and the pointer belong to the test.
  const auto failOnce = [&](RecordingView* view) {
    return [&, view](NodeAction, INodeList*) {
      if (!fail) return;
      fail = false;
      hit = view;
      throw std::runtime_error("view failed");
    };
  };
  views.first.onAction = failOnce(&views.first);
  views.second.onAction = failOnce(&views.second);
  views.Add("a");
  EXPECT_EQ(test::RaisedMessage([&] { views.Update(); }), "view failed");
  // The updating flag must be reset even when the delivery ends in an exception, or later updates
  // would seem to be nested in it.
  EXPECT_FALSE(views.coordinator.IsUpdatingPresentations());
  RecordingView& other = hit == &views.first ? views.second : views.first;
  EXPECT_TRUE(other.CallsOf("OnAddNodes").empty()) << "the views after it were not called";

  views.first.Forget();
  views.second.Forget();
  // One node is expected below, not two: the batch that failed is not delivered again with the
  // next one.
  views.Add("b");
  views.Update();
  EXPECT_THAT(ActionHooks(views.first), ElementsAre("OnAddNodes(1)"));
  EXPECT_THAT(ActionHooks(views.second), ElementsAre("OnAddNodes(1)"));
}

TEST(VadovidCoordinator, ChangesMadeWhileViewsHearOfABatchReachEveryView) {
  TwoViews views;
  Node* keep = views.Add("keep");
  Node* drop = views.Add("drop");
  views.Update();
  bool acted = false;
  views.first.onAction = [&](NodeAction action, INodeList*) {
    // The callback runs for later additions as well, and by then the node it deletes is gone, so
    // it acts just once.
    if (action != NODE_ADD || acted) return;
    acted = true;
    static_cast<TitledNode*>(keep)->Rename("kept");
    // Reading the title straight after the rename must not use up the change, which the second
    // view has yet to hear of.
    keep->GetTitle();
    delete drop;
  };
  test::LogCapture log;
  Node* added = views.Add("added");
  views.Update();
  EXPECT_EQ(views.Differences(), "");
  // The pointer is dangling here and serves purely as a key into the mirror; it is not followed.
  EXPECT_EQ(views.first.mirror.count(drop), 0u);
  EXPECT_EQ(views.second.mirror.at(keep).title, "kept");
  EXPECT_EQ(views.second.mirror.count(added), 1u);

  // Later changes of the renamed node are reported again.
  static_cast<TitledNode*>(keep)->Rename("again");
  views.Update();
  EXPECT_EQ(views.second.mirror.at(keep).title, "again");
}

TEST(VadovidCoordinator, TheViewsListStaysThatOfTheTreeAfterUnsortingOrChangingLists) {
  Navigator navigator;
  TableColumn column;
  for (const char* title : {"b", "a"}) column.cells[navigator.Add(title)] = title;
  struct Watching : RecordingView {
    // Reads the list at the moment of the hook, so what is seen proves that the view had the right
    // list at once and not after a later update.
    void OnSetNodeList() override { seen = Titles(test::Forward(GetNodeList())); }
    std::string seen;
  } watching;
  navigator.coordinator.RegisterPresentation(&watching);
  navigator.coordinator.SortNodeList(new SortOptions(&column, true));
  EXPECT_EQ(watching.seen, "a b");
  // Null goes back to the tree's own list, and the sort order set earlier still applies to it.
  navigator.coordinator.SetNodeList(nullptr);
  EXPECT_EQ(watching.seen, "a b") << "still sorted, over the tree";
  // The list is a local of the test, and the coordinator is moved off it again before the test
  // ends.
  ArrayNodeList one;
  one.Append(navigator.tree->GetRootNode());
  navigator.coordinator.SetNodeList(&one);
  EXPECT_EQ(watching.seen, "b");
  navigator.coordinator.SetNodeList(nullptr);
  navigator.coordinator.SortNodeList(nullptr);
  EXPECT_EQ(watching.seen, "b a") << "the views see the unsorted list at once";

  // From here on sorting reorders the nodes in the tree as well, so the tree's own list reads "a
  // b" and not the order of adding.
  navigator.coordinator.SetApplySortToTreeNodes(true);
  navigator.coordinator.SortNodeList(new SortOptions(&column, true));
  EXPECT_EQ(Titles(test::Forward(navigator.tree->GetNodeList())), "a b");
  const SortOptions* options = nullptr;
  EXPECT_TRUE(navigator.coordinator.GetSortOptions(&options));
}

TEST(VadovidCoordinator, ATreeGivenAfterSortingIsSorted) {
  test::TreeOwner owner;
  Coordinator coordinator;
  owner.coordinator = &coordinator;
  RecordingView view;
  coordinator.RegisterPresentation(&view);  // no tree yet
  TableColumn column;
  // There is nothing to sort yet; the options have to be kept and applied to the tree that is set
  // afterwards.
  coordinator.SortNodeList(new SortOptions(&column, true));
  auto* tree = new Tree;
  tree->SetOwner(&owner);
  coordinator.SetTree(tree);
  for (const char* title : {"b", "a"}) {
    Node* node = new TitledNode(title);
    // The cell is filled in before the node is added, so the column can answer for it as soon as
    // the list takes it in.
    column.cells[node] = title;
    tree->AddNode(node);
  }
  coordinator.UpdatePresentations();
  EXPECT_EQ(Titles(test::Forward(coordinator.GetNodeList())), "a b");
  EXPECT_EQ(view.DiffersFrom(tree), "");
}

TEST(VadovidCoordinator, ACoordinatorWithoutTreeCanBeDestroyed) {
  RecordingView view;
  {
    // The inner scope ends the coordinator before the view, so its destructor has to clear the
    // view's pointer to it.
    Coordinator coordinator;
    coordinator.RegisterPresentation(&view);
    EXPECT_EQ(view.GetCoordinator(), &coordinator);
  }
  EXPECT_EQ(view.GetCoordinator(), nullptr);
}

}  // namespace

namespace {

// A view that fails whenever it hears of a removal.
struct FailingOnRemoval : RecordingView {
  FailingOnRemoval() {
    onAction = [](NodeAction action, INodeList*) {
      if (action == NODE_REMOVE) throw std::runtime_error("view failed");
    };
  }
};

// Counts the nodes of its kind that live.
struct CountedNode : TitledNode {
  explicit CountedNode(const char* title) : TitledNode(title) { ++live; }
  // Runs as well when the node is deleted through a Node pointer or along with its parent, which
  // is what makes the count reliable.
  ~CountedNode() override { --live; }
  // Shared by the whole program, so a test that counts must end at 0 for the next one to start
  // from there.
  static inline int live = 0;
};

// Hangs a counted node with one counted child at the top level.
Node* AddCountedPair(Navigator& navigator, const char* title) {
  Node* top = new CountedNode(title);
  navigator.tree->AddNode(top);
  top->AddNode(new CountedNode((title + std::string("1")).c_str()));
  return top;
}

}  // namespace

TEST(VadovidCoordinator, AViewThatFailsOnRemovalStillLetsTheNodesGo) {
  Navigator navigator;
  FailingOnRemoval view;
  navigator.coordinator.RegisterPresentation(&view);
  Node* top = AddCountedPair(navigator, "top");
  Node* other = AddCountedPair(navigator, "other");
  navigator.coordinator.UpdatePresentations();

  // The error reaches the caller, but only after the node has been taken out, so the caller owns
  // it and deletes it below. That takes its child along and leaves 2 of the 4 counted nodes.
  EXPECT_EQ(test::RaisedMessage([&] { top->RemoveNode(); }), "view failed");
  EXPECT_EQ(top->GetParent(), nullptr) << "detached although the view failed";
  EXPECT_FALSE(top->IsAddedToTree());
  EXPECT_EQ(Titles(test::Forward(navigator.tree->GetNodeList())), "other other1");
  delete top;
  EXPECT_EQ(CountedNode::live, 2);

  // The error of a hook in a destructor is logged, and the node and its subtree still go.
  {
    test::LogCapture log;
    delete other;
  }
  EXPECT_EQ(navigator.tree->GetRootNode(), nullptr);
  EXPECT_EQ(CountedNode::live, 0);

  // Nodes that have left the tree when a removal fails are deleted all the same.
  for (const char* title : {"a", "b", "c"}) AddCountedPair(navigator, title);
  // The failure may stop the call part way. What is checked is that no node is lost in between: as
  // many live as the tree still lists.
  EXPECT_EQ(test::RaisedMessage([&] { navigator.tree->DeleteAllNodes(); }), "view failed");
  EXPECT_EQ(CountedNode::live,
            static_cast<int>(test::Forward(navigator.tree->GetNodeList()).size()));
  // With the failing view gone, the same call can finish and take the rest.
  navigator.coordinator.DeregisterPresentation(&view);
  navigator.tree->DeleteAllNodes();
  EXPECT_EQ(CountedNode::live, 0);
}

TEST(VadovidCoordinator, ATitleChangedWhileViewsHearOfItsChangeReachesEveryView) {
  TwoViews views;
  auto* node = static_cast<TitledNode*>(views.Add("one"));
  views.Update();
  // Whichever view hears first changes the title again, so the other one has already read it.
  bool acted = false;
  const auto renameOnce = [&](NodeAction action, INodeList*) {
    // The flag is shared by both views, so the first one to hear renames the node and the second
    // does not do it again.
    if (action != NODE_DATA_CHANGED || acted) return;
    acted = true;
    node->Rename("three");
  };
  views.first.onAction = renameOnce;
  views.second.onAction = renameOnce;
  node->Rename("two");
  // One update has to carry both titles: the rename made during the delivery is itself delivered
  // before the call returns.
  views.Update();
  EXPECT_TRUE(acted);
  EXPECT_EQ(views.first.mirror.at(node).title, "three");
  EXPECT_EQ(views.second.mirror.at(node).title, "three");

  // Its next change is reported again.
  node->Rename("four");
  views.Update();
  EXPECT_EQ(views.Differences(), "");
}

TEST(VadovidCoordinator, ANodeDeletedWhileTheBatchBeforeItsChangeIsHeardIsNotBuffered) {
  TwoViews views;
  Node* a = views.Add("a");
  Node* b = views.Add("b");
  views.Add("child", b);
  views.Update();
  views.DeleteOn(NODE_SELECT, b);
  // The callback clears b, so a second copy is needed to make the call and to look in the mirrors
  // afterwards.
  Node* doomed = b;
  a->Select();
  // The node is alive when Expand is entered and deleted before it returns. After the delivery
  // Expand has to notice this and buffer nothing for it.
  doomed->Expand();  // the select batch goes first, and the first view deletes the node
  views.Update();
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(views.first.mirror.count(doomed), 0u);
  EXPECT_EQ(views.second.mirror.count(doomed), 0u);
  EXPECT_EQ(views.Differences(), "");
}

TEST(VadovidCoordinator, ANodeDeletedWhileItsSelectionIsBufferedLeavesNoTrace) {
  for (const bool select : {true, false}) {
    TwoViews views;
    Node* other = views.Add("other");
    views.Add("child", other);
    Node* doomed = views.Add("doomed");
    if (select) {
      views.Update();
    } else {
      // The deselecting case needs a node whose selection the views have already heard of, so it
      // is delivered before the deletion is armed.
      doomed->Select();
      views.Update();
    }
    views.DeleteOn(NODE_EXPAND, doomed);
    Node* target = doomed;
    other->Expand();
    // The expansion is delivered first, and the first view deletes the node.
    select ? target->Select() : target->Deselect();
    views.Update();
    EXPECT_EQ(doomed, nullptr) << select;
    EXPECT_TRUE(views.tree->GetSelectedNodes()->empty()) << select;
    EXPECT_EQ(views.Differences(), "") << select;
  }
}

TEST(VadovidCoordinator, ANodeDeletedWhileTheBatchBeforeItsAdditionOrPreselectionIsHeardIsLeft) {
  for (const bool add : {true, false}) {
    TwoViews views;
    Node* other = views.Add("other");
    views.Add("child", other);
    Node* doomed = add ? nullptr : views.Add("doomed");
    views.Update();
    // The first view deletes the node as soon as it hears of the expansion.
    views.DeleteOn(NODE_EXPAND, doomed);
    other->Expand();
    if (add) {
      // Assigned before the node is added, because the callback reads this variable while AddNode
      // is still running.
      doomed = new TitledNode("doomed");
      views.tree->AddNode(doomed);
    } else {
      doomed->Preselect();
    }
    views.Update();
    EXPECT_EQ(doomed, nullptr) << add;
    EXPECT_EQ(views.tree->GetPreselectedNode(), nullptr) << add;
    EXPECT_EQ(Titles(test::Forward(views.tree->GetNodeList())), "other child") << add;
    EXPECT_EQ(views.Differences(), "") << add;
  }
}

TEST(VadovidCoordinator, ANodeDeletedWhileTheBatchBeforeItsRemovalIsHeardStopsTheRemoval) {
  TwoViews views;
  Node* other = views.Add("other");
  views.Add("child", other);
  Node* doomed = views.Add("doomed");
  views.Add("inner", doomed);
  doomed->Expand();
  doomed->Select();
  // Delivered before the deletion is armed, so that the doomed node's own expansion does not set
  // it off; the next one heard is that of the other node.
  views.Update();
  // The removal deselects the node first, which delivers the buffered expansion; the first view
  // deletes the node as it hears of it.
  views.DeleteOn(NODE_EXPAND, doomed);
  other->Expand();
  doomed->RemoveNode();
  views.Update();
  EXPECT_EQ(doomed, nullptr);
  EXPECT_TRUE(views.tree->GetSelectedNodes()->empty());
  EXPECT_EQ(Titles(test::Forward(views.tree->GetNodeList())), "other child");
  EXPECT_EQ(views.Differences(), "");
}

TEST(VadovidCoordinator, ANodeDeletedWhileTheBatchBeforeTheRemovalOfItsChildsSelectionIsHeard) {
  // A node below the one removed is selected or preselected; letting it go delivers the buffered
  // expansion, and the first view deletes the removed node as it hears of it.
  for (const bool preselect : {false, true}) {
    TwoViews views;
    Node* other = views.Add("other");
    views.Add("child", other);
    Node* doomed = views.Add("doomed");
    Node* inner = views.Add("inner", doomed);
    views.Add("innermost", inner);
    doomed->Expand();
    inner->Expand();
    // The state sits on the child, so it is the walk through the subtree that causes the delivery,
    // and on return the walk finds its own starting node deleted.
    preselect ? inner->Preselect() : inner->Select();
    views.Update();
    views.DeleteOn(NODE_EXPAND, doomed);
    other->Expand();
    doomed->RemoveNode();
    views.Update();
    EXPECT_EQ(doomed, nullptr) << preselect;
    EXPECT_TRUE(views.tree->GetSelectedNodes()->empty()) << preselect;
    EXPECT_EQ(views.tree->GetPreselectedNode(), nullptr) << preselect;
    EXPECT_EQ(Titles(test::Forward(views.tree->GetNodeList())), "other child") << preselect;
    EXPECT_EQ(views.Differences(), "") << preselect;
  }
}

TEST(VadovidCoordinator, DeleteAllNodesLeavesANodeThatAViewDeletedDuringItsRemoval) {
  // Removing the selected top node delivers the buffered expansion first, and the first view
  // deletes that node as it hears of it: it must not be deleted a second time.
  TwoViews views;
  Node* doomed = views.Add("doomed");
  views.Add("inner", doomed);
  Node* other = views.Add("other");
  views.Add("child", other);
  doomed->Select();
  views.Update();
  views.DeleteOn(NODE_EXPAND, doomed);
  other->Expand();
  // The doomed node takes its child with it while the call is still busy removing it. The call
  // must then go on with the other top node, leaving no node in the tree or in the mirrors.
  views.tree->DeleteAllNodes();
  EXPECT_EQ(doomed, nullptr);
  EXPECT_EQ(views.tree->GetRootNode(), nullptr);
  EXPECT_TRUE(views.tree->GetSelectedNodes()->empty());
  views.Update();
  EXPECT_EQ(views.Differences(), "");
  EXPECT_TRUE(views.first.mirror.empty());
}

// Reports a change of its data as it leaves the tree, which delivers the batch before.
class ChangingNode : public TitledNode {
 public:
  using TitledNode::TitledNode;

 protected:
  // A data change is of another kind than the expansion waiting in the buffer, so reporting it
  // here delivers that expansion in the middle of the walk.
  void OnRemovedFromTree() override { DataChanged(1); }
};

TEST(VadovidCoordinator, ANodeDeletedByABatchDeliveredAfterTheWalkOfItsRemovalLeavesTheViews) {
  // The batch before the removal reaches the views only once the walk has taken the subtree out
  // of the tree: when the removal itself is buffered, or when a removal hook below the node
  // reports a change. The first view deletes the removed node as it hears of that batch.
  struct Case {
    const char* name;
    bool select;
    bool changing_child;
    NodeAction deleting_on;
  };
  // In the first case buffering the removal delivers the expansion. In the second the deselection
  // delivers the expansion, which is harmless, and the removal then delivers the deselection, on
  // which the view deletes. In the third the child's hook delivers the expansion.
  for (const Case& each :
       {Case{"unselected", false, false, NODE_EXPAND}, Case{"selected", true, false, NODE_DESELECT},
        Case{"hook", false, true, NODE_EXPAND}}) {
    TwoViews views;
    Node* other = views.Add("other");
    views.Add("child", other);
    Node* doomed = views.Add("doomed");
    // AddNode returns nothing, and both arms of the conditional need the same type, so the node
    // returned by Add is cast to void.
    each.changing_child ? doomed->AddNode(new ChangingNode("inner"))
                        : static_cast<void>(views.Add("inner", doomed));
    if (each.select) doomed->Select();
    views.Update();
    views.DeleteOn(each.deleting_on, doomed);
    other->Expand();
    doomed->RemoveNode();
    views.Update();
    EXPECT_EQ(doomed, nullptr) << each.name;
    EXPECT_TRUE(views.tree->GetSelectedNodes()->empty()) << each.name;
    EXPECT_EQ(Titles(test::Forward(views.tree->GetNodeList())), "other child") << each.name;
    EXPECT_EQ(views.Differences(), "") << each.name;
  }
}
