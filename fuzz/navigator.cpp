// Runs a navigator through a sequence of operations, each picked by a byte, against a plain model
// of the tree: add, remove and add again, delete, select, deselect, expand, collapse, hide, show,
// sort and update the views. The first byte decides what the two views do from their hooks.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz.h"
#include "korv/scope_exit.h"
#include "qelutils/vadovid/sorting.h"
#include "support/navigator.h"

namespace {

using namespace Zanth::Vaziver::VADOvid;

// Add does nothing once the model holds this many nodes, attached or not. That bounds Check, which
// searches for each node among its siblings and walks up its ancestors.
constexpr std::size_t kMaxNodes = 300;

// What the tree is expected to answer about one node. The harness writes it before it calls the
// navigator, because the views' hooks may run inside that call and change the model again.
struct Model {
  Node* parent = nullptr;  // null at the top level, and for the root of a removed subtree
  std::vector<Node*> children;
  bool expanded = false;
  bool hidden = false;
  bool selected = false;
  bool attached = true;
};

class Harness {
 public:
  explicit Harness(std::uint8_t behaviour) {
    // The model lets several nodes be selected at once: selecting one does not clear the others.
    m_navigator.coordinator.SetSingleSelection(false);
    m_navigator.coordinator.RegisterPresentation(&m_first);
    m_navigator.coordinator.RegisterPresentation(&m_second);
    if (behaviour & 1) m_first.onAction = [this](NodeAction action, INodeList*) { Rename(action); };
    if (behaviour & 2) {
      m_second.onAction = [this](NodeAction action, INodeList* nodes) {
        if (action == NODE_EXPAND && !m_busy && nodes->First() != nullptr) Add(nodes->First());
      };
    }
    if (behaviour & 4) {
      m_first.onAction = [this](NodeAction action, INodeList*) {
        if (action != NODE_SELECT) return;
        // A node being removed may be deleted while its own deselection, or that of a node
        // below it, delivers the batch before; something of it is still selected then.
        if (m_removing != nullptr && HoldsSelection(m_removing))
          return Delete(std::exchange(m_removing, nullptr));
        // Takes the middle of m_order, so with 5 nodes the one at index 2. m_busy keeps this from
        // happening inside an add, remove or delete that the harness itself is making.
        if (!m_busy && m_order.size() > 3) Delete(m_order[m_order.size() / 2]);
      };
    }
  }

  // Deletes the roots of removed subtrees, which no longer hang in the tree; the nodes below go
  // with their root. The loop runs over a copy because Delete erases from m_order, and asks the
  // model first because an earlier round may have taken the node.
  ~Harness() {
    for (Node* node : std::vector<Node*>(m_order)) {
      if (m_model.count(node) != 0 && !m_model[node].attached && m_model[node].parent == nullptr) {
        Delete(node);
      }
    }
  }

  // The remainder of op by 12 picks the operation, and bits 16 and 32 vary it. With an attached
  // node picked, op 24 adds below that node, while op 12 adds at the top level.
  void Run(std::uint8_t op, std::uint8_t pick) {
    Node* node = Pick(pick);
    // The views change the structure only outside the harness's own changes of it: a node that is
    // deleted while it is being added or removed is beyond what a view may do.
    m_busy = op % 12 <= 2;
    const Zanth::ScopeExit idle([this] { m_busy = false; });
    switch (op % 12) {
      case 0:
        if (node == nullptr || m_model[node].attached)
          Add(op & 16 ? node : nullptr);
        else
          Reattach(node);
        break;
      case 1:
        if (node != nullptr && m_model[node].attached) Remove(node);
        break;
      case 2:
        if (node != nullptr) Delete(node);
        break;
      case 3:
      case 4:
        // The views may delete the node while they hear of an earlier batch.
        if (Attached(node)) m_model[node].selected = op % 12 == 3;
        if (Attached(node)) op % 12 == 3 ? node->Select() : node->Deselect();
        break;
      case 5:
      case 6:
        if (Attached(node)) Expand(node, op % 12 == 5);
        break;
      case 7:
      case 8:
        if (Attached(node)) Hide(node, op % 12 == 7);
        break;
      case 9:
        m_navigator.coordinator.SortNodeList(op & 16 ? nullptr
                                                     : new SortOptions(&m_column, op & 32));
        break;
      // Remainders 10 and 11 both come here. The views are compared only after an update, since
      // until then they may lag behind the tree.
      default:
        m_navigator.coordinator.UpdatePresentations();
        Check();
        break;
    }
  }

