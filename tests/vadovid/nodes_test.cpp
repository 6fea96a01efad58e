#include <gtest/gtest.h>

#include <cstring>

#include "korv/file_system.h"
#include "korv/storage.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/vadovid/node_link.h"
#include "qelutils/vadovid/spots.h"
#include "qelutils/vadovid/tree.h"
#include "qelutils/vadovid/user_state.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/navigator.h"

namespace {

using namespace Zanth::Vaziver::VADOvid;
using test::Navigator;
using test::TitledNode;
using Zanth::UString;

// A node whose generators are counted and whose answers the test chooses.
class ProbeNode : public Node {
 public:
  using Node::SetStringProperty;
  using Node::ValidateImageFileName;

  UString title = "probe";
  CacheDataAction titleAction = CACHE_DATA;
  const char* icon = nullptr;
  CacheDataAction iconAction = CACHE_DATA_KEEP_STRING;
  int titleCalls = 0;
  int iconCalls = 0;
  int voided = 0;

 protected:
  CacheDataAction GenerateTitle(UString* text) override {
    ++titleCalls;
    *text = title;
    return titleAction;
  }
  CacheDataAction GenerateIcon(char** text) override {
    ++iconCalls;
    *text = iconAction == CACHE_DATA ? SM_string_copy(icon) : const_cast<char*>(icon);
    return iconAction;
  }
};

class CountingLink : public NodeLink {
 public:
  using NodeLink::NodeLink;
  int voided = 0;

