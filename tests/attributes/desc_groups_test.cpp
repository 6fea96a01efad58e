// The tree of description groups for objects and data-management types, against the
// data-management fixture.
#include "qelutils/attributes/desc_groups.h"
#include "support/held_object.h"

#include <gmock/gmock.h>

#include "attributes/data_management.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/om/part.h"
#include "qelutils/attributes/descriptions.h"
#include "qelutils/attributes/write.h"
#include "support/errors.h"

namespace {

namespace A = Zanth::Attr;
namespace OM = Zanth::OM;
using testing::Contains;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Zanth::UString;

constexpr const char* kItemKey = "PartAttributeDepository:Item:QELMASTER";
constexpr const char* kFinishKey = "AttributeGroupAttributeDepository:Finish";

A::Desc Described(const char* title, A::Type type, const char* category, const char* alias = "") {
  A::Desc desc(title, type);
  desc.SetCategory(category);
  desc.SetAlias(alias);
  desc.SetPdmBased(true);
  return desc;
}

std::vector<std::string> Titles(const A::AttributeDescGroup& group) {
  std::vector<std::string> titles;
  for (const A::Desc& desc : group.GetDescs()) {
    titles.push_back(desc.GetTitle().str() + " | " + desc.GetAlias().str() + " | " +
                     desc.GetCategory().str());
  }
  return titles;
}

// A part, a group type that may be attached to it, and one type of part instances.
void FillTable(fixture::DataManagementTable& table) {
  table.types = {
      {.name = "Item",
       .categories = {2, 7},
       .displayName = "Item Part",
       .prefix = "PartAttributeDepository",
       .context = "Item:QELMASTER",
       .attachedGroups = {"Finish"}},
      {.name = "Finish",
       .displayName = "Surface Finish",
       .prefix = "AttributeGroupAttributeDepository",
       .context = "Finish"},
      {.name = "Zpv0Workset", .firstFamily = true},
  };
  table.categoryTypeNames = {{2, "ItemRevision"}, {7, "GroupHolder"}};
  table.propertyTitles = {"DB_PART_NAME"};
  table.attributeGroupTypeNames = {"Unknown"};
  table.descriptions = {
      {"InstanceAttributeDepository:SystemOwned",
       {Described("Quantity", A::Integer, "Usage", "Qty")}},
      {kItemKey,
       {Described("DB_PART_NAME", A::String, "Item", "Name"),
        Described("Weight", A::Number, "Item")}},
      {"PartAttributeDepository:Zpv0Workset:QELMASTER", {Described("Volume", A::Number, "")}},
      {kFinishKey, {Described("Roughness", A::Number, "", "Ra")}},
  };
}

// Makes the depositories that the walk of the options reads, as the data-management system
// would have left them.
void LoadDepositories(const fixture::DataManagementTable& table) {
  A::TypeKeyHashSet keys;
  for (const auto& [name, descs] : table.descriptions) {
    if (name == kFinishKey) continue;  // left for the walk to load
    const auto split = name.find(':');
    keys.insert(A::TypeKey(name.substr(0, split), name.substr(split + 1)));
  }
  Zanth::DataManagement::Services::ServiceFactory::GetAttributeMappingService()
      ->LoadTypeDescriptions(keys);
}

// Managed mode with the fixture's table and depositories, and the debug flag of the walks on.
void StartWithDebugFlag() {
  fixture::DataManagementTable& table = test::StartDataManagement();
  FillTable(table);
  LoadDepositories(table);
  RDEBUG__enabled = true;
  RDEBUG_register_token("QELMGR_attr_mapping");
  RDEBUG_set_flag("QELMGR_attr_mapping", 1);
}

inline int GroupNodeClassId = OM::kNoClass;

// An attribute group that may own attribute groups itself, and a part that owns groups.
class GroupNode : public OM::TaggedObject,
                  public A::IAttributeGroup,
                  public A::IAttributeGroupOwner {
  KORV_OM_CLASS(GroupNode, OM::TaggedObject);

 public:
  void* GetInterfaceByTypeInfo(const std::type_info& type) const override {
    return type == typeid(A::IAttributeGroupOwner)
               ? static_cast<A::IAttributeGroupOwner*>(const_cast<GroupNode*>(this))
               : nullptr;
  }
  unsigned int GetTag() const override { return TaggedObject::GetTag(); }
  A::TypeKey GetTypeKey() override { return m_key; }
  UString GetTypeName() override { return FirstType(); }
  A::TypeKey GetAttributeGroupOwnerType() override { return m_ownerKey; }
  void GetAllAttributeGroups(A::IPdmAttributeGroupPtrVector& groups) const override {
    groups.insert(groups.end(), m_children.begin(), m_children.end());
  }
  UString FirstType() const { return m_key.GetTypes().empty() ? UString() : m_key.GetTypes()[0]; }
  bool CanUnsetUserAttributeBeSet(const A::Desc&) const override { return !m_refusesNew; }

  bool m_refusesNew = false;
  A::TypeKey m_key;
  A::TypeKey m_ownerKey;
  std::vector<A::IPdmAttributeGroup*> m_children;
};

const OM::ClassRegistrant GroupNode::kRegistrant =
    OM::Register<GroupNode>({.name = "Test::GroupNode", .parent = "Zanth::OM::TaggedObject"});

struct DescGroups : testing::Test {
  Zanth::PART_part* part = PART_create();