  void Check() {
    fuzz::Require(m_first.DiffersFrom(m_navigator.tree).empty(), "the first view mirrors the tree");
    fuzz::Require(m_second.DiffersFrom(m_navigator.tree).empty(), "the second view mirrors it");
    std::set<Node*> visible;
    std::size_t attached = 0;
    for (const auto& [node, model] : m_model) {
      if (!model.attached) continue;
      ++attached;
      Node* parent = model.parent != nullptr ? model.parent : m_navigator.tree->GetPseudoRootNode();
      // The model's child order must equal the tree's, so the position found here is compared with
      // the node's own index. Add and Reattach therefore append on both sides.
      const auto& siblings = model.parent != nullptr ? m_model[model.parent].children : m_top;
      const auto position = std::find(siblings.begin(), siblings.end(), node) - siblings.begin();
      fuzz::Require(node->GetParent() == parent && node->GetIndexInParent() == position,
                    "each node is where the model has it");
      fuzz::Require(node->IsExpanded() == model.expanded && node->IsHidden() == model.hidden,
                    "expansion and hiding are as asked");
      fuzz::Require(node->IsSelected() == model.selected, "selection is as asked");
      if (IsVisible(node)) visible.insert(node);
    }
    fuzz::Require(test::Forward(m_navigator.tree->GetNodeList()).size() == attached,
                  "the tree holds what the model holds");
    const std::vector<Node*> shown = test::Forward(m_navigator.coordinator.GetNodeList());
    // The set alone would hide a repeat: a list of A, B, B gives the same set as A, B, and only
    // the sizes, 3 against 2, tell them apart.
    fuzz::Require(
        std::set<Node*>(shown.begin(), shown.end()) == visible && shown.size() == visible.size(),
        "the coordinator's list shows each visible node once");
    fuzz::Require(shown == test::Backward(m_navigator.coordinator.GetNodeList()),
                  "the list reads the same both ways");
  }

 private:
  Node* Pick(std::uint8_t pick) const {
    return m_order.empty() ? nullptr : m_order[pick % m_order.size()];
  }
  bool Attached(Node* node) const {
    const auto found = m_model.find(node);
    return found != m_model.end() && found->second.attached;
  }

  // A node shows when it is not hidden itself and each ancestor is expanded. An ancestor's own
  // hidden flag is not asked about.
  bool IsVisible(Node* node) {
    if (m_model[node].hidden) return false;
    for (Node* up = m_model[node].parent; up != nullptr; up = m_model[up].parent) {
      if (!m_model[up].expanded) return false;
    }
    return true;
  }

  void Add(Node* parent) {
    if (m_order.size() >= kMaxNodes) return;
    auto* node = new test::TitledNode("n" + std::to_string(m_serial));
    // Spreads the sort keys so that sorting moves nodes: n1, n2 and n3 get 41, 82 and 22. Keys
    // repeat every 101 nodes, which gives ties.
    m_column.cells[node] = std::to_string(m_serial++ * 7919 % 101);
    m_model[node] = {};
    m_model[node].parent = parent;
    (parent != nullptr ? m_model[parent].children : m_top).push_back(node);
    m_order.push_back(node);
    // Comes last, when the model already knows the node, because a hook that runs in this call may
    // rename or delete nodes.
    parent != nullptr ? parent->AddNode(node) : m_navigator.tree->AddNode(node);
  }

  // The subtree returns at the top level wherever it hung before, since Detach has cleared its
  // parent. Its inner links, expansion and hiding are kept.
  void Reattach(Node* node) {
    if (m_model[node].parent != nullptr) return;  // inside a removed subtree
    m_model[node].attached = true;
    SetAttached(node, true);
    m_top.push_back(node);
    m_navigator.tree->AddNode(node);
  }

