/*
 * Checks the object manager by area: class registration, the life of objects and tags, attribute
 * writes, references, deletion, traversal, hash sets, undo and text objects. Most tests build a
 * few nodes from the sample classes, often set a mark, make a change and then look at what other
 * holders see of it. Static hooks on Node let a test watch or disturb a deletion, and RaisedCode
 * turns an expected error into a number to compare.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "korv/om/graph.h"
#include "korv/om/hash.h"
#include "korv/om/registration.h"
#include "korv/om/text_object.h"
#include "korv/om/undo.h"
#include "korv/om/unrecorded.h"
#include "sample_classes.h"
#include "support/errors.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(Classes, AreFoundByNameOrAliasWhateverTheOrderOfRegistration) {
  EXPECT_EQ(OM_lookup_class("OLD_leaf__"), LeafClassId);
  EXPECT_EQ(OM_lookup_class("Test::NeverRegistered"), OM::kNoClass);
  EXPECT_TRUE(OM::IsSubClass(LeafClassId, OM::MethodicObjectClassId));
  EXPECT_FALSE(OM::IsSubClass(NodeClassId, LeafClassId));
  // The value for "no class" is not a base of anything, so a failed lookup cannot pass as a
  // parent.
  EXPECT_FALSE(OM::IsSubClass(NodeClassId, OM::kNoClass));

  const OM::Atom input = OM::Internals::UniqueAtomString("Test::Input");
  // The attribute belongs to Node but is asked for through Leaf, so the properties of an attribute
  // can be read by way of a subclass.
  EXPECT_TRUE(OM::ClassRegistrant::GetAttributeCustomProperties(LeafClassId, Node::m_numberAttId)
                  ->HasProperty(input));
  EXPECT_FALSE(OM::ClassRegistrant::GetClassCustomProperties(NodeClassId)->HasProperty(input));
  // Class properties are not inherited: Node has some, Leaf has none of its own, and the answer is
  // then null.
  EXPECT_EQ(OM::ClassRegistrant::GetClassCustomProperties(LeafClassId), nullptr);
}

TEST(Classes, ALateClassWaitsForItsParentAndCanBeWithdrawn) {
  int child = OM::kNoClass, parent = OM::kNoClass;
  // Its parent "Later" is not registered yet, so creating an object of the class raises until the
  // chain up to a known class is complete.
  OM::ClassRegistrant late({.name = "Late", .parent = "Later"}, &child, Leaf::kCreateCallback,
                           sizeof(Leaf));
  EXPECT_EQ(RaisedCode([&] { OM_create_object(child); }), OM::kErrorUnknownClass);
  // Completes the chain Late, Later, Test::Leaf, after which the waiting class can be created and
  // its object is a Node.
  const OM::ClassRegistrant later({.name = "Later", .parent = "Test::Leaf"}, &parent, nullptr, 0);
  EXPECT_NE(OM::Cast<Node>(OM_create_object(child)), nullptr);
  late.Destroy();
  EXPECT_EQ(OM_lookup_class("Late"), OM::kNoClass);
  EXPECT_EQ(RaisedCode([&] { OM_create_object(child); }), OM::kErrorUnknownClass);
}

TEST(Objects, StartAtTheirDefaultsAndKeepTheirTagsToThemselves) {
  Node* node = OM::Create<Leaf>();
  EXPECT_THAT(node->m_point, ElementsAre(1.5, 1.5, 1.5));
  EXPECT_EQ(node->m_number, 0);
  EXPECT_EQ(node->m_pointer, nullptr);
  EXPECT_EQ(OM_ask_string(node, Node::m_nameAttId), nullptr);

  const unsigned int tag = node->GetTag();
  EXPECT_EQ(OM::FromTag<Node>(tag), node);
  // A living tag asked for as the wrong class gives null, as a dead one does.
  EXPECT_EQ(OM::FromTag<Scratch>(tag), nullptr);
  const OM::Object* address = node;
  const OM::WeakPointer weak = node;
  OM_delete_object(node);
  EXPECT_FALSE(OM_valid_pointer(address));
  // Deleting an address that is already dead must pass without an error.
  OM_delete_object(address);
  // The new object might get the freed address, but never the old tag, so a kept tag cannot come
  // to mean another object.
  EXPECT_NE(OM::Create<Leaf>()->GetTag(), tag);
  EXPECT_EQ(OM::FromTag<Node>(tag), nullptr);
  EXPECT_EQ(weak.get(), nullptr);
}

TEST(Objects, TheChangeCountMovesWithEveryKindOfChangeAndWithNoRead) {
  Node* node = NewNode();
  Node* other = NewNode();
  OM::HashSet* set = OM_create_hash_set(nullptr, 0);
  int bytes = 0;
  int mark = UNDO_NO_MARK;
  // The cases run in order and lean on each other: "array length" empties what "array element"
  // filled, "set removal" takes out what "set entry" put in, and "undo" goes back to the mark set
  // one case before.
  const struct {
    const char* change;
    std::function<void()> make;
  } cases[] = {
      {"creation", [] { NewNode(); }},
      {"plain member", [&] { node->SetNumber(7); }},
      {"reference", [&] { OM::SetReferencedObject(node, Node::m_partnerAttId, other); }},
      {"unrecorded reference",
       [&] { OM::SetReferenceUnrecorded(node, Node::m_partnerAttId, node); }},
      {"array element", [&] { OM::AppendElement(node, Node::m_shortsAttId, 3); }},
      {"array length", [&] { OM_set_array_length(node, Node::m_shortsAttId, 0); }},
      {"set entry", [&] { set->insert(other); }},
      {"set removal", [&] { set->remove(other); }},
      {"saved bytes", [&] { UNDO_save_bytes(&bytes, sizeof bytes); }},
      {"marked change", [&] { mark = UNDO_set_mark(), node->SetNumber(8); }},
      {"undo", [&] { UNDO_to_mark(mark); }},
      {"deletion", [&] { OM_delete_object(other); }},
  };
  for (const auto& c : cases) {
    const std::uint64_t before = OM_ask_change_count();
    c.make();
    // Asks for a different count, not a larger one.
    EXPECT_NE(OM_ask_change_count(), before) << c.change;
  }
  // The undo took back the 8 and nothing older.
  EXPECT_EQ(node->m_number, 7);

  const std::uint64_t before = OM_ask_change_count();
  EXPECT_EQ(OM::FromTag<Node>(node->GetTag()), node);
  EXPECT_EQ(OM::GetElement(node, Node::m_numberAttId).AsInteger(), 7);
  EXPECT_TRUE(OM_valid_pointer(node));
  EXPECT_EQ(OM_ask_change_count(), before);
}

// Deleting objects moves other addresses within the table of the living.
TEST(Objects, StayAliveUntilDeletedHoweverManyLiveBesideThem) {
  std::vector<Node*> nodes;
  for (int i = 0; i < 5000; ++i) nodes.push_back(OM::Create<Leaf>());
  // Deletes indices 0, 3, 6 and so on, so dead and living addresses are mixed all over the table.
  for (std::size_t i = 0; i < nodes.size(); i += 3) OM_delete_object(nodes[i]);
  // Gathers the wrong indices, so a failure prints them together instead of once per object.
  std::vector<std::size_t> wrong;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (OM_valid_pointer(nodes[i]) != (i % 3 != 0)) wrong.push_back(i);
  }
  EXPECT_THAT(wrong, testing::IsEmpty());
}

TEST(Attributes, AWrongWriteRaisesAndChangesNothing) {
  Node* node = NewNode();
  Node* owner = NewNode();
  OM::AppendElement(owner, Node::m_childrenAttId, node);
  const OM::Object* dead = NewNode();
  OM::Object* scratch = OM::Create<Scratch>();
  OM_delete_object(dead);
  // Each row is a write that must be refused. The shorts are empty, so index 0 would append and 1
  // is already outside; m_point has three places and m_oldPairAttId two. The last two rows put a
  // node under its own child and under itself.
  const struct {
    std::function<void()> write;
    int code;
  } cases[] = {
      {[&] { OM::SetElement(node, Node::m_shortsAttId, 1, 5); }, OM::kErrorIndexOutOfRange},
      {[&] { OM::SetElement(node, Node::m_shortsAttId, -1, 5); }, OM::kErrorIndexOutOfRange},
      {[&] { OM::SetElement(node, Node::m_pointAttId, 3, 5.0); }, OM::kErrorIndexOutOfRange},
      {[&] { OM::SetElement(node, Node::m_oldPairAttId, 2, 5); }, OM::kErrorIndexOutOfRange},
      {[&] { OM_remove_elems(node, Node::m_shortsAttId, 0, 1); }, OM::kErrorIndexOutOfRange},
      {[&] { OM_set_array_length(node, Node::m_shortsAttId, -1); }, OM::kErrorIndexOutOfRange},
      {[&] { OM::SetElement(node, Node::m_shortsAttId, 0, "text"); }, OM::kErrorBadAttribute},
      {[&] { OM_set_array_length(node, Node::m_pointAttId, 2); }, OM::kErrorBadAttribute},
      {[&] { OM_reserve_array_length(node, Node::m_pointAttId, 2); }, OM::kErrorBadAttribute},
      {[&] { OM::SetElement(node, Node::m_linksAttId, 0, dead); }, OM::kErrorDeadObject},
      {[&] { OM::SetElement(scratch, Node::m_numberAttId, 0, 5); }, OM::kErrorWrongClass},
      {[&] { OM::AppendElement(node, Node::m_childrenAttId, owner); }, OM::kErrorOwnershipCycle},
      {[&] { OM::AppendElement(node, Node::m_childrenAttId, node); }, OM::kErrorOwnershipCycle},
  };
  // The pointer difference prints the index of the failing row.
  for (const auto& c : cases) EXPECT_EQ(RaisedCode(c.write), c.code) << &c - cases;
  EXPECT_TRUE(node->m_shorts.empty() && node->m_links.empty() && node->m_children.empty());
  // A refused write must not bring the optional value into being.
  EXPECT_FALSE(OM::HasOptionalValue(node, Node::m_oldPairAttId));
}

TEST(Attributes, RoomReservedInAnArrayIsNoChangeAndTheArrayGrowsAndUndoesAsBefore) {
  Node* node = NewNode();
  Node* target = NewNode();
  OM::AppendElement(node, Node::m_linksAttId, target);
  const std::uint64_t before = OM_ask_change_count();
  OM_reserve_array_length(node, Node::m_linksAttId, 8);
  OM_reserve_array_length(node, Node::m_shortsAttId, 8);
  // A negative reservation is accepted quietly, whereas a negative length raises.
  OM_reserve_array_length(node, Node::m_textsAttId, -1);
  EXPECT_EQ(OM_ask_change_count(), before);
  EXPECT_EQ(OM_ask_array_length(node, Node::m_linksAttId), 1);
  EXPECT_EQ(OM_ask_array_length(node, Node::m_shortsAttId), 0);

  // The mark comes after the reservation, so the undo has to shorten the arrays to 1 and 0 within
  // the reserved room.
  const int mark = UNDO_set_mark();
  OM::AppendElement(node, Node::m_linksAttId, node);
  OM::AppendElement(node, Node::m_shortsAttId, 4);
  EXPECT_EQ(OM::GetElement(node, Node::m_linksAttId, 0).AsObject(), target);
  EXPECT_EQ(OM::GetElement(node, Node::m_linksAttId, 1).AsObject(), node);
  UNDO_to_mark(mark);
  EXPECT_EQ(OM_ask_array_length(node, Node::m_linksAttId), 1);
  EXPECT_EQ(OM_ask_array_length(node, Node::m_shortsAttId), 0);
  // Reserving may move the array, and the manager must still know where the reference to target
  // is, or index 0 would keep the address of a dead object.
  OM_delete_object(target);
  EXPECT_EQ(OM::GetElement(node, Node::m_linksAttId, 0).AsObject(), nullptr);
}

TEST(Attributes, OptionalValuesComeAndGoOneByOne) {
  Node* node = NewNode();
  // Reading an optional value that was not set gives 0 and does not raise.
  EXPECT_EQ(OM_ask_int_elem(node, Node::m_oldPairAttId, 1), 0);
  OM::SetElement(node, Node::m_oldPairAttId, 1, 85);
  OM_set_string(node, Node::m_oldNameAttId, "old");
  // 2^40 does not fit in 32 bits, so a value cut short would show.
  OM::AppendElement(node, Node::m_oldWordsAttId, 1LL << 40);

  const int mark = UNDO_set_mark();
  // Removing one optional value must leave the others readable; the two checks after it look at
  // both.
  OM::RemoveOptionalValue(node, Node::m_oldNameAttId);
  EXPECT_FALSE(OM::HasOptionalValue(node, Node::m_oldNameAttId));
  EXPECT_EQ(OM_ask_int_elem(node, Node::m_oldPairAttId, 1), 85);
  EXPECT_EQ(OM::GetElement(node, Node::m_oldWordsAttId, 0).AsInteger(), 1LL << 40);
  UNDO_to_mark(mark);
  EXPECT_STREQ(OM_ask_string(node, Node::m_oldNameAttId), "old");
}

TEST(References, OnlyTwoWayHoldersAreReferencersAndAreAskedAndTold) {
  Node* target = NewNode();
  Node* by_tag = NewNode();
  Node* by_list = NewNode();
  // A node numbered -1 objects to the deletion of what it refers to, as by_list does further down.
  // This one refers one way, so it is not asked and the deletion is still allowed.
  Node* one_way = NewNode(nullptr, -1);
  OM::HashSet* set = OM_create_hash_set(nullptr, 0);
  OM::AppendElement(by_list, Node::m_linksAttId, target);
  // A second link from the same holder must not list or tell it twice.
  OM::AppendElement(by_list, Node::m_linksAttId, target);
  OM::SetReferencedObject(by_tag, Node::m_partnerAttId, target->GetTag());
  OM::SetElement(one_way, Node::m_pairAttId, 1, target);
  set->insert(target);
  // by_tag comes first although its reference was made later: the order follows creation. The set
  // holds target too but is not a referencer.
  EXPECT_THAT(OM_find_referencers(target), ElementsAre(by_tag, by_list));
  EXPECT_TRUE(OM_may_delete_object(target));
  by_list->SetNumber(-1);
  EXPECT_FALSE(OM_may_delete_object(target));

  std::vector<Node*> told;
  Node::on_told = [&](Node* holder, const OM::AttributeId&) { told.push_back(holder); };
  // The objection answers a question and does not block: a direct deletion goes ahead.
  OM_delete_object(target);
  EXPECT_THAT(told, ElementsAre(by_tag, by_list));
  EXPECT_EQ(by_tag->m_partner.tag(), 0u);
  EXPECT_EQ(one_way->m_pair[1], nullptr);
  // Links to the dead target become null and the list keeps its length, while the set below drops
  // its entry altogether.
  EXPECT_THAT(by_list->m_links, ElementsAre(nullptr, nullptr));
  EXPECT_TRUE(set->empty());
}

TEST(References, ATargetOfAnotherClassReadsNull) {
  Node* node = NewNode();
  OM::SetReferencedObject(node, Node::m_partnerAttId, OM::Create<Scratch>());
  // The typed read hides an object of the wrong class, while object() still shows that something
  // is referenced.
  EXPECT_EQ(node->m_partner.get(), nullptr);
  EXPECT_NE(node->m_partner.object(), nullptr);
}

TEST(Deletion, HooksMayDeleteTheOwnerOrRaise) {
  Node* owner = NewNode();
  Node* child = NewNode();
  OM::AppendElement(owner, Node::m_childrenAttId, child);
  const OM::WeakPointer weak_owner = owner, weak_child = child;

  Node::on_destroy = [&](Node* node) {
    // The error comes from the child's hook while the owner is being deleted, so it strikes
    // midway.
    if (node == child) ERROR_exception(KORV_HERE, 7);
  };
  EXPECT_EQ(RaisedCode([&] { OM_delete_object(owner); }), 7);
  // After the error the child is alive and still under its owner, so the failed deletion left the
  // pair as it was.
  ASSERT_EQ(OM_ask_top_object(child), owner);

  int hooks = 0;
  Node::on_destroy = [&](Node*) {
    ++hooks;
    // From the child's hook this deletes the owner, and the child with it, while the child's own
    // deletion is under way. From the owner's hook it asks for a deletion already running.
    OM_delete_object(weak_owner.get());
  };
  OM_delete_object(child);
  // Two nodes and two runs: the nested deletions run no further hooks.
  EXPECT_EQ(hooks, 2);
  EXPECT_FALSE(weak_owner.get() || weak_child.get());
}

TEST(Deletion, ADeepChainIsWalkedSavedAndDeletedWithoutRecursion) {
  // Deep enough that one call per level would be likely to exhaust the stack.
  constexpr int kDepth = 100'000;
  Zanth::PART_part* part = PART_create();
  OM::HostObject* last = part->CreateHostObject();
  for (int i = 0; i < kDepth; ++i) {
    auto* next = OM::Create<OM::HostObject>();
    // exchange moves last on to the new object and returns the previous one, which becomes its
    // owner, so the chain grows downwards.
    std::exchange(last, next)->AddSubObject(next);
  }
  Zanth::PART_part* loaded = PART_load_image(PART_save_image(part));
  int seen = 0;
  OM_traverse_within_rog(loaded, OM_can_traverse_if_flag_clear, [&](OM::Object* object) {
    OM_set_traversal_flag(object);
    // Counts the object and is false in any case, so the walk always goes on.
    return ++seen < 0;
  });
  // The part itself, the first host object and the kDepth objects below it.
  EXPECT_EQ(seen, kDepth + 2);
  const OM::WeakPointer deepest = last;
  PART_close(part);
  EXPECT_EQ(deepest.get(), nullptr);
}

TEST(Traversal, StaysInTheGroupStopsOnRequestAndRecovers) {
  Zanth::PART_part* part = PART_create();
  Node* start = NewNode(part);
  Node* stop = NewNode(part);
  Node* mapped = NewNode();
  auto* map = OM_create_string_object_map(part);
  map->insert("key", mapped);
  // The four links try different things: an object of another part, a node to stop at, the start
  // itself and a map that leads on to mapped.
  for (OM::Object* target : std::vector<OM::Object*>{NewNode(PART_create()), stop, start, map}) {
    OM::AppendElement(start, Node::m_linksAttId, target);
  }
  OM::SetElement(stop, Node::m_pairAttId, 0, NewNode(part));

  std::vector<OM::Object*> seen;
  OM_traverse_within_rog(start, OM_can_traverse_if_flag_clear, [&](OM::Object* object) {
    OM_set_traversal_flag(object);
    seen.push_back(object);
    // True keeps the walk from going below stop, so the node in its m_pair[0] is not seen, but the
    // walk still goes on to map and mapped.
    return object == stop;
  });
  EXPECT_THAT(seen, ElementsAre(start, stop, map, mapped));
  // After a walk that was stopped somewhere, validation fails until the recovery has run.
  EXPECT_FALSE(OM_validate_traversal());
  OM_recover_from_traversal_fail(false);
  EXPECT_TRUE(OM_validate_traversal());
}

TEST(Sets, CompareStoredHashesFirstAndKeepTheirOrderThroughUndo) {
  // Every two members compare equal: only the hash tells them apart.
  OM::HashSet* set = OM_create_2hash_set(
      nullptr, 0,
      {
          .lookup_compare = [](const void*, const OM::Object*) { return 0; },
          .object_compare = [](const OM::Object*, const OM::Object*) { return 0; },
          .key_hash = [](const void* key) -> size_t { return *static_cast<const int*>(key); },
          .object_hash = [](const OM::Object* node) -> size_t {
            return OM::Cast<Node>(node)->m_number;
          },
      });
  Node* nodes[] = {NewNode(nullptr, 3), NewNode(nullptr, 1), NewNode(nullptr, 2)};
  for (Node* node : nodes) EXPECT_EQ(set->insert(node), nullptr);
  // Number 1 gives the hash of nodes[1], and the compare calls them equal, so the set returns the
  // member it has and does not take the new node.
  EXPECT_EQ(set->insert(NewNode(nullptr, 1)), nodes[1]);

  const int mark = UNDO_set_mark();
  EXPECT_TRUE(set->remove(nodes[0]));
  OM_delete_object(nodes[1]);
  // Inserting again puts the node at the end: 3, 1, 2 becomes 2, 3 once the node with 1 is
  // deleted.
  set->insert(nodes[0]);
  EXPECT_THAT(set->members(), ElementsAre(nodes[2], nodes[0]));
  UNDO_to_mark(mark);
  // The undo has to restore the order as well as the members: nodes[0] returns to the front and
  // the deleted node to the middle.
  EXPECT_THAT(set->members(), testing::ElementsAreArray(nodes));
  const int key = 1;
  // The key is a plain int, hashed by key_hash to 1, which must agree with what object_hash gives
  // for the node.
  EXPECT_EQ(OM_lookup_in_set(set, &key), nodes[1]);
}

// A value keeps its hash within a tolerance unless a step of 1/1024 lies within twice that.
TEST(Hashes, ADoubleHoldsItsHashWithinATolerancePastWhichNoStepLies) {
  // Steps lie halfway between multiples of 1/1024, for example at 0.5 + 1/2048. With a tolerance
  // of 1e-10 a value must be more than 2e-10 from a step: 3e-10 away holds, 1.5e-10 does not.
  constexpr double kHalfStep = 1.0 / 2048, kTolerance = 1e-10;
  const struct {
    double value;
    bool holds;
  } cases[] = {
      {0.0, true},
      {-3.0, true},
      {0.5 + kHalfStep + 3e-10, true},
      {0.5 + kHalfStep + 1.5e-10, false},  // within twice the tolerance of the step
      {0.5 + kHalfStep - 4e-11, false},
      {-3 - kHalfStep + 4e-11, false},
      {std::nan(""), false},
  };
  for (const auto& [value, holds] : cases) {
    EXPECT_EQ(OM_hash_double_holds_within(value, kTolerance), holds) << value;
    if (holds) {
      // Where the value is said to hold, both ends of the tolerance must share its hash.
      EXPECT_EQ(OM_hash_double(value - kTolerance), OM_hash_double(value)) << value;
      EXPECT_EQ(OM_hash_double(value + kTolerance), OM_hash_double(value)) << value;
    }
  }
  // These two values are 8e-11 apart but on either side of a step, which shows that the step is
  // where the cases assume it.
  EXPECT_NE(OM_hash_double(0.5 + kHalfStep - 4e-11), OM_hash_double(0.5 + kHalfStep + 4e-11));
}

TEST(Undo, RunsHandlersInReverseAndReleasesEachOnce) {
  std::string calls;
  // Makes a handler that appends its letter, in lower case during an undo and in upper case
  // otherwise. An x marks a handler that must not run, so it would show up in the string.
  const auto say = [&](char c) {
    return [&calls, c](void*) { calls += UNDO_is_running() ? c : c - 'a' + 'A'; };
  };
  // With no mark set there is nothing to go back to, so the release handler runs at once and gives
  // the N.
  UNDO_set_handler(nullptr, say('x'), say('n'));
  int value = 1;
  const int first = UNDO_set_mark();
  UNDO_set_delayed_call(nullptr, say('f'), say('x'));
  const int second = UNDO_set_mark();
  UNDO_save_bytes(&value, sizeof value);
  value = 2;
  UNDO_set_handler(nullptr, say('u'), say('r'));
  // Tries to set a mark from inside the undo. That is reported and adds no mark, which the last
  // line of the test confirms.
  UNDO_set_handler(
      nullptr, [](void*) { UNDO_set_mark(); }, nullptr);
  UNDO_set_delayed_call(nullptr, say('x'), say('d'));

  const LogCapture log;
  // Runs newest first: the delayed call gives d, then the handler gives u and its release r. The
  // saved bytes bring value back to 1.
  UNDO_to_mark(second);
  EXPECT_THAT(log.reports(), HasSubstr("during an undo"));
  EXPECT_EQ(value, 1);
  // Dropping the first mark makes its delayed call due outside an undo, hence the capital F.
  UNDO_drop_mark(first);
  EXPECT_EQ(calls, "NdurF");
  EXPECT_EQ(RaisedCode([&] { UNDO_to_mark(first); }), OM::kErrorUnknownMark);
  EXPECT_EQ(UNDO_ask_latest_markpoint(), second);
}

TEST(Undo, TheNoLogFlagIsSetByLoggingAndCreationAndClearedByAMark) {
  Node* old = NewNode();
  // Separates the two nodes: old exists before the mark and its first change must be logged, while
  // fresh is created after it and undo would remove it whole.
  UNDO_set_mark();
  Node* fresh = NewNode();
  EXPECT_TRUE(fresh->NeedsNoLogging());
  EXPECT_FALSE(old->NeedsNoLogging());
  old->SetNumber(1);
  EXPECT_TRUE(old->NeedsNoLogging());
  UNDO_set_mark();
  EXPECT_FALSE(old->NeedsNoLogging() || fresh->NeedsNoLogging());
}

TEST(Undo, PassesOverAnExemptClass) {
  Node* holder = NewNode();
  Node* gone = OM::Create<Setting>();
  OM::SetReferencedObject(holder, Node::m_partnerAttId, gone);
  const int mark = UNDO_set_mark();
  Node* setting = OM::Create<Setting>();
  setting->SetNumber(4);
  // The partner is an ordinary node made after the mark, so the undo removes it, and the surviving
  // setting must not keep pointing to it.
  OM::SetReferencedObject(setting, Node::m_partnerAttId, NewNode());
  // An exempt object is not revived, so the holder's reference to it stays null after the undo.
  OM_delete_object(gone);
  UNDO_to_mark(mark);
  ASSERT_TRUE(OM_valid_pointer(setting));
  EXPECT_EQ(setting->m_number, 4);
  EXPECT_EQ(setting->m_partner.object(), nullptr);
  EXPECT_EQ(holder->m_partner.object(), nullptr);
}

}  // namespace
TEST(Objects, TextObjectsHoldTheirTextAndOnlyTextObjectsAreDeletedAsSuch) {
  // The literal is split because a hex escape takes in all hex digits that follow: \x9F and the
  // letter e would otherwise be read as one escape.
  Zanth::OM::Utf8TextObject* plain = OM_create_string(
      "Gr\xC3\xB6\xC3\x9F"
      "e \xFF");
  EXPECT_EQ(plain->GetText(),
            "Gr\xC3\xB6\xC3\x9F"
            "e \xFF");  // byte for byte
  // The same bytes through the UTF-8 function: FF cannot occur in UTF-8 and comes back as EF BF
  // BD, the encoding of the replacement character U+FFFD.
  Zanth::OM::Utf8TextObject* mended = OM_create_utf8_string(
      "Gr\xC3\xB6\xC3\x9F"
      "e \xFF");
  EXPECT_EQ(mended->GetText(),
            "Gr\xC3\xB6\xC3\x9F"
            "e \xEF\xBF\xBD");
  // A null text gives an object with an empty text, not a null object.
  Zanth::OM::Utf8TextObject* missing = OM_create_utf8_string(nullptr);
  EXPECT_EQ(missing->GetText(), "");

  OM::Object* other = OM::Create<Leaf>();
  // The cast passes a leaf off as a text object; the call has to notice the real class and leave
  // the object alive.
  EXPECT_EQ(test::RaisedCode(
                [&] { OM_delete_string(reinterpret_cast<Zanth::OM::Utf8TextObject*>(other)); }),
            OM::kErrorWrongClass);
  EXPECT_TRUE(OM_valid_pointer(other));
  OM_delete_string(nullptr);
  for (Zanth::OM::Utf8TextObject* text : {plain, mended}) OM_delete_string(text);
  OM_delete_utf8_string(missing);
  // The pointers are dead here and serve as bare addresses to ask about.
  for (const OM::Object* gone : {static_cast<OM::Object*>(plain), static_cast<OM::Object*>(mended),
                                 static_cast<OM::Object*>(missing)})
    EXPECT_FALSE(OM_valid_pointer(gone));
  OM_delete_object(other);
}

}  // namespace test
