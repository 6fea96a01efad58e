// The steps that build the groups of descriptions, shared by the walk over objects and their
// attribute groups and by the walk over the data-management types.
#pragma once

#include <functional>
#include <unordered_set>

#include "qelutils/attributes/depository.h"
#include "qelutils/attributes/desc_groups.h"
#include "qelutils/automation/dm_services.h"

namespace Zanth::Attr::Groups {

/// The compound titles given out in one call.
using TitleSet = std::unordered_set<UString>;

// The categories of the data-management type service that this code knows.
inline constexpr int kPartCategories[] = {2, 4, 1, 3};
inline constexpr int kDesignCategory = 2;
inline constexpr int kGroupHolderCategory = 7;
inline constexpr int kNoCategory = 12;
inline constexpr int kAnyVariant = 0;

inline constexpr const char* kAttachedGroupPrefix = "Qdl0AttachAttrGroup";
inline constexpr const char* kJoin = "::";
/// A group type that users know by another name.
inline constexpr const char* kBomLine = "BOMLine";
inline constexpr const char* kBomLineDisplayName = "DB BOMLine Instance";

/// Whether "QELMGR_attr_mapping" is on; asked anew each time.
bool DebugOn();
DataManagement::Services::ITypeService& Types();
DataManagement::Services::IAttributeMappingService& Mapping();
/// The first type of a key; empty when it has none.
UString FirstType(const TypeKey& key);
/// The depository that the run's collector holds for the key; null when there is none.
IDescriptionDepository* DepositoryOf(const TypeKey& key);

void ProcessOneObjectDesc(const OM::MethodicObject* object, Desc desc, bool commonTitles,
                          const UString& prefix, const UString& displayName, DescVector& list,
                          TitleSet& titles);
void CollectAttrTitlesFromDepository(const OM::MethodicObject* object,
                                     const IDescriptionDepository* depository,
                                     const UString& prefix, const UString& displayName,
                                     DescVector& list, TitleSet& titles);
void AddDescsToMatchingGroup(const TypeKey& key, const DescVector& list,
                             AttributeDescGroupVector& groups);
/// Puts the group of `key` with `list` into the tree: into an equal group that is there already,
/// else below `parent`, else into a new top-level group of `wrapperKey`. `nested` runs in
/// between, with the group that the walks below it fill.
void PlaceGroup(const TypeKey& key, const DescVector& list, AttributeDescGroup* parent,
                const TypeKey& wrapperKey, AttributeDescGroupVector& groups,
                const std::function<void(AttributeDescGroup*)>& nested);

void DumpDescriptionDepository(const IDescriptionDepository* depository);
void DumpAttributeDescGroups(const AttributeDescGroupVector& groups, int level);
void DumpCompoundTitles(const TitleSet& titles);

// What depends on the data-management type information.
void CollectDescsForOption(AttributeDescGroup::AttributeDescGroupOption option,
                           AttributeDescGroupVector& groups, TitleSet& titles);
void GetExpandedUserAttributeDescsForTypeKeys(const TypeKeyVector& typeKeys,
                                              AttributeDescGroupVector& groups, TitleSet& titles);
void LoadDepositoriesOfTypeKeys(const TypeKeyVector& typeKeys);
UString ResolveTypeName(const UString& typeName, UString& displayName, bool forGroup);
UString ResolveCategory(const UString& category, UString& displayName);
bool MakeCommonTitle(Desc& desc);

}  // namespace Zanth::Attr::Groups
