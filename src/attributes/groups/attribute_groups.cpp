// The defaults of the attribute-group interfaces. Whatever an implementing class does not supply
// raises, naming the operation and the object behind the interface.
#include "qelutils/attributes/attribute_groups.h"

#include "korv/error.h"

namespace Zanth::Attr {

// Turns both arguments into text, so SetTypeKey of ITypeKeyHolder is reported as
// "ITypeKeyHolder::SetTypeKey". The text is not checked against the enclosing method, so renaming
// a method means changing the arguments as well. Methods with a result end in this macro without a
// return statement, which relies on ThrowAbstractMethod not coming back.
#define QELUTILS_ABSTRACT(Interface, Operation) \
  OM::ThrowAbstractMethod(#Interface "::" #Operation, this)

void ITypeKeyHolder::SetTypeKey(const TypeKey&) { QELUTILS_ABSTRACT(ITypeKeyHolder, SetTypeKey); }
TypeKey ITypeKeyHolder::GetTypeKey() { QELUTILS_ABSTRACT(ITypeKeyHolder, GetTypeKey); }

unsigned int IPdmAttributeGroup::GetTag() const { QELUTILS_ABSTRACT(IPdmAttributeGroup, GetTag); }
// CollectAttributeGroupDescs puts this name into the display names it builds, so a group that
// reaches that walk needs an override.
UString IPdmAttributeGroup::GetTypeName() { QELUTILS_ABSTRACT(IPdmAttributeGroup, GetTypeName); }
UString IPdmAttributeGroup::GetObjectName() {
  QELUTILS_ABSTRACT(IPdmAttributeGroup, GetObjectName);
}
bool IPdmAttributeGroup::IsRevisable() const { QELUTILS_ABSTRACT(IPdmAttributeGroup, IsRevisable); }
int IPdmAttributeGroup::GetSaveFailureCode() const {
  QELUTILS_ABSTRACT(IPdmAttributeGroup, GetSaveFailureCode);
}
bool IPdmAttributeGroup::HasChanged() const { QELUTILS_ABSTRACT(IPdmAttributeGroup, HasChanged); }
bool IPdmAttributeGroup::IsHidden() const { QELUTILS_ABSTRACT(IPdmAttributeGroup, IsHidden); }
void IPdmAttributeGroup::SetIsHidden(bool) { QELUTILS_ABSTRACT(IPdmAttributeGroup, SetIsHidden); }
// IAttributeGroup has its own versions of this method, UpdatePlmObject, GetAttributeGroupType and
// GetAttributeGroupIconName. The raising ones here concern classes that implement
// IPdmAttributeGroup without it.
Memory::SharedPtr<DataManagement::IPlmObject> IPdmAttributeGroup::GetPlmObject() {
  QELUTILS_ABSTRACT(IPdmAttributeGroup, GetPlmObject);
}
void IPdmAttributeGroup::UpdatePlmObject(const Memory::SharedPtr<DataManagement::IPlmObject>&) {
  QELUTILS_ABSTRACT(IPdmAttributeGroup, UpdatePlmObject);
}
void IPdmAttributeGroup::GetReferencingAttributeGroupOwners(IAttributeGroupOwnerPtrVector&) const {
  QELUTILS_ABSTRACT(IPdmAttributeGroup, GetReferencingAttributeGroupOwners);
}
DataManagement::AttributeGroupType IPdmAttributeGroup::GetAttributeGroupType() {
  QELUTILS_ABSTRACT(IPdmAttributeGroup, GetAttributeGroupType);
}
UString IPdmAttributeGroup::GetAttributeGroupIconName() {
  QELUTILS_ABSTRACT(IPdmAttributeGroup, GetAttributeGroupIconName);
}

// Hands out the PLM attribute group under its more general type. An implementing class therefore
// supplies GetPlmAttributeGroup; if it does not, the error names that method and not GetPlmObject.
Memory::SharedPtr<DataManagement::IPlmObject> IAttributeGroup::GetPlmObject() {
  return GetPlmAttributeGroup();
}
// Ignores its argument and raises nothing. Unlike the getter it does not forward to its
// attribute-group counterpart, so a class that wants the update has to override this method too.
void IAttributeGroup::UpdatePlmObject(const Memory::SharedPtr<DataManagement::IPlmObject>&) {}
// Answers with the enumerator of value 0 where the IPdmAttributeGroup default raises, so a class
// may leave it out.
DataManagement::AttributeGroupType IAttributeGroup::GetAttributeGroupType() {
  return static_cast<DataManagement::AttributeGroupType>(0);
}
// Classes that do not override this share the one icon name.
UString IAttributeGroup::GetAttributeGroupIconName() { return "attribute_group"; }
bool IAttributeGroup::IsManaged() const { QELUTILS_ABSTRACT(IAttributeGroup, IsManaged); }
bool IAttributeGroup::IsCheckedOut() const { QELUTILS_ABSTRACT(IAttributeGroup, IsCheckedOut); }
// GetPlmObject rests on this method, so one override serves both calls.
Memory::SharedPtr<DataManagement::IAttributeGroup> IAttributeGroup::GetPlmAttributeGroup() {
  QELUTILS_ABSTRACT(IAttributeGroup, GetPlmAttributeGroup);
}
// Raises, whereas the UpdatePlmObject default above quietly does nothing.
void IAttributeGroup::UpdatePlmAttributeGroup(
    const Memory::SharedPtr<DataManagement::IAttributeGroup>&) {
  QELUTILS_ABSTRACT(IAttributeGroup, UpdatePlmAttributeGroup);
}
Assy::Core::CollaborativeDesign* IAttributeGroup::GetCollaborativeDesign() const {
  QELUTILS_ABSTRACT(IAttributeGroup, GetCollaborativeDesign);
}
UString IAttributeGroup::GetSessionId() { QELUTILS_ABSTRACT(IAttributeGroup, GetSessionId); }
void IAttributeGroup::DestroyIfUnreferenced() {
  QELUTILS_ABSTRACT(IAttributeGroup, DestroyIfUnreferenced);
}
bool IAttributeGroup::UpdatePlmAttributeGroupAndRetainModifications(
    const Memory::SharedPtr<DataManagement::IAttributeGroup>&) {
  QELUTILS_ABSTRACT(IAttributeGroup, UpdatePlmAttributeGroupAndRetainModifications);
}
// Does nothing by default, so a class with nothing to restore can leave it as it is and callers
// need not ask first.
void IAttributeGroup::RestoreDovecrestAttributes() {}
IAttributeGroupDescription* IAttributeGroup::GetAttributeGroupDescription() const {
  // Reports through an assertion instead of the macro, so the message carries a fixed text and not
  // the name of the operation.
  ERROR_assertion_failed(KORV_HERE, "%s",
                         " Please provide implementation for this method in "
                         "your specific class");
  // Reached if the assertion report returns; the caller then gets null and no description.
  return nullptr;
}

// The three ways to add a reference take a relation kind, a relation object or two strings. None
// of the defaults falls back on another, so a collection supplies each way it wants to offer.
void IPdmAttributeGroupCollection::AddReference(IPdmAttributeGroup*,
                                                DataManagement::Model::PlmRelationType::Relation) {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, AddReference);
}
void IPdmAttributeGroupCollection::AddPlmReference(
    IPdmAttributeGroup*, Memory::SharedPtr<DataManagement::Model::IPlmRelation>) {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, AddPlmReference);
}
void IPdmAttributeGroupCollection::AddNonRelationReference(IPdmAttributeGroup*, const UString&,
                                                           const UString&) {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, AddNonRelationReference);
}
void IPdmAttributeGroupCollection::GetAllReferences(IAttributeHolderReferencePtrVector&) const {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, GetAllReferences);
}
// The owner's GetAttributeGroups passes its filter and its output vector straight to this method,
// so a collection returned by GetPdmAttributeGroupCollection needs an override for those queries
// to work.
void IPdmAttributeGroupCollection::GetAttributeGroups(const AttributeGroupFilter&,
                                                      IPdmAttributeGroupPtrVector&) const {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, GetAttributeGroups);
}
void IPdmAttributeGroupCollection::Add(IPdmAttributeGroup*) {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, Add);
}
void IPdmAttributeGroupCollection::Remove(IPdmAttributeGroup*) {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, Remove);
}
bool IPdmAttributeGroupCollection::IsMember(const IPdmAttributeGroup*) const {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, IsMember);
}
void IPdmAttributeGroupCollection::Clear() {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, Clear);
}
// Not derived from GetAllReferences or GetAttributeGroups; a class that supplies those still
// raises here.
int IPdmAttributeGroupCollection::Size() const {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, Size);
}
bool IPdmAttributeGroupCollection::IsModified() const {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, IsModified);
}
int IPdmAttributeGroupCollection::GetSaveFailureCode() const {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, GetSaveFailureCode);
}
void IPdmAttributeGroupCollection::DetachAttributeGroupRelation(IPdmAttributeGroup*) {
  QELUTILS_ABSTRACT(IPdmAttributeGroupCollection, DetachAttributeGroupRelation);
}

