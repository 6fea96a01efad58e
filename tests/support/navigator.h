// Stand-ins for what a UI library builds on the tree and list model: nodes with plain titles, the
// owner of a tree, a view that records what it hears and keeps its own mirror of the tree, and a
// column whose cells come from a table.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qelutils/vadovid/coordinator.h"
#include "qelutils/vadovid/presentation.h"
#include "qelutils/vadovid/sorting.h"
#include "qelutils/vadovid/tree.h"

namespace test {

namespace vadovid = Zanth::Vaziver::VADOvid;

/// A node whose title is given; the title is available from the start.
class TitledNode : public vadovid::Node {
 public:
  explicit TitledNode(Zanth::UString title);
  const Zanth::UString& Name() const { return m_name; }
  void Rename(Zanth::UString title);
  int generated = 0;  ///< How often the title was generated.

 protected:
  vadovid::CacheDataAction GenerateTitle(Zanth::UString* title) override;

 private:
  Zanth::UString m_name;
};

/// Answers one coordinator for every tree; must outlive it.
class TreeOwner : public vadovid::ITreeOwner {
 public:
  void OnTreeDeleted(vadovid::Tree*) override { ++treesDeleted; }
  vadovid::Coordinator* GetCoordinator(vadovid::Tree*) override { return coordinator; }

  vadovid::Coordinator* coordinator = nullptr;
  int treesDeleted = 0;
};

/// A coordinator with a tree and its owner, in the order in which they must go.
struct Navigator {
  Navigator();
  /// Appends a titled node under `parent`, or at the top level.
  TitledNode* Add(const char* title, vadovid::Node* parent = nullptr);

  TreeOwner owner;
  vadovid::Coordinator coordinator;
  vadovid::Tree* tree;
};

/// Every node of a list, by First and Next, or by Last and Prev in reverse.
std::vector<vadovid::Node*> Forward(vadovid::INodeList* list);
std::vector<vadovid::Node*> Backward(vadovid::INodeList* list);
/// Every node of an iterator, which is deleted.
std::vector<vadovid::Node*> Iterate(vadovid::INodeListIterator* iterator);
/// The titles, joined by blanks.
std::string Titles(const std::vector<vadovid::Node*>& nodes);

/// A view that records its hooks and keeps, from them alone, a mirror of the nodes it was told of.
class RecordingView : public vadovid::Presentation {
 public:
  struct Call {
    std::string hook;
    std::vector<vadovid::Node*> nodes;  ///< As the hook's list iterates them.
  };
  struct Mirrored {
    vadovid::Node* parent = nullptr;
    Zanth::UString title;
    bool selected = false;
    bool expanded = false;
    bool hidden = false;
  };

  explicit RecordingView(vadovid::PresentationType type = 1) { SetPresentationType(type); }

  /// Which hooks were called, in order, as "OnAddNodes(3)" with the number of nodes.
  std::vector<std::string> Hooks() const;
  /// The calls of one hook.
  std::vector<Call> CallsOf(const std::string& hook) const;
  void Forget() { calls.clear(); }
  /// Empty when the mirror shows the tree's nodes as they are; else what differs.
  std::string DiffersFrom(vadovid::Tree* tree) const;

  std::vector<Call> calls;
  std::map<vadovid::Node*, Mirrored> mirror;
  /// Called after each action hook, to act as a view may.
  std::function<void(vadovid::NodeAction, vadovid::INodeList*)> onAction;

 protected:
  void OnAddNodes(vadovid::INodeList* nodes) override;
  void OnRemoveNodes(vadovid::INodeList* nodes) override;
  void OnSelectNodes(vadovid::INodeList* nodes) override;
  void OnDeselectNodes(vadovid::INodeList* nodes) override;
  void OnExpandNodes(vadovid::INodeList* nodes) override;
  void OnCollapseNodes(vadovid::INodeList* nodes) override;
  void OnHideNodes(vadovid::INodeList* nodes) override;
  void OnShowNodes(vadovid::INodeList* nodes) override;
  void OnUpdateNodes(vadovid::INodeList* nodes) override;
  void OnPreselectNode(vadovid::Node* node) override;
  void OnDepreselectNode(vadovid::Node* node) override;
  void OnSetNodeList() override;

 private:
  std::vector<vadovid::Node*> Record(const char* hook, vadovid::INodeList* nodes);
  void Act(vadovid::NodeAction action, vadovid::INodeList* nodes);
};

/// A column whose cells come from a table of node to text; a node without a row has no text.
class TableColumn : public vadovid::IColumn {
 public:
  explicit TableColumn(SortType sortType = SORT_TYPE_TEXT) : sortType(sortType) {}

  Zanth::UString GetColumnTitle() override { return "table"; }
  int GetColumnWidth() override { return 100; }
  ColumnType GetColumnType() override { return columnType; }
  ColumnSource GetColumnSource() override { return source; }
  SortType GetSortType() override { return sortType; }
  bool GetCellText(vadovid::Node* node, Zanth::UString* text) override;
  bool IsCellEditable(vadovid::Node*) override { return false; }
  bool SetCellText(vadovid::Node*, const Zanth::UString&) override { return false; }
  bool GetCellIcon(vadovid::Node*, Zanth::UString*) override { return false; }

  std::map<const vadovid::Node*, Zanth::UString> cells;
  SortType sortType;
  ColumnType columnType = TEXT;
  ColumnSource source = BASE_NODE;
};

}  // namespace test