  OM::TaggedObject* Make(const char* title, const char* value) {
    auto* made = test::NewObject(part);
    A::SetUserAttribute(made, UString(title), UString(value));
    return made;
  }
  // Loads the depository of the group type, and makes an owner of the part's type with one
  // group of it.
  std::pair<GroupNode*, GroupNode*> OwnerWithFinishGroup() {
    A::TypeKeyHashSet finish = {A::TypeKey("AttributeGroupAttributeDepository", "Finish")};
    Zanth::DataManagement::Services::ServiceFactory::GetAttributeMappingService()
        ->LoadTypeDescriptions(finish);
    auto* owner = OM::Create<GroupNode>();
    owner->m_ownerKey = A::TypeKey("PartAttributeDepository", "Item:QELMASTER");
    auto* group = OM::Create<GroupNode>();
    part->Hold(group);
    group->m_key = *finish.begin();
    owner->m_children = {group};
    return {owner, group};
  }
};

TEST_F(DescGroups, PartsAndInstancesGiveTheTreeThatTheTableImplies) {
  RTENV_set_qelmanager_active(true);
  A::AttributeDescGroupVector groups;
  EXPECT_EQ(test::RaisedCode([&] {
              A::GetExpandedUserAttributeDescsForTypes(A::AttributeDescGroup::PartAndInstanceTypes,
                                                       groups);
            }),
            68);

  fixture::DataManagementTable& table = test::StartDataManagement();
  FillTable(table);
  LoadDepositories(table);
  table.calls.clear();
  auto* object = Make("Colour", "red");
  A::GetExpandedUserAttributeDescs({object->GetTag(), 0}, A::Iterator(),
                                   A::AttributeDescGroup::PartAndInstanceTypes, groups);

  ASSERT_EQ(groups.size(), 5u);
  EXPECT_FALSE(groups[0].IsValid());
  EXPECT_THAT(Titles(groups[0]), ElementsAre("Colour | Colour | "));
  EXPECT_EQ(groups[0].GetGroupDisplayName(), "");
  EXPECT_EQ(groups[1].GetDepositoryName(), "InstanceAttributeDepository:SystemOwned");
  EXPECT_THAT(Titles(groups[1]), ElementsAre("Quantity | Qty | Usage"));
  EXPECT_EQ(groups[2].GetDepositoryName(), kItemKey);
  EXPECT_THAT(Titles(groups[2]), UnorderedElementsAre("Name | Name | Common Titles",
                                                      "Weight | Weight | Design Element"));
  EXPECT_EQ(groups[2].GetGroupDisplayName(), "Item Part");

  // The group attached to the part's type, in a group of its own key.
  const A::AttributeDescGroup& wrapper = groups[3];
  EXPECT_EQ(wrapper.GetDepositoryName(), kFinishKey);
  EXPECT_TRUE(wrapper.GetDescs().empty());
  ASSERT_EQ(wrapper.GetSubGroups().size(), 1u);
  EXPECT_THAT(Titles(wrapper.GetSubGroups()[0]),
              ElementsAre("Item:QELMASTER::Qdl0AttachAttrGroup::Finish::Roughness | Ra "
                          "(Item:QELMASTER::Surface Finish) | "));
  EXPECT_THAT(table.calls, Contains("LoadTypeDescriptions " + std::string(kFinishKey)));

  EXPECT_EQ(groups[4].GetDepositoryName(), "PartAttributeDepository:Zpv0Workset:QELMASTER");
  // A data-management group type that the mapping does not know keeps its name as context.
  EXPECT_THAT(table.calls, Contains("GetFirstFamilyDisplayName Unknown"));
  EXPECT_THAT(table.calls, Contains("GetAllowedAttributeGroupTypeNames Unknown"));
  EXPECT_THAT(table.calls, Contains("PrepareAttributeMapping"));
}

TEST_F(DescGroups, PartUsageNestsThePartBelowTheUsageAndTitlesLoseTheirPrefixForMapping) {
  fixture::DataManagementTable& table = test::StartDataManagement();
  FillTable(table);
  table.partUsageMapping = true;
  table.types.push_back({.name = "Qom0PartUsage",
                         .prefix = "InstanceAttributeDepository",
                         .context = "Qom0PartUsage"});
  table.types.push_back(
      {.name = "Qom0Part", .prefix = "PartAttributeDepository", .context = "Qom0Part"});
  table.descriptions["InstanceAttributeDepository:Qom0PartUsage"] = {
      Described("Position", A::Integer, "")};
  table.descriptions["PartAttributeDepository:Qom0Part"] = {Described("Maker", A::String, "")};
  table.descriptions[kItemKey].push_back(Described("Sheet:DB_PART_NAME", A::String, "", "Sheet"));
  table.descriptions[kItemKey].erase(table.descriptions[kItemKey].begin());
  A::AttributeDescGroupVector groups;
  A::GetExpandedUserAttributeDescsForTypes(
      A::TypeKeyVector{A::TypeKey("PartAttributeDepository", "Item:QELMASTER")}, true, groups);

  EXPECT_THAT(table.calls, Contains("MapsTitleToProperty  DB_PART_NAME "));
  ASSERT_GE(groups.size(), 2u);
  EXPECT_THAT(Titles(groups[0]), UnorderedElementsAre("Sheet | Sheet | Common Titles",
                                                      "Weight | Weight | Design Element"));
  const A::AttributeDescGroup& wrapper = groups[1];
  EXPECT_EQ(wrapper.GetDepositoryName(), "InstanceAttributeDepository:Qom0PartUsage");
  ASSERT_EQ(wrapper.GetSubGroups().size(), 1u);
  const A::AttributeDescGroup& usage = wrapper.GetSubGroups()[0];
  EXPECT_THAT(Titles(usage), ElementsAre("Item:QELMASTER::Qdl0AttachAttrGroup::Qom0PartUsage::"
                                         "Position | Position (Item:QELMASTER::Qom0PartUsage) | "));
  ASSERT_EQ(usage.GetSubGroups().size(), 1u);
  EXPECT_THAT(Titles(usage.GetSubGroups()[0]),
              ElementsAre("Item:QELMASTER::Qdl0AttachAttrGroup::Qom0PartUsage::"
                          "Qdl0AttachAttrGroup::Qom0Part::Maker | Maker "
                          "(Item:QELMASTER::Qom0PartUsage::Qom0Part) | "));
}

TEST_F(DescGroups, GroupsAttachedToObjectsNestAndACycleEnds) {
  fixture::DataManagementTable& table = test::StartDataManagement();
  FillTable(table);
  LoadDepositories(table);
  auto [owner, group] = OwnerWithFinishGroup();
  owner->m_children.push_back(OM::Create<GroupNode>());  // the second has no type: passed over
  group->m_children = {group};

  A::AttributeDescGroupVector groups;
  A::GetExpandedUserAttributeDescs({owner->GetTag()}, A::Iterator(),
                                   A::AttributeDescGroup::WithoutDataManagement, groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].GetDepositoryName(), kItemKey) << "wrapped in the owner's key";
  ASSERT_EQ(groups[0].GetSubGroups().size(), 1u);
  const A::AttributeDescGroup& attached = groups[0].GetSubGroups()[0];
  EXPECT_THAT(Titles(attached),
              ElementsAre("GroupHolder::Qdl0AttachAttrGroup::Finish::Roughness | Ra "
                          "(GroupHolder::Finish) | "));
  ASSERT_EQ(attached.GetSubGroups().size(), 1u) << "the group below itself, once";
  EXPECT_TRUE(attached.GetSubGroups()[0].GetSubGroups().empty());
}