// Reports the call as unsupported instead of raising as an abstract method. With checking off it
// returns without a report and with nothing added, so a caller cannot tell from the return that
// the reference was not taken.
void IAttributeGroupCollection::AddNonRelationReference(IPdmAttributeGroup*, const UString&,
                                                        const UString&) {
  if (Error::IsChecking()) {
    ERROR_assertion_failed(KORV_HERE, "%s\n%s", "false",
                           "IAttributeGroupCollection::AddNonRelationReference is not supported.");
  }
}
IAttributeGroup* IAttributeGroupCollection::GetAttributeGroupOfId(const UString&) const {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, GetAttributeGroupOfId);
}
UString IAttributeGroupCollection::GetTrackId(IAttributeGroup*) {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, GetTrackId);
}
// The six listings, from here to GetUnmanaged and from GetAllUnObsolete to GetUnmanagedUnobsolete,
// are independent. A class that supplies GetAll still raises in GetManaged, because no default
// filters the result of another.
void IAttributeGroupCollection::GetAll(IAttributeGroupPtrVector&) const {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, GetAll);
}
void IAttributeGroupCollection::GetManaged(IAttributeGroupPtrVector&) const {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, GetManaged);
}
void IAttributeGroupCollection::GetUnmanaged(IAttributeGroupPtrVector&) const {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, GetUnmanaged);
}
// Takes a single string just as GetAttributeGroupOfId does, but neither default calls the other,
// so each needs its own override.
IAttributeGroup* IAttributeGroupCollection::Find(const UString&) const {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, Find);
}
IAttributeGroup* IAttributeGroupCollection::Get(int) const {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, Get);
}
void IAttributeGroupCollection::GetAllUnObsolete(IAttributeGroupPtrVector&) const {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, GetAllUnObsolete);
}
void IAttributeGroupCollection::GetManagedUnobsolete(IAttributeGroupPtrVector&) const {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, GetManagedUnobsolete);
}
void IAttributeGroupCollection::GetUnmanagedUnobsolete(IAttributeGroupPtrVector&) const {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, GetUnmanagedUnobsolete);
}
// Both arguments have the same type, so the compiler will not notice if a caller swaps them.
void IAttributeGroupCollection::RemoveAfterRevise(IPdmAttributeGroup*, IPdmAttributeGroup*) {
  QELUTILS_ABSTRACT(IAttributeGroupCollection, RemoveAfterRevise);
}

