// The description table of the host's depositories, and what the cursors deliver and trace over
// the host's service.
#include <gmock/gmock.h>

#include "attributes/array_element.h"
#include "korv/debug.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"
#include "korv/storage.h"
#include "qelutils/attributes/depository.h"
#include "qelutils/attributes/iterator.h"
#include "support/errors.h"
#include "support/held_object.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using A::Attr;
using A::Desc;
using test::Element;
using Zanth::PART_part;
using Zanth::UString;

inline int TracedObjectClassId = OM::kNoClass;

// An object that names itself in traces.
class TracedObject : public OM::TaggedObject {
  KORV_OM_CLASS(TracedObject, OM::TaggedObject);

 public:
  char* ask_debug_object_name() const override { return SM_string_copy("the bracket"); }
};

const OM::ClassRegistrant TracedObject::kRegistrant =
    OM::Register<TracedObject>({.name = "Test::TracedObject", .parent = "Zanth::OM::TaggedObject"});

inline int TwoDepositoryObjectClassId = OM::kNoClass;

// An object that two depositories govern, the first first.
class TwoDepositoryObject : public OM::TaggedObject {
  KORV_OM_CLASS(TwoDepositoryObject, OM::TaggedObject);

 public:
  static inline A::IDescriptionDepository* first = nullptr;
  static inline A::IDescriptionDepository* second = nullptr;

  void GetUserAttributeDescriptionDepositories(
      std::vector<A::IDescriptionDepository*>* depositories) const override {
    depositories->push_back(first);
    depositories->push_back(second);
  }
};

const OM::ClassRegistrant TwoDepositoryObject::kRegistrant = OM::Register<TwoDepositoryObject>(
    {.name = "Test::TwoDepositoryObject", .parent = "Zanth::OM::TaggedObject"});

inline int RmEntityClassId = OM::kNoClass;

// The application's entity class, as the callback records know it by name.
class RmEntity : public OM::TaggedObject {
  KORV_OM_CLASS(RmEntity, OM::TaggedObject);
};

const OM::ClassRegistrant RmEntity::kRegistrant =
    OM::Register<RmEntity>({.name = "Zanth::RM_entity", .parent = "Zanth::OM::TaggedObject"});

A::IService* Service() { return A::IService::GetServiceInstance(); }

// The titles that a walk of the depository's table meets, in order.
std::vector<std::string> TableWalk(const A::IDescriptionDepository* depository) {
  std::vector<std::string> titles;
  A::IDescription* cursor = nullptr;
  while (depository->GetNextDescription(&cursor)) titles.emplace_back(cursor->GetTitle().view());
  EXPECT_EQ(cursor, nullptr);
  return titles;
}

TEST(DescriptionTable, EveryDescriptionIsFoundAndWalkedOnceAcrossGrowth) {
  A::IDescriptionDepository* table =
      Service()->CreateAttributeDescriptionDepository("Table", 0, false);
  A::IDescriptionDepository* other =
      Service()->CreateAttributeDescriptionDepository("Other", 0, false);
  EXPECT_THAT(TableWalk(table), testing::IsEmpty());
  EXPECT_EQ(table->GetUserAttributeDescription(Desc("", A::Any)), nullptr)
      << "an empty table has no bucket to probe";

  // 300 descriptions pass 256, where the table of 64 buckets doubles and moves half of them.
  std::vector<std::string> titles;
  for (int i = 0; i < 300; ++i) {
    titles.push_back("Title" + std::to_string(i));
    ASSERT_TRUE(Service()->CreateDescription(Desc(titles.back().c_str(), A::Integer), table));
  }
  EXPECT_THAT(TableWalk(table), testing::UnorderedElementsAreArray(titles));
  for (const std::string& title : titles) {
    std::string upper = title;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const A::IDescription* found = table->GetUserAttributeDescription(Desc(upper.c_str(), A::Any));
    ASSERT_NE(found, nullptr) << title;
    EXPECT_EQ(found->GetTitle(), title.c_str());
  }
  EXPECT_EQ(table->GetUserAttributeDescription(Desc("Title7", A::String)), nullptr)
      << "a type other than Any must match";

  A::IDescriptionDepository* order[] = {other, table};
  A::IDescriptionDepository* holder = nullptr;
  const A::IDescription* found =
      table->FindUserAttributeDescription(Desc("title299", A::Any), 2, order, &holder);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(holder, table);
  EXPECT_EQ(other->FindUserAttributeDescription(Desc("Title1", A::Any), 1, order, nullptr), nullptr)
      << "the receiving depository takes no part in the search";
  EXPECT_EQ(table->FindUserAttributeDescription(Desc("Title1", A::Any), 0, order, nullptr),
            nullptr);

  EXPECT_FALSE(table->RemoveUserAttributeDescription(Desc("Missing", A::Any)));
  EXPECT_EQ(TableWalk(table).size(), 300u);
  ASSERT_TRUE(table->RemoveUserAttributeDescription(Desc("TITLE150", A::Integer)));
  EXPECT_EQ(table->GetUserAttributeDescription(Desc("Title150", A::Any)), nullptr);
  titles.erase(titles.begin() + 150);
  EXPECT_THAT(TableWalk(table), testing::UnorderedElementsAreArray(titles));
}

