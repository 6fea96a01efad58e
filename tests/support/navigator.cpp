#include "support/navigator.h"

#include <set>
#include <sstream>

#include "korv/memory.h"

namespace test {

using namespace Zanth::Vaziver::VADOvid;
using Zanth::UString;

TitledNode::TitledNode(UString title) : m_name(std::move(title)) { SetAvailable(kTitleMask); }

void TitledNode::Rename(UString title) {
  m_name = std::move(title);
  DataChanged(kTitleMask);
}

CacheDataAction TitledNode::GenerateTitle(UString* title) {
  ++generated;
  *title = m_name;
  return CACHE_DATA;
}

Navigator::Navigator() : tree(new Tree) {
  owner.coordinator = &coordinator;
  tree->SetOwner(&owner);
  coordinator.SetTree(tree);
}

TitledNode* Navigator::Add(const char* title, Node* parent) {
  auto* node = new TitledNode(title);
  parent != nullptr ? parent->AddNode(node) : tree->AddNode(node);
  return node;
}

std::vector<Node*> Forward(INodeList* list) {
  std::vector<Node*> nodes;
  for (Node* node = list->First(); node != nullptr; node = list->Next(node)) nodes.push_back(node);
  return nodes;
}

std::vector<Node*> Backward(INodeList* list) {
  std::vector<Node*> nodes;
  for (Node* node = list->Last(); node != nullptr; node = list->Prev(node)) {
    nodes.insert(nodes.begin(), node);
  }
  return nodes;
}

std::vector<Node*> Iterate(INodeListIterator* iterator) {
  const Zanth::Memory::ScopedPtr<INodeListIterator> owned(iterator);
  std::vector<Node*> nodes;
  for (Node* node = iterator->First(); node != nullptr; node = iterator->Next()) {
    nodes.push_back(node);
  }
  return nodes;
}

std::string Titles(const std::vector<Node*>& nodes) {
  std::string titles;
  for (Node* node : nodes) {
    if (!titles.empty()) titles += ' ';
    titles += node->GetTitle().str();
  }
  return titles;
}

std::vector<std::string> RecordingView::Hooks() const {
  std::vector<std::string> hooks;
  for (const Call& call : calls) {
    hooks.push_back(call.hook + "(" + std::to_string(call.nodes.size()) + ")");
  }
  return hooks;
}

std::vector<RecordingView::Call> RecordingView::CallsOf(const std::string& hook) const {
  std::vector<Call> found;
  for (const Call& call : calls) {
    if (call.hook == hook) found.push_back(call);
  }
  return found;
}

std::vector<Node*> RecordingView::Record(const char* hook, INodeList* nodes) {
  std::vector<Node*> listed = Iterate(nodes->CreateIterator());
  calls.push_back({hook, listed});
  return listed;
}

void RecordingView::Act(NodeAction action, INodeList* nodes) {
  if (onAction) onAction(action, nodes);
}

void RecordingView::OnAddNodes(INodeList* nodes) {
  for (Node* node : Record("OnAddNodes", nodes)) {
    mirror[node] = {node->GetParentNode(), node->GetTitle(), node->IsSelected(), node->IsExpanded(),
                    node->IsHidden()};
  }
  Act(NODE_ADD, nodes);
}

void RecordingView::OnRemoveNodes(INodeList* nodes) {
  for (Node* node : Record("OnRemoveNodes", nodes)) mirror.erase(node);
  Act(NODE_REMOVE, nodes);
}

void RecordingView::OnSelectNodes(INodeList* nodes) {
  for (Node* node : Record("OnSelectNodes", nodes)) mirror[node].selected = true;
  Act(NODE_SELECT, nodes);
}

void RecordingView::OnDeselectNodes(INodeList* nodes) {
  for (Node* node : Record("OnDeselectNodes", nodes)) mirror[node].selected = false;
  Act(NODE_DESELECT, nodes);
}

void RecordingView::OnExpandNodes(INodeList* nodes) {
  for (Node* node : Record("OnExpandNodes", nodes)) mirror[node].expanded = true;
  Act(NODE_EXPAND, nodes);
}

void RecordingView::OnCollapseNodes(INodeList* nodes) {
  for (Node* node : Record("OnCollapseNodes", nodes)) mirror[node].expanded = false;
  Act(NODE_COLLAPSE, nodes);
}

void RecordingView::OnHideNodes(INodeList* nodes) {
  for (Node* node : Record("OnHideNodes", nodes)) mirror[node].hidden = true;
  Act(NODE_HIDE, nodes);
}

void RecordingView::OnShowNodes(INodeList* nodes) {
  for (Node* node : Record("OnShowNodes", nodes)) mirror[node].hidden = false;
  Act(NODE_SHOW, nodes);
}

void RecordingView::OnUpdateNodes(INodeList* nodes) {
  for (Node* node : Record("OnUpdateNodes", nodes)) mirror[node].title = node->GetTitle();
  Act(NODE_DATA_CHANGED, nodes);
}

void RecordingView::OnPreselectNode(Node* node) { calls.push_back({"OnPreselectNode", {node}}); }

void RecordingView::OnDepreselectNode(Node* node) {
  calls.push_back({"OnDepreselectNode", {node}});
}

void RecordingView::OnSetNodeList() { calls.push_back({"OnSetNodeList", {}}); }

std::string RecordingView::DiffersFrom(Tree* tree) const {
  std::ostringstream differences;
  std::set<Node*> seen;
  for (Node* node : Forward(tree->GetNodeList())) {
    seen.insert(node);
    const auto found = mirror.find(node);
    const std::string name = node->GetTitle().str();
    if (found == mirror.end()) {
      differences << name << " is missing; ";
      continue;
    }
    const Mirrored& shown = found->second;
    if (shown.parent != node->GetParentNode()) differences << name << " has another parent; ";
    if (shown.title != node->GetTitle()) differences << name << " shows " << shown.title << "; ";
    if (shown.selected != node->IsSelected()) differences << name << " selection; ";
    if (shown.expanded != node->IsExpanded()) differences << name << " expansion; ";
    if (shown.hidden != node->IsHidden()) differences << name << " hiding; ";
  }
  for (const auto& [node, shown] : mirror) {
    if (seen.count(node) == 0) differences << shown.title << " is shown but gone; ";
  }
  return differences.str();
}

bool TableColumn::GetCellText(Node* node, UString* text) {
  const auto found = cells.find(node);
  if (found == cells.end()) return false;
  *text = found->second;
  return true;
}

}  // namespace test
