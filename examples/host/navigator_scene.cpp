// Fills a navigator with the tools of two holders, sorts it by diameter and prints it through a
// view that writes text.
#include <cstdio>
#include <string>
#include <utility>

#include "qelutils/vadovid/coordinator.h"
#include "qelutils/vadovid/presentation.h"
#include "qelutils/vadovid/sorting.h"
#include "qelutils/vadovid/tree.h"
#include "scenes.h"

namespace {

using namespace Zanth::Vaziver::VADOvid;
using Zanth::UString;

// A node makes its title when a view first asks for it, and keeps it.
class ToolNode : public Node {
 public:
  ToolNode(std::string name, std::string diameter)
      : m_name(std::move(name)), m_diameter(std::move(diameter)) {
    SetAvailable(kTitleMask);
  }
  const std::string& Diameter() const { return m_diameter; }

 protected:
  CacheDataAction GenerateTitle(UString* title) override {
    *title = m_name;
    return CACHE_DATA;
  }

 private:
  std::string m_name;
  std::string m_diameter;
};

// Holders have no diameter, so they sort before their tools and keep their own order.
class DiameterColumn : public IColumn {
 public:
  UString GetColumnTitle() override { return "Diameter"; }
  int GetColumnWidth() override { return 80; }
  ColumnType GetColumnType() override { return TEXT; }
  SortType GetSortType() override { return SORT_TYPE_NUMERIC; }
  bool GetCellText(Node* node, UString* text) override {
    auto* tool = dynamic_cast<ToolNode*>(node);
    if (tool == nullptr || tool->Diameter().empty()) return false;
    *text = tool->Diameter();
    return true;
  }
  bool IsCellEditable(Node*) override { return false; }
  bool SetCellText(Node*, const UString&) override { return false; }
  bool GetCellIcon(Node*, UString*) override { return false; }
};

// A view that prints the list it shows, indented, each time the coordinator updates it.
class TextView : public Presentation {
 public:
  void UpdatePresentation() override {
    m_text.clear();
    INodeList* list = GetNodeList();
    for (Node* node = list->First(); node != nullptr; node = list->Next(node)) {
      m_text += std::string(2 * list->GetTreeDepth(node, nullptr), ' ') + node->GetTitle().str();
      m_text += '\n';
    }
  }
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

// The owner answers the coordinator of its tree, and outlives it.
class Navigator : public ITreeOwner {
 public:
  Navigator() {
    auto* tree = new Tree;  // the coordinator owns it
    tree->SetOwner(this);
    m_coordinator.SetTree(tree);
  }
  Coordinator& GetCoordinator() { return m_coordinator; }
  void OnTreeDeleted(Tree*) override {}
  Coordinator* GetCoordinator(Tree*) override { return &m_coordinator; }

 private:
  Coordinator m_coordinator;
};

}  // namespace

void NavigatorScene() {
  Navigator navigator;
  Coordinator& coordinator = navigator.GetCoordinator();
  TextView view;
  coordinator.RegisterPresentation(&view);

  const std::pair<const char*, const char*> tools[][3] = {
      {{"drill D10", "10"}, {"drill D8", "8"}, {"end mill D12", "12"}},
      {{"tap M6", "6"}, {"reamer D9.5", "9.5"}, {"chamfer D20", "20"}},
  };
  const char* holders[] = {"Holder A", "Holder B"};
  for (int i = 0; i < 2; ++i) {
    auto* holder = new ToolNode(holders[i], "");
    coordinator.GetTree()->AddNode(holder);  // the tree owns it from now on
    for (const auto& [name, diameter] : tools[i]) holder->AddNode(new ToolNode(name, diameter));
    holder->Expand();
  }

  DiameterColumn diameter;
  coordinator.SortNodeList(new SortOptions(&diameter, true));
  coordinator.UpdatePresentations();
  std::printf("Sorted by diameter:\n%s", view.Text().c_str());
  Require(view.Text() ==
          "Holder A\n  drill D8\n  drill D10\n  end mill D12\n"
          "Holder B\n  tap M6\n  reamer D9.5\n  chamfer D20\n");
  coordinator.DeregisterPresentation(&view);
}