// An owner has two collections with a getter and a setter for each. The default queries below read
// the PDM one, so supplying this getter alone does not make them work.
IAttributeGroupCollection* IAttributeGroupOwner::GetAttributeGroupCollection() const {
  QELUTILS_ABSTRACT(IAttributeGroupOwner, GetAttributeGroupCollection);
}
void IAttributeGroupOwner::SetAttributeGroupCollection(IAttributeGroupCollection*) {
  QELUTILS_ABSTRACT(IAttributeGroupOwner, SetAttributeGroupCollection);
}
// The default GetAttributeGroups begins with this call and raises with it if there is no override.
// An override may return null, which is taken there as having no groups.
IPdmAttributeGroupCollection* IAttributeGroupOwner::GetPdmAttributeGroupCollection() const {
  QELUTILS_ABSTRACT(IAttributeGroupOwner, GetPdmAttributeGroupCollection);
}
void IAttributeGroupOwner::SetPdmAttributeGroupCollection(IPdmAttributeGroupCollection*) {
  QELUTILS_ABSTRACT(IAttributeGroupOwner, SetPdmAttributeGroupCollection);
}
bool IAttributeGroupOwner::IsAttributeGroupCollectionModified() const {
  QELUTILS_ABSTRACT(IAttributeGroupOwner, IsAttributeGroupCollectionModified);
}
// Returns null where IAttributeGroup::GetCollaborativeDesign raises, so an owner without a design
// needs no override and callers have to expect null.
Assy::Core::CollaborativeDesign* IAttributeGroupOwner::GetAttributeGroupOwnerCollaborativeDesign()
    const {
  return nullptr;
}
// GetExpandedUserAttributeDescs asks the owners it meets for this key and skips an owner whose key
// has no first type. Leaving the method out raises there instead of skipping.
TypeKey IAttributeGroupOwner::GetAttributeGroupOwnerType() {
  QELUTILS_ABSTRACT(IAttributeGroupOwner, GetAttributeGroupOwnerType);
}
void IAttributeGroupOwner::GetAllAttributeGroups(IPdmAttributeGroupPtrVector& groups) const {
  // Filter members not named here take their defaults. Designated initialisers must follow the
  // order of declaration, so reordering AttributeGroupFilter can break this line.
  GetAttributeGroups({.code = 0, .flag0 = true}, groups);
}
// With a null collection `groups` is left as it came, neither cleared nor filled. A caller that
// wants just this owner's groups therefore starts with an empty vector, as
// CollectAttributeGroupDescs does.
void IAttributeGroupOwner::GetAttributeGroups(const AttributeGroupFilter& filter,
                                              IPdmAttributeGroupPtrVector& groups) const {
  if (IPdmAttributeGroupCollection* collection = GetPdmAttributeGroupCollection()) {
    collection->GetAttributeGroups(filter, groups);
  }
}
// Permits by default; an owner overrides this to refuse.
bool IAttributeGroupOwner::AllowAttrGroupInSelectAttributeMode() const { return true; }

