// Objects compared and kept by their key-identifier attributes.
#include "qelutils/attributes/key_sets.h"
#include "support/held_object.h"

#include <gmock/gmock.h>

#include "attributes/data_management.h"
#include "korv/debug.h"
#include "korv/om/part.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/maintenance.h"
#include "qelutils/attributes/write.h"
#include "support/errors.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using Zanth::UString;

// Sets the two flags that make an attribute count as a key: key identifier and PDM-based. Passing
// false for pdm gives a key identifier that the comparison ignores.
A::Desc KeyDesc(const char* title, A::Type type, bool pdm = true) {
  A::Desc desc(title, type);
  desc.SetKeyIdentifier(true);
  desc.SetPdmBased(pdm);
  return desc;
}

// PDM-based but no key identifier, so such an attribute enters a hash only when something else
// names it as a key.
A::Desc Described(const char* title) {
  A::Desc desc(title, A::String);
  desc.SetPdmBased(true);
  return desc;
}

struct KeySets : testing::Test {
  // The framework builds a new fixture for each test, so tests do not share this part. Make reads
  // the member when it is called, which lets a test swap in another part halfway.
  Zanth::PART_part* part = PART_create();

  OM::TaggedObject* Make(std::initializer_list<std::pair<A::Desc, A::Attr>> attributes) {
    auto* made = test::NewObject(part);
    for (const auto& [desc, value] : attributes) A::SetUserAttribute(made, desc, value);
    return made;
  }
  // Gives two string keys under different titles, so that a test can vary one value and keep the
  // other.
  OM::TaggedObject* Keyed(const char* first, const char* second) {
    return Make({{KeyDesc("Id", A::String), A::Attr(UString(first))},
                 {KeyDesc("Site", A::String), A::Attr(UString(second))}});
  }
  static bool Same(OM::TaggedObject* a, OM::TaggedObject* b) {
    return A::CompareKeyIdentifierAttributes(a->GetTag(), b->GetTag());
  }
};

// Two objects match when the keys they share agree and they share at least one. An object without
// keys matches itself by tag, but not another object with equal attributes.
TEST_F(KeySets, KeyIdentifiersDecideSameness) {
  auto* plain = Make({{A::Desc("Id", A::String), A::Attr(UString("x"))}});
  auto* plainToo = Make({{A::Desc("Id", A::String), A::Attr(UString("x"))}});
  EXPECT_TRUE(A::CompareKeyIdentifierAttributes(plain->GetTag(), plain->GetTag()));
  EXPECT_TRUE(A::CompareKeyIdentifierAttributes(0, 0));
  EXPECT_FALSE(Same(plain, plainToo)) << "no key identifiers never match";

  const A::Desc count = KeyDesc("Count", A::Integer);
  const struct {
    const char* what;
    OM::TaggedObject* a;
    OM::TaggedObject* b;
    bool same;
  } cases[] = {
      {"strings without regard to case", Keyed("abc", "Dock"), Keyed("ABC", "dock"), true},
      {"one value differs", Keyed("abc", "Dock"), Keyed("abc", "Yard"), false},
      {"integers exactly", Make({{count, A::Attr(3)}}), Make({{count, A::Attr(3)}}), true},
      {"integers differ", Make({{count, A::Attr(3)}}), Make({{count, A::Attr(4)}}), false},
      {"a key the other lacks is passed over",
       Make({{KeyDesc("Id", A::String), A::Attr(UString("a"))}, {count, A::Attr(1)}}),
       Make({{KeyDesc("Id", A::String), A::Attr(UString("A"))}}), true},
      {"only a key the other lacks", Make({{count, A::Attr(1)}}), plain, false},
      {"keys outside the data-management system do not count",
       Make({{KeyDesc("Id", A::String, false), A::Attr(UString("a"))}}),
       Make({{KeyDesc("Id", A::String, false), A::Attr(UString("a"))}}), false},
  };
  // Both directions are tried because the two objects may hold different keys: with Id and Count
  // on one side and Id alone on the other, Id has to decide whichever object comes first.
  for (const auto& c : cases) {
    EXPECT_EQ(Same(c.a, c.b), c.same) << c.what;
    EXPECT_EQ(Same(c.b, c.a), c.same) << c.what << ", turned round";
  }
}

