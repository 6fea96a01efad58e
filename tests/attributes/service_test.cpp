// The host's attribute service, through the objects' operations and the cursors.
#include <gmock/gmock.h>

#include "attributes/array_element.h"
#include "korv/om/part.h"
#include "korv/om/registration.h"
#include "korv/om/undo.h"
#include "qelhost/parts.h"
#include "qelutils/attributes/depository.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/text_forms.h"
#include "qelutils/attributes/type_key.h"
#include "qelutils/units/lookups.h"
#include "qelutils/units/module.h"
#include "qelutils/units/type.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/held_object.h"
#include "support/process.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using A::Attr;
using A::Desc;
using test::Element;
using Zanth::PART_part;
using Zanth::UString;

// Title and text of each attribute that a walk delivers, in order.
std::vector<std::string> Walked(const OM::MethodicObject* object, const A::Iterator& it = {}) {
  // GetNext moves the cursor on and answers false at the end. A cursor that has reached its end
  // starts over with the next call, so the same one can serve another walk.
  std::vector<std::string> seen;
  Desc desc;
  Attr value;
  while (it.GetNext(object, &desc, &value)) {
    seen.push_back(std::string(desc.GetTitle().view()) + "=" +
                   std::string(value.GetStringValue().view()));
  }
  return seen;
}

// Sets six single values and then an array of three elements. The order matters, because a walk
// delivers attributes in the order in which they were set and the expected list below relies on
// it.
void SetEveryType(OM::MethodicObject* object) {
  object->SetUserAttribute(Desc("Null", A::Null), Attr(A::Null));
  object->SetUserAttribute(Desc("Flag", A::Boolean), Attr(true));
  object->SetUserAttribute(Desc("Count", A::Integer), Attr(3));
  object->SetUserAttribute(Desc("Length", A::Number), Attr(25.4));
  object->SetUserAttribute(Desc("Name", A::String), Attr("bracket"));
  object->SetUserAttribute(Desc("Made", A::Date), Attr(date_s{2024, 3, 5, 14, 7, 9}));
  Desc holes("Holes", A::Integer);
  holes.SetArray(true);
  for (unsigned i = 0; i < 3; ++i) object->SetUserAttribute(holes, Element(Attr(int(10 + i)), i));
}

// The texts that Walked gives for SetEveryType. A Null attribute has an empty text, and the
// elements of an array appear one by one under the same title.
const std::vector<std::string> kEveryType = {
    "Null=",    "Flag=true", "Count=3", "Length=25.4", "Name=bracket", "Made=05-Mar-2024 14:07:09",
    "Holes=10", "Holes=11",  "Holes=12"};

TEST(AttrService, EveryTypeIsSetReadAndWalked) {
  PART_part* part = PART_create();
  OM::TaggedObject* object = test::NewObject(part);
  SetEveryType(object);
  EXPECT_THAT(Walked(object), testing::ElementsAreArray(kEveryType));

  // The description is both the question and the answer: its title is looked up without regard to
  // case and then replaced by the stored one. Code that needs the title it asked for has to keep a
  // copy.
  Desc desc("LENGTH", A::Number);
  Attr value;
  ASSERT_TRUE(object->GetUserAttribute(&desc, &value));
  EXPECT_EQ(value.GetDoubleValue(), 25.4);
  EXPECT_EQ(desc.GetTitle(), "Length") << "a hit overwrites the description";
  EXPECT_EQ(value.GetOwner(), object);

  // A title that exists under another type is a miss, and a miss changes neither the description
  // nor the value.
  Desc wrong("Length", A::Integer);
  Attr untouched(7);
  EXPECT_FALSE(object->GetUserAttribute(&wrong, &untouched));
  EXPECT_EQ(untouched, Attr(7));
  EXPECT_EQ(wrong.GetType(), A::Integer);

  A::Iterator holes;
  holes.SetIncludeOnlyTitle("holes");
  A::AttrVector values;
  Desc array;
  // With a vector as the target, one step gathers all elements of the array. The next step
  // therefore finds nothing more, where a walk by single values would take three steps.
  ASSERT_TRUE(holes.GetNext(object, &array, &values));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[2], Attr(12));
  EXPECT_TRUE(array.IsArray());
  EXPECT_FALSE(holes.GetNext(object, &array, &values));

  A::Iterator byType;
  byType.SetIncludeOnlyType(A::Integer);
  EXPECT_THAT(Walked(object, byType),
              testing::ElementsAre("Count=3", "Holes=10", "Holes=11", "Holes=12"));
  // The cursor above has reached its end and can be used again as a plain filter.
  EXPECT_TRUE(object->HasUserAttribute(&holes));
}

