#include "qelutils/attributes/descriptions.h"

#include <gmock/gmock.h>

#include <memory>

#include "korv/om/part.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/write.h"
#include "support/errors.h"
#include "support/held_object.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using A::Attr;
using A::Desc;
using Zanth::UString;

struct Fixture : testing::Test {
  Zanth::PART_part* part = PART_create();
  OM::TaggedObject* object = test::NewObject(part);
  A::IDescriptionDepository* depository =
      A::IService::GetServiceInstance()->GetDAttributeDescriptionDepository(object);
};

using AttrDescriptions = Fixture;

// What the service hands out for a description can be used, and deleted, through the interface.
class UpperEncoder final : public A::IEncoder {
 public:
  explicit UpperEncoder(bool* destroyed) : m_destroyed(destroyed) {}
  ~UpperEncoder() override { *m_destroyed = true; }
  UString Encode(const Attr& value) const override { return value.GetStringValue().to_upper(); }
  bool Decode(const UString& text, Attr* value) const override {
    if (text.empty()) return false;
    *value = Attr(text.to_lower());
    return true;
  }

 private:
  bool* m_destroyed;
};

TEST(AttrEncoder, IsUsedAndDestroyedThroughItsInterface) {
  bool destroyed = false;
  std::unique_ptr<A::IEncoder> encoder = std::make_unique<UpperEncoder>(&destroyed);
  EXPECT_EQ(encoder->Encode(Attr("Finish")), "FINISH");
  Attr value(7);
  EXPECT_FALSE(encoder->Decode("", &value));
  EXPECT_EQ(value.GetIntValue(), 7);
  EXPECT_TRUE(encoder->Decode("MATT", &value));
  EXPECT_EQ(value.GetUserStringValue(), "matt");
  encoder.reset();
  EXPECT_TRUE(destroyed);
}

TEST_F(AttrDescriptions, ADepositoryMadeByKeyIsFoundThroughTheCollector) {
  const A::TypeKey key("CloudAttributeDepository", "PartOperation");
  A::IDescriptionDepository* made = A::CreateAttributeDescriptionDepository(key, false);
  EXPECT_EQ(A::TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(key), made);
  EXPECT_EQ(A::GetPdmAttributeDescriptionDepository(key, false), made);
  EXPECT_EQ(A::TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(A::TypeKey()),
            nullptr);
  EXPECT_TRUE(A::CreateDescription(Desc("Folder", A::String), made));
  EXPECT_FALSE(A::CreateDescription(Desc("FOLDER", A::String), made));
  EXPECT_TRUE(A::HasDescription(made->GetBaseOMObject(), "folder"));
}

TEST_F(AttrDescriptions, AFormatNamesTheDescriptionOfItsFirstTitleToken) {
  ASSERT_TRUE(A::CreateDescription(Desc("Part}No", A::String), depository));
  const struct {
    const char* format;
    const char* title;
  } cases[] = {
      {"Item ${Part\\}No} of ${Other}", "Part\\}No"},
      {"no token here", ""},
      {"${Name}", "Name"},
  };
  for (const auto& c : cases) {
    depository->AddDisplayAttributeFormat(A::DisplayAttributeFormatName, c.format);
    EXPECT_EQ(A::GetAttributeDescriptionForFormatId(object->GetTag(), A::DisplayAttributeFormatName)
                  .GetTitle(),
              c.title)
        << c.format;
  }
  for (const char* broken : {"${Name", "${Name\\}"}) {
    depository->AddDisplayAttributeFormat(A::DisplayAttributeFormatName, broken);
    EXPECT_EQ(test::RaisedCode([&] {
                A::GetAttributeDescriptionForFormatId(object->GetTag(),
                                                      A::DisplayAttributeFormatName);
              }),
              A::kErrorBadDisplayFormat)
        << broken;
  }
}

TEST_F(AttrDescriptions, TheDisplayTextFillsEachTitleTokenFromTheObject) {
  A::SetUserAttribute(object, UString("Name"), "bracket");
  A::SetUserAttribute(object, "Count", 3);
  UString text = "untouched";
  EXPECT_FALSE(A::GetDisplayAttribute(object, A::DisplayAttributeFormatTip, false, &text));
  EXPECT_EQ(text, "untouched") << "no format, no text";
  depository->AddDisplayAttributeFormat(A::DisplayAttributeFormatTip,
                                        "Item ${Name} (${count}) ${Missing}.");
  ASSERT_TRUE(A::GetDisplayAttribute(object->GetTag(), A::DisplayAttributeFormatTip, false, &text));
  EXPECT_EQ(text, "Item bracket (3) .");
  EXPECT_FALSE(A::GetDisplayAttribute(0u, A::DisplayAttributeFormatTip, false, &text));
}

