/*
 * Checks that a container can record which branches are open and put them back after the tree was
 * rebuilt or changed, and that it does the same for the states of views. What is recorded is
 * matched by identifier, a path by default, and not by pointer, so the nodes may be deleted in
 * between. LazyNode has no children until it is expanded, so a restore has to open a parent before
 * it can find the nodes below.
 */
#include <gtest/gtest.h>

#include "qelutils/vadovid/user_state.h"
#include "support/errors.h"
#include "support/navigator.h"

namespace {

using namespace Zanth::Vaziver::VADOvid;
using test::Navigator;
using test::RecordingView;
using test::TitledNode;

// A node that makes three children the first time it is expanded, down to a given depth. One
// that drops them again when collapsed is what a navigator of large models does.
class LazyNode : public TitledNode {
 public:
  LazyNode(std::string title, int depth, bool dropOnCollapse = false)
      : TitledNode(title), m_depth(depth), m_dropOnCollapse(dropOnCollapse) {}
  // True before any child exists, so that an unopened node still counts as a branch. Depth starts
  // at 0, so nodes of depth 4 are the leaves.
  bool HasChildNodes() override { return m_depth < 4; }

 protected:
  void OnExpanded() override {
    // Children kept from an earlier expansion are not added a second time.
    if (GetChildNodeCount() > 0 || m_depth >= 4) return;
    for (int i = 0; i < 3; ++i) {
      // The title grows with the path: child 2 of "01" is "012".
      AddNode(new LazyNode(Name().str() + std::to_string(i), m_depth + 1, m_dropOnCollapse));
    }
  }
  void OnCollapsed() override {
    // From here on every pointer to a node below this one is invalid.
    if (m_dropOnCollapse) DeleteChildren();
  }