// A cursor of another library that narrows the walk by overriding filters rather than setting
// them, and counts the walks that reach its object form.
class StringsWithShadowed : public A::Iterator {
 public:
  using A::Iterator::GetNext;
  A::Type GetIncludeOnlyType() const override { return A::String; }
  bool IncludeAlsoHandleCaches() const override { return true; }
  bool GetNext(const OM::MethodicObject* object, Desc* desc, Attr* value) const override {
    ++calls;
    return A::Iterator::GetNext(object, desc, value);
  }
  mutable int calls = 0;
};

TEST(IteratorSubclass, TheServiceAndTheAcceptanceReadTheOverriddenFilters) {
  PART_part* part = PART_create();
  auto* source = test::NewObject(part);
  auto* object = test::NewObject(part);
  source->SetUserAttribute(Desc("Colour", A::String), Attr("red"));
  source->SetUserAttribute(Desc("Count", A::Integer), Attr(3));
  object->SetUserAttribute(Desc("Colour", A::String), Attr("blue"));
  object->SetUserAttributeSource(source);

  auto walk = [&](const A::Iterator& it) {
    std::vector<std::string> seen;
    Desc desc;
    Attr value;
    while (it.GetNext(object->GetTag(), &desc, &value)) {
      seen.push_back(std::string(desc.GetTitle().view()) + "=" +
                     std::string(value.GetStringValue().view()));
    }
    return seen;
  };
  EXPECT_THAT(walk(A::Iterator()), testing::ElementsAre("Colour=blue", "Count=3"))
      << "the source's shadowed value is left out";
  const StringsWithShadowed strings;
  EXPECT_THAT(walk(strings), testing::ElementsAre("Colour=blue", "Colour=red"))
      << "the type comes from the override, and the shadowed value is accepted";
  EXPECT_EQ(strings.calls, 3) << "the tag form reaches the overriding object form";
}

TEST(VectorWalk, AnArrayWithAGapComesWholeWithADefaultInTheGap) {
  PART_part* part = PART_create();
  auto* object = test::NewObject(part);
  Desc sizes("Sizes", A::Integer);
  sizes.SetArray(true);
  for (unsigned index : {0u, 1u, 3u}) {
    A::Restricted::SetUserAttributeBasic(object, sizes, Element(Attr(int(10 + index)), index));
  }
  object->SetUserAttribute(Desc("Name", A::String), Attr("plate"));

  A::Iterator it;
  Desc desc;
  A::AttrVector values;
  ASSERT_TRUE(it.GetNext(object, &desc, &values));
  EXPECT_EQ(desc.GetTitle(), "Sizes");
  EXPECT_TRUE(desc.IsArray());
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[1], Attr(11));
  EXPECT_EQ(values[2], Attr()) << "the gap holds a default value";
  EXPECT_EQ(values[3], Attr(13));
  ASSERT_TRUE(it.GetNext(object, &desc, &values));
  EXPECT_EQ(desc.GetTitle(), "Name");
  EXPECT_EQ(values.size(), 1u);
  EXPECT_FALSE(it.GetNext(object, &desc, &values));
  EXPECT_TRUE(values.empty());
}