TEST_F(AttrDescriptions, ABehaviourCustomizationIsKeptWithItsDescription) {
  EXPECT_EQ(A::GetBehaviorCustomizationInUse(), A::BehaviorCustomizationNone);
  const A::BehaviorCust display{A::BehaviorCustomizationDisplay, "bold"};
  EXPECT_FALSE(A::AddBehaviorCustomization(object, Desc("Nowhere", A::String), display));
  ASSERT_TRUE(A::CreateDescription(Desc("Finish", A::String), depository));
  EXPECT_TRUE(A::AddBehaviorCustomization(object->GetTag(), Desc("Finish", A::String), display));
  EXPECT_EQ(A::GetBehaviorCustomizationInUse(), A::BehaviorCustomizationDisplay);
}

Desc ListOf(const char* title, std::initializer_list<const char*> items) {
  Desc desc(title, A::String);
  for (const char* item : items) desc.AddValueListItem(Attr(item));
  return desc;
}

TEST_F(AttrDescriptions, AnInterdependentListTellsEqualItemsApartByItsDependee) {
  ASSERT_TRUE(A::CreateDescription(ListOf("Material", {"Steel", "Wood"}), depository));
  Desc grade = ListOf("Grade", {"a", "b", "x", "c", "d", "x", "e"});
  grade.SetILov(true);
  grade.SetILovDependee({"Material", A::String});
  grade.SetILovHierarchy(0, {0, 1, 2});
  grade.SetILovHierarchy(1, {5, 6});
  ASSERT_TRUE(A::CreateDescription(grade, depository));
  A::SetUserAttribute(object, "Material", "Wood");
  A::SetUserAttribute(object, "Grade", "x");

  Desc sought("Grade", A::String);
  Attr value;
  ASSERT_TRUE(A::GetAttributeWithDescValueListIndex(object, &sought, &value));
  EXPECT_EQ(value.GetDescValueListIndex(), 5);

  ASSERT_TRUE(A::CreateDescription(ListOf("Plain", {"x", "x"}), depository));
  A::SetUserAttribute(object, "Plain", "x");
  Desc plain("Plain", A::String);
  Attr twice;
  EXPECT_FALSE(A::GetAttributeWithDescValueListIndex(object, &plain, &twice));
  EXPECT_LT(twice.GetDescValueListIndex(), 0);
}

TEST_F(AttrDescriptions, ACycleOfDependeesEndsTheSearch) {
  Desc first = ListOf("First", {"x", "x"});
  first.SetILov(true);
  first.SetILovDependee({"Second", A::String});
  first.SetILovHierarchy(0, {0});
  Desc second = ListOf("Second", {"y", "y"});
  second.SetILov(true);
  second.SetILovDependee({"First", A::String});
  second.SetILovHierarchy(0, {0});
  ASSERT_TRUE(A::CreateDescription(first, depository));
  ASSERT_TRUE(A::CreateDescription(second, depository));
  A::SetUserAttribute(object, "First", "x");
  A::SetUserAttribute(object, "Second", "y");
  Desc sought("First", A::String);
  Attr value;
  EXPECT_FALSE(A::GetAttributeWithDescValueListIndex(object, &sought, &value));
}

