/*
 * Drives a Navigator's coordinator with RecordingView objects and checks what registration, tree
 * changes and settings do to a view. A view records the hooks that reach it, and the tests read
 * this record through CallsOf, calls, trace or onAction. Order matters throughout: a list set
 * before registration is kept, and the tests that change the tree for a view's hooks call
 * UpdatePresentations afterwards.
 */
#include <gtest/gtest.h>

#include "qelutils/vadovid/presentation.h"
#include "qelutils/vadovid/sorting.h"
#include "support/errors.h"
#include "support/navigator.h"

namespace {

using namespace Zanth::Vaziver::VADOvid;
using test::Navigator;
using test::RecordingView;

TEST(VadovidPresentation, IdentifiersCountTheViewsOfOneTypeRegisteredNow) {
  Navigator navigator;
  RecordingView first(3);
  RecordingView second(3);
  RecordingView other(4);
  navigator.coordinator.RegisterPresentation(&first);
  navigator.coordinator.RegisterPresentation(&second);
  navigator.coordinator.RegisterPresentation(&other);
  // The number in brackets counts from 1 within one type: both views of type 3 get 1 and 2, and
  // type 4 starts at 1 again.
  EXPECT_EQ(first.GetUniqueId(), "BLABLA?:3[1]");
  EXPECT_EQ(second.GetUniqueId(), "BLABLA?:3[2]");
  EXPECT_EQ(other.GetUniqueId(), "BLABLA?:4[1]");
  navigator.coordinator.DeregisterPresentation(&first);
  EXPECT_EQ(first.GetUniqueId(), "");
  EXPECT_EQ(first.GetCoordinator(), nullptr);
  navigator.coordinator.RegisterPresentation(&first);
  // Registered again, first comes behind second, so it gets 2 and not the 1 it had before.
  EXPECT_EQ(first.GetUniqueId(), "BLABLA?:3[2]");
}

TEST(VadovidPresentation, OnlyAViewWithoutItsOwnListHearsOfTheListAtRegistration) {
  Navigator navigator;
  navigator.Add("a");
  RecordingView plain;
  RecordingView own;
  ArrayNodeList list;
  own.SetNodeList(&list);
  // Clears the record, so that the counts below cover the registration alone and not the
  // SetNodeList call above.
  own.Forget();
  navigator.coordinator.RegisterPresentation(&plain);
  navigator.coordinator.RegisterPresentation(&own);
  EXPECT_EQ(plain.CallsOf("OnSetNodeList").size(), 1u);
  EXPECT_EQ(own.CallsOf("OnSetNodeList").size(), 0u);
  EXPECT_EQ(own.CallsOf("OnAddNodes").size(), 1u) << "every view hears of the whole tree";
  EXPECT_EQ(own.GetNodeList(), &list);
}

TEST(VadovidPresentation, AViewsSortedListDropsItsCacheBeforeTheHook) {
  Navigator navigator;
  test::TableColumn column;
  Node* a = navigator.Add("a");
  navigator.Add("child", a);
  SortedNodeList sorted(navigator.tree->GetVisibleNodeList(), new SortOptions(&column, true));
  RecordingView view;
  view.SetNodeList(&sorted);
  size_t seen = 0;
  view.onAction = [&](NodeAction action, INodeList*) {
    // Walks the sorted list from inside the hook, so seen holds what a view would read at that
    // moment, not what the list holds after the update.
    if (action == NODE_EXPAND) seen = test::Forward(&sorted).size();
  };
  navigator.coordinator.RegisterPresentation(&view);
  // Fills the cache while child is still hidden. If the cache outlived the expansion, the hook
  // would count 1 node and not 2.
  EXPECT_EQ(sorted.GetSize(), 1);
  a->Expand();
  navigator.coordinator.UpdatePresentations();
  EXPECT_EQ(seen, 2u);
}

TEST(VadovidPresentation, DisplayingFollowsTheVisibleList) {
  Navigator navigator;
  Node* a = navigator.Add("a");
  Node* child = navigator.Add("child", a);
  RecordingView view;
  EXPECT_FALSE(view.IsDisplayingNode(a)) << "no list at all";
  navigator.coordinator.RegisterPresentation(&view);
  EXPECT_TRUE(view.IsDisplayingNode(a));
  EXPECT_FALSE(view.IsDisplayingNode(child));
  a->Expand();
  EXPECT_TRUE(view.IsDisplayingNode(child));
}

TEST(VadovidPresentation, ADestroyedViewIsNoLongerCalled) {
  Navigator navigator;
  {
    RecordingView view;
    navigator.coordinator.RegisterPresentation(&view);
    navigator.coordinator.SetActivePresentation(&view);
  }
  EXPECT_EQ(navigator.coordinator.GetActivePresentation(), nullptr);
  // The predicate accepts any presentation, so a null result means that none is registered.
  EXPECT_EQ(navigator.coordinator.FindPresentation([](Presentation*) { return true; }), nullptr);
  // A tree change followed by an update gives the coordinator something to deliver; a pointer kept
  // to the dead view would be used here.
  navigator.Add("a");
  navigator.coordinator.UpdatePresentations();
}

TEST(VadovidPresentation, StateAndModeChangesReachEveryView) {
  struct Modes : RecordingView {
    void OnCoordinatorSetState(State state) override {
      trace += "state" + std::to_string(state) + " ";
    }
    void OnCoordinatorSetSelectionMode() override { trace += "selection "; }
    void OnCoordinatorSetInteractionModeSingleClickToActivate() override { trace += "click "; }
    std::string trace;
  } view;
  Navigator navigator;
  navigator.coordinator.RegisterPresentation(&view);
  // Registration alone brings a view up to date: it hears of both modes and then of the state,
  // which is still 0.
  EXPECT_EQ(view.trace, "selection click state0 ");
  view.trace.clear();
  navigator.coordinator.SetState(State(4));
  navigator.coordinator.SetSingleSelection(false);
  navigator.coordinator.SetInteractionModeSingleClickToActivate(true);
  navigator.coordinator.SetHideDetachedPresentations(true);
  // The last call changes no state number, yet the view hears state 4 a second time, because
  // hiding detached presentations is also passed on through the state hook.
  EXPECT_EQ(view.trace, "state4 selection click state4 ");
}

TEST(VadovidPresentation, AnUnknownActionIsLoggedAndIgnored) {
  struct Calling : RecordingView {
    // The cast lets a number without an enumerator through, which a typed call could not pass.
    void Send(int action) { OnActionForNodes(static_cast<NodeAction>(action), &list); }
    ArrayNodeList list;
  } view;
  test::LogCapture log;
  view.Send(9);
  EXPECT_NE(log.log().find("Presentation: Unknown action 9"), std::string::npos);
  EXPECT_TRUE(view.calls.empty());
}

}  // namespace
