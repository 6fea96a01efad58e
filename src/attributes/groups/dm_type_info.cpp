// What the groups of descriptions take from the data-management type information: the type
// keys of parts and instances, the attribute groups allowed on types, the names that users see
// and the titles that several types share.
#include <string>

#include "groups/desc_groups.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/log.h"
#include "qelutils/app/rtenv.h"

namespace Zanth::Attr {
namespace Groups {
namespace {

using DataManagement::Services::ServiceFactory;

constexpr const char* kManagedGroupPrefix = "PdmAttrGrp";
constexpr const char* kCommonTitles = "Common Titles";
constexpr const char* kDesignElementType = "Zpv0DesignElement";
constexpr const char* kDesignElementDisplayName = "Design Element";
constexpr const char* kPartUsageType = "Qom0PartUsage";
constexpr const char* kPartType = "Qom0Part";

const TypeKeyVector& PartTypeKeys() {
  static const TypeKeyVector keys = {
      TypeKey("PartAttributeDepository", "Zpv0DesignModelElement:QELMASTER"),
      TypeKey("PartAttributeDepository", "Zpv0Workset:QELMASTER"),
  };
  return keys;
}

const TypeKeyVector& InstanceTypeKeys() {
  static const TypeKeyVector keys = {
      TypeKey("InstanceAttributeDepository", "SystemOwned"),
      TypeKey("InstanceAttributeDepository", "OccurrenceNotes"),
      TypeKey("PartAttributeDepository", "Item:QELMASTER"),
      TypeKey("PartAttributeDepository", "SystemOwned"),
      TypeKey("AttributeDepository", "Catalog"),
  };
  return keys;
}

const UString& TypeKeySeparator() {
  static const UString separator = TypeKey::GetDefaultSeparator();
  return separator;
}

UString Join(const UString& prefix, const char* kind, const UString& type) {
  return UString(prefix.str() + kJoin + kind + kJoin + type.str());
}

void AddInstanceTypeKeys(TypeKeyVector& keys) {
  keys.insert(keys.end(), InstanceTypeKeys().begin(), InstanceTypeKeys().end());
}

void AddPartTypeKeys(TypeKeyVector& keys) {
  keys.insert(keys.end(), PartTypeKeys().begin(), PartTypeKeys().end());
  for (const int category : kPartCategories) {
    for (const auto& type : Types().GetTypesOfCategory(category)) {
      if (type == nullptr) continue;
      TypeKey key = Mapping().GetTypeKey(type->GetTypeName());
      if (key.IsValid()) keys.push_back(key);
    }
  }
}

void LogAllowedGroups(const UString& type, const std::vector<UString>& names) {
  if (!DebugOn()) return;
  ERROR_lprintf("\n*** Object Type %s has the following %d allowed Attribute Groups ****\n",
                type.c_str(), static_cast<int>(names.size()));
  int number = 0;
  for (const UString& name : names) ERROR_lprintf("%i: %s.\n", number++, name.c_str());
}

void CollectAllowedAttributeGroupDescs(const TypeKey& key, AttributeDescGroup* parent,
                                       const UString& prefix, const UString& displayName, bool top,
                                       AttributeDescGroupVector& groups, TitleSet& titles);
void CollectAllowedDataManagementGroupDescs(const TypeKey& key, AttributeDescGroup* parent,
                                            const UString& prefix, const UString& displayName,
                                            bool top, AttributeDescGroupVector& groups,
                                            TitleSet& titles);

// How the attached groups and the data-management groups differ in one walk.
struct GroupKind {
  const char* prefix;
  UString (*displayNameOf)(const UString& type);
  bool (*recursesAt)(const TypeKey& key);
  void (*allowed)(const TypeKey&, AttributeDescGroup*, const UString&, const UString&, bool,
                  AttributeDescGroupVector&, TitleSet&);
};

// The group of `key` below its prefix, the group of `nested` below that, and, at the top of a
// walk, the groups allowed on the key's groups.
void CollectGroupDescs(const GroupKind& kind, const TypeKey& key, const TypeKey& nested,
                       AttributeDescGroup* parent, const UString& prefix,
                       const UString& displayName, bool top, AttributeDescGroupVector& groups,
                       TitleSet& titles) {
  const UString type = FirstType(key);
  if (type.empty()) return;
  const UString groupPrefix = Join(prefix, kind.prefix, type);
  const UString groupDisplayName(displayName.str() + kJoin + kind.displayNameOf(type).str());
  IDescriptionDepository* depository = DepositoryOf(key);
  if (depository == nullptr) return;
  if (DebugOn()) DumpDescriptionDepository(depository);
  DescVector list;
  CollectAttrTitlesFromDepository(nullptr, depository, groupPrefix, groupDisplayName, list, titles);
  PlaceGroup(key, list, parent, key, groups, [&](AttributeDescGroup* placed) {
    if (nested.IsValid()) {
      CollectGroupDescs(kind, nested, TypeKey(), placed, groupPrefix, groupDisplayName, false,
                        groups, titles);
    }
    if (top && kind.recursesAt(key)) {
      kind.allowed(key, placed, groupPrefix, groupDisplayName, false, groups, titles);
    }
  });
}

const GroupKind kAttached = {
    kAttachedGroupPrefix,
    [](const UString& type) { return Types().GetTypeDisplayName(type); },
    [](const TypeKey& key) {
      const UString prefix = key.GetDepositoryNamePrefix();
      return prefix == GetAttributeGroupDescriptionDepositoryNamePrefix() ||
             prefix == GetManagedAttributeGroupDescriptionDepositoryNamePrefix();
    },
    &CollectAllowedAttributeGroupDescs,
};

const GroupKind kManaged = {
    kManagedGroupPrefix,
    [](const UString& type) {
      return type == kBomLine ? UString(kBomLineDisplayName)
                              : Types().GetAttributeGroupTypeDisplayName(type.str());
    },
    [](const TypeKey& key) {
      const UString prefix = key.GetDepositoryNamePrefix();
      return prefix == GetPartAttributeGroupDescriptionDepositoryNamePrefix() ||
             prefix == GetDBAttributeGroupDescriptionDepositoryNamePrefix();
    },
    &CollectAllowedDataManagementGroupDescs,
};

void CollectAttachedGroupDescs(const TypeKey& key, const TypeKey& nested,
                               AttributeDescGroup* parent, const UString& prefix,
                               const UString& displayName, bool top,
                               AttributeDescGroupVector& groups, TitleSet& titles) {
  CollectGroupDescs(kAttached, key, nested, parent, prefix, displayName, top, groups, titles);
}

void CollectDataManagementGroupDescs(const TypeKey& key, const TypeKey& nested,
                                     AttributeDescGroup* parent, const UString& prefix,
                                     const UString& displayName, bool top,
                                     AttributeDescGroupVector& groups, TitleSet& titles) {
  CollectGroupDescs(kManaged, key, nested, parent, prefix, displayName, top, groups, titles);
}

void CollectAllowedAttributeGroupDescs(const TypeKey& key, AttributeDescGroup* parent,
                                       const UString& prefix, const UString& displayName, bool top,
                                       AttributeDescGroupVector& groups, TitleSet& titles) {
  std::vector<UString> names;
  if (IAttributeGroupService* service =
          IService::GetServiceInstance()->GetAttributeGroupService()) {
    service->GetAllowedAttachedGroupTypeNames(key.GetTypes(), &names);
  }
  LogAllowedGroups(FirstType(key), names);
  TypeKeyVector allowed;
  for (const UString& name : names) {
    TypeKey each = Mapping().GetTypeKey(name);
    if (each.IsValid()) allowed.push_back(each);
  }
  LoadDepositoriesOfTypeKeys(allowed);
  for (const TypeKey& each : allowed) {
    CollectAttachedGroupDescs(each, TypeKey(), parent, prefix, displayName, top, groups, titles);
  }
}

void CollectAllowedDataManagementGroupDescs(const TypeKey& key, AttributeDescGroup* parent,
                                            const UString& prefix, const UString& displayName,
                                            bool top, AttributeDescGroupVector& groups,
                                            TitleSet& titles) {
  const UString type = FirstType(key);
  if (Error::Never(type.empty(), "types.empty()")) return;
  const std::set<std::string> names = Mapping().GetAllowedAttributeGroupTypeNames(type.str());
  LogAllowedGroups(type, std::vector<UString>(names.begin(), names.end()));
  TypeKeyHashSet keys;
  for (const std::string& name : names) {
    TypeKey each = Mapping().GetTypeKey(name);
    if (each.IsValid()) keys.insert(each);
  }
  if (keys.empty()) return;
  Mapping().LoadAttributeGroupDescriptions(keys);
  for (const TypeKey& each : keys) {
    CollectDataManagementGroupDescs(each, TypeKey(), parent, prefix, displayName, top, groups,
                                    titles);
  }
}

void CollectPartUsageDescs(const TypeKey& key, const UString& prefix, const UString& displayName,
                           bool top, AttributeDescGroupVector& groups, TitleSet& titles) {
  if (!Types().IsTypeOfCategory(FirstType(key), kDesignCategory) ||
      !Mapping().IsPartUsageMappingEnabled()) {
    return;
  }
  const TypeKey usage = Mapping().GetTypeKey(kPartUsageType);
  const TypeKey part = Mapping().GetTypeKey(kPartType);
  LoadDepositoriesOfTypeKeys(TypeKeyVector{usage, part});
  CollectAttachedGroupDescs(usage, part, nullptr, prefix, displayName, top, groups, titles);
}

}  // namespace

DataManagement::Services::ITypeService& Types() {
  DataManagement::Services::ISessionService* session = ServiceFactory::GetSessionService();
  DataManagement::Services::ITypeService* types =
      session != nullptr ? session->GetTypeService() : nullptr;
  if (types == nullptr)
    ERROR_internal(KORV_HERE, "The data-management session has no type service");
  return *types;
}

DataManagement::Services::IAttributeMappingService& Mapping() {
  DataManagement::Services::IAttributeMappingService* mapping =
      ServiceFactory::GetAttributeMappingService();
  if (mapping == nullptr) ERROR_internal(KORV_HERE, "There is no attribute-mapping service");
  return *mapping;
}

void CollectDescsForOption(AttributeDescGroup::AttributeDescGroupOption option,
                           AttributeDescGroupVector& groups, TitleSet& titles) {
  TypeKeyVector keys;
  if (option == AttributeDescGroup::InstanceTypes ||
      option == AttributeDescGroup::PartAndInstanceTypes) {
    AddInstanceTypeKeys(keys);
  }
  if (option == AttributeDescGroup::PartTypes ||
      option == AttributeDescGroup::PartAndInstanceTypes) {
    AddPartTypeKeys(keys);
  }
  if (keys.empty()) return;
  Mapping().PrepareAttributeMapping();
  GetExpandedUserAttributeDescsForTypeKeys(keys, groups, titles);
}

void GetExpandedUserAttributeDescsForTypeKeys(const TypeKeyVector& typeKeys,
                                              AttributeDescGroupVector& groups, TitleSet& titles) {
  int tried = 0, used = 0;
  for (const TypeKey& key : typeKeys) {
    ++tried;
    const UString type = FirstType(key);
    if (type.empty()) continue;
    IDescriptionDepository* depository = DepositoryOf(key);
    if (depository == nullptr) continue;
    DescVector list;
    CollectAttrTitlesFromDepository(nullptr, depository, {}, {}, list, titles);
    if (!list.empty()) {
      ++used;
      AddDescsToMatchingGroup(key, list, groups);
    }
    if (Types().IsTypeOfFirstFamily(type, kAnyVariant)) {
      std::vector<std::string> names;
      Mapping().GetAttributeGroupTypeNames(&names);
      for (const std::string& name : names) {
        TypeKey group = Mapping().GetTypeKey(name);
        if (!group.IsValid())
          group = TypeKey(GetDBAttributeGroupDescriptionDepositoryNamePrefix(), name);
        const UString context = group.GetContext();
        CollectAllowedDataManagementGroupDescs(group, nullptr, context,
                                               Types().GetFirstFamilyDisplayName(context), true,
                                               groups, titles);
      }
    }
    if (Types().IsTypeOfCategory(type, kGroupHolderCategory)) {
      UString context = key.GetContext();
      UString displayName = Types().GetTypeDisplayName(context);
      context = ResolveTypeName(context, displayName, true);
      if (Types().IsTypeOfCategory(type, kDesignCategory)) {
        CollectPartUsageDescs(key, context, displayName, true, groups, titles);
      }
      CollectAllowedAttributeGroupDescs(key, nullptr, context, displayName, true, groups, titles);
    }
  }
  if (DebugOn()) {
    ERROR_lprintf("\n\n ---- Number of TypeKeys tried = %d, used = %d.\n", tried, used);
  }
}

void LoadDepositoriesOfTypeKeys(const TypeKeyVector& typeKeys) {
  TypeKeyHashSet missing;
  for (const TypeKey& key : typeKeys) {
    IDescriptionDepository* depository = DepositoryOf(key);
    if (depository == nullptr || (depository->IsPdmBased() && !depository->IsPopulated())) {
      missing.insert(key);
    }
  }
  if (!missing.empty()) Mapping().LoadTypeDescriptions(missing);
}

UString ResolveTypeName(const UString& typeName, UString& displayName, bool forGroup) {
  DataManagement::Services::ITypeService& types = Types();
  for (const int category : kPartCategories) {
    if (!types.IsTypeOfCategory(typeName, category)) continue;
    const UString result(forGroup ? types.GetTypeNameOfCategory(kGroupHolderCategory)
                                  : types.GetTypeNameOfCategory(types.GetCategoryOfType(typeName)));
    displayName = types.GetTypeDisplayName(result);
    return result;
  }
  if (types.IsTypeOfFirstFamily(typeName, kAnyVariant)) {
    const UString result(types.GetFirstFamilyTypeName(kAnyVariant));
    displayName = types.GetFirstFamilyDisplayName(result);
    return result;
  }
  if (types.IsTypeOfSecondFamily(typeName, kAnyVariant)) {
    const UString result(types.GetSecondFamilyTypeName(kAnyVariant));
    displayName = types.GetSecondFamilyDisplayName(result);
    return result;
  }
  return typeName;
}

UString ResolveCategory(const UString& category, UString& displayName) {
  if (!RTENV_ask_qelmanager_active()) return category;
  UString result = ResolveTypeName(category, displayName, false);
  if (Types().IsTypeOfCategory(category, kDesignCategory)) {
    result = kDesignElementType;
    displayName = kDesignElementDisplayName;
  }
  return result;
}

bool MakeCommonTitle(Desc& desc) {
  const UString& category = desc.GetCategory();
  UString displayName = !desc.GetCategoryAlias().empty() ? desc.GetCategoryAlias() : category;
  const UString typeName = ResolveTypeName(category, displayName, false);
  const std::string& title = desc.GetTitle().str();
  const std::size_t separator = title.find(TypeKeySeparator().str());
  const std::string shortTitle =
      separator == std::string::npos ? title : title.substr(separator + TypeKeySeparator().size());
  std::string text;
  bool maps = Types().MapsTitleToProperty(category.str(), shortTitle, typeName.str(), &text);
  if (!maps && text.empty()) {
    maps = Types().IsTypeOfFirstFamily(category, kAnyVariant) ||
           Types().IsTypeOfSecondFamily(category, kAnyVariant);
  }
  const UString& alias =
      !desc.GetLocalizedAlias().empty() ? desc.GetLocalizedAlias() : desc.GetAlias();
  if (!maps || alias.empty()) return false;
  const UString newTitle = alias;
  desc.SetCategory(kCommonTitles);
  desc.SetTitle(newTitle);
  return true;
}

}  // namespace Groups
}  // namespace Zanth::Attr

bool QELUTILS_is_part_master_meta_data_enabled() {
  static const Zanth::System::EnvironmentVariable variable("VYRN_PART_MASTER_META_DATA");
  return !variable.IsDisabled();
}

Zanth::UString QELUTILS_map_attr_title_to_alias_title(const Zanth::UString& title) {
  using namespace Zanth::Attr;
  if (RTENV_ask_qelmanager_active() &&
      (QELUTILS_is_part_master_meta_data_enabled() || Groups::Mapping().IsTitleMappingEnabled())) {
    Desc desc(title, Any);
    if (Groups::Mapping().MapAttributeTitle(&desc)) return desc.GetAlias();
  }
  return title;
}
