// Random operations on the object manager, checked against a plain model.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "korv/om/graph.h"
#include "korv/om/undo.h"
#include "sample_classes.h"

namespace test {
namespace {

/// Nodes go by a number of their own, kept in m_number; 0 is null.
struct ModelNode {
  std::string name;
  std::vector<short> shorts;
  std::vector<int> links;
  std::vector<int> children;
  int one_way = 0;
  // Id of the node whose children hold this one, or 0 for a node at the top.
  int owner = 0;
  // Counts for a node at the top. Below an owner it is false, and the flag of the topmost node
  // decides.
  bool in_part = false;
  // The real object. Copies of the model keep this address, which stays right because undo revives
  // an object where it was.
  Node* address = nullptr;
  unsigned int tag = 0;
};

// Being a plain value, a copy of it is a complete record of the state at a mark.
struct Model {
  std::map<int, ModelNode> nodes;
  std::map<int, int> map;

  int TopOf(int id) const {
    while (nodes.at(id).owner != 0) id = nodes.at(id).owner;
    return id;
  }

  // Climbs from id towards the top, so a node also counts as above itself; running past the top
  // ends with 0 and means no.
  bool IsAtOrAbove(int above, int id) const {
    while (id != 0 && id != above) id = nodes.at(id).owner;
    return id != 0;
  }

  void Delete(int id) {
    // Collected before anything is erased, because the climb through the owners needs the whole
    // chain.
    std::set<int> doomed;
    for (const auto& [each, node] : nodes) {
      if (IsAtOrAbove(id, each)) doomed.insert(each);
    }
    Forget([&](int each) { return doomed.contains(each); });
  }

  // Erases the nodes and map entries that are gone but sets references to them to 0 in place, so
  // lists keep their length: without node 2, links {1, 2, 3} become {1, 0, 3}. The predicate is
  // also asked about 0, since lists may hold it.
  template <class Predicate>
  void Forget(Predicate is_gone) {
    std::erase_if(nodes, [&](const auto& entry) { return is_gone(entry.first); });
    std::erase_if(map, [&](const auto& entry) { return is_gone(entry.second); });
    for (auto& [id, node] : nodes) {
      std::ranges::replace_if(node.links, is_gone, 0);
      std::ranges::replace_if(node.children, is_gone, 0);
      if (is_gone(node.one_way)) node.one_way = 0;
    }
  }
};

int IdOf(const OM::Object* object) {
  return object != nullptr ? OM::Cast<Node>(object)->m_number : 0;
}

std::vector<int> IdsOf(const OM::PointerVla<>& objects) {
  std::vector<int> ids;
  for (const OM::Object* object : objects) ids.push_back(IdOf(object));
  return ids;
}

void ExpectValues(const Node* node, const ModelNode& expected) {
  EXPECT_EQ(node->m_name.GetUString(), expected.name);
  EXPECT_EQ(std::vector<short>(node->m_shorts.begin(), node->m_shorts.end()), expected.shorts);
  EXPECT_EQ(IdsOf(node->m_links), expected.links);
  EXPECT_EQ(IdsOf(node->m_children), expected.children);
  EXPECT_EQ(IdOf(node->m_pair[1]), expected.one_way);
}

// Keeps the real objects and the model side by side. Each step draws its choices from one random
// sequence and applies them to both, so that a comparison can follow at any time.
class RandomRun : public testing::Test {
 protected:
  // The limit must not be 0, so AnyNode needs a model with at least one node; Step sees to that.
  int Below(size_t limit) { return static_cast<int>(m_random() % limit); }
  int AnyNode() { return std::next(m_model.nodes.begin(), Below(m_model.nodes.size()))->first; }
  Node* Real(int id) { return m_model.nodes.at(id).address; }

  void CreateNode() {
    const bool in_part = Below(4) != 0;
    // Three nodes in four start in the part. The number goes up even after an undo, since m_lastId
    // is not part of the model, so an id is not used twice.
    Node* node = NewNode(in_part ? m_part : nullptr, ++m_lastId);
    m_model.nodes[m_lastId] = {.in_part = in_part, .address = node, .tag = node->GetTag()};
    m_everyTag.push_back(node->GetTag());
  }

  // Applies one random change to both sides. id and other may be the same node.
  void Change(int id, int other) {
    ModelNode& node = m_model.nodes.at(id);
    switch (Below(9)) {
      case 0:
        node.name = std::to_string(m_random());
        return OM_set_string(Real(id), Node::m_nameAttId, node.name.c_str());
      case 1:
        // The new length is 0 to 5, so this shortens the array or fills it up with zeros before
        // the append.
        node.shorts.resize(Below(6));
        OM_set_array_length(Real(id), Node::m_shortsAttId, static_cast<int>(node.shorts.size()));
        node.shorts.push_back(static_cast<short>(-other));
        return OM::AppendElement(Real(id), Node::m_shortsAttId, -other);
      case 2:
        node.links.push_back(other);
        return OM::AppendElement(Real(id), Node::m_linksAttId, Real(other));
      case 3:
        node.one_way = other;
        return OM::SetElement(Real(id), Node::m_pairAttId, 1, Real(other));
      case 4:
        // Adopting itself or a node above it would close a cycle of owners.
        if (m_model.IsAtOrAbove(other, id)) return;
        node.children.push_back(other);
        // A former owner keeps its entry in children; just the owner moves. RemoveOne depends on
        // this when it asks who owns a removed entry.
        m_model.nodes.at(other).owner = id;
        m_model.nodes.at(other).in_part = false;
        return OM::AppendElement(Real(id), Node::m_childrenAttId, Real(other));
      case 5:
        return RemoveOne(id, node.links, Node::m_linksAttId);
      case 6:
        return RemoveOne(id, node.children, Node::m_childrenAttId);
      case 7:
        // An entry already under this key stays on both sides, as emplace does not overwrite. Keys
        // run from 0 to 6, so clashes are common.
        m_model.map.emplace(other % 7, id);
        m_map->insert(other % 7, Real(id));
        return;
      default:
        EXPECT_EQ(m_map->remove(other % 7), m_model.map.erase(other % 7) > 0);
    }
  }