TEST_F(DescGroups, AGroupObjectOffersOnlyWhatItHoldsOrMayTake) {
  fixture::DataManagementTable& table = test::StartDataManagement();
  FillTable(table);
  table.descriptions[kFinishKey].push_back(Described("Gloss", A::Number, ""));
  A::Desc internal = Described("Batch", A::Number, "");
  internal.SetOwnedBySystem(true);
  table.descriptions[kFinishKey].push_back(internal);
  auto [owner, group] = OwnerWithFinishGroup();
  auto offered = [&] {
    A::AttributeDescGroupVector groups;
    A::GetExpandedUserAttributeDescs({owner->GetTag()}, A::Iterator(),
                                     A::AttributeDescGroup::WithoutDataManagement, groups);
    std::vector<std::string> titles;
    for (const A::AttributeDescGroup& top : groups) {
      for (const A::AttributeDescGroup& below : top.GetSubGroups()) {
        for (const A::Desc& desc : below.GetDescs()) titles.push_back(desc.GetTitle().str());
      }
    }
    return titles;
  };
  const std::string prefix = "GroupHolder::Qdl0AttachAttrGroup::Finish::";
  EXPECT_THAT(offered(), UnorderedElementsAre(prefix + "Roughness", prefix + "Gloss"))
      << "a description that the system owns is not offered";
  group->m_refusesNew = true;
  EXPECT_THAT(offered(), ElementsAre()) << "the group takes no new attributes";
  A::SetUserAttribute(group, A::Desc("Gloss", A::Number), A::Attr(0.5));
  A::SetUserAttribute(group, internal, A::Attr(2.0));
  EXPECT_THAT(offered(), UnorderedElementsAre(prefix + "Gloss", prefix + "Batch"))
      << "what the group holds is offered";
}