TEST(AttrService, SettingRefusesWhatTheStoreCannotHold) {
  PART_part* part = PART_create();
  OM::TaggedObject* object = test::NewObject(part);
  object->SetUserAttribute(Desc("Name", A::String), Attr("a"));
  EXPECT_EQ(test::RaisedCode([&] { object->SetUserAttribute(Desc("  ", A::String), Attr("x")); }),
            A::kErrorNoTitle);
  // A title may occur once per object, whatever its case and type, so "NAME" as an integer clashes
  // with the string "Name".
  EXPECT_EQ(test::RaisedCode([&] { object->SetUserAttribute(Desc("NAME", A::Integer), Attr(1)); }),
            A::kErrorTitleExists);

  Attr locked("fixed");
  locked.SetLocked(true);
  object->SetUserAttribute(Desc("Lock", A::String), locked);
  EXPECT_EQ(test::RaisedCode([&] { object->SetUserAttribute(Desc("Lock", A::String), Attr("b")); }),
            A::kErrorLocked);
  // The lock refuses a change of value, not the call itself: "b" raises an error above, while the
  // value already held passes.
  const A::AttributeChangeResult same =
      object->SetUserAttribute(Desc("Lock", A::String), Attr("fixed"));
  EXPECT_TRUE(same.IsAssigned()) << "an equal value is assigned all the same";
}

TEST(AttrService, UndoTakesBackASetAndARemoval) {
  PART_part* part = PART_create();
  OM::TaggedObject* object = test::NewObject(part);
  object->SetUserAttribute(Desc("Keep", A::Integer), Attr(1));
  // The three changes that follow are taken back together, so Keep returns to 1 and not to the 5
  // it had in between.
  const int mark = UNDO_set_mark();
  object->SetUserAttribute(Desc("New", A::Integer), Attr(2));
  object->SetUserAttribute(Desc("Keep", A::Integer), Attr(5));
  object->RemoveUserAttribute(Desc("Keep", A::Integer));
  EXPECT_THAT(Walked(object), testing::ElementsAre("New=2"));
  UNDO_to_mark(mark);
  EXPECT_THAT(Walked(object), testing::ElementsAre("Keep=1"));
  // The type Any matches whatever is stored, and a null value pointer asks merely whether the
  // title exists. This lookup goes by title and not by walking, so it can fail separately from the
  // walk above.
  Desc found("new", A::Any);
  EXPECT_FALSE(object->GetUserAttribute(&found, nullptr)) << "the title index is undone too";
}