TEST(UnsetWalk, OnlyUnsetGivesTheDescribedTitlesThatTheObjectLacks) {
  PART_part* part = PART_create();
  auto* object = test::NewObject(part);
  A::IDescriptionDepository* own = Service()->GetDAttributeDescriptionDepository(object);
  Desc count("Count", A::Integer);
  count.SetDefaultValue(Attr(4));
  ASSERT_TRUE(Service()->CreateDescription(count, own));
  ASSERT_TRUE(Service()->CreateDescription(Desc("Label", A::String), own));
  object->SetUserAttribute(Desc("Label", A::String), Attr("held"));
  object->SetUserAttribute(Desc("Extra", A::Integer), Attr(1));

  for (const bool vector : {false, true}) {
    A::Iterator it;
    it.SetIncludeOnlyUnset(A::INCLUDE_UNSET_ALL);
    Desc desc;
    Attr value;
    A::AttrVector values;
    ASSERT_TRUE(vector ? it.GetNext(object, &desc, &values) : it.GetNext(object, &desc, &value));
    if (vector) {
      ASSERT_EQ(values.size(), 1u);
      value = values[0];
    }
    EXPECT_EQ(desc.GetTitle(), "Count");
    EXPECT_TRUE(value.IsUnset());
    EXPECT_EQ(value.GetIntValue(), 4);
    EXPECT_FALSE(vector ? it.GetNext(object, &desc, &values) : it.GetNext(object, &desc, &value));
  }
}

TEST(DescriptionWalk, ABriefDescriptionKeepsOnlyItsNameAndLink) {
  PART_part* part = PART_create();
  auto* object = test::NewObject(part);
  Desc width("Width", A::Number);
  width.SetCategory("Size");
  width.SetDefaultValue(Attr(2.5));
  ASSERT_TRUE(
      Service()->CreateDescription(width, Service()->GetDAttributeDescriptionDepository(object)));

  A::DescIterator it;
  Desc desc;
  ASSERT_TRUE(it.GetNext(object, &desc));
  EXPECT_EQ(desc.GetCategory(), "Size");
  EXPECT_TRUE(desc.IsPopulatedInFull());
  A::DescIterator brief;
  brief.SetIncludeDescInFull(false);
  Desc named;
  ASSERT_TRUE(brief.GetNext(object, &named));
  EXPECT_EQ(named.GetTitle(), "Width");
  EXPECT_EQ(named.GetType(), A::Number);
  EXPECT_EQ(named.GetCategory(), "");
  EXPECT_FALSE(named.IsPopulatedInFull());
  EXPECT_EQ(named.GetDescription(), desc.GetDescription());
  EXPECT_FALSE(brief.GetNext(object, &named));
  EXPECT_EQ(named.GetDescription(), nullptr);
}

TEST(CursorTraces, LinesNameTheObjectByItsOwnNameAndFollowTheirFormats) {
  PART_part* part = PART_create();
  auto* object = test::NewObject<TracedObject>(part);
  Desc sizes("Sizes", A::Integer);
  sizes.SetArray(true);
  for (unsigned index : {0u, 1u}) {
    object->SetUserAttribute(sizes, Element(Attr(int(5 + index)), index));
  }
  RDEBUG_set_flag("Attr_Iterator", 1);
  test::LogCapture log;
  A::Iterator it;
  Desc desc;
  A::AttrVector values;
  while (it.GetNext(object, &desc, &values)) {
  }
  RDEBUG_set_flag("Attr_Iterator", 0);
  EXPECT_THAT(log.log(),
              testing::HasSubstr("Attr_Iterator (vector): Starting: object = the bracket\n"));
  EXPECT_THAT(log.log(), testing::HasSubstr("Attr_Iterator (vector): Accepted attribute "
                                            "'Sizes[0]' on the bracket with Integer value '5'\n"));
  EXPECT_THAT(log.log(), testing::HasSubstr("Attr_Iterator (vector): Accepted attribute "
                                            "Sizes[1] on the bracket with Integer value '6'\n"));
  EXPECT_THAT(log.log(), testing::HasSubstr("Attr_Iterator: Accepted attribute Sizes[0] on the "
                                            "bracket with Integer value 5\n"));
}

