// What the coordinator keeps for itself while a flush is under way or a selection changes.
#pragma once

#include <deque>
#include <set>
#include <vector>

#include "qelutils/vadovid/coordinator.h"
#include "qelutils/vadovid/presentation.h"

namespace Zanth::Vaziver::VADOvid {

/// Changes that views make while they hear of a batch, delivered when that flush ends.
struct Coordinator::HeldChanges {
  struct Batch {
    NodeAction action;
    std::set<Node*> nodes;
  };

  void Hold(NodeAction action, const std::set<Node*>& nodes) {
    if (m_batches.empty() || m_batches.back().action != action) m_batches.push_back({action, {}});
    m_batches.back().nodes.insert(nodes.begin(), nodes.end());
  }
  bool IsEmpty() const { return m_batches.empty(); }
  bool Holds(NodeAction action, Node* node) const {
    for (const Batch& batch : m_batches) {
      if (batch.action == action && batch.nodes.count(node) != 0) return true;
    }
    return false;
  }
  Batch TakeFirst() {
    Batch batch = std::move(m_batches.front());
    m_batches.pop_front();
    return batch;
  }
  /// No held change may name a node that leaves the tree.
  void ForgetSubtree(Node* root) {
    for (Batch& batch : m_batches)
      std::erase_if(batch.nodes, [root](Node* node) { return IsInSubtree(node, root); });
    std::erase_if(m_batches, [](const Batch& batch) { return batch.nodes.empty(); });
  }
  static bool IsInSubtree(const Node* node, const Node* root) {
    for (; node != nullptr; node = node->GetParent()) {
      if (node == root) return true;
    }
    return false;
  }

 private:
  std::deque<Batch> m_batches;
};

/// Marks a change of selection, unless one is marked already. End() reports it done; leaving the
/// scope without End() (an error) clears the mark without a report.
class Coordinator::SelectionChange {
 public:
  explicit SelectionChange(const Coordinator* coordinator)
      : m_coordinator(const_cast<Coordinator*>(coordinator)),
        m_started(!coordinator->IsSelectionChanging()) {
    if (m_started) m_coordinator->SetSelectionIsChanging(true);
  }
  SelectionChange(const SelectionChange&) = delete;
  SelectionChange& operator=(const SelectionChange&) = delete;
  ~SelectionChange() {
    if (m_started) m_coordinator->SetSelectionChangingStatus(false);
  }
  void End() {
    if (!m_started) return;
    m_started = false;
    m_coordinator->SetSelectionIsChanging(false);
  }

 private:
  Coordinator* m_coordinator;
  bool m_started;
};

template <class Call>
void Coordinator::ForEachPresentation(Call call) {
  // A view may deregister itself or another one while it is called.
  const std::vector<Presentation*> presentations(m_presentations->begin(), m_presentations->end());
  for (Presentation* presentation : presentations) {
    if (m_presentations->count(presentation) == 0) continue;
    if (!call(presentation)) return;
  }
}

}  // namespace Zanth::Vaziver::VADOvid