TEST(AttrService, APartWithAttributesLoadsInANewProcess) {
  const std::string path = test::TempPath("attributes.prt");
  // The part is built and saved in another process, so what the test reads afterwards can come
  // from the file alone and not from memory left over from the building.
  test::InNewProcess([&] {
    PART_part* part = PART_create();
    OM::TaggedObject* object = test::NewObject(part);
    SetEveryType(object);
    Attr locked(4);
    locked.SetLocked(true);
    object->SetUserAttribute(Desc("Locked", A::Integer), locked);
    Desc passing("Passing", A::String);
    // This flag is in the description, and it keeps the value out of the file.
    passing.SetCreatesTransientAttributes(true);
    object->SetUserAttribute(passing, Attr("not saved"));
    A::IDescriptionDepository* depository =
        A::IService::GetServiceInstance()->GetDAttributeDescriptionDepository(object);
    // Width gets a description with limits but no value. It does not appear in the walk after
    // loading, yet its limits must still apply there.
    Desc limited("Width", A::Number);
    limited.SetDoubleLimits(0, 10);
    limited.SetHasEnforcedConstraints(true);
    ASSERT_TRUE(A::IService::GetServiceInstance()->CreateDescription(limited, depository));
    PART_save(part, path);
  });
  PART_create();
  PART_part* part = PART_load(path);
  auto* object = OM::Cast<OM::TaggedObject>(part->GetObjects()[0]);
  ASSERT_NE(object, nullptr);
  std::vector<std::string> expected = kEveryType;
  expected.push_back("Locked=4");
  EXPECT_THAT(Walked(object), testing::ElementsAreArray(expected));
  Desc passing("Passing", A::Any);
  EXPECT_FALSE(object->GetUserAttribute(&passing, nullptr)) << "transient attributes stay behind";
  // The titles are given in mixed case, so the lookup by title has to work after the load as well
  // as the walk does.
  for (const char* title : {"null", "FLAG", "Holes", "made"}) {
    Desc desc(title, A::Any);
    EXPECT_TRUE(object->GetUserAttribute(&desc, nullptr)) << title;
  }
  EXPECT_EQ(
      test::RaisedCode([&] { object->SetUserAttribute(Desc("Locked", A::Integer), Attr(5)); }),
      A::kErrorLocked);
  // The limits are 0 and 10 and are enforced, so 11 is refused and the 5 below is accepted.
  EXPECT_EQ(
      test::RaisedCode([&] { object->SetUserAttribute(Desc("Width", A::Number), Attr(11.0)); }),
      A::kErrorOutOfLimits);
  object->SetUserAttribute(Desc("Width", A::Number), Attr(5.0));
}

