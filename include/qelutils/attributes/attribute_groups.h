// The interfaces through which objects of other libraries present attribute groups: sets of
// attributes that the data-management system keeps, their collections and the objects that own
// them. The other libraries implement them; this library defines them and supplies a few
// defaults, and reaches them through an object's GetInterfaceByTypeInfo:
//
//   auto* owner = static_cast<Zanth::Attr::IAttributeGroupOwner*>(
//       object->GetInterfaceByTypeInfo(typeid(Zanth::Attr::IAttributeGroupOwner)));
//   Zanth::Attr::IPdmAttributeGroupPtrVector groups;
//   if (owner != nullptr) owner->GetAllAttributeGroups(groups);
//
// Every operation without a default raises 580203 "Attempt to invoke abstract method
// <Interface>::<Operation> on &%p of class %s", naming the object behind the interface. The
// groups and collections belong to the objects that implement them; the vectors hold pointers
// that this library does not own.
#pragma once

#include <cstdint>
#include <vector>

#include "korv/attr/service.h"
#include "korv/memory.h"
#include "qelutils/attributes/type_key.h"
#include "qelutils/export.h"

// Types of the application's data-management and assembly libraries, which this library only
// passes on. Of them it needs to know only that an attribute group is a PLM object.
namespace Zanth::DataManagement {
class IPlmObject {
 public:
  virtual ~IPlmObject() = default;
};
class IAttributeGroup : public IPlmObject {};
enum AttributeGroupType : int;
namespace Model {
namespace PlmRelationType {
enum Relation : int;
}
class IPlmRelation;
}  // namespace Model
}  // namespace Zanth::DataManagement

namespace Zanth::Assy::Core {
class CollaborativeDesign;
}