// The hash is that of one text: the key values in lower case, sorted and joined by colons. The
// values "b" and "A" of the first object and "a" and "B" of the second both become "a:b". Titles
// play no part, so an equal hash does not mean that equal titles hold equal values.
TEST_F(KeySets, KeysSortWithoutRegardToCaseAndHashAlike) {
  auto* set = A::ObjectByKeyAttributesHashSetFactory::Object(part, 4);
  auto* first = Keyed("b", "A");
  auto* second = Keyed("a", "B");
  EXPECT_EQ(set->object_hash(first), set->object_hash(second));
  EXPECT_EQ(set->object_hash(first), UString("a:b").hash_value());
  EXPECT_EQ(set->key_hash(first), set->object_hash(first));

  RDEBUG__enabled = true;
  RDEBUG_register_token("ProductContentBuilder");
  RDEBUG_set_flag("ProductContentBuilder", 1);
  test::LogCapture log;
  // The value of the hash is of no interest here. The trace prints the text behind it, where a
  // wrong order or case can be read directly.
  set->object_hash(first);
  EXPECT_THAT(log.log(), testing::HasSubstr("object_hash: ID String a:b\n"));
}

// Insert answers null when the object entered, and otherwise the member that already holds its
// key. The twin differs from the first object in case alone, so it finds that member and stays
// outside.
TEST_F(KeySets, OneMemberPerKeyAndOnlyTheMemberItselfLeaves) {
  auto* set = A::ObjectByKeyAttributesHashSetFactory::Object(part, 4);
  auto* first = Keyed("p1", "north");
  auto* twin = Keyed("P1", "NORTH");
  auto* other = Keyed("p2", "north");
  EXPECT_EQ(set->insert(first), nullptr);
  EXPECT_EQ(set->insert(twin), first);
  EXPECT_EQ(set->insert(other), nullptr);
  EXPECT_EQ(set->size(), 2);
  EXPECT_EQ(set->lookup(twin), first);

  test::LogCapture log;
  // Lookup goes by key but removal goes by identity. The twin finds the first object and still
  // cannot take it out, and the refusal raises no assertion.
  EXPECT_FALSE(set->remove(twin));
  EXPECT_EQ(set->lookup(twin), first);
  EXPECT_TRUE(set->remove(first));
  EXPECT_EQ(set->lookup(twin), nullptr);
  EXPECT_EQ(set->size(), 1);
  EXPECT_EQ(log.assertions(), "");

  set->remove_all();
  EXPECT_EQ(set->size(), 0);
  EXPECT_EQ(set->insert(first), nullptr) << "the mirror was emptied too";
  // The set is itself an object of the object model and is deleted through it, after which its
  // pointer is no longer valid.
  OM_delete_object(set);
  EXPECT_FALSE(OM_valid_pointer(set));
}

// The revision enters the hash when key 2 stands alone in either the access keys or the
// required-with keys. The list {1, 2} does not count, although it contains 2. With Id "P1" and
// revision "A" the text is "a:p1" where the revision counts and "p1" where it does not.
TEST_F(KeySets, TheRevisionCountsOnlyWithRevisionAndWhenItsControlKeySaysSo) {
  A::Desc revision("DB_PART_REV", A::String);
  revision.SetPdmBased(true);
  revision.SetAccessKeys({2});
  // A copy of the first description that moves key 2 from one list to the other, so that each list
  // is tested without help from the other.
  A::Desc required = revision;
  required.SetAccessKeys({});
  required.SetRequiredWithKeys({2});
  A::Desc other = revision;
  other.SetAccessKeys({1, 2});
  other.SetRequiredWithKeys({1, 2});
  auto* withRevision = A::ObjectByKeyAttributesHashSetFactory::Object(part, 4);
  auto* withoutRevision = A::ObjectByKeyAttributesWithoutRevHashSetFactory::Object(part, 4);
  const struct {
    const A::Desc& desc;
    const char* withKey;
  } cases[] = {{revision, "a:p1"}, {required, "a:p1"}, {other, "p1"}};
  for (const auto& c : cases) {
    // The control keys live in the description that the part's depository stores.
    part = PART_create();
    // The object starts without attributes because its depository is needed first: the description
    // with the control keys has to be stored before a value is set under that title.
    auto* object = Make({});
    ASSERT_TRUE(A::CreateDescription(c.desc, object->GetDAttributeDescriptionDepository()));
    A::SetUserAttribute(object, KeyDesc("Id", A::String), A::Attr(UString("P1")));
    A::SetUserAttribute(object, c.desc, A::Attr(UString("A")));
    EXPECT_EQ(withRevision->object_hash(object), UString(c.withKey).hash_value()) << c.withKey;
    EXPECT_EQ(withoutRevision->object_hash(object), UString("p1").hash_value());
  }
}