// The stored form of a description is read back from a part file, which may be damaged: a count
// in it asks for no more entries than the numbers that follow could fill.
TEST(AttrService, ADamagedCountInAStoredDescriptionReadsOnlyWhatIsThere) {
  PART_part* part = PART_create();
  OM::TaggedObject* object = test::NewObject(part);
  A::IService* service = A::IService::GetServiceInstance();
  ASSERT_TRUE(service->CreateDescription(Desc("Damaged", A::String),
                                         service->GetDAttributeDescriptionDepository(object)));
  // The lookup serves to reach the stored object behind the description, so that its raw numbers
  // can be changed below.
  Desc found("Damaged", A::String);
  ASSERT_TRUE(service->GetDesc(object, &found, true));
  OM::Object* stored = found.GetDescription()->GetBaseOMObject();
  const OM::AttributeId* numbers = nullptr;
  // The attribute is private to its class, so its identifier is looked up by name in the
  // description of the class. If the attribute were renamed, the assertion after the loop would
  // stop the test before the null pointer is used.
  for (const OM::AttributeInfo& attribute :
       OM::ClassRegistrant::GetDescription(stored->GetClassId())->attributes) {
    if (std::string_view(attribute.name) == "m_numbers") numbers = attribute.id;
  }
  ASSERT_NE(numbers, nullptr);
  // Five numbers of flags and array form, four for each of default and limits, then the count of
  // value-list items and that of the list hierarchy.
  constexpr int kItems = 17;
  // Positions count from zero: five numbers, then four each for the default and the two limits,
  // make 5 + 3 * 4 = 17, the place of the first count. The second count follows it, so the array
  // has to reach beyond position 18.
  const int length = OM_ask_array_length(stored, *numbers);
  ASSERT_GT(length, kItems + 1);
  // The first count is merely too large for the array. The second would overflow 64 bits once
  // multiplied by an entry size of four or more, so a check that multiplies could be fooled by it.
  for (const long long count : {100'000LL, 1LL << 62}) {
    for (const int at : {kItems, kItems + 1}) {
      // Both counts are reset before one is damaged, so that each pass tests a single bad count.
      OM::SetElement(stored, *numbers, kItems, 0);
      OM::SetElement(stored, *numbers, kItems + 1, 0);
      OM::SetElement(stored, *numbers, at, count);
      Desc read("Damaged", A::String);
      ASSERT_TRUE(service->GetDesc(object, &read, true));
      // Reading has to succeed and stay bounded: an entry takes at least one number, so there
      // cannot be more entries than numbers.
      EXPECT_LE(read.GetValueList().size(), static_cast<std::size_t>(length)) << count;
    }
  }
}

TEST(AttrService, UnitsSourcesCachesAndListsSurviveALoad) {
  namespace Unit = Zanth::Part::Unit;
  const std::string path = test::TempPath("sourced.prt");
  Unit::InitModule();
  test::InNewProcess([&] {
    PART_part* part = Zanth::Host::CreatePart(Unit::METRIC_UNIT_SYSTEM);
    OM::TaggedObject* source = test::NewObject(part);
    OM::TaggedObject* object = test::NewObject(part);
    Desc material("Material", A::String);
    // The list of allowed values belongs to the description and is enforced, which the refusal of
    // "Glass" at the end of the test relies on.
    material.AddValueListItem(Attr("Steel"));
    material.AddValueListItem(Attr("Wood"));
    material.SetHasEnforcedConstraints(true);
    ASSERT_TRUE(A::IService::GetServiceInstance()->CreateDescription(
        material, A::IService::GetServiceInstance()->GetDAttributeDescriptionDepository(source)));
    source->SetUserAttribute(Desc("Material", A::String), Attr("Wood"));
    Attr reach(25.4);
    // The value stays 25.4 and the unit says how to show it. In this metric part one inch is 25.4,
    // so the text read back after loading is "1".
    reach.SetUnitType(Unit::GetType(part, "Inch").GetType());
    source->SetUserAttribute(Desc("Reach", A::Number), reach);
    object->SetUserAttributeSource(source);
    // Caching comes after both values are set on the source, so both are copied. The caches are
    // saved with the object and are found again after the load.
    object->CacheUserAttributes(source, A::CacheUserAttributesOptions(), nullptr);
    PART_save(part, path);
  });
  PART_part* part = PART_load(path);
  // The part also holds its depository of descriptions.
  std::vector<OM::TaggedObject*> held;
  // Picks the plain objects by their class name and skips the other members of the part. Their
  // order is that of their making, so the source comes first.
  for (OM::TaggedObject* member : part->GetObjects()) {
    if (std::string_view(OM_ask_debug_class_name(member)) == "Zanth::OM::TaggedObject") {
      held.push_back(member);
    }
  }
  ASSERT_EQ(held.size(), 2u);
  OM::TaggedObject* source = held[0];
  OM::TaggedObject* object = held[1];
  EXPECT_EQ(object->GetUserAttributeSource(), source);
  A::Iterator caches;
  caches.SetIncludeOnlyCaches(true);
  EXPECT_THAT(Walked(object, caches), testing::ElementsAre("Material=Wood", "Reach=25.4"));

  Desc desc("Reach", A::Number);
  Attr reach;
  ASSERT_TRUE(source->GetUserAttribute(&desc, &reach));
  ASSERT_NE(reach.GetUnitType(), nullptr);
  // The unit has to be one of the loaded part, reached through the same unit root as the object.
  EXPECT_EQ(reach.GetUnitType()->GetUnitRoot(), source->GetUnitRoot());
  EXPECT_EQ(A::GetUserStringValue(source, reach), "1");
  EXPECT_EQ(test::RaisedCode(
                [&] { source->SetUserAttribute(Desc("Material", A::String), Attr("Glass")); }),
            A::kErrorNotInList);
}

TEST(AttrService, ASourceLendsItsValuesAndAnOwnValueShadows) {
  PART_part* part = PART_create();
  OM::TaggedObject* source = test::NewObject(part);
  OM::TaggedObject* object = test::NewObject(part);
  source->SetUserAttribute(Desc("Material", A::String), Attr("Steel"));
  source->SetUserAttribute(Desc("Mass", A::Number), Attr(2.0));
  object->SetUserAttributeSource(source);
  source->SetUserAttributeSource(object);  // a cycle is survived
  // The object holds nothing of its own yet, so both values are lent by the source.
  EXPECT_THAT(Walked(object), testing::ElementsAre("Material=Steel", "Mass=2"));
  object->SetUserAttribute(Desc("Mass", A::Number), Attr(3.0));
  // Own values come first and lent ones after them. The own Mass hides the one from the source, so
  // the title appears once, with the value 3.
  EXPECT_THAT(Walked(object), testing::ElementsAre("Mass=3", "Material=Steel"));

  A::CacheUserAttributesOptions options;
  object->CacheUserAttributes(source, options, nullptr);
  EXPECT_THAT(Walked(object), testing::ElementsAre("Mass=3", "Material=Steel"))
      << "each title once, whether cached or lent";
  A::Iterator caches;
  caches.SetIncludeOnlyCaches(true);
  // Mass is cached with 2 although an own value of 3 exists. The object thus holds both, and a
  // plain walk shows the own one.
  EXPECT_THAT(Walked(object, caches), testing::ElementsAre("Material=Steel", "Mass=2"));
}

TEST(AttrService, RemovingTheDeliveredAttributeMidWalkKeepsTheOthers) {
  PART_part* part = PART_create();
  OM::TaggedObject* object = test::NewObject(part);
  for (const char* title : {"A", "B", "C", "D"}) {
    object->SetUserAttribute(Desc(title, A::Integer), Attr(1));
  }
  A::Iterator it;
  Desc desc;
  Attr value;
  std::vector<UString> seen;
  while (it.GetNext(object, &desc, &value)) {
    seen.push_back(desc.GetTitle());
    // Removes the attribute on which the cursor stands. The cursor must neither skip C nor end
    // early because of it.
    if (desc.GetTitle() == "B") object->RemoveUserAttribute(desc);
  }
  EXPECT_THAT(seen, testing::ElementsAre("A", "B", "C", "D"));
  EXPECT_THAT(Walked(object), testing::ElementsAre("A=1", "C=1", "D=1"));

  // The walk above ran to its end, so this call starts from the front. With B gone, two steps lead
  // to A and then C.
  ASSERT_TRUE(it.GetNext(object, &desc, &value));
  ASSERT_TRUE(it.GetNext(object, &desc, &value));
  EXPECT_EQ(desc.GetTitle(), "C");
  it.StepBack();
  ASSERT_TRUE(it.GetNext(object, &desc, &value));
  EXPECT_EQ(desc.GetTitle(), "C") << "a step back repeats the last one";
}

TEST(AttrService, DepositoriesAreFoundByKeyAndGiveUnsetEntries) {
  PART_part* part = PART_create();
  OM::TaggedObject* object = test::NewObject(part);
  A::IService* service = A::IService::GetServiceInstance();
  const A::TypeKey key("CloudAttributeDepository", "PartOperation");
  // The depository is made under the name that the key derives, and the collector then finds the
  // same depository by the key itself.
  A::IDescriptionDepository* made =
      service->CreateAttributeDescriptionDepository(key.GetDepositoryName(), 0, false);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(A::TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(key), made);
  EXPECT_TRUE(made->IsTransient());

  A::IDescriptionDepository* own = service->GetDAttributeDescriptionDepository(object);
  Desc width("Width", A::Number);
  width.SetDefaultValue(Attr(1.5));
  Desc label("Label", A::String);
  label.SetDefaultValue(Attr("none"));
  ASSERT_TRUE(service->CreateDescription(width, own));
  ASSERT_TRUE(service->CreateDescription(label, own));
  // A second description of a title is answered with false and raises no error; the case of the
  // title makes no difference.
  EXPECT_FALSE(service->CreateDescription(Desc("WIDTH", A::Number), own));
  // Label now has a value, so the walk delivers it as held and leaves Width as the one entry that
  // comes from a description alone.
  object->SetUserAttribute(Desc("Label", A::String), Attr("held"));

  A::Iterator it;
  // With this option the walk also delivers described attributes that the object does not hold,
  // after those it does.
  it.SetIncludeAlsoUnset(A::INCLUDE_UNSET_ALL);
  Desc desc;
  Attr value;
  std::vector<std::string> seen;
  while (it.GetNext(object, &desc, &value)) {
    seen.push_back(std::string(desc.GetTitle().view()) + (value.IsUnset() ? " unset " : " ") +
                   std::string(value.GetStringValue().view()));
  }
  // An unset entry has an empty text even though its description gives a default.
  EXPECT_THAT(seen, testing::ElementsAre("Label held", "Width unset "));
  // The last call of GetNext found nothing and left the value alone, so it still holds the entry
  // for Width, with the default of 1.5.
  EXPECT_EQ(value.GetDoubleValue(), 1.5);
}

}  // namespace