 protected:
  void OnVoidBaseOrigin() override { ++voided; }
};

std::string Indexes(Node* parent) {
  std::string text;
  for (int i = 0; i < parent->GetChildNodeCount(); ++i) {
    Node* child = parent->GetNthChild(i);
    text += static_cast<TitledNode*>(child)->Name().str();
    text += child->GetIndexInParent() == i ? "" : "!";
  }
  return text;
}

TEST(VadovidNode, FreshNodeShowsNothingUntilAnItemIsAvailable) {
  ProbeNode node;
  EXPECT_EQ(node.GetTitle(), "");
  EXPECT_EQ(node.titleCalls, 0);
  node.SetAvailable(kTitleMask);
  EXPECT_EQ(node.GetTitle(), "probe");
  EXPECT_EQ(node.titleCalls, 1);

  node.title = "";
  node.DataChanged(kTitleMask);
  EXPECT_EQ(node.GetTitle(), "");
  EXPECT_FALSE(node.IsAvailable(kTitleMask)) << "an empty title makes the item unavailable";
}

TEST(VadovidNode, CachingFollowsTheGeneratorsAnswer) {
  ProbeNode node;
  node.SetAvailable(kTitleMask);
  node.titleAction = DO_NOT_CACHE_DATA;
  node.GetTitle();
  node.GetTitle();
  EXPECT_EQ(node.titleCalls, 2);

  node.titleAction = CACHE_DATA;
  node.GetTitle();
  node.GetTitle();
  EXPECT_EQ(node.titleCalls, 3);
  node.DataChanged(kTitleMask);
  node.GetTitle();
  EXPECT_EQ(node.titleCalls, 4);
}

TEST(VadovidNode, IconStringsAreCopiedAndHandedOverOnlyWhenAsked) {
  ProbeNode node;
  node.SetAvailable(kIconMask);
  node.icon = "gear";
  node.iconAction = CACHE_DATA;  // the node releases the generated copy
  ASSERT_STREQ(node.GetIcon(), "gear");
  EXPECT_NE(node.GetIcon(), node.icon);

  node.SetIcon(node.GetIcon());  // its own cache, passed back
  EXPECT_STREQ(node.GetIcon(), "gear");
  node.SetIcon("bolt");
  EXPECT_STREQ(node.GetIcon(), "bolt");
  node.SetIcon(nullptr);
  EXPECT_EQ(node.GetIcon(), nullptr);
}

TEST(VadovidNode, SettingTheCachedValueAgainReportsNothing) {
  Navigator navigator;
  TitledNode* node = navigator.Add("a");
  test::RecordingView view;
  navigator.coordinator.RegisterPresentation(&view);
  node->SetTitle("b");
  node->SetTitle("b");
  node->SetDescription("long");
  navigator.coordinator.UpdatePresentations();
  const auto updates = view.CallsOf("OnUpdateNodes");
  ASSERT_EQ(updates.size(), 1u) << "two changes before a flush make one report";
  EXPECT_EQ(updates[0].nodes, std::vector<Node*>{node});
  EXPECT_EQ(node->GetDataChangedFlags(), 0);

  view.Forget();
  node->SetTitle("b");
  navigator.coordinator.UpdatePresentations();
  EXPECT_TRUE(view.CallsOf("OnUpdateNodes").empty());
}

TEST(VadovidNode, InsertionKeepsIndexesConsecutive) {
  Navigator navigator;
  Node* root = navigator.Add("r");
  TitledNode* b = navigator.Add("b", root);
  root->AddNode(new TitledNode("a"), nullptr);
  root->AddNode(new TitledNode("c"), b);
  navigator.Add("d", root);
  EXPECT_EQ(Indexes(root), "abcd");
  b->RemoveNode();
  EXPECT_EQ(Indexes(root), "acd");
  EXPECT_EQ(b->GetParent(), nullptr);
  EXPECT_EQ(b->GetIndexInParent(), -1);
  root->AddNode(b, root->GetNthChild(0));
  EXPECT_EQ(Indexes(root), "abcd");

  test::LogCapture log;
  MACH__checking_level = 1;
  root->AddNode(b);                                                   // already has a parent
  root->AddNode(new TitledNode("x"), navigator.tree->GetRootNode());  // not a child
  MACH__checking_level = 0;
  EXPECT_EQ(Indexes(root), "abcd");
  EXPECT_NE(log.logFile().find("node->GetParent() == nullptr [Vaziver_VADOvid_Node:"),
            std::string::npos);
}

TEST(VadovidNode, BadIndexesReadNullAndWritesRaise) {
  Navigator navigator;
  Node* root = navigator.Add("r");
  navigator.Add("a", root);
  EXPECT_EQ(root->GetNthChild(1), nullptr);
  EXPECT_EQ(root->GetNthChild(-1), nullptr);
  EXPECT_EQ(root->GetNthChild(1 << 20), nullptr);

  NodeArray array(2);
  EXPECT_EQ(array[2], nullptr);
  EXPECT_EQ(test::RaisedMessage([&] { array.SetValue(2, root); }),
            "Array index 2 out of range - array has 2 elements");
  EXPECT_EQ(test::RaisedMessage([&] { array.SetValues(-1, 1, &root); }),
            "Attempt to write out of range 0");
  Node* three[] = {root, root, root};
  EXPECT_EQ(test::RaisedMessage([&] { array.SetValues(1, 3, three); }),
            "Attempt to write out of range 0..1");
  NodeArray empty;
  empty.SetValues(5, 3, three);
  EXPECT_EQ(empty.GetSize(), 3);
  EXPECT_EQ(empty[0], root);
}

TEST(VadovidNode, CollapsingHidesTheSubtreeAndExpandingRestoresWhatWasOpen) {
  Navigator navigator;
  Node* a = navigator.Add("a");
  Node* b = navigator.Add("b", a);
  Node* c = navigator.Add("c", b);
  EXPECT_TRUE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  a->Expand();
  EXPECT_TRUE(b->IsVisible());
  EXPECT_FALSE(c->IsVisible()) << "b is still collapsed";
  b->Expand();
  a->Collapse();
  EXPECT_FALSE(b->IsVisible());
  EXPECT_FALSE(c->IsVisible());
  a->Expand();
  EXPECT_TRUE(c->IsVisible());

  Node* late = new TitledNode("late");
  b->AddNode(late);
  EXPECT_TRUE(late->IsVisible());
  b->Hide();
  EXPECT_EQ(c->GetTreeDepth(), 1) << "a hidden ancestor does not count";
  EXPECT_TRUE(c->IsVisible()) << "the children of a hidden node stay visible";
  EXPECT_EQ(c->GetTreeDepthToAncestor(b), 0);
}

TEST(VadovidNode, HidingASelectedPreselectedNodeClearsBoth) {
  Navigator navigator;
  Node* a = navigator.Add("a");
  a->Select();
  a->Preselect();
  ASSERT_TRUE(a->IsSelected() && a->IsPreselected());
  a->Hide();
  EXPECT_FALSE(a->IsSelected());
  EXPECT_FALSE(a->IsPreselected());
  EXPECT_TRUE(navigator.tree->GetSelectedNodes()->empty());
  EXPECT_EQ(navigator.tree->GetPreselectedNode(), nullptr);
}

TEST(VadovidNode, ParentNodeIsNullBelowAnyRoot) {
  Navigator navigator;
  Node* top = navigator.Add("top");
  Node* child = navigator.Add("child", top);
  EXPECT_EQ(top->GetParentNode(), nullptr);
  EXPECT_EQ(top->GetParent(), navigator.tree->GetPseudoRootNode());
  EXPECT_EQ(child->GetParentNode(), top);

  TitledNode detached("detached");
  Node* below = new TitledNode("below");
  detached.AddNode(below);
  EXPECT_EQ(below->GetParentNode(), nullptr);
  EXPECT_EQ(below->GetParent(), &detached);
  EXPECT_EQ(below->GetCoordinator(), nullptr);
  EXPECT_EQ(detached.GetFirstSiblingNode(), &detached);
}

TEST(VadovidNode, StateRequestsWithoutCoordinatorApplyAtOnce) {
  TitledNode parent("p");
  Node* one = new TitledNode("one");
  Node* two = new TitledNode("two");
  parent.AddNode(one);
  parent.AddNode(two);
  parent.Expand();
  EXPECT_TRUE(parent.IsExpanded());
  two->Hide();
  EXPECT_TRUE(two->IsHidden());
  one->MarkAsNavigationPoint();
  EXPECT_EQ(parent.GetNavigationMarkedChild(), one);

  test::LogCapture log;
  MACH__checking_level = 1;
  one->Select();
  MACH__checking_level = 0;
  EXPECT_FALSE(one->IsSelected());
  EXPECT_NE(log.assertions().find("IsAddedToTree()"), std::string::npos);
}

TEST(VadovidNode, LinkFallsBackToBrokenLinkWhenItsBaseGoes) {
  auto* base = new TitledNode("part");
  CountingLink link(base);
  CountingLink chain(&link);
  EXPECT_EQ(chain.GetBase(), base);
  EXPECT_EQ(chain.GetBaseOrigin(), &link);
  EXPECT_FALSE(link.LinkBase(base)) << "a base is linked already";

  delete base;
  EXPECT_EQ(link.GetBaseOrigin(), nullptr);
  EXPECT_EQ(link.GetBase(), &link);
  EXPECT_EQ(link.voided, 1);
  EXPECT_EQ(link.GetTitle(), "") << "a link starts with nothing available";
  link.SetAvailable(kTitleMask | kDescriptionMask | kIconMask);
  EXPECT_EQ(link.GetTitle(), "Broken Link");
  EXPECT_EQ(link.GetDescription(), "Broken Link to Some Node");
  EXPECT_STREQ(link.GetIcon(), "link");
  EXPECT_FALSE(link.UnlinkBase());
  EXPECT_TRUE(chain.UnlinkBase());
  EXPECT_EQ(chain.voided, 1);
}

TEST(VadovidNode, TooltipNeedsTitleDescriptionAndIcon) {
  struct Tooltip : ITooltip {
    void SetTooltipTitle(const UString& text) override { shown += "title=" + text.str() + ";"; }
    void SetTooltipDescription(const UString& text) override {
      shown += "description=" + text.str() + ";";
    }
    void SetTooltipIcon(const char* icon) override { shown += std::string("icon=") + icon; }
    std::string shown;
  } tooltip;
  Navigator navigator;
  TitledNode& node = *navigator.Add("bolt");
  EXPECT_FALSE(navigator.coordinator.GetNodeTooltip(&node, 0, &tooltip));
  node.SetDescription("M8");
  node.SetIcon("screw");
  EXPECT_TRUE(navigator.coordinator.GetNodeTooltip(&node, 0, &tooltip));
  EXPECT_EQ(tooltip.shown, "title=bolt;description=M8;icon=screw");

  StandardBitmapSpot spot;
  std::string bitmap;
  EXPECT_TRUE(spot.GetSpotBitmap(&node, bitmap));
  EXPECT_EQ(bitmap, "screw");
  EXPECT_FALSE(spot.GetSpotVisibility(&node)) << "no image is available";
  node.SetImage("preview.png");
  EXPECT_TRUE(spot.GetSpotVisibility(&node));
}

TEST(VadovidNode, ImageNamesMustNameAFileOrAPreviewInAFolder) {
  ProbeNode node;
  const std::string file = test::WriteTempFile("parts/bracket.png", "png");
  const std::string folder = test::TempPath("parts");
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {file, true},
      {test::TempPath("parts/missing.png"), false},
      {folder + "|preview_images|bracket.png", true},
      {folder + "|preview_images|missing.png", false},
      {folder + "|preview_images|../parts/bracket.png", false},
      {test::TempPath("nowhere") + "|preview_images|bracket.png", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(node.ValidateImageFileName(c.name.c_str()), c.valid) << c.name;
  RTENV_set_qelmanager_active(true);
  EXPECT_TRUE(node.ValidateImageFileName("anything at all"));
  RTENV_set_qelmanager_active(false);
}

TEST(VadovidNode, FolderQueryTellsWhetherTheItemIsInIt) {
  test::WriteTempFile("box/item.txt", "x");
  test::WriteTempFile("box/inner/deep.txt", "x");
  int found = 7;
  int isFolder = 7;
  EXPECT_EQ(QAF_does_folder_exist(test::TempPath("box").c_str(), "item.txt", &found, &isFolder), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(isFolder, 0);
  EXPECT_EQ(QAF_does_folder_exist(test::TempPath("box").c_str(), "inner", &found, &isFolder), 0);
  EXPECT_EQ(isFolder, 1);
  EXPECT_EQ(
      QAF_does_folder_exist(test::TempPath("box").c_str(), "inner/deep.txt", &found, &isFolder), 0);
  EXPECT_EQ(found, 0);
  found = 7;
  EXPECT_NE(QAF_does_folder_exist(test::TempPath("none").c_str(), "item.txt", &found, &isFolder),
            0);
  EXPECT_EQ(found, 7);
}

TEST(VadovidNode, DeletingANodeDeletesItsSubtreeAndTellsObservers) {
  Navigator navigator;
  Node* a = navigator.Add("a");
  Node* b = navigator.Add("b", a);
  navigator.Add("c", b);
  CountingLink link(b);
  b->Select();
  delete a;
  EXPECT_EQ(link.GetBaseOrigin(), nullptr);
  EXPECT_EQ(navigator.tree->GetRootNode(), nullptr);
  EXPECT_TRUE(navigator.tree->GetSelectedNodes()->empty());
}

TEST(VadovidNode, CreateUserStateOnlyForNodesWithChildren) {
  TitledNode parent("p");
  EXPECT_EQ(parent.CreateUserState(), nullptr);
  parent.AddNode(new TitledNode("c"));
  const std::unique_ptr<NodeUserState> state(parent.CreateUserState());
  EXPECT_NE(state, nullptr);
}

TEST(VadovidTree, DeleteAllNodesRemovesThenDeletesInOrder) {
  Navigator navigator;
  test::RecordingView view;
  navigator.coordinator.RegisterPresentation(&view);
  navigator.Add("a");
  navigator.Add("b");
  navigator.tree->GetRootNode()->Preselect();
  navigator.tree->DeleteAllNodes();
  EXPECT_EQ(navigator.tree->GetRootNode(), nullptr);
  EXPECT_EQ(navigator.tree->GetPreselectedNode(), nullptr);
  EXPECT_EQ(view.DiffersFrom(navigator.tree), "");

  navigator.tree->DeleteAllNodes();  // on an empty tree
  EXPECT_TRUE(navigator.tree->GetSelectedNodes()->empty());
}

TEST(VadovidTree, OwnerHearsOfTheEndBeforeTheNodesGo) {
  struct Owner : test::TreeOwner {
    void OnTreeDeleted(Tree* tree) override { rootAtEnd = tree->GetRootNode() != nullptr; }
    bool rootAtEnd = false;
  } owner;
  auto* tree = new Tree;
  tree->SetOwner(&owner);
  tree->AddNode(new TitledNode("a"));
  delete tree;
  EXPECT_TRUE(owner.rootAtEnd);
}

}  // namespace
