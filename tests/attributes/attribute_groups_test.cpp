// The defaults of the attribute-group interfaces, on objects that supply only some operations.
#include "qelutils/attributes/attribute_groups.h"

#include <gmock/gmock.h>

#include "korv/om/registration.h"
#include "support/errors.h"

namespace {

namespace OM = Zanth::OM;
namespace A = Zanth::Attr;
using testing::HasSubstr;

inline int PlainGroupClassId = OM::kNoClass;
inline int GroupOwnerClassId = OM::kNoClass;

class PlmGroup : public Zanth::DataManagement::IAttributeGroup {};

// A group and collection that supply only what a test needs.
class PlainGroup : public OM::TaggedObject,
                   public A::IAttributeGroup,
                   public A::IAttributeGroupCollection {
  KORV_OM_CLASS(PlainGroup, OM::TaggedObject);

 public:
  unsigned int GetTag() const override { return TaggedObject::GetTag(); }
  Zanth::Memory::SharedPtr<Zanth::DataManagement::IAttributeGroup> GetPlmAttributeGroup() override {
    return m_plm;
  }
  void GetAttributeGroups(const A::AttributeGroupFilter& filter,
                          A::IPdmAttributeGroupPtrVector& groups) const override {
    m_filter = filter;
    groups.push_back(const_cast<PlainGroup*>(this));
  }

  Zanth::Memory::SharedPtr<PlmGroup> m_plm = std::make_shared<PlmGroup>();
  mutable A::AttributeGroupFilter m_filter{.code = -1};
};

class GroupOwner : public OM::TaggedObject, public A::IAttributeGroupOwner {
  KORV_OM_CLASS(GroupOwner, OM::TaggedObject);

 public:
  A::IPdmAttributeGroupCollection* GetPdmAttributeGroupCollection() const override {
    return m_collection;
  }
  A::IPdmAttributeGroupCollection* m_collection = nullptr;
};

const OM::ClassRegistrant PlainGroup::kRegistrant =
    OM::Register<PlainGroup>({.name = "Test::PlainGroup", .parent = "Zanth::OM::TaggedObject"});
const OM::ClassRegistrant GroupOwner::kRegistrant =
    OM::Register<GroupOwner>({.name = "Test::GroupOwner", .parent = "Zanth::OM::TaggedObject"});

TEST(AttributeGroups, UnsuppliedOperationsRaiseNamingTheInterfaceAndTheClass) {
  auto* group = OM::Create<PlainGroup>();
  A::IAttributeGroupCollection* collection = group;
  A::IAttributeGroup* asGroup = group;
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"IAttributeGroupCollection::Find", [&] { collection->Find("g"); }},
      {"IPdmAttributeGroupCollection::Size", [&] { collection->Size(); }},
      {"IAttributeGroup::IsManaged", [&] { asGroup->IsManaged(); }},
      {"IPdmAttributeGroup::GetTypeName", [&] { asGroup->GetTypeName(); }},
      {"ITypeKeyHolder::GetTypeKey", [&] { asGroup->GetTypeKey(); }},
  };
  for (const auto& c : cases) {
    const auto error = test::Raised(c.call);
    ASSERT_TRUE(error) << c.operation;
    EXPECT_EQ(error->GetCode(), OM::kErrorAbstractMethod);
    EXPECT_THAT(error->what(), HasSubstr(std::string("abstract method ") + c.operation + " on &"));
    EXPECT_THAT(error->what(), HasSubstr("of class Test::PlainGroup"));
  }
}

TEST(AttributeGroups, GroupDefaultsAnswerThePlmGroupAndFixedTexts) {
  auto* group = OM::Create<PlainGroup>();
  A::IAttributeGroup* face = group;
  EXPECT_EQ(face->GetPlmObject().get(), group->m_plm.get());
  EXPECT_EQ(face->GetAttributeGroupIconName(), "attribute_group");
  EXPECT_EQ(static_cast<int>(face->GetAttributeGroupType()), 0);
  face->UpdatePlmObject(nullptr);
  face->RestoreDovecrestAttributes();

  test::LogCapture log;
  EXPECT_EQ(face->GetAttributeGroupDescription(), nullptr);
  EXPECT_THAT(log.assertions(),
              HasSubstr(" Please provide implementation for this method in your specific class"));
}

TEST(AttributeGroups, NonRelationReferencesAreRefusedAloudOnlyWhenChecking) {
  auto* group = OM::Create<PlainGroup>();
  test::LogCapture log;
  group->AddNonRelationReference(group, "a", "b");
  EXPECT_EQ(log.assertions(), "");
  MACH__checking_level = 1;
  group->AddNonRelationReference(group, "a", "b");
  EXPECT_THAT(log.assertions(),
              HasSubstr("false\nIAttributeGroupCollection::AddNonRelationReference is not "
                        "supported."));
}

TEST(AttributeGroups, OwnerAsksItsCollectionWithTheFilterForAll) {
  auto* owner = OM::Create<GroupOwner>();
  auto* other = OM::Create<PlainGroup>();
  A::IPdmAttributeGroupPtrVector groups = {other};
  owner->GetAllAttributeGroups(groups);
  EXPECT_EQ(groups.size(), 1u) << "no collection leaves the vector alone";
  EXPECT_TRUE(owner->AllowAttrGroupInSelectAttributeMode());
  EXPECT_EQ(owner->GetAttributeGroupOwnerCollaborativeDesign(), nullptr);

  auto* collection = OM::Create<PlainGroup>();
  owner->m_collection = collection;
  owner->GetAllAttributeGroups(groups);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[1], static_cast<A::IPdmAttributeGroup*>(collection));
  const A::AttributeGroupFilter& filter = collection->m_filter;
  EXPECT_EQ(filter.code, 0);
  EXPECT_TRUE(filter.flag0);
  EXPECT_FALSE(filter.flag1 || filter.flag2 || filter.flag3);
}

}  // namespace
