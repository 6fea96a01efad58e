#include <cstdint>

#include "korv/om/graph.h"
#include "korv/text.h"
#include "qelutils/attributes/depository.h"

namespace Zanth::Attr {
namespace {

constexpr int kFirstTableSize = 64;
constexpr int kDescriptionsPerBucket = 4;
constexpr std::uint32_t kHashFactor = 27;

}  // namespace

#define QELUTILS_ABSTRACT(Operation) \
  OM::ThrowAbstractMethod("IDescriptionDepositoryBase::" #Operation, this)

void IDescriptionDepositoryBase::SetHasDuplicateTitleAliases(bool) {
  QELUTILS_ABSTRACT(SetHasDuplicateTitleAliases);
}
bool IDescriptionDepositoryBase::HasDuplicateTitleAliases() const {
  QELUTILS_ABSTRACT(HasDuplicateTitleAliases);
}
IDescription* IDescriptionDepositoryBase::GetDescriptionElem(int) const {
  QELUTILS_ABSTRACT(GetDescriptionElem);
}
void IDescriptionDepositoryBase::SetDescriptionElem(int, const IDescription*) {
  QELUTILS_ABSTRACT(SetDescriptionElem);
}
int IDescriptionDepositoryBase::GetDescriptionTableSize() const {
  QELUTILS_ABSTRACT(GetDescriptionTableSize);
}
void IDescriptionDepositoryBase::SetDescriptionTableSize(int) {
  QELUTILS_ABSTRACT(SetDescriptionTableSize);
}
int IDescriptionDepositoryBase::GetNumDescriptions() const {
  QELUTILS_ABSTRACT(GetNumDescriptions);
}
void IDescriptionDepositoryBase::SetNumDescriptions(int) { QELUTILS_ABSTRACT(SetNumDescriptions); }
void IDescriptionDepositoryBase::RemoveDescriptionFromAliasMap(const IDescription*) {
  QELUTILS_ABSTRACT(RemoveDescriptionFromAliasMap);
}
void IDescriptionDepositoryBase::AddDescriptionToAliasMap(const IDescription*) {
  QELUTILS_ABSTRACT(AddDescriptionToAliasMap);
}
void IDescriptionDepositoryBase::RemoveDescriptionFromLocalizedAliasMap(const IDescription*) {
  QELUTILS_ABSTRACT(RemoveDescriptionFromLocalizedAliasMap);
}
void IDescriptionDepositoryBase::AddDescriptionToLocalizedAliasMap(const IDescription*) {
  QELUTILS_ABSTRACT(AddDescriptionToLocalizedAliasMap);
}

#undef QELUTILS_ABSTRACT

int IDescriptionDepositoryBase::UnboundedHash(const UString& title) const {
  std::uint32_t hash = 0;
  const char* at = title.c_str();
  while (*at != '\0') {
    TEXT_rune_t rune = 0;
    const int length = TEXT_to_rune(&rune, at);
    hash = hash * kHashFactor + TEXT_unicode_to_upper(rune);
    at += length > 0 ? length : 1;
  }
  return static_cast<int>(hash);
}

int IDescriptionDepositoryBase::Hash(const UString& title) const {
  return UnboundedHash(title) & (GetDescriptionTableSize() - 1);
}

bool IDescriptionDepositoryBase::AddUserAttributeDescription(const IDescription* description) {
  if (GetNumDescriptions() >= kDescriptionsPerBucket * GetDescriptionTableSize()) Grow();
  const int bucket = Hash(description->GetTitle());
  const_cast<IDescription*>(description)->SetNextDescription(GetDescriptionElem(bucket));
  SetDescriptionElem(bucket, description);
  SetNumDescriptions(GetNumDescriptions() + 1);
  AddDescriptionToAliasMap(description);
  AddDescriptionToLocalizedAliasMap(description);
  return true;
}

void IDescriptionDepositoryBase::MoveMisplaced(int buckets) {
  for (int bucket = 0; bucket < buckets; ++bucket) {
    IDescription* previous = nullptr;
    IDescription* current = GetDescriptionElem(bucket);
    while (current != nullptr) {
      IDescription* next = current->GetNextDescription();
      const int home = Hash(current->GetTitle());
      if (home == bucket) {
        previous = current;
      } else {
        if (previous == nullptr) {
          SetDescriptionElem(bucket, next);
        } else {
          previous->SetNextDescription(next);
        }
        current->SetNextDescription(GetDescriptionElem(home));
        SetDescriptionElem(home, current);
      }
      current = next;
    }
  }
}

void IDescriptionDepositoryBase::Grow() {
  const int size = GetDescriptionTableSize();
  if (size == 0) {
    SetDescriptionTableSize(kFirstTableSize);
    return;
  }
  SetDescriptionTableSize(2 * size);
  MoveMisplaced(size);
}

void IDescriptionDepositoryBase::FixupCorruptEnteriesByRehash() {
  MoveMisplaced(GetDescriptionTableSize());
}

IDescription* IDescriptionDepositoryBase::GetUserAttributeDescription(const Desc& desc) const {
  for (IDescription* at = GetDescriptionElem(Hash(desc.GetTitle())); at != nullptr;
       at = at->GetNextDescription()) {
    if (DescNames(desc, at)) return at;
  }
  return nullptr;
}

IDescription* IDescriptionDepositoryBase::FindUserAttributeDescription(
    const Desc& desc, int count, IDescriptionDepository** depositories,
    IDescriptionDepository** found) const {
  const int hash = UnboundedHash(desc.GetTitle());
  for (int i = 0; i < count; ++i) {
    const auto* depository = dynamic_cast<const IDescriptionDepositoryBase*>(depositories[i]);
    if (depository == nullptr) continue;
    const int bucket = hash & (depository->GetDescriptionTableSize() - 1);
    for (IDescription* at = depository->GetDescriptionElem(bucket); at != nullptr;
         at = at->GetNextDescription()) {
      if (!DescNames(desc, at)) continue;
      if (found != nullptr) *found = depositories[i];
      return at;
    }
  }
  return nullptr;
}

int IDescriptionDepositoryBase::GetTitlesFromAlias(const UString&, std::vector<UString>*,
                                                   std::vector<UString>*) const {
  return 0;
}

bool IDescriptionDepositoryBase::RemoveUserAttributeDescription(const Desc& desc) {
  const int bucket = Hash(desc.GetTitle());
  IDescription* previous = nullptr;
  IDescription* current = GetDescriptionElem(bucket);
  while (current != nullptr && !DescNames(desc, current)) {
    previous = current;
    current = current->GetNextDescription();
  }
  if (current == nullptr) return false;
  IDescription* successor = current->GetNextDescription();
  if (successor != nullptr && successor->GetDescriptionDepository() != this) successor = nullptr;
  if (previous == nullptr) {
    SetDescriptionElem(bucket, successor);
  } else {
    previous->SetNextDescription(successor);
  }
  // A description of another depository whose chain ran on into this one must not keep the
  // link to the description that leaves.
  std::vector<IDescription*> linking;
  OM_for_all_referencing_objects(current->GetBaseOMObject(), OM::ObjectClassId,
                                 [&](OM::Object* referencer) {
                                   if (auto* face = dynamic_cast<IDescription*>(referencer)) {
                                     linking.push_back(face);
                                   }
                                 });
  if (linking.size() == 1 && linking[0]->GetDescriptionDepository() != this &&
      linking[0]->GetNextDescription() == current) {
    linking[0]->SetNextDescription(nullptr);
  }
  SetNumDescriptions(GetNumDescriptions() - 1);
  RemoveDescriptionFromAliasMap(current);
  RemoveDescriptionFromLocalizedAliasMap(current);
  return true;
}

bool IDescriptionDepositoryBase::GetNextDescription(IDescription** cursor) const {
  const int size = GetDescriptionTableSize();
  auto firstFrom = [&](int bucket) -> IDescription* {
    for (; bucket < size; ++bucket) {
      if (IDescription* head = GetDescriptionElem(bucket)) return head;
    }
    return nullptr;
  };
  if (*cursor == nullptr) {
    *cursor = firstFrom(0);
  } else if (IDescription* next = (*cursor)->GetNextDescription()) {
    *cursor = next;
  } else {
    *cursor = firstFrom(Hash((*cursor)->GetTitle()) + 1);
  }
  return *cursor != nullptr;
}

void IDescriptionDepositoryBase::ModifiedUserAttributeDescriptionAlias(
    const IDescription* description, const Desc& /*previous*/) {
  RemoveDescriptionFromAliasMap(description);
  RemoveDescriptionFromLocalizedAliasMap(description);
  AddDescriptionToAliasMap(description);
  AddDescriptionToLocalizedAliasMap(description);
}

}  // namespace Zanth::Attr