TEST_F(KeySets, TwoRevisionsOfOneKeyBothEnterOnlyTheSetWithRevision) {
  A::Desc revision("DB_PART_REV", A::String);
  revision.SetPdmBased(true);
  revision.SetAccessKeys({2});
  auto* first = Make({});
  // One description serves both objects, since they are made in the same part and a depository
  // refuses a second description of a title it holds.
  ASSERT_TRUE(A::CreateDescription(revision, first->GetDAttributeDescriptionDepository()));
  auto* second = Make({});
  for (auto [object, rev] : {std::pair{first, "A"}, std::pair{second, "B"}}) {
    A::SetUserAttribute(object, KeyDesc("Id", A::String), A::Attr(UString("P1")));
    A::SetUserAttribute(object, revision, A::Attr(UString(rev)));
  }
  auto* withRevision = A::ObjectByKeyAttributesHashSetFactory::Object(part, 4);
  auto* withoutRevision = A::ObjectByKeyAttributesWithoutRevHashSetFactory::Object(part, 4);
  EXPECT_EQ(withRevision->insert(first), nullptr);
  EXPECT_EQ(withRevision->insert(second), nullptr);
  EXPECT_EQ(withoutRevision->insert(first), nullptr);
  // Without the revision both objects hash as "p1" and share one key, so the second is answered
  // with the first. With it their texts are "a:p1" and "b:p1", and both enter.
  EXPECT_EQ(withoutRevision->insert(second), first);
  EXPECT_EQ(withRevision->lookup(first), first);
  EXPECT_EQ(withRevision->lookup(second), second);
  EXPECT_EQ(withoutRevision->lookup(second), first);
}

TEST_F(KeySets, TheCopyOrEditInterfaceAddsKeysToTheSetWithRevision) {
  fixture::DataManagementTable& table = test::StartDataManagement();
  RTENV_set_qelmanager_active(false);
  auto* object = Make({{KeyDesc("Id", A::String), A::Attr(UString("P1"))},
                       {Described("Site"), A::Attr(UString("North"))}});
  // The two sets are made before the table names a key, and the change below still shows in the
  // next hash. The names are thus read when hashing and not when a set is made.
  auto* withRevision = A::ObjectByKeyAttributesHashSetFactory::Object(part, 4);
  auto* withoutRevision = A::ObjectByKeyAttributesWithoutRevHashSetFactory::Object(part, 4);
  EXPECT_EQ(withRevision->object_hash(object), UString("p1").hash_value());
  table.copyOrEditKeys = {"Site"};
  // Site is no key identifier and counts because the table names it. Sorting by value puts "north"
  // ahead of "p1", although Id was set first.
  EXPECT_EQ(withRevision->object_hash(object), UString("north:p1").hash_value());
  EXPECT_EQ(withoutRevision->object_hash(object), UString("p1").hash_value());
}

TEST_F(KeySets, InManagedModeTheTypeServiceMayDenyThatTwoTypesCompare) {
  // Makes an object with a type key and the same Id each time, so that differing answers below
  // come from the types and not from the key values.
  auto typed = [&](const char* type) {
    auto* made = OM::Create<test::TypedObject>();
    part->Hold(made);
    made->SetTypeKey(A::TypeKey("PartAttributeDepository", type));
    A::SetUserAttribute(made, KeyDesc("Id", A::String), A::Attr(UString("p1")));
    return made;
  };
  auto* part1 = typed("Item");
  auto* part2 = typed("Design");
  auto* untyped = Keyed("p1", "");
  // The type service matters in managed mode. With two typed objects and no service started, the
  // comparison raises an error instead of answering.
  RTENV_set_qelmanager_active(true);
  EXPECT_EQ(test::RaisedCode([&] { Same(part1, part2); }), 68) << "before the services start";
  // The untyped object also has an empty Site, which the other lacks and which is therefore passed
  // over; Id "p1" decides.
  EXPECT_TRUE(Same(part1, untyped)) << "an object without a type key asks no service";

  fixture::DataManagementTable& table = test::StartDataManagement();
  EXPECT_TRUE(Same(part1, part2));
  // The denied pair is ordered. Same(part1, part2) asks for Item and Design and is refused, while
  // the reverse asks for Design and Item and passes, so in this mode the result can depend on the
  // order of the arguments.
  table.notComparable = {{"Item", "Design"}};
  EXPECT_FALSE(Same(part1, part2));
  EXPECT_TRUE(Same(part2, part1)) << "the first object's type is asked first";
  EXPECT_EQ(table.calls.back(), "AreTypesComparable Design Item");
}

}  // namespace