TEST_F(DescGroups, TheDebugFlagDumpsGroupsTitlesAndCounts) {
  StartWithDebugFlag();
  test::LogCapture log;
  A::AttributeDescGroupVector groups;
  A::GetExpandedUserAttributeDescsForTypes(A::AttributeDescGroup::PartAndInstanceTypes, groups);
  const std::string text = log.log();
  for (const char* line :
       {"**** Start dumping AttributeDescGroupVector ****\n",
        "    Depository Name: AttributeGroupAttributeDepository:Finish.\n",
        "processOneObjectDesc:: New alias = Qty.\n",
        "\n\n Dumping attribute titles extracted through GetAllAttributeTitlesForObject.\n",
        "**** Here are the extracted compound titles ****\n",
        "---------------------------depositoryName = AttributeGroupAttributeDepository:Finish.",
        "\n ---- Number of TypeKeys tried = 8, used = 3.\n",
        "\n*** Object Type Item has the following 1 allowed Attribute Groups ****\n0: Finish.\n"}) {
    EXPECT_THAT(text, testing::HasSubstr(line));
  }
}

TEST_F(DescGroups, AKeyWithoutTypesIsTriedAndPassedOver) {
  StartWithDebugFlag();
  test::LogCapture log;
  A::AttributeDescGroupVector groups;
  A::GetExpandedUserAttributeDescsForTypes(
      A::TypeKeyVector{A::TypeKey(), A::TypeKey("PartAttributeDepository", "Item:QELMASTER")},
      false, groups);
  EXPECT_THAT(log.log(), testing::HasSubstr("Number of TypeKeys tried = 2, used = 1.\n"));
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups[0].GetDepositoryName(), kItemKey);
}