TEST_F(AttrDescriptions, DescriptionsAreEditedFoundThroughTheirUsersAndRemoved) {
  Desc width("Width", A::Number);
  width.SetAlias("Breadth");
  width.SetDefaultValue(Attr(2.0));
  ASSERT_TRUE(A::CreateDescription(width, depository));
  ASSERT_TRUE(A::CreateDescription(Desc("Depth", A::Number), depository));
  EXPECT_TRUE(A::HasDescription(object->GetTag(), UString("WIDTH")));
  std::vector<UString> titles, localized;
  EXPECT_EQ(A::GetTitlesFromAlias(object, "Breadth", &titles, &localized), 1);
  EXPECT_THAT(titles, testing::ElementsAre(UString("Width")));

  Desc wider = width;
  wider.SetDefaultValue(Attr(3.0));
  ASSERT_TRUE(A::EditDescription(object, Desc("Width", A::Number), wider));
  Desc found("width", A::Number);
  ASSERT_TRUE(A::GetDescInFull(object->GetTag(), &found));
  EXPECT_EQ(found.GetDoubleDefaultValue(), 3.0);

  EXPECT_FALSE(A::IsDescriptionUsed(object, Desc("Width", A::Number)));
  A::SetUserAttribute(object, Desc("Width", A::Number), Attr(4.0));
  int count = 0;
  std::vector<OM::MethodicObject*> users;
  EXPECT_EQ(A::GetDescriptionUsers(object, Desc("Width", A::Number), &count, &users), 1);
  EXPECT_EQ(count, 1);
  EXPECT_THAT(users, testing::ElementsAre(object));
  Desc ofAttribute("Width", A::Number);
  ASSERT_TRUE(A::GetDescInFullOfAttribute(object, &ofAttribute));
  EXPECT_EQ(ofAttribute.GetAlias(), "Breadth");
  EXPECT_TRUE(A::SetUserAttributeChangedSinceLoad(object, Desc("Width", A::Number), true));
  Desc changed("Width", A::Number);
  Attr value;
  ASSERT_TRUE(A::GetUserAttribute(object, &changed, &value));
  EXPECT_TRUE(value.IsChangedSinceLoad());

  Desc renamed = wider;
  renamed.SetTitle("Span");
  ASSERT_TRUE(A::EditDescription(object, Desc("Width", A::Number), renamed));
  EXPECT_FALSE(A::HasDescription(object, UString("Width")));
  EXPECT_TRUE(A::HasDescription(object, UString("Span")));
  EXPECT_TRUE(A::RemoveDescription(object->GetTag(), Desc("Span", A::Number)));
  EXPECT_FALSE(A::HasDescription(object, UString("Span")));
  EXPECT_FALSE(A::RemoveDescription(object, Desc("Span", A::Number)));
}

TEST_F(AttrDescriptions, AnEditThatCannotBeMadeKeepsTheDescription) {
  Desc width("Width", A::Number);
  width.SetDefaultValue(Attr(2.0));
  ASSERT_TRUE(A::CreateDescription(width, depository));
  ASSERT_TRUE(A::CreateDescription(Desc("Depth", A::Number), depository));
  for (const char* title : {"depth", "  "}) {
    Desc renamed = width;
    renamed.SetTitle(title);
    EXPECT_FALSE(A::EditDescription(object, Desc("Width", A::Number), renamed)) << title;
    Desc kept("Width", A::Number);
    ASSERT_TRUE(A::GetDescInFull(object, &kept)) << title;
    EXPECT_EQ(kept.GetDoubleDefaultValue(), 2.0) << title;
  }
}

TEST_F(AttrDescriptions, ADependentListIsMadeAndEditedWithItsParent) {
  Desc material = ListOf("Material", {"Steel", "Wood"});
  Desc grade = ListOf("Grade", {"a", "b", "c"});
  grade.SetILov(true);
  grade.SetILovDependee({"Material", A::String});
  grade.SetILovHierarchy(0, {0});
  grade.SetILovHierarchy(1, {1, 2});
  ASSERT_TRUE(A::CreateDescriptionsForInterDependentLov(material, grade, depository));
  EXPECT_TRUE(A::HasDescription(object, UString("Material")));
  A::SetUserAttribute(object, "Material", "Wood");
  Desc allowed("Grade", A::String);
  ASSERT_TRUE(A::GetDescInFull(object, &allowed));
  int code = 0;
  ASSERT_TRUE(A::GetDescValueListOfILovBasedOnParentAttribute(object, &allowed, &code));
  EXPECT_THAT(allowed.GetValidValueListIndicesForILov(), testing::ElementsAre(1, 2));

  Desc finish = ListOf("Finish", {"Matt", "Gloss"});
  Desc regraded = grade;
  regraded.SetILovDependee({"Finish", A::String});
  ASSERT_TRUE(
      A::EditDescriptionForInterDependentLov(object, Desc("Grade", A::String), finish, regraded));
  EXPECT_TRUE(A::HasDescription(object, UString("Finish")));
  Desc now("Grade", A::String);
  ASSERT_TRUE(A::GetDescInFull(object, &now));
  EXPECT_EQ(now.GetILovDependee().title, "Finish");
  Desc orphan("Grade", A::String);
  ASSERT_TRUE(A::GetDescInFull(object, &orphan));
  EXPECT_FALSE(A::GetDescValueListOfILovBasedOnParentAttribute(object, &orphan, &code))
      << "the object holds no Finish";
  EXPECT_EQ(code, A::kErrorILovParent);
}

