// What a concrete depository does not supply raises, naming the operation and the object.
#include "qelutils/attributes/depository.h"

namespace Zanth::Attr {

#define QELUTILS_ABSTRACT(Operation) \
  OM::ThrowAbstractMethod("IDescriptionDepository::" #Operation, this)

UString IDescriptionDepository::GetName() const { QELUTILS_ABSTRACT(GetName); }
void IDescriptionDepository::SetIsBehaviorCustomizable(bool) {
  QELUTILS_ABSTRACT(SetIsBehaviorCustomizable);
}
bool IDescriptionDepository::IsBehaviorCustomizable() const {
  QELUTILS_ABSTRACT(IsBehaviorCustomizable);
}
void IDescriptionDepository::SetHasBehaviorCustomization(BehaviorCustomizationKey) {
  QELUTILS_ABSTRACT(SetHasBehaviorCustomization);
}
bool IDescriptionDepository::HasBehaviorCustomization(BehaviorCustomizationKey) const {
  QELUTILS_ABSTRACT(HasBehaviorCustomization);
}
void IDescriptionDepository::SetHasLoadedBehaviorCustomization(BehaviorCustomizationKey) {
  QELUTILS_ABSTRACT(SetHasLoadedBehaviorCustomization);
}
bool IDescriptionDepository::HasLoadedBehaviorCustomization(BehaviorCustomizationKey) const {
  QELUTILS_ABSTRACT(HasLoadedBehaviorCustomization);
}
bool IDescriptionDepository::AddUserAttributeDescription(const IDescription*) {
  QELUTILS_ABSTRACT(AddUserAttributeDescription);
}
void IDescriptionDepository::ModifiedUserAttributeDescriptionAlias(const IDescription*,
                                                                   const Desc&) {
  QELUTILS_ABSTRACT(ModifiedUserAttributeDescriptionAlias);
}
IDescription* IDescriptionDepository::GetUserAttributeDescription(const Desc&) const {
  QELUTILS_ABSTRACT(GetUserAttributeDescription);
}
IDescription* IDescriptionDepository::FindUserAttributeDescription(const Desc&, int,
                                                                   IDescriptionDepository**,
                                                                   IDescriptionDepository**) const {
  QELUTILS_ABSTRACT(FindUserAttributeDescription);
}
int IDescriptionDepository::GetTitlesFromAlias(const UString&, std::vector<UString>*,
                                               std::vector<UString>*) const {
  QELUTILS_ABSTRACT(GetTitlesFromAlias);
}
bool IDescriptionDepository::RemoveUserAttributeDescription(const Desc&) {
  QELUTILS_ABSTRACT(RemoveUserAttributeDescription);
}
bool IDescriptionDepository::GetNextDescription(IDescription**) const {
  QELUTILS_ABSTRACT(GetNextDescription);
}
bool IDescriptionDepository::IsPdmBased() const { QELUTILS_ABSTRACT(IsPdmBased); }
bool IDescriptionDepository::IsTransient() const { QELUTILS_ABSTRACT(IsTransient); }
unsigned int IDescriptionDepository::GetUnitsContext() const { QELUTILS_ABSTRACT(GetUnitsContext); }
bool IDescriptionDepository::IsPopulated() const { QELUTILS_ABSTRACT(IsPopulated); }
void IDescriptionDepository::SetIsPopulated(bool) { QELUTILS_ABSTRACT(SetIsPopulated); }
bool IDescriptionDepository::AddDisplayAttributeFormat(const DisplayAttributeFormatId&,
                                                       const UString&) {
  QELUTILS_ABSTRACT(AddDisplayAttributeFormat);
}
bool IDescriptionDepository::GetDisplayAttributeFormat(const DisplayAttributeFormatId&, UString*) {
  QELUTILS_ABSTRACT(GetDisplayAttributeFormat);
}
bool IDescriptionDepository::HaveMassPropertyUnitsBeenSet() const {
  QELUTILS_ABSTRACT(HaveMassPropertyUnitsBeenSet);
}
void IDescriptionDepository::SetMassPropertyUnitsHaveBeenSet(bool) {
  QELUTILS_ABSTRACT(SetMassPropertyUnitsHaveBeenSet);
}
void IDescriptionDepository::SetAllowDuplicateTitleAliases(bool) {
  QELUTILS_ABSTRACT(SetAllowDuplicateTitleAliases);
}
bool IDescriptionDepository::IsAllowingDuplicateTitleAliases() const {
  QELUTILS_ABSTRACT(IsAllowingDuplicateTitleAliases);
}
void IDescriptionDepository::SetHasKeyAttributeDescriptions(bool) {
  QELUTILS_ABSTRACT(SetHasKeyAttributeDescriptions);
}
bool IDescriptionDepository::HasKeyAttributeDescriptions() const {
  QELUTILS_ABSTRACT(HasKeyAttributeDescriptions);
}

#undef QELUTILS_ABSTRACT

}  // namespace Zanth::Attr