UString IAttributeGroupDescription::GetDisplayName() {
  QELUTILS_ABSTRACT(IAttributeGroupDescription, GetDisplayName);
}
bool IAttributeGroupDescription::IsManaged() const {
  QELUTILS_ABSTRACT(IAttributeGroupDescription, IsManaged);
}
bool IAttributeGroupDescription::IsRequired() const {
  QELUTILS_ABSTRACT(IAttributeGroupDescription, IsRequired);
}
// There is no built-in range. Both this and the maximum raise until supplied, so a description
// without a real limit still has to return a number for each.
int IAttributeGroupDescription::GetMinimumNumberOfAttributeGroups() const {
  QELUTILS_ABSTRACT(IAttributeGroupDescription, GetMinimumNumberOfAttributeGroups);
}
int IAttributeGroupDescription::GetMaximumNumberOfAttributeGroups() const {
  QELUTILS_ABSTRACT(IAttributeGroupDescription, GetMaximumNumberOfAttributeGroups);
}
unsigned int IAttributeGroupDescription::GetTag() const {
  QELUTILS_ABSTRACT(IAttributeGroupDescription, GetTag);
}

OM::MethodicObject* IAttributeHolderReference::GetSecondaryObject() const {
  QELUTILS_ABSTRACT(IAttributeHolderReference, GetSecondaryObject);
}
UString IAttributeHolderReference::GetTrackId() const {
  QELUTILS_ABSTRACT(IAttributeHolderReference, GetTrackId);
}

// Raises instead of dropping the change, so a holder that keeps no log still needs an override, if
// an empty one.
void INonPartAttributeHolder::LogChangedAttributeHandles(const UString&, const OM::ChangedFlags&) {
  QELUTILS_ABSTRACT(INonPartAttributeHolder, LogChangedAttributeHandles);
}

// Fills two vectors where the next method fills one. Neither default calls the other, so an owner
// that is asked both ways supplies both.
void ISecondaryObjectOwner::GetSecondaryObjectsAndOperationTypesToDisplay(
    std::vector<OM::MethodicObject*>*, std::vector<int>*) const {
  QELUTILS_ABSTRACT(ISecondaryObjectOwner, GetSecondaryObjectsAndOperationTypesToDisplay);
}
void ISecondaryObjectOwner::GetSecondaryObjectsToDisplay(std::vector<OM::MethodicObject*>*) const {
  QELUTILS_ABSTRACT(ISecondaryObjectOwner, GetSecondaryObjectsToDisplay);
}

}  // namespace Zanth::Attr
