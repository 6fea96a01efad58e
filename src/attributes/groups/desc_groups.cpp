/*
 * Gathers the attribute descriptions that can be offered for a set of objects or types and
 * arranges them in a tree of AttributeDescGroup. GetExpandedUserAttributeDescs first takes the
 * attributes of the objects themselves, then walks the attribute groups attached to them, then
 * adds what the option asks for. Descriptions pass through ProcessOneObjectDesc, which filters and
 * renames them and drops repeats by means of one TitleSet shared by the whole run. PlaceGroup
 * hangs the results of the walk in the tree. With the debug flag on, the steps are logged.
 */
#include "groups/desc_groups.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "korv/debug.h"
#include "korv/error.h"
#include "korv/log.h"
#include "qelutils/app/rtenv.h"
#include "qelutils/attributes/attribute_groups.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/read.h"
#include "qelutils/attributes/types.h"

namespace Zanth::Attr {
namespace Groups {
namespace {

// The pointer belongs to the string passed in. For a temporary it lasts until the end of the full
// expression, which is enough for a print argument but not for keeping.
const char* Text(const UString& text) { return text.c_str(); }

// Whether an object can own attribute groups is asked at run time. Callers treat a null result as
// "not an owner" and move on.
IAttributeGroupOwner* OwnerOf(const OM::MethodicObject* object) {
  return object == nullptr ? nullptr
                           : static_cast<IAttributeGroupOwner*>(
                                 object->GetInterfaceByTypeInfo(typeid(IAttributeGroupOwner)));
}

// Whether the description should not be offered for an object that does not hold it yet.
bool IsDescriptionSkippedForObject(const OM::MethodicObject* object, const Desc& desc) {
  // Without an object there is nothing to hold or refuse the attribute, so the description is
  // kept.
  if (object == nullptr) return false;
  // The lookup takes a pointer to the Desc, so it gets a separate one with title and type and
  // `desc` stays as it was for the tests below.
  Desc held(desc.GetTitle(), desc.GetType());
  Attr value;
  // An attribute the object already holds is offered even if the system owns it or it could not be
  // set now; the tests after this apply to new ones.
  if (GetUserAttribute(object, &held, &value)) return false;
  return desc.IsOwnedBySystem() || !desc.CanBeAccessedBy(object) ||
         !object->CanUnsetUserAttributeBeSet(desc);
}

// Takes the localized alias, then the alias, then the title, whichever is first not empty. With a
// prefix the display name follows in brackets: alias "Mass" and display name "Bolt" give "Mass
// (Bolt)". Without a prefix the display name is not used.
UString DisplayAlias(const Desc& desc, const UString& prefix, const UString& displayName) {
  UString alias = !desc.GetLocalizedAlias().empty() ? desc.GetLocalizedAlias()
                  : !desc.GetAlias().empty()        ? desc.GetAlias()
                                                    : desc.GetTitle();
  if (prefix.empty()) return alias;
  return UString(alias.str() + " (" + displayName.str() + ")");
}

// The group of the key among `groups`, as the placement looks for it: below the parent, or
// below the top-level groups of types that hold attribute groups.
AttributeDescGroup* FindGroupByTypeKey(const TypeKey& key, const DescVector& list,
                                       AttributeDescGroup* parent,
                                       AttributeDescGroupVector& groups) {
  // The result points into the vector searched, so it holds only until that vector grows.
  auto findIn = [&](AttributeDescGroupVector& candidates) -> AttributeDescGroup* {
    for (AttributeDescGroup& candidate : candidates) {
      // The cast limits the comparison to the key; descriptions and subgroups play no part in it.
      if (static_cast<const TypeKey&>(candidate) == key) return &candidate;
    }
    return nullptr;
  };
  AttributeDescGroup* found = nullptr;
  if (parent != nullptr) {
    found = findIn(parent->GetSubGroups());
  } else {
    for (AttributeDescGroup& top : groups) {
      // The search looks one level below such a top-level group and does not match the top-level
      // group itself.
      if (top.IsValid() && Types().IsTypeOfCategory(FirstType(top), kGroupHolderCategory)) {
        found = findIn(top.GetSubGroups());
        if (found != nullptr) break;
      }
    }
  }
  // A group that is found receives the descriptions here, so the caller must not add them a second
  // time.
  if (found != nullptr) found->GetDescs().insert(found->GetDescs().end(), list.begin(), list.end());
  return found;
}

// The attribute groups attached to `object`, and below each those attached to it in turn. An
// object already on the way down is not walked again, so a cycle of groups ends.
void CollectAttributeGroupDescs(const OM::MethodicObject* object, AttributeDescGroup* parent,
                                const UString& prefix, const UString& displayName,
                                const TypeKey& ownerKey, AttributeDescGroupVector& groups,
                                TitleSet& titles, std::vector<const OM::Object*>& path) {
  IAttributeGroupOwner* owner = OwnerOf(object);
  // The path holds the objects from the start down to the current one. If A holds B and B holds A,
  // the third call finds A in it and returns.
  if (owner == nullptr || std::ranges::count(path, object) > 0) return;
  path.push_back(object);
  IPdmAttributeGroupPtrVector all;
  owner->GetAllAttributeGroups(all);
  for (IPdmAttributeGroup* each : all) {
    auto* group = dynamic_cast<IAttributeGroup*>(each);
    if (group == nullptr) continue;
    const TypeKey key = group->GetTypeKey();
    const UString type = FirstType(key);
    if (type.empty()) continue;
    const UString groupPrefix(prefix.str() + kJoin + kAttachedGroupPrefix + kJoin + type.str());
    const UString groupDisplayName(displayName.str() + kJoin + group->GetTypeName().str());
    // Nested groups are reached through PlaceGroup below, so skipping a group here also leaves out
    // what is attached to it.
    IDescriptionDepository* depository = DepositoryOf(key);
    if (depository == nullptr) continue;
    if (DebugOn()) DumpDescriptionDepository(depository);
    const OM::MethodicObject* groupObject = group->GetBaseOMObject();
    DescVector list;
    CollectAttrTitlesFromDepository(groupObject, depository, groupPrefix, groupDisplayName, list,
                                    titles);
    // The nested walk runs inside PlaceGroup, with the placed group as parent, because a new group
    // must have its subgroups before it is copied into the tree.
    PlaceGroup(key, list, parent, ownerKey, groups, [&](AttributeDescGroup* placed) {
      CollectAttributeGroupDescs(groupObject, placed, groupPrefix, groupDisplayName, ownerKey,
                                 groups, titles, path);
    });
  }
  // Taking the object off again lets a group attached in two places be walked under both; just its
  // own ancestors block it.
  path.pop_back();
}

void Dumps(const AttributeDescGroupVector& groups, const TitleSet& titles, const char* heading) {
  if (!DebugOn()) return;
  DumpAttributeDescGroups(groups, 0);
  ERROR_lprintf("%s", heading);
  DumpCompoundTitles(titles);
}

}  // namespace

// The flag is asked for only while debugging is enabled as a whole.
bool DebugOn() { return RDEBUG__enabled && RDEBUG_ask_flag("QELMGR_attr_mapping", 1) == 1; }

// An empty string stands for a key without types, and callers test for that before they go on.
UString FirstType(const TypeKey& key) {
  const std::vector<UString> types = key.GetTypes();
  return types.empty() ? UString() : types.front();
}

IDescriptionDepository* DepositoryOf(const TypeKey& key) {
  return TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(key);
}

// Takes `desc` by value because its title, alias and category are rewritten before it joins the
// list.
void ProcessOneObjectDesc(const OM::MethodicObject* object, Desc desc, bool commonTitles,
                          const UString& prefix, const UString& displayName, DescVector& list,
                          TitleSet& titles) {
  if (IsDescriptionSkippedForObject(object, desc)) return;
  // MakeCommonTitle runs only for an unprefixed title with commonTitles on. When it returns true,
  // the rewriting of title, alias and category below is skipped.
  const bool common = prefix.empty() && commonTitles && MakeCommonTitle(desc);
  const UString alias = DisplayAlias(desc, prefix, displayName);
  const UString compound =
      prefix.empty() ? desc.GetTitle() : UString(prefix.str() + kJoin + desc.GetTitle().str());
  // The first description with a compound title wins. Prefix "Bolt" and title "Mass" give "Bolt",
  // kJoin, "Mass", so the same title under another prefix does not collide.
  if (titles.count(compound) > 0) return;
  if (!common) {
    if (prefix.empty()) {
      // Starts from the category alias, or from the plain category where there is no alias.
      // Prefixed descriptions keep their category untouched.
      UString category =
          !desc.GetCategoryAlias().empty() ? desc.GetCategoryAlias() : desc.GetCategory();
      ResolveCategory(desc.GetCategory(), category);
      desc.SetCategory(category);
    }
    desc.SetTitle(compound);
    desc.SetAlias(alias);
  }
  list.push_back(desc);
  titles.insert(compound);
  if (DebugOn()) {
    ERROR_lprintf("processOneObjectDesc:: New title = %s.\n", Text(desc.GetTitle()));
    ERROR_lprintf("processOneObjectDesc:: New alias = %s.\n", Text(desc.GetAlias()));
  }
}

// The depository must not be null. The iterator keeps its default filters, while
// DumpDescriptionDepository also turns on hidden and PDM-based entries, so a dump can show more
// than is collected.
void CollectAttrTitlesFromDepository(const OM::MethodicObject* object,
                                     const IDescriptionDepository* depository,
                                     const UString& prefix, const UString& displayName,
                                     DescVector& list, TitleSet& titles) {
  if (DebugOn()) {
    ERROR_lprintf("collectAttrTitlesFromDepository::depositoryName = %s.\n",
                  depository->IsTransient() ? Text(depository->GetName())
                                            : "Non-Transient IDescriptionDepository");
  }
  DescIterator it;
  Desc desc;
  while (it.GetNext(depository, &desc)) {
    ProcessOneObjectDesc(object, desc, true, prefix, displayName, list, titles);
  }
}

void AddDescsToMatchingGroup(const TypeKey& key, const DescVector& list,
                             AttributeDescGroupVector& groups) {
  if (RTENV_ask_qelmanager_active()) {
    // A key that is not valid, or whose type is in none of kPartCategories, keeps kNoCategory, and
    // the groups are then searched with that value.
    int category = kNoCategory;
    if (key.IsValid()) {
      const UString type = FirstType(key);
      for (const int each : kPartCategories) {
        if (Types().IsTypeOfCategory(type, each)) {
          category = each;
          break;
        }
      }
    }
    for (AttributeDescGroup& group : groups) {
      if (group.IsValid() && Types().IsTypeOfCategory(FirstType(group), category)) {
        // The descriptions join the first matching group under that group's own key; the key
        // passed in is not kept.
        group.GetDescs().insert(group.GetDescs().end(), list.begin(), list.end());
        return;
      }
    }
  }
  // Reached when no group matches, and in every call made while qelmanager is not active.
  groups.emplace_back(key, list);
}

// Puts the group under its parent or, at the top, under a wrapper that carries the owner's key.
// `nested` is called with the group so that its subgroups are filled in.
void PlaceGroup(const TypeKey& key, const DescVector& list, AttributeDescGroup* parent,
                const TypeKey& wrapperKey, AttributeDescGroupVector& groups,
                const std::function<void(AttributeDescGroup*)>& nested) {
  if (AttributeDescGroup* existing = FindGroupByTypeKey(key, list, parent, groups)) {
    // FindGroupByTypeKey has already added the list. The walk in CollectAttributeGroupDescs adds
    // below this group and not beside it, so the pointer stays good meanwhile.
    nested(existing);
    return;
  }
  AttributeDescGroup group(key, list);
  // Must come before the emptiness test and the push_back calls. Those copy the group, so
  // subgroups added to the local one afterwards would be lost.
  nested(&group);
  // A group without descriptions is still kept if the nested walk gave it subgroups.
  if (group.GetDescs().empty() && group.GetSubGroups().empty()) return;
  if (parent != nullptr) {
    parent->GetSubGroups().push_back(group);
    return;
  }
  // Each new group gets its own wrapper, so an owner with new groups of two types adds two
  // top-level entries with the same key and one subgroup each.
  AttributeDescGroup wrapper(wrapperKey, DescVector());
  wrapper.GetSubGroups().push_back(group);
  groups.push_back(wrapper);
}

// Indents by four spaces a level, so level 2 starts eight in. The recursion ends at a group whose
// subgroup vector is empty, which still prints its start and end lines.
void DumpAttributeDescGroups(const AttributeDescGroupVector& groups, int level) {
  const std::string indent(static_cast<std::size_t>(4 * level), ' ');
  ERROR_lprintf("\n");
  ERROR_lprintf("%s**** Start dumping AttributeDescGroupVector ****\n", indent.c_str());
  for (const AttributeDescGroup& group : groups) {
    ERROR_lprintf("%sDepository Name: %s.\n", indent.c_str(),
                  group.IsValid() ? Text(group.GetDepositoryName()) : "NULL");
    for (const Desc& desc : group.GetDescs()) {
      ERROR_lprintf("%sdumpAttributeDescGroups: category = %s.\n", indent.c_str(),
                    Text(desc.GetCategory()));
      ERROR_lprintf("dumpAttributeDescGroups: title = %s.\n", Text(desc.GetTitle()));
      ERROR_lprintf("dumpAttributeDescGroups: alias = %s.\n", Text(desc.GetAlias()));
      ERROR_lprintf("dumpAttributeDescGroups: localized alias = %s.\n",
                    Text(desc.GetLocalizedAlias()));
    }
    DumpAttributeDescGroups(group.GetSubGroups(), level + 1);
  }
  ERROR_lprintf("**** End dumping AttributeDescGroupVector ****\n");
}

void DumpCompoundTitles(const TitleSet& titles) {
  ERROR_lprintf("\n\n**** Here are the extracted compound titles ****\n");
  int number = 0;
  for (const UString& title : titles)
    ERROR_lprintf("Compound Title %i: %s.\n", number++, Text(title));
}

void DumpDescriptionDepository(const IDescriptionDepository* depository) {
  const std::string rule(96, '-');
  ERROR_lprintf("\n%s", rule.c_str());
  ERROR_lprintf("\n---------------------------depositoryName = %s.---------------\n",
                depository->IsTransient() ? Text(depository->GetName())
                                          : "Non-Transient IDescriptionDepository");
  ERROR_lprintf("%s", rule.c_str());
  ERROR_lprintf(
      "\n Type     AutoAssignableByPdm?  AutoAssignableByVyrn?  Required?  Key?  "
      "CopyFromOriginal?  Hidden?  Title [Alias]");
  DescIterator it;
  // These settings widen the walk beyond the default filters, so the table also lists entries that
  // the collecting step may pass over.
  it.SetIncludeAlsoHidden(true);
  it.SetIncludeAlsoPdmBased(true);
  it.SetIncludeDescInFull(true);
  Desc desc;
  auto yes = [](bool on) { return on ? "Y" : ""; };
  while (it.GetNext(depository, &desc)) {
    // The column widths follow the heading printed above, so the two change together. Required
    // shows Y when at least one required-with key is counted.
    ERROR_lprintf("\n %-8s  %-21s  %-20s %-9s  %-4s  %-17s  %-7s  %s [%s/%s]",
                  GetTypeString(desc.GetType()), yes(desc.IsAutoAssignByPdm()),
                  yes(desc.IsAutoAssign()), yes(desc.GetRequiredWithKeyCount() > 0),
                  yes(desc.IsKeyIdentifier()), yes(desc.IsCopyAttributeOnObjectCopy()),
                  yes(desc.IsHidden()), Text(desc.GetTitle()), Text(desc.GetAlias()),
                  Text(desc.GetLocalizedAlias()));
  }
  ERROR_lprintf("\n%s", rule.c_str());
  ERROR_lprintf("\n%s", rule.c_str());
}

}  // namespace Groups

using namespace Groups;

// Each constructor allocates the subgroup vector and the object owns it, which is why copying,
// assignment and destruction use m_subGroups without a null test.
AttributeDescGroup::AttributeDescGroup() : m_subGroups(new AttributeDescGroupVector()) {}

AttributeDescGroup::AttributeDescGroup(const TypeKey& key, const DescVector& descs)
    : TypeKey(key), m_descs(descs), m_subGroups(new AttributeDescGroupVector()) {}

// Copying the vector copies its groups through this same constructor, so the whole tree below is
// duplicated and no two groups share subgroups.
AttributeDescGroup::AttributeDescGroup(const AttributeDescGroup& other)
    : TypeKey(other),
      m_descs(other.m_descs),
      m_subGroups(new AttributeDescGroupVector(*other.m_subGroups)) {}

AttributeDescGroup& AttributeDescGroup::operator=(const AttributeDescGroup& other) {
  TypeKey::operator=(other);
  // The test spares copying the descriptions onto themselves. The steps after it also work for
  // self-assignment, and everything needed from `other` has been read before the delete.
  if (this != &other) m_descs = other.m_descs;
  // The copy is made before the old groups go, since `other` may lie among them.
  auto* copy = new AttributeDescGroupVector(*other.m_subGroups);
  delete m_subGroups;
  m_subGroups = copy;
  return *this;
}

AttributeDescGroup::~AttributeDescGroup() { delete m_subGroups; }

// Looks for a name by category first, then by family, and returns an empty string when the key has
// no type.
UString AttributeDescGroup::GetGroupDisplayName() const {
  const UString type = FirstType(*this);
  if (type.empty()) return {};
  UString name;
  if (Types().IsTypeOfCategory(type, kGroupHolderCategory)) {
    name = Types().GetTypeDisplayName(type);
  } else if (Types().IsTypeOfFirstFamily(type, kAnyVariant)) {
    name = Types().GetFirstFamilyDisplayName(type);
  }
  // Covers both a type that neither branch knows and a lookup that returned no name.
  if (name.empty()) name = type;
  // Compares the final name, so kBomLine is replaced whether it came from a lookup or from the
  // type itself.
  return name == kBomLine ? UString(kBomLineDisplayName) : name;
}

void GetExpandedUserAttributeDescs(const std::vector<unsigned int>& tags, const Iterator& iterator,
                                   AttributeDescGroup::AttributeDescGroupOption option,
                                   AttributeDescGroupVector& groups) {
  // Overrides the caller's option while qelmanager is not active, which also turns common titles
  // off in the next line.
  if (!RTENV_ask_qelmanager_active()) option = AttributeDescGroup::WithoutDataManagement;
  const bool commonTitles = option != AttributeDescGroup::WithoutDataManagement;
  TitleSet titles;
  DescVector list;
  // The attributes of the objects go into one list. If two objects both have "Mass", the second is
  // dropped because its title is already in `titles`.
  for (const unsigned int tag : tags) {
    const OM::MethodicObject* object = ObjectOfTag(tag);
    if (object == nullptr) continue;
    // The walk keeps its place in mutable members of the iterator, so a copy keeps the caller's
    // iterator where it was and starts each object afresh with the same filters.
    Iterator it(iterator);  // NOLINT(performance-unnecessary-copy-initialization)
    Desc desc;
    Attr value;
    while (it.GetNext(object, &desc, &value)) {
      ProcessOneObjectDesc(object, desc, commonTitles, {}, {}, list, titles);
    }
  }
  if (!list.empty()) AddDescsToMatchingGroup(TypeKey(), list, groups);
  // A second pass for attached groups, after the objects' own attributes have been placed. It goes
  // on with the same `titles`, so a compound title taken before is not listed again.
  for (const unsigned int tag : tags) {
    const OM::MethodicObject* object = ObjectOfTag(tag);
    IAttributeGroupOwner* owner = OwnerOf(object);
    if (owner == nullptr) continue;
    const TypeKey ownerKey = owner->GetAttributeGroupOwnerType();
    const UString type = FirstType(ownerKey);
    if (type.empty()) continue;
    UString displayName;
    const UString name = ResolveTypeName(type, displayName, true);
    // A new path for each object, so cycle detection in one walk does not carry over to the next.
    std::vector<const OM::Object*> path;
    CollectAttributeGroupDescs(object, nullptr, name, displayName, ownerKey, groups, titles, path);
  }
  // A range test on the enumerators, so their order in AttributeDescGroupOption matters: a value
  // inserted between these two would be collected as well.
  if (option >= AttributeDescGroup::InstanceTypes &&
      option <= AttributeDescGroup::PartAndInstanceTypes) {
    CollectDescsForOption(option, groups, titles);
  }
  Dumps(groups, titles,
        "\n\n Dumping attribute titles extracted through GetAllAttributeTitlesForObject.\n");
}

void GetExpandedUserAttributeDescsForTypes(AttributeDescGroup::AttributeDescGroupOption option,
                                           AttributeDescGroupVector& groups) {
  // With no tags both passes over objects are idle and no list is placed, so the groups added come
  // from the option alone.
  GetExpandedUserAttributeDescs({}, Iterator(), option, groups);
}

void GetExpandedUserAttributeDescsForTypes(const TypeKeyVector& typeKeys, bool load,
                                           AttributeDescGroupVector& groups) {
  // Loading has to come before the collection below, which works on the same type keys.
  if (load) LoadDepositoriesOfTypeKeys(typeKeys);
  TitleSet titles;
  GetExpandedUserAttributeDescsForTypeKeys(typeKeys, groups, titles);
  Dumps(groups, titles,
        "\n\n Dumping attribute titles extracted through "
        "getExpandedUserAttributeDescsForTypeKeys.\n");
}

}  // namespace Zanth::Attr
