// The descriptions and depositories of the attribute service: which depositories an object sees,
// and creating, finding, editing and removing the descriptions they hold.
#include "attributes/service.h"

#include "korv/library_callbacks.h"
#include "korv/om/part.h"
#include "qelutils/attributes/depository_collector.h"
#include "qelutils/attributes/type_key.h"

namespace Zanth::Host {
namespace {

using Attr::Desc;
using Value = Attr::Attr;

}  // namespace

StoredDescription* AttributeService::FindStored(const OM::MethodicObject* object, const Desc& desc,
                                                DescriptionDepository** holder) {
  Attr::IDescriptionDepositoryVector depositories;
  GetUserAttributeDescriptionDepositories(object, &depositories);
  const Desc sought(desc.GetTitle().trim(), desc.GetType());
  for (Attr::IDescriptionDepository* depository : depositories) {
    auto* ours = DescriptionDepository::FromObject(depository->GetBaseOMObject());
    if (ours == nullptr) continue;
    if (auto* stored =
            dynamic_cast<StoredDescription*>(ours->GetUserAttributeDescription(sought))) {
      if (holder != nullptr) *holder = ours;
      return stored;
    }
  }
  return nullptr;
}

void AttributeService::GetUserAttributeDescriptionDepositories(
    const OM::MethodicObject* object, Attr::IDescriptionDepositoryVector* out) {
  if (object == nullptr || out == nullptr) return;
  if (auto* itself = DescriptionDepository::FromObject(const_cast<OM::MethodicObject*>(object))) {
    out->push_back(itself);
    return;
  }
  const PART_part* part = PART_ask_part_of_object(object);
  if (part == nullptr) return;
  if (auto* depository = DescriptionDepository::FromObject(part->GetDescriptionDepository())) {
    out->push_back(depository);
  }
}

Attr::IDescriptionDepository* AttributeService::GetDAttributeDescriptionDepository(
    const OM::MethodicObject* object) {
  PART_part* part = PART_ask_part_of_object(object);
  if (part == nullptr)
    return DescriptionDepository::FromObject(const_cast<OM::MethodicObject*>(object));
  if (auto* depository = DescriptionDepository::FromObject(part->GetDescriptionDepository())) {
    return depository;
  }
  return CreateAttributeDescriptionDepository(Attr::GetPartDescriptionDepositoryNamePrefix(),
                                              part->GetTag(), false);
}

bool AttributeService::GetNextUserAttributeDescription(const OM::MethodicObject* object,
                                                       Attr::DescIterator* it, Desc* desc) {
  const Attr::IDescriptionDepositoryVector* depositories = it->GetDepositories();
  if (depositories == nullptr) return false;
  while (it->GetDepositoryIndex() < static_cast<int>(depositories->size())) {
    Attr::IDescriptionDepository* depository = (*depositories)[it->GetDepositoryIndex()];
    Attr::IDescription* cursor = it->GetPrevDescription();
    if (depository == nullptr || !depository->GetNextDescription(&cursor)) {
      it->SetDepositoryIndex(it->GetDepositoryIndex() + 1);
      it->SetPrevDescription(nullptr);
      continue;
    }
    it->SetPrevDescription(cursor);
    Desc full;
    cursor->GetDesc(&full);
    const bool passes =
        (it->GetIncludeOnlyTitle().empty() ||
         full.GetTitle().equal_i(it->GetIncludeOnlyTitle().view())) &&
        (it->GetIncludeOnlyTitleAlias().empty() ||
         full.GetAlias().equal_i(it->GetIncludeOnlyTitleAlias().view())) &&
        (it->GetIncludeOnlyType() == Attr::Any || it->GetIncludeOnlyType() == full.GetType()) &&
        (it->IgnoreCategory() || it->GetIncludeOnlyCategory() == full.GetCategory()) &&
        (it->IncludeAlsoHidden() || !full.IsHidden()) &&
        (!it->IncludeOnlyPdmBased() || full.IsPdmBased()) &&
        (it->IncludeAlsoPdmBased() || !full.IsPdmBased()) &&
        (!it->IncludeOnlyRequired() || full.IsRequired()) &&
        (!it->IncludeOnlyNoCopy() || !full.IsCopyAttributeOnObjectCopy()) &&
        (!it->IncludeOnlyNonAutoAssignable() || !full.IsAutoAssign()) &&
        (it->IncludeAlsoNonAccessible() || full.CanBeAccessedBy(object));
    if (passes) {
      if (it->IncludeDescInFull()) {
        *desc = full;
      } else {
        // Only what names the description, with the link to it.
        Desc brief(full.GetTitle(), full.GetType());
        brief.SetArray(full.IsArray());
        brief.SetPopulated(true);
        brief.SetDescription(cursor);
        *desc = brief;
      }
      return true;
    }
  }
  return false;
}

bool AttributeService::CreateDescription(const Desc& desc,
                                         Attr::IDescriptionDepository* depository) {
  auto* ours = depository == nullptr
                   ? nullptr
                   : DescriptionDepository::FromObject(depository->GetBaseOMObject());
  const UString title = desc.GetTitle().trim();
  if (ours == nullptr || title.empty()) return false;
  if (ours->GetUserAttributeDescription(Desc(title, Attr::Any)) != nullptr) return false;
  Desc stored = desc;
  stored.SetTitle(title);
  ours->Create(stored);
  return true;
}

bool AttributeService::CreateDescriptionsForInterDependentLov(
    const Desc& parent, const Desc& child, Attr::IDescriptionDepository* depository) {
  CreateDescription(parent, depository);
  return CreateDescription(child, depository);
}

bool AttributeService::HasDescription(const OM::MethodicObject* object, const Desc& desc) {
  return FindStored(object, desc) != nullptr;
}

bool AttributeService::GetDescriptionUsers(const OM::MethodicObject* object, const Desc& desc,
                                           int* count, std::vector<OM::MethodicObject*>* users) {
  std::vector<OM::MethodicObject*> found;
  auto consider = [&](OM::MethodicObject* candidate) {
    const AttributeList* list =
        candidate == nullptr ? nullptr : AttributeList::Of(candidate, false);
    if (list == nullptr) return;
    for (AttributeRecord* at = list->FirstOfTitle(desc.GetTitle()); at != nullptr;
         at = at->GetNextSameTitle()) {
      if (at->IsPlainValue() && (desc.GetType() == Attr::Any || at->GetType() == desc.GetType())) {
        found.push_back(candidate);
        return;
      }
    }
  };
  if (const PART_part* part = PART_ask_part_of_object(object)) {
    for (OM::TaggedObject* member : part->GetObjects()) consider(member);
  } else {
    consider(const_cast<OM::MethodicObject*>(object));
  }
  if (count != nullptr) *count = static_cast<int>(found.size());
  if (users != nullptr) *users = found;
  return !found.empty();
}

bool AttributeService::IsDescriptionUsed(const OM::MethodicObject* object, const Desc& desc) {
  return GetDescriptionUsers(object, desc, nullptr, nullptr);
}

bool AttributeService::RemoveDescription(OM::MethodicObject* object, const Desc& desc) {
  DescriptionDepository* holder = nullptr;
  if (FindStored(object, desc, &holder) == nullptr) return false;
  return holder->Delete(Desc(desc.GetTitle().trim(), desc.GetType()));
}

unsigned int AttributeService::GetDescriptionUnitsContext(const OM::MethodicObject* object,
                                                          const Desc& desc) {
  DescriptionDepository* holder = nullptr;
  return FindStored(object, desc, &holder) != nullptr ? holder->GetUnitsContext() : 0;
}

bool AttributeService::GetDesc(const OM::MethodicObject* object, Desc* desc, bool /*inFull*/) {
  StoredDescription* stored = FindStored(object, *desc);
  if (stored == nullptr) return false;
  stored->GetDesc(desc);
  return true;
}

bool AttributeService::GetDescOfAttribute(const OM::MethodicObject* object, Desc* desc,
                                          bool inFull) {
  return GetUserAttribute(object, desc, nullptr, inFull, false);
}

bool AttributeService::GetDescValueListOfILovBasedOnParentAttribute(
    const OM::MethodicObject* object, Desc* desc, int* errorCode) {
  const Attr::TitleTypePair& dependee = desc->GetILovDependee();
  if (dependee.title.empty()) {
    std::vector<int> all(static_cast<std::size_t>(desc->GetValueListSize()));
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    desc->SetValidValueListIndicesForILov(std::move(all));
    return true;
  }
  Desc parent(dependee.title, dependee.type);
  Value parentValue;
  if (!GetUserAttribute(object, &parent, &parentValue, true, false)) {
    if (errorCode != nullptr) *errorCode = Attr::kErrorILovParent;
    return false;
  }
  desc->SetValidValueListIndicesForILov(
      desc->GetILovHierarchyValueListIndices(parent, parentValue));
  return true;
}

bool AttributeService::EditDescription(OM::MethodicObject* object, const Desc& previous,
                                       const Desc& edited) {
  DescriptionDepository* holder = nullptr;
  StoredDescription* stored = FindStored(object, previous, &holder);
  if (stored == nullptr) return false;
  const UString title = edited.GetTitle().trim();
  if (!title.equal_i(stored->GetTitle().view())) {
    // A new title must be free before the old description goes, or a refused edit loses it.
    if (title.empty() || holder->GetUserAttributeDescription(Desc(title, Attr::Any)) != nullptr) {
      return false;
    }
    holder->Delete(Desc(stored->GetTitle(), Attr::Any));
    return CreateDescription(edited, holder);
  }
  Desc old;
  stored->GetDesc(&old);
  holder->RemoveUserAttributeDescription(old);
  stored->Store(edited);
  holder->AddUserAttributeDescription(stored);
  return true;
}

bool AttributeService::EditDescriptionForInterDependentLov(OM::MethodicObject* object,
                                                           const Desc& previous, const Desc& parent,
                                                           const Desc& child) {
  if (!EditDescription(object, parent, parent)) {
    CreateDescription(parent, GetDAttributeDescriptionDepository(object));
  }
  return EditDescription(object, previous, child);
}

bool AttributeService::AddBehaviorCustomization(OM::MethodicObject* object, const Desc& desc,
                                                const Attr::BehaviorCust& customization) {
  DescriptionDepository* holder = nullptr;
  if (FindStored(object, desc, &holder) == nullptr) return false;
  holder->SetHasBehaviorCustomization(customization.key);
  m_customizationInUse = customization.key;
  return true;
}

Attr::BehaviorCustomizationKey AttributeService::GetBehaviorCustomizationInUse() {
  return m_customizationInUse;
}

// The data-management library that knows the attribute groups offers their service; without one
// there is none.
Attr::IAttributeGroupService* AttributeService::GetAttributeGroupService() {
  return System::LibraryCallbackRegistrant::GetInterface<Attr::IAttributeGroupService>();
}

Attr::IEncoder* AttributeService::GetEncoder(const Desc& /*desc*/) { return nullptr; }

Attr::IDescriptionDepository* AttributeService::GetPdmAttributeDescriptionDepository(
    const Attr::TypeKey& key, bool create) {
  if (auto* found = Attr::TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(key)) {
    return found;
  }
  return create ? CreateAttributeDescriptionDepository(key.GetDepositoryName(), 0, true) : nullptr;
}

Attr::IDescriptionDepository* AttributeService::CreateAttributeDescriptionDepository(
    const UString& name, unsigned int unitsContext, bool pdmBased) {
  if (name.empty()) return nullptr;
  OM::TaggedObject* context = unitsContext == 0 ? nullptr : OM::TagToTypedPointer(unitsContext);
  DescriptionDepository* depository = DescriptionDepository::Make(name, context, pdmBased);
  PART_part* part = PART_ask_part_of_object(context);
  if (part != nullptr && part->GetDescriptionDepository() == nullptr) {
    part->SetDescriptionDepository(depository);
  }
  return depository;
}

int AttributeService::GetTitlesFromAlias(const OM::MethodicObject* object, const UString& alias,
                                         std::vector<UString>* titles,
                                         std::vector<UString>* localizedTitles) {
  Attr::IDescriptionDepositoryVector depositories;
  GetUserAttributeDescriptionDepositories(object, &depositories);
  int count = 0;
  for (Attr::IDescriptionDepository* depository : depositories) {
    count += depository->GetTitlesFromAlias(alias, titles, localizedTitles);
  }
  return count;
}

}  // namespace Zanth::Host