TEST(AttrAliases, TheListsLocalizedAliasComesFirst) {
  Desc desc("Finish", A::String);
  desc.AddValueListItem(Attr("m"), "matt", "");
  desc.AddValueListItem(Attr("g"), "gloss", "glänzend");
  Attr own("z");
  own.SetValueAlias("own");
  EXPECT_EQ(A::GetLocalizedValueAlias(desc, Attr("g")), "glänzend");
  EXPECT_EQ(A::GetLocalizedValueAlias(desc, Attr("m")), "matt");
  EXPECT_EQ(A::GetLocalizedValueAlias(desc, own), "own");
  UString text, alias, localized;
  A::GetStringValueAndAliases(desc, Attr("g"), &text, &alias, &localized);
  EXPECT_EQ(text, "g");
  EXPECT_EQ(alias, "gloss");
}

TEST_F(AttrDescriptions, DataManagementFlagsWaitForTheIntegration) {
  EXPECT_FALSE(A::InitPdmAttributeFlags(object));
  EXPECT_FALSE(A::HasKeyAttributeDescriptions(object->GetTag()));
  depository->SetHasKeyAttributeDescriptions(true);
  EXPECT_TRUE(A::HasKeyAttributeDescriptions(object->GetTag()));
}

TEST_F(AttrDescriptions, TheIntegrationFreesItsAttributesForThePart) {
  Desc supplier("Supplier", A::String);
  supplier.SetPdmBased(true);
  supplier.SetPdmMaster(true);
  supplier.SetDeleteOnSyncDisallowed(true);
  ASSERT_TRUE(A::CreateDescription(supplier, depository));
  Desc bare("Bare", A::String);
  bare.SetPdmBased(true);
  bare.SetPdmMaster(true);
  ASSERT_TRUE(A::CreateDescription(bare, depository));
  Desc orphan("Orphan", A::String);
  orphan.SetPdmBased(true);
  Attr held("acme");
  held.SetLocked(true);
  held.SetEditAll(false);
  held.SetPdmValueLoaded(true);
  A::Restricted::SetUserAttributeBasic(object, supplier, held);
  A::Restricted::SetUserAttributeBasic(object, orphan, held);
  // Written with a description that names only title and type: the stored one still governs it.
  A::Restricted::SetUserAttributeBasic(object, Desc("Bare", A::String), held);
  A::Restricted::SetUserAttributeBasic(object, Desc("Local", A::String), held);
  RTENV_set_qelmanager_active(true);
  ASSERT_TRUE(A::InitPdmAttributeFlags(object));

  // An attribute with a stored description is written back with that description's fields.
  const struct {
    const char* title;
    bool locked, stale, loaded, editAll, pdmMaster, cadMaster;
  } cases[] = {
      {"Supplier", false, false, false, true, true, false},
      {"Bare", false, false, false, true, true, false},
      {"Orphan", false, true, true, true, false, true},
      {"Local", true, false, true, false, false, false},
  };
  for (const auto& c : cases) {
    Desc desc(c.title, A::String);
    Attr value;
    ASSERT_TRUE(A::Restricted::GetUserAttributeBasic(object, &desc, &value)) << c.title;
    EXPECT_EQ(value.IsLocked(), c.locked) << c.title;
    EXPECT_EQ(value.IsPdmStale(), c.stale) << c.title;
    EXPECT_EQ(value.IsPdmValueLoaded(), c.loaded) << c.title;
    EXPECT_EQ(value.CanEditAll(), c.editAll) << c.title;
    EXPECT_EQ(desc.IsPdmMaster(), c.pdmMaster) << c.title;
    EXPECT_EQ(desc.IsCadMaster(), c.cadMaster) << c.title;
  }
}

}  // namespace