  // Removal is expected to deselect the whole subtree, so the model's flags are cleared first. A
  // hook may delete the node during RemoveNode, so nothing touches it afterwards.
  void Remove(Node* node) {
    Detach(node);
    ForSubtree(node, [this](Node* inside) { m_model[inside].selected = false; });
    SetAttached(node, false);
    m_removing = node;
    node->RemoveNode();
    m_removing = nullptr;
  }

  void Delete(Node* node) {
    if (m_model.count(node) == 0) return;
    if (m_model[node].attached || m_model[node].parent == nullptr)
      Detach(node);
    else
      std::erase(m_model[m_model[node].parent].children, node);
    // The subtree is collected before anything is erased: ForSubtree looks up the children after
    // each visit, and that lookup would create an empty entry for a node just erased.
    std::vector<Node*> gone;
    ForSubtree(node, [&](Node* inside) { gone.push_back(inside); });
    for (Node* inside : gone) {
      m_model.erase(inside);
      m_column.cells.erase(inside);
      std::erase(m_order, inside);
    }
    // By now the model has forgotten the whole subtree, so a hook that runs during the deletion
    // cannot pick any of these nodes.
    delete node;
  }

  void Expand(Node* node, bool expand) {
    m_model[node].expanded = expand;
    expand ? node->Expand() : node->Collapse();
  }

  // Hiding also drops the node's own selection, and showing it again does not bring that back.
  // Nodes below keep theirs.
  void Hide(Node* node, bool hide) {
    m_model[node].hidden = hide;
    if (hide) m_model[node].selected = false;
    hide ? node->Hide() : node->Show();
  }

  // The front of m_order is the oldest node still held, attached or not. The cast holds because
  // Add creates nothing but titled nodes.
  void Rename(NodeAction action) {
    if (action != NODE_ADD || m_order.empty()) return;
    auto* node = static_cast<test::TitledNode*>(m_order.front());
    node->Rename(node->Name().str() + "'");
  }

  void Detach(Node* node) {
    auto& siblings =
        m_model[node].parent != nullptr ? m_model[m_model[node].parent].children : m_top;
    std::erase(siblings, node);
    // Must follow the erase, because the parent decides which list the node is taken from. For the
    // root of a removed subtree, which is in no list, the erase does nothing.
    m_model[node].parent = nullptr;
  }

  void SetAttached(Node* root, bool attached) {
    ForSubtree(root, [&](Node* inside) { m_model[inside].attached = attached; });
  }

  // Asks the nodes and not the model, whose flags Remove has already cleared by the time a hook
  // gets here.
  bool HoldsSelection(Node* root) {
    bool selected = false;
    ForSubtree(root, [&](Node* inside) { selected = selected || inside->IsSelected(); });
    return selected;
  }

  // Visits a node before its children, with a list of pending nodes instead of recursion. The
  // visitor must not erase from the model.
  template <class Visit>
  void ForSubtree(Node* root, Visit visit) {
    std::vector<Node*> pending{root};
    while (!pending.empty()) {
      Node* node = pending.back();
      pending.pop_back();
      visit(node);
      const auto& children = m_model[node].children;
      pending.insert(pending.end(), children.begin(), children.end());
    }
  }

  test::Navigator m_navigator;
  test::RecordingView m_first{1};
  test::RecordingView m_second{2};
  test::TableColumn m_column{IColumn::SORT_TYPE_NUMERIC};
  std::map<Node*, Model> m_model;
  std::vector<Node*> m_top;
  std::vector<Node*> m_order;  // every node the model holds, attached or not
  int m_serial = 0;
  bool m_busy = false;
  // Set only while Remove is inside RemoveNode. The hook that deletes this node empties the field
  // first, so the events of that deletion cannot delete it a second time.
  Node* m_removing = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  Harness harness(input.Byte());
  while (!input.IsEmpty()) {
    // Read in its own statement, because the order in which call arguments are evaluated is not
    // fixed and op must take the earlier byte.
    const std::uint8_t op = input.Byte();
    harness.Run(op, input.Byte());
  }
  // Operation 10 updates the views and checks, so every input ends with a comparison even if it
  // never asked for one.
  harness.Run(10, 0);
  return 0;
}