TEST_F(DescGroups, OutsideManagedModeOnlyTheObjectsCountAndEachTitleOnce) {
  auto* first = Make("Colour", "red");
  auto* second = Make("Colour", "blue");
  auto* other = Make("Finish", "matt");
  A::AttributeDescGroupVector groups;
  A::GetExpandedUserAttributeDescs({first->GetTag(), second->GetTag(), other->GetTag()},
                                   A::Iterator(), A::AttributeDescGroup::PartAndInstanceTypes,
                                   groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_THAT(Titles(groups[0]), ElementsAre("Colour | Colour | ", "Finish | Finish | "));

  groups.clear();
  for (auto option :
       {A::AttributeDescGroup::NoTypes, A::AttributeDescGroup::WithoutDataManagement}) {
    A::GetExpandedUserAttributeDescs({}, A::Iterator(), option, groups);
  }
  EXPECT_TRUE(groups.empty());
}

TEST_F(DescGroups, TypeKeysLoadTheirDepositoriesFirstAndGroupsCopyDeeply) {
  fixture::DataManagementTable& table = test::StartDataManagement();
  FillTable(table);
  A::TypeKeyVector keys = {A::TypeKey("PartAttributeDepository", "Item:QELMASTER")};
  A::AttributeDescGroupVector groups;
  A::GetExpandedUserAttributeDescsForTypes(keys, true, groups);
  EXPECT_EQ(table.calls.front(), "LoadTypeDescriptions " + std::string(kItemKey));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].GetDescs().size(), 2u);

  A::AttributeDescGroup copy = groups[1];
  copy.GetSubGroups()[0].GetDescs().clear();
  EXPECT_EQ(groups[1].GetSubGroups()[0].GetDescs().size(), 1u);
  copy = copy.GetSubGroups()[0];
  EXPECT_EQ(copy.GetDepositoryName(), kFinishKey);
  EXPECT_TRUE(copy.GetSubGroups().empty());
}

TEST_F(DescGroups, GroupDisplayNamesComeFromTheTypeService) {
  fixture::DataManagementTable& table = test::StartDataManagement();
  FillTable(table);
  table.types.push_back({.name = "BOMLine", .categories = {7}});
  table.types.push_back({.name = "Sheet", .firstFamily = true, .displayName = "Drawing Sheet"});
  const struct {
    const char* type;
    const char* shown;
  } cases[] = {
      {"Item", "Item Part"},
      {"BOMLine", "DB BOMLine Instance"},
      {"Sheet", "Drawing Sheet"},
      {"Finish", "Finish"},  // neither a holder of groups nor of the first family
  };
  for (const auto& c : cases) {
    const A::AttributeDescGroup group(A::TypeKey("AttributeDepository", c.type), {});
    EXPECT_EQ(group.GetGroupDisplayName(), c.shown) << c.type;
  }
}

TEST_F(DescGroups, TitlesMapToAliasesOnlyInManagedMode) {
  EXPECT_EQ(QELUTILS_map_attr_title_to_alias_title("DB_PART_NO"), "DB_PART_NO");
  fixture::DataManagementTable& table = test::StartDataManagement();
  table.titleAliases = {{"DB_PART_NO", "Part Number"}};
  EXPECT_TRUE(QELUTILS_is_part_master_meta_data_enabled());
  EXPECT_EQ(QELUTILS_map_attr_title_to_alias_title("DB_PART_NO"), "Part Number");
  EXPECT_EQ(QELUTILS_map_attr_title_to_alias_title("Other"), "Other");
}

TEST_F(DescGroups, WithoutPartMasterMetaDataOnlyTitleMappingMaps) {
  ENV_set_variable("VYRN_PART_MASTER_META_DATA", "0");
  EXPECT_FALSE(QELUTILS_is_part_master_meta_data_enabled());
  fixture::DataManagementTable& table = test::StartDataManagement();
  table.titleAliases = {{"DB_PART_NO", "Part Number"}};
  EXPECT_EQ(QELUTILS_map_attr_title_to_alias_title("DB_PART_NO"), "DB_PART_NO");
  table.titleMapping = true;
  EXPECT_EQ(QELUTILS_map_attr_title_to_alias_title("DB_PART_NO"), "Part Number");
}

}  // namespace