namespace Zanth::Attr {

class IAttributeGroup;
class IAttributeGroupCollection;
class IAttributeGroupDescription;
class IAttributeGroupOwner;
class IAttributeHolderReference;
class IPdmAttributeGroup;
class IPdmAttributeGroupCollection;

using IAttributeGroupPtrVector = std::vector<IAttributeGroup*>;
using IPdmAttributeGroupPtrVector = std::vector<IPdmAttributeGroup*>;
using IAttributeGroupOwnerPtrVector = std::vector<IAttributeGroupOwner*>;
using IAttributeHolderReferencePtrVector = std::vector<IAttributeHolderReference*>;

/// Which attribute groups a collection answers. The data-management libraries give the fields
/// their meaning.
struct AttributeGroupFilter {
  std::int32_t code = 0;
  bool flag0 = false;
  bool flag1 = false;
  bool flag2 = false;
  bool flag3 = false;
};

/// An object that is described by a type key.
class QELUTILS_API ITypeKeyHolder : public OM::IBaseOMInterface {
 public:
  ~ITypeKeyHolder() override = default;
  virtual void SetTypeKey(const TypeKey& key);
  virtual TypeKey GetTypeKey();
};

class QELUTILS_API IPdmAttributeGroup : public ITypeKeyHolder {
 public:
  ~IPdmAttributeGroup() override = default;
  virtual unsigned int GetTag() const;
  virtual UString GetTypeName();
  virtual UString GetObjectName();
  virtual bool IsRevisable() const;
  virtual int GetSaveFailureCode() const;
  virtual bool HasChanged() const;
  virtual bool IsHidden() const;
  virtual void SetIsHidden(bool hidden);
  virtual Memory::SharedPtr<DataManagement::IPlmObject> GetPlmObject();
  virtual void UpdatePlmObject(const Memory::SharedPtr<DataManagement::IPlmObject>& object);
  virtual void GetReferencingAttributeGroupOwners(IAttributeGroupOwnerPtrVector& owners) const;
  virtual DataManagement::AttributeGroupType GetAttributeGroupType();
  virtual UString GetAttributeGroupIconName();
};

class QELUTILS_API IAttributeGroup : public IPdmAttributeGroup {
 public:
  ~IAttributeGroup() override = default;
  /// GetPlmAttributeGroup, seen as a PLM object.
  Memory::SharedPtr<DataManagement::IPlmObject> GetPlmObject() override;
  /// Does nothing.
  void UpdatePlmObject(const Memory::SharedPtr<DataManagement::IPlmObject>& object) override;
  /// 0.
  DataManagement::AttributeGroupType GetAttributeGroupType() override;
  /// "attribute_group".
  UString GetAttributeGroupIconName() override;
  virtual bool IsManaged() const;
  virtual bool IsCheckedOut() const;
  virtual Memory::SharedPtr<DataManagement::IAttributeGroup> GetPlmAttributeGroup();
  virtual void UpdatePlmAttributeGroup(
      const Memory::SharedPtr<DataManagement::IAttributeGroup>& group);
  virtual Assy::Core::CollaborativeDesign* GetCollaborativeDesign() const;
  virtual UString GetSessionId();
  virtual void DestroyIfUnreferenced();
  virtual bool UpdatePlmAttributeGroupAndRetainModifications(
      const Memory::SharedPtr<DataManagement::IAttributeGroup>& group);
  /// Does nothing.
  virtual void RestoreDovecrestAttributes();
  /// Reports that the class should supply it, and answers null.
  virtual IAttributeGroupDescription* GetAttributeGroupDescription() const;
};

class QELUTILS_API IPdmAttributeGroupCollection : public OM::IBaseOMInterface {
 public:
  ~IPdmAttributeGroupCollection() override = default;
  virtual void AddReference(IPdmAttributeGroup* group,
                            DataManagement::Model::PlmRelationType::Relation relation);
  virtual void AddPlmReference(IPdmAttributeGroup* group,
                               Memory::SharedPtr<DataManagement::Model::IPlmRelation> relation);
  virtual void AddNonRelationReference(IPdmAttributeGroup* group, const UString& first,
                                       const UString& second);
  virtual void GetAllReferences(IAttributeHolderReferencePtrVector& references) const;
  virtual void GetAttributeGroups(const AttributeGroupFilter& filter,
                                  IPdmAttributeGroupPtrVector& groups) const;
  virtual void Add(IPdmAttributeGroup* group);
  virtual void Remove(IPdmAttributeGroup* group);
  virtual bool IsMember(const IPdmAttributeGroup* group) const;
  virtual void Clear();
  virtual int Size() const;
  virtual bool IsModified() const;
  virtual int GetSaveFailureCode() const;
  virtual void DetachAttributeGroupRelation(IPdmAttributeGroup* group);
};

class QELUTILS_API IAttributeGroupCollection : public IPdmAttributeGroupCollection {
 public:
  ~IAttributeGroupCollection() override = default;
  /// Not supported: reported in a checking run, and otherwise nothing.
  void AddNonRelationReference(IPdmAttributeGroup* group, const UString& first,
                               const UString& second) override;
  virtual IAttributeGroup* GetAttributeGroupOfId(const UString& id) const;
  virtual UString GetTrackId(IAttributeGroup* group);
  virtual void GetAll(IAttributeGroupPtrVector& groups) const;
  virtual void GetManaged(IAttributeGroupPtrVector& groups) const;
  virtual void GetUnmanaged(IAttributeGroupPtrVector& groups) const;
  virtual IAttributeGroup* Find(const UString& name) const;
  virtual IAttributeGroup* Get(int index) const;
  virtual void GetAllUnObsolete(IAttributeGroupPtrVector& groups) const;
  virtual void GetManagedUnobsolete(IAttributeGroupPtrVector& groups) const;
  virtual void GetUnmanagedUnobsolete(IAttributeGroupPtrVector& groups) const;
  virtual void RemoveAfterRevise(IPdmAttributeGroup* old, IPdmAttributeGroup* revised);
};

class QELUTILS_API IAttributeGroupOwner : public OM::IBaseOMInterface {
 public:
  ~IAttributeGroupOwner() override = default;
  virtual IAttributeGroupCollection* GetAttributeGroupCollection() const;
  virtual void SetAttributeGroupCollection(IAttributeGroupCollection* collection);
  virtual IPdmAttributeGroupCollection* GetPdmAttributeGroupCollection() const;
  virtual void SetPdmAttributeGroupCollection(IPdmAttributeGroupCollection* collection);
  virtual bool IsAttributeGroupCollectionModified() const;
  /// Null.
  virtual Assy::Core::CollaborativeDesign* GetAttributeGroupOwnerCollaborativeDesign() const;
  virtual TypeKey GetAttributeGroupOwnerType();
  /// GetAttributeGroups with the filter 0, true, false, false, false.
  virtual void GetAllAttributeGroups(IPdmAttributeGroupPtrVector& groups) const;
  /// What the data-management collection answers; `groups` stays as it was without one.
  virtual void GetAttributeGroups(const AttributeGroupFilter& filter,
                                  IPdmAttributeGroupPtrVector& groups) const;
  /// True.
  virtual bool AllowAttrGroupInSelectAttributeMode() const;
};

class QELUTILS_API IAttributeGroupDescription : public OM::IBaseOMInterface {
 public:
  ~IAttributeGroupDescription() override = default;
  virtual UString GetDisplayName();
  virtual bool IsManaged() const;
  virtual bool IsRequired() const;
  virtual int GetMinimumNumberOfAttributeGroups() const;
  virtual int GetMaximumNumberOfAttributeGroups() const;
  virtual unsigned int GetTag() const;
};

/// A reference from an attribute holder to a secondary object, as a collection lists them.
class QELUTILS_API IAttributeHolderReference : public OM::IBaseOMInterface {
 public:
  ~IAttributeHolderReference() override = default;
  virtual OM::MethodicObject* GetSecondaryObject() const;
  virtual UString GetTrackId() const;

 protected:
  IAttributeHolderReference() = default;
};

/// An object outside every part that holds attributes, whose handles it logs itself.
class QELUTILS_API INonPartAttributeHolder : public OM::IBaseOMInterface {
 public:
  ~INonPartAttributeHolder() override = default;
  virtual void LogChangedAttributeHandles(const UString& title, const OM::ChangedFlags& changed);

 protected:
  INonPartAttributeHolder() = default;
};

/// An object that shows secondary objects with its own, perhaps with the operation on each.
class QELUTILS_API ISecondaryObjectOwner : public OM::IBaseOMInterface {
 public:
  ~ISecondaryObjectOwner() override = default;
  virtual void GetSecondaryObjectsAndOperationTypesToDisplay(
      std::vector<OM::MethodicObject*>* objects, std::vector<int>* operations) const;
  virtual void GetSecondaryObjectsToDisplay(std::vector<OM::MethodicObject*>* objects) const;

 protected:
  ISecondaryObjectOwner() = default;
};

}  // namespace Zanth::Attr