 private:
  int m_depth;
  bool m_dropOnCollapse;
};

void FillTopLevel(Navigator& navigator, bool dropOnCollapse = false) {
  for (int i = 0; i < 3; ++i) {
    navigator.tree->AddNode(new LazyNode(std::to_string(i), 0, dropOnCollapse));
  }
}

Node* At(Navigator& navigator, std::vector<int> path) {
  return navigator.coordinator.AskNodeOfPath(path);
}

class State : public UserStateContainer {};

// Walks the whole node list, not just the visible one, so open nodes inside a closed branch are
// reported as well.
std::vector<std::string> ExpandedPaths(Navigator& navigator) {
  std::vector<std::string> paths;
  for (Node* node : test::Forward(navigator.tree->GetNodeList())) {
    std::string path;
    navigator.coordinator.AskPathOfNode(node, path);
    if (node->IsExpanded()) paths.push_back(path);
  }
  return paths;
}

TEST(VadovidUserState, OpenBranchesComeBackAfterARebuild) {
  Navigator navigator;
  RecordingView view;
  navigator.coordinator.RegisterPresentation(&view);
  FillTopLevel(navigator);
  At(navigator, {0})->Expand();
  At(navigator, {0, 1})->Expand();
  At(navigator, {0, 1, 2})->Expand();
  At(navigator, {2})->Expand();
  // Opened and closed again, this branch has its children but must not be among those that come
  // back open.
  At(navigator, {2})->Collapse();
  const std::vector<std::string> open = ExpandedPaths(navigator);
  ASSERT_EQ(open, (std::vector<std::string>{"(0)", "(0 1)", "(0 1 2)"}));

  Node* deep = At(navigator, {0, 1, 2, 0});
  std::string path;
  // The result is the number of indexes in the path, here 4 for (0 1 2 0).
  EXPECT_EQ(navigator.coordinator.AskPathOfNode(deep, path), 4);
  State state;
  EXPECT_FALSE(state.RecordUserState(&navigator.coordinator));

  // Invalidates deep and every other node pointer; from here on only the path text and the indexes
  // are used.
  navigator.tree->DeleteAllNodes();
  FillTopLevel(navigator);
  EXPECT_FALSE(state.ApplyUserState(&navigator.coordinator));
  EXPECT_EQ(ExpandedPaths(navigator), open);
  // The view was registered before the rebuild and must have followed the deletion, the refill and
  // the restored branches.
  EXPECT_EQ(view.DiffersFrom(navigator.tree), "");

  std::vector<int> indexes = {0, 1, 2, 0};
  Node* found = navigator.coordinator.AskNodeOfPath(indexes);
  ASSERT_NE(found, nullptr);
  std::string again;
  navigator.coordinator.AskPathOfNode(found, again);
  EXPECT_EQ(again, path);

  indexes = {1, 2, 0};  // below a branch that was never opened
  // These nodes do not exist yet, since only expansion makes them. The lookup has to bring them
  // into being, and the next check demands that it leaves the branch closed.
  ASSERT_NE(navigator.coordinator.AskNodeOfPath(indexes), nullptr);
  EXPECT_FALSE(At(navigator, {1})->IsExpanded());
}

TEST(VadovidUserState, ApplyingFollowsPathsAfterTheNodesMoved) {
  Navigator navigator;
  Node* top = navigator.Add("top");
  Node* one = navigator.Add("one", top);
  Node* two = navigator.Add("two", top);
  navigator.Add("leaf", one);
  navigator.Add("leaf", two);
  top->Expand();
  one->Expand();
  State state;
  state.RecordUserState(&navigator.coordinator);
  two->RemoveNode();
  top->AddNode(two, nullptr);  // two is (0 0) now
  state.ApplyUserState(&navigator.coordinator);
  // Recorded were (0 0) open and (0 1) closed. The nodes have changed places, so two takes over
  // the open state and one is collapsed.
  EXPECT_TRUE(two->IsExpanded());
  EXPECT_FALSE(one->IsExpanded());
}

TEST(VadovidUserState, NodesThatDropTheirChildrenWhenCollapsedAreSafe) {
  Navigator navigator;
  FillTopLevel(navigator, true);
  At(navigator, {0})->Expand();
  State state;
  state.RecordUserState(&navigator.coordinator);
  At(navigator, {0, 1})->Expand();
  // Collapsing the parent first deletes the children that the set still names.
  std::set<Node*> nodes = {At(navigator, {0}), At(navigator, {0, 1}), At(navigator, {0, 1, 0})};
  // The set is ordered by address, so the parent may come before or after its children;
  // CollapseNodes must not touch a node that an earlier collapse has deleted.
  navigator.coordinator.CollapseNodes(&nodes);
  EXPECT_EQ(At(navigator, {0})->GetChildNodeCount(), 0);

  // The children are made anew here, so the recorded state can reach (0 1) only through its path.
  At(navigator, {0})->Expand();
  At(navigator, {0, 1})->Expand();
  state.ApplyUserState(&navigator.coordinator);  // (0 1) was collapsed when recorded
  EXPECT_TRUE(At(navigator, {0})->IsExpanded());
  EXPECT_EQ(ExpandedPaths(navigator), (std::vector<std::string>{"(0)"}));
}

int g_liveStates = 0;

class CountedState : public NodeUserState {
 public:
  CountedState() { ++g_liveStates; }
  ~CountedState() override { --g_liveStates; }
};

class CountedNode : public TitledNode {
 public:
  using TitledNode::TitledNode;
  // Hands out a new object on each call, which the receiver has to delete; g_liveStates shows
  // whether it does.
  NodeUserState* CreateUserState() override { return new CountedState; }
};

// Names nodes by their titles, so that equal titles share one state.
class ByTitle : public UserStateContainer {
 protected:
  Zanth::UString GetIdentifierForNode(const Node* node) const override {
    return const_cast<Node*>(node)->GetTitle();
  }
};

TEST(VadovidUserState, RecordingAgainReplacesEveryState) {
  {
    Navigator navigator;
    Node* same = new CountedNode("same");
    navigator.tree->AddNode(same);
    navigator.tree->AddNode(new CountedNode("same"));
    navigator.tree->AddNode(new CountedNode("other"));
    ByTitle state;
    state.RecordUserState(&navigator.coordinator);
    // Three nodes with two titles leave two states, so the surplus one for "same" must not stay
    // alive.
    EXPECT_EQ(g_liveStates, 2) << "two nodes of one identifier keep one state";
    state.RecordUserState(&navigator.coordinator);
    // Old states that were not freed by the second recording would bring the count to 4.
    EXPECT_EQ(g_liveStates, 2);
    same->Expand();
    state.ApplyUserState(&navigator.coordinator);
  }
  // The block has destroyed the container and the navigator, so any state left now has leaked.
  EXPECT_EQ(g_liveStates, 0);
}

// Never set back, so the second check below expects the same 1 as the first.
int g_viewStatesApplied = 0;

struct Remembered : PresentationUserState {
  void ApplyState(Presentation*) override { ++g_viewStatesApplied; }
};

struct RememberingView : RecordingView {
  using RecordingView::RecordingView;
  PresentationUserState* CreateUserState() const override { return new Remembered; }
};

TEST(VadovidUserState, LeavesAndUnknownViewsAreLeftAlone) {
  Navigator navigator;
  Node* leaf = navigator.Add("leaf");
  RememberingView view(5);
  navigator.coordinator.RegisterPresentation(&view);
  State state;
  state.RecordUserState(&navigator.coordinator);
  leaf->Expand();  // a node without children has no state
  state.ApplyUserState(&navigator.coordinator);
  // Since nothing was recorded for the leaf, applying must not collapse it, although it was closed
  // at the time of recording.
  EXPECT_TRUE(leaf->IsExpanded());
  EXPECT_EQ(g_viewStatesApplied, 1);

  navigator.coordinator.DeregisterPresentation(&view);
  // The type is part of a view's identifier, so the state kept under type 5 no longer matches. The
  // view is deregistered around the change and gets its new identifier on registration.
  view.SetPresentationType(6);
  navigator.coordinator.RegisterPresentation(&view);
  state.ApplyUserState(&navigator.coordinator);
  EXPECT_EQ(g_viewStatesApplied, 1) << "the view has another identifier now";
}

TEST(VadovidUserState, ANodeWithoutCoordinatorHasNoIdentifier) {
  struct Probe : UserStateContainer {
    // Makes the protected method callable from the test.
    Zanth::UString Id(const Node* node) const { return GetIdentifierForNode(node); }
  } probe;
  TitledNode loose("loose");
  test::LogCapture log;
  // The node was never added to a tree, so it has no coordinator to ask for a path. The failed
  // condition is logged and an empty identifier comes back.
  EXPECT_EQ(probe.Id(&loose), "");
  EXPECT_NE(log.assertions().find("Always condition false: coord != nullptr"), std::string::npos);
}

}  // namespace