  void RemoveOne(int id, std::vector<int>& list, const OM::AttributeId& attribute) {
    if (list.empty()) return;
    const int index = Below(list.size());
    const int removed = list[index];
    list.erase(list.begin() + index);
    OM_remove_elems(Real(id), attribute, index, 1);
    // The node loses its owner when id is that owner and no further entry names it: taking one 4
    // out of children {4, 4} leaves 4 owned. For links this stays false, because an owned node is
    // still among the children.
    if (removed != 0 && m_model.nodes.at(removed).owner == id &&
        std::ranges::count(m_model.nodes.at(id).children, removed) == 0) {
      m_model.nodes.at(removed).owner = 0;
    }
  }

  // Picks any open mark, not just the latest. Undoing keeps the chosen mark for another use and
  // forgets the later ones, which sort after it by number; dropping forgets the chosen mark alone.
  void UseAMark(bool undo) {
    if (m_marks.empty()) return;
    const auto mark = std::next(m_marks.begin(), Below(m_marks.size()));
    if (undo) {
      UNDO_to_mark(mark->first);
      m_model = mark->second;
      m_marks.erase(std::next(mark), m_marks.end());
    } else {
      UNDO_drop_mark(mark->first);
      m_marks.erase(mark);
    }
  }

  void ExpectModel() {
    for (const auto& [id, expected] : m_model.nodes) {
      ASSERT_EQ(OM::FromTag<Node>(expected.tag), expected.address);
      ExpectValues(expected.address, expected);
      EXPECT_EQ(IdOf(OM_ask_top_object(expected.address)), m_model.TopOf(id));
      EXPECT_EQ(PART_ask_part_of_object(expected.address) != nullptr,
                m_model.nodes.at(m_model.TopOf(id)).in_part);
      std::vector<OM::Object*> referencers;
      // A holder with two links to the node is expected once, and holders come in order of
      // creation. Children and one-way references do not count.
      for (const auto& [other, holder] : m_model.nodes) {
        if (std::ranges::count(holder.links, id) > 0) referencers.push_back(holder.address);
      }
      EXPECT_EQ(OM_find_referencers(expected.address), referencers);
    }
    std::map<int, int> map;
    for (const int key : m_map->keys()) map[key] = IdOf(m_map->find(key));
    EXPECT_EQ(map, m_model.map);
    // Tags of nodes since deleted or undone are still in m_everyTag and must find nothing.
    EXPECT_EQ(std::ranges::count_if(m_everyTag, OM::FromTag<Node>), std::ssize(m_model.nodes));
  }

  void ExpectSavedAndLoaded() {
    Model stored = m_model;
    // Leaves what the saved image should hold: nodes whose top is in the part, with references to
    // others set to 0. The predicate asks m_model, because stored is being erased meanwhile, and
    // spares 0, for which at() would throw.
    stored.Forget([&](int id) { return id != 0 && !m_model.nodes.at(m_model.TopOf(id)).in_part; });
    Zanth::PART_part* loaded = PART_load_image(PART_save_image(m_part));
    size_t count = 0;
    OM_traverse_within_rog(loaded, OM_can_traverse_if_flag_clear, [&](OM::Object* object) {
      // The flag keeps an object from being visited a second time through another reference.
      OM_set_traversal_flag(object);
      if (const Node* node = OM::Cast<Node>(object)) {
        ++count;
        ExpectValues(node, stored.nodes.at(node->m_number));
        EXPECT_EQ(IdOf(OM_ask_top_object(node)), stored.TopOf(node->m_number));
      }
      return false;
    });
    EXPECT_EQ(count, stored.nodes.size());
    PART_close(loaded);
    EXPECT_TRUE(OM_validate_traversal());
  }

  // Of 100 draws, 18 create a node while there are fewer than 25, 62 change one, 6 delete, 5 set a
  // mark, 3 undo, 4 drop a mark and 2 save and load. At 25 nodes the first 18 become changes.
  void Step() {
    const int choice = Below(100);
    if (m_model.nodes.empty() || (choice < 18 && m_model.nodes.size() < 25)) return CreateNode();
    if (choice < 80) return Change(AnyNode(), AnyNode());
    if (choice < 86) {
      const int id = AnyNode();
      OM_delete_object(Real(id));
      return m_model.Delete(id);
    }
    if (choice < 91) return void(m_marks.emplace(UNDO_set_mark(), m_model));
    if (choice < 98) return UseAMark(choice < 94);
    ExpectSavedAndLoaded();
  }

  // A fixed seed gives the same sequence of numbers in each run, so the step named in a failure
  // can be reached again.
  std::mt19937 m_random{20};
  Zanth::PART_part* m_part = PART_create();
  Zanth::OM_int_object_map* m_map = OM_create_int_object_map();
  Model m_model;
  std::map<int, Model> m_marks;
  std::vector<unsigned int> m_everyTag;
  int m_lastId = 0;
};

TEST_F(RandomRun, AgreesWithAPlainModel) {
  for (int step = 0; step < 20'000; ++step) {
    Step();
    if (step % 10 == 0) ExpectModel();
    // Stops at the first failure. The full comparison runs at every tenth step, so the cause may
    // lie up to nine steps earlier.
    ASSERT_FALSE(HasFailure()) << "at step " << step;
  }
}

}  // namespace
}  // namespace test