TEST(DescriptionWalk, ATitleComesOnceFromTheFirstDepositoryThatHoldsIt) {
  TwoDepositoryObject::first = Service()->CreateAttributeDescriptionDepository("First", 0, false);
  TwoDepositoryObject::second = Service()->CreateAttributeDescriptionDepository("Second", 0, false);
  ASSERT_TRUE(Service()->CreateDescription(Desc("Weight", A::Number), TwoDepositoryObject::first));
  ASSERT_TRUE(Service()->CreateDescription(Desc("WEIGHT", A::Number), TwoDepositoryObject::second));
  ASSERT_TRUE(Service()->CreateDescription(Desc("Colour", A::String), TwoDepositoryObject::second));
  auto* object = OM::Create<TwoDepositoryObject>();
  PART_create()->Hold(object);

  A::DescIterator it;
  Desc desc;
  std::vector<std::string> titles;
  while (it.GetNext(object, &desc)) titles.emplace_back(desc.GetTitle().view());
  EXPECT_THAT(titles, testing::ElementsAre("Weight", "Colour"));
  EXPECT_FALSE(it.GetNext(object, &desc)) << "an ended walk stays ended until a rewind";
  it.Rewind();
  ASSERT_TRUE(it.GetNext(object, &desc));
  EXPECT_EQ(desc.GetTitle(), "Weight");
}

TEST(HandleWalk, EachHandleComesWithItsAttributeAndTheWalkEnds) {
  PART_part* part = PART_create();
  auto* object = test::NewObject<TracedObject>(part);
  object->SetUserAttribute(Desc("Mass", A::Number), Attr(2.0));
  object->SetUserAttribute(Desc("Name", A::String), Attr("plate"));
  A::Handle* made = Service()->GetUserAttributeHandle(object, Desc("mass", A::Any));
  ASSERT_NE(made, nullptr);

  RDEBUG_set_flag("Attr_HandleIterator", 1);
  test::LogCapture log;
  A::HandleIterator it;
  A::Handle* handle = nullptr;
  Desc desc;
  Attr value;
  bool unset = true;
  ASSERT_TRUE(it.GetNext(object, &handle, &desc, &value, &unset));
  EXPECT_EQ(handle, made);
  EXPECT_EQ(desc.GetTitle(), "Mass");
  EXPECT_EQ(value, Attr(2.0));
  EXPECT_FALSE(unset);
  EXPECT_FALSE(it.GetNext(object, &handle, &desc, &value, &unset));
  RDEBUG_set_flag("Attr_HandleIterator", 0);
  EXPECT_EQ(log.log(),
            "Attr_HandleIterator: Starting: object = the bracket\n"
            "Attr_HandleIterator: Found handle for attribute Mass\n"
            "Attr_HandleIterator: Ending: object = the bracket\n");
}

TEST(CallbackData, ARecordTellsWhetherItsObjectIsAnEntity) {
  PART_part* part = PART_create();
  auto* entity = OM::Create<RmEntity>();
  auto* plain = OM::Create<OM::TaggedObject>();
  part->Hold(entity);
  part->Hold(plain);
  const Desc desc("Mass", A::Number);
  const A::CallbackData onEntity(entity, part, &desc, true);
  A::CallbackData onPlain(plain, nullptr, nullptr, false);
  EXPECT_TRUE(onEntity.IsRmEntity());
  EXPECT_TRUE(onEntity.GetFlag());
  EXPECT_TRUE(onEntity.IsValid());
  EXPECT_FALSE(onPlain.IsRmEntity());
  onPlain = onEntity;
  EXPECT_EQ(onPlain.GetObject(), entity);
  EXPECT_EQ(onPlain.GetDesc(), &desc);
  EXPECT_TRUE(onPlain.IsRmEntity());
}

}  // namespace
