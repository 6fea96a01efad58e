// Growth of the navigator model from 10,000 to 100,000 nodes. The nodes hang under one top-level
// node, as in a navigator of one large part.
#include <set>
#include <string>
#include <vector>

#include "bench.h"
#include "qelutils/vadovid/sorting.h"
#include "qelutils/vadovid/user_state.h"
#include "support/navigator.h"

namespace {

using namespace Zanth::Vaziver::VADOvid;

constexpr std::size_t kNodes = 10'000;
constexpr double kNearLinear = 25;

// Descending cell texts, so that sorting has to move every node.
void FillThreeLevels(test::Navigator& navigator, test::TableColumn& column, std::size_t size) {
  Node* top = navigator.Add("top");
  int number = static_cast<int>(size);
  for (std::size_t branch = 0; branch < size / 10; ++branch) {
    Node* middle = navigator.Add("m", top);
    column.cells[middle] = std::to_string(number--);
    for (int leaf = 0; leaf < 9; ++leaf)
      column.cells[navigator.Add("l", middle)] = std::to_string(number--);
    middle->Expand();
  }
  top->Expand();
}

void AppendChildren(bench::Timer& timer, std::size_t size) {
  test::Navigator navigator;
  test::RecordingView view;
  navigator.coordinator.RegisterPresentation(&view);
  Node* top = navigator.Add("top");
  timer.Measure([&] {
    for (std::size_t i = 0; i < size; ++i) navigator.Add("child", top);
    navigator.coordinator.UpdatePresentations();
  });
  bench::Require(view.mirror.size() == size + 1, "the view heard of every node");
}

void ExpandOneSet(bench::Timer& timer, std::size_t size) {
  test::Navigator navigator;
  Node* top = navigator.Add("top");
  std::set<Node*> nodes;
  for (std::size_t i = 0; i < size; ++i) {
    Node* node = navigator.Add("branch", top);
    navigator.Add("leaf", node);
    nodes.insert(node);
  }
  bench::MeasureOnFreshPages(timer, [&] { navigator.coordinator.ExpandNodes(&nodes); });
  bench::Require(top->GetNthChild(static_cast<int>(size) - 1)->IsExpanded(), "all are expanded");
}

void SortAndWalk(bench::Timer& timer, std::size_t size) {
  test::Navigator navigator;
  test::TableColumn column(IColumn::SORT_TYPE_NUMERIC);
  FillThreeLevels(navigator, column, size);
  std::size_t walked = 0;
  Node* last = nullptr;
  timer.Measure([&] {
    SortedNodeList sorted(navigator.tree->GetVisibleNodeList(), new SortOptions(&column, true));
    for (Node* node = sorted.First(); node != nullptr; node = sorted.Next(node)) {
      ++walked;
      last = node;
    }
  });
  bench::Require(walked == size / 10 * 10 + 1, "every node was walked");
  bench::Require(column.cells[last] == std::to_string(size - 1),
                 "the last of all is the largest leaf of the largest branch");
}

class State : public UserStateContainer {};

void RecordAndApply(bench::Timer& timer, std::size_t size) {
  test::Navigator navigator;
  test::TableColumn column;
  FillThreeLevels(navigator, column, size);
  State state;
  timer.Measure([&] { state.RecordUserState(&navigator.coordinator); });
  navigator.tree->DeleteAllNodes();
  FillThreeLevels(navigator, column, size);
  for (Node* node : test::Forward(navigator.tree->GetNodeList())) node->Collapse();
  timer.Measure([&] { state.ApplyUserState(&navigator.coordinator); });
  Node* top = navigator.tree->GetRootNode();
  bench::Require(top->IsExpanded() && top->GetNthChild(0)->IsExpanded(), "the branches are open");
}

const bench::GrowthRow kAppend({.area = bench::Area::kTreeAndListModel,
                                .name = "vadovid/append children with a view registered",
                                .run = AppendChildren,
                                .size = kNodes,
                                .limit = kNearLinear});
const bench::GrowthRow kExpand({.area = bench::Area::kTreeAndListModel,
                                .name = "vadovid/expand one set",
                                .run = ExpandOneSet,
                                .size = kNodes,
                                .limit = kNearLinear});
const bench::GrowthRow kSort({.area = bench::Area::kTreeAndListModel,
                              .name = "vadovid/sort three levels and walk by Next",
                              .run = SortAndWalk,
                              .size = kNodes,
                              .limit = kNearLinear});
const bench::GrowthRow kState({.area = bench::Area::kTreeAndListModel,
                               .name = "vadovid/record and apply user state",
                               .run = RecordAndApply,
                               .size = kNodes,
                               .limit = kNearLinear});

}  // namespace
