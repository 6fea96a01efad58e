// The attribute service: the one place that stores user attributes on persistent objects, their
// descriptions and depositories. A host installs it; the operations of OM::MethodicObject and the
// facade of the library forward to it.
//
//   Zanth::Attr::IService::SetServiceInstance(&myService);  // once, when the host is loaded
//   auto result = object->SetUserAttribute(Zanth::Attr::Desc("Width", Zanth::Attr::Number),
//                                          Zanth::Attr::Attr(2.5));
//
// Objects, descriptions and values are those of korv/attr/value.h and korv/attr/description.h.
// Everything belongs to the thread that owns the objects. Unless an operation says otherwise a
// lookup that finds nothing answers false or null and leaves its outputs alone; refusals raise
// the codes of korv/attr/value.h.
#pragma once

#include <cstdint>
#include <vector>

#include "korv/attr/description.h"
#include "korv/om/object.h"

namespace Zanth::OM {
/// What changed on an object, as the object manager reports it to those that depend on it.
struct ChangedFlags {
  std::uint32_t bits = 0;
};
}  // namespace Zanth::OM

namespace Zanth::Attr {

class BaseIterator;
class Iterator;
class DescIterator;
class HandleIterator;
class IDescriptionDepository;
class IEncoder;
class IAttributeGroupService;
class TypeKey;
class CopyUserAttributeExpOptions;

using IDescriptionDepositoryVector = std::vector<IDescriptionDepository*>;

/// Names a format text that a depository keeps for showing an object by its attributes.
enum DisplayAttributeFormatId : int {
  DisplayAttributeFormatName = 0,  ///< How the object is named in lists.
  DisplayAttributeFormatTip = 1,   ///< What a tool tip shows.
};
struct DisplayAttributeFormatIdEnum {
  DisplayAttributeFormatId id = DisplayAttributeFormatName;
};

/// A kind of customisation that changes how descriptions of a depository behave.
enum BehaviorCustomizationKey : int {
  BehaviorCustomizationNone = 0,
  BehaviorCustomizationDisplay = 1,
  BehaviorCustomizationValidation = 2,
};
/// A customisation of one description: which kind, and the text that carries it.
struct KORV_API BehaviorCust {
  BehaviorCustomizationKey key = BehaviorCustomizationNone;
  UString data;
};

/// A persistent object through which an inherited attribute is reached: it names the object
/// that holds the attribute, and its title and type.
class KORV_API Handle : public OM::IBaseOMInterface {
 public:
  virtual OM::MethodicObject* GetAttributeOwner() const = 0;
  virtual UString GetTitle() const = 0;
  virtual Type GetType() const = 0;
};

/// The attribute groups that the data-management system allows to be attached to objects. A
/// data-management library offers it (korv/library_callbacks.h, under the name of this type);
/// IService::GetAttributeGroupService hands it out.
class IAttributeGroupService {
 public:
  /// Appends to `names` the attribute-group types allowed on objects of the types given.
  virtual void GetAllowedAttachedGroupTypeNames(const std::vector<UString>& types,
                                                std::vector<UString>* names) = 0;

 protected:
  ~IAttributeGroupService() = default;
};

class KORV_API IService {
 public:
  /// Never null. Raises kErrorNoService while no service is installed.
  static IService* GetServiceInstance();
  /// Null while none is installed.
  static IService* FindServiceInstance();
  /// For the host: `service` is not owned; null removes it.
  static void SetServiceInstance(IService* service);

  // What OM::MethodicObject forwards, with the object first.
  virtual void GetUserAttributeDescriptionDepositories(const OM::MethodicObject* object,
                                                       IDescriptionDepositoryVector* out) = 0;
  virtual IDescriptionDepository* GetDAttributeDescriptionDepository(
      const OM::MethodicObject* object) = 0;
  virtual bool GetNextUserAttributeDescription(const OM::MethodicObject* object,
                                               DescIterator* iterator, Desc* desc) = 0;
  virtual AttributeChangeResult SetUserAttribute(OM::MethodicObject* object, const Desc& desc,
                                                 const Attr& value) = 0;
  virtual AttributeChangeResult AutoAssignUserAttribute(OM::MethodicObject* object,
                                                        const Desc& desc) = 0;
  virtual bool RemoveUserAttribute(OM::MethodicObject* object, const Desc& desc) = 0;
  virtual bool RemoveUserAttributes(OM::MethodicObject* object, const Iterator* filter) = 0;
  virtual AttributeChangeResult CacheUserAttributes(OM::MethodicObject* object,
                                                    const OM::MethodicObject* source,
                                                    const CacheUserAttributesOptions& options,
                                                    void* clientData) = 0;
  virtual bool GetUserAttribute(const OM::MethodicObject* object, Desc* desc, Attr* value,
                                bool inFull, bool basic) = 0;
  virtual bool GetNextUserAttribute(const OM::MethodicObject* object, const Iterator* iterator,
                                    Desc* desc, Attr* value) = 0;
  virtual bool GetNextUserAttributeBasic(const OM::MethodicObject* object, const Iterator* iterator,
                                         Desc* desc, Attr* value) = 0;
  virtual bool HasUserAttribute(const OM::MethodicObject* object, const Iterator* iterator,
                                bool* isCache) = 0;
  virtual bool HasUserAttributeHandle(const OM::MethodicObject* object, const Desc& desc) = 0;
  virtual Handle* GetUserAttributeHandle(const OM::MethodicObject* object, const Desc& desc) = 0;
  virtual bool GetUserDisplayAttribute(const OM::MethodicObject* object,
                                       const DisplayAttributeFormatIdEnum& format, bool inFull,
                                       UString* text) = 0;
  virtual void SetUserAttributeSource(OM::MethodicObject* object, OM::MethodicObject* source) = 0;

  // The service's own operations.
  virtual bool SetUserAttributeChangedSinceLoad(OM::MethodicObject* object, const Desc& desc,
                                                bool changed) = 0;
  virtual bool SetCachesOutOfDate(OM::MethodicObject* object) = 0;
  virtual bool RemoveOutOfDateCaches(OM::MethodicObject* object) = 0;
  /// Whether the object holds any user attribute at all.
  virtual bool IsUserAttribute(const OM::MethodicObject* object) = 0;
  virtual bool GetUserAttributeOfHandle(const OM::MethodicObject* handle, bool inFull,
                                        OM::MethodicObject** owner, Desc* desc, Attr* value,
                                        bool* unset) = 0;
  /// The next handle of the object, its description, its value (owned by the object that holds
  /// it) and whether it is unset.
  virtual bool GetNextUserAttributeHandle(const OM::MethodicObject* object,
                                          HandleIterator* iterator, Handle** handle, Desc* desc,
                                          Attr* value, bool* isUnset) = 0;
  virtual bool IsHandleOutOfDate(const OM::MethodicObject* handle) = 0;
  virtual bool IsAttributeHandleReferenced(const OM::MethodicObject* handle) = 0;

  virtual bool CreateDescription(const Desc& desc, IDescriptionDepository* depository) = 0;
  virtual bool CreateDescriptionsForInterDependentLov(const Desc& parent, const Desc& child,
                                                      IDescriptionDepository* depository) = 0;
  virtual bool HasDescription(const OM::MethodicObject* object, const Desc& desc) = 0;
  virtual bool IsDescriptionUsed(const OM::MethodicObject* object, const Desc& desc) = 0;
  virtual bool RemoveDescription(OM::MethodicObject* object, const Desc& desc) = 0;
  virtual unsigned int GetDescriptionUnitsContext(const OM::MethodicObject* object,
                                                  const Desc& desc) = 0;
  virtual bool GetDescriptionUsers(const OM::MethodicObject* object, const Desc& desc, int* count,
                                   std::vector<OM::MethodicObject*>* users) = 0;
  virtual bool GetDesc(const OM::MethodicObject* object, Desc* desc, bool inFull) = 0;
  virtual bool GetDescOfAttribute(const OM::MethodicObject* object, Desc* desc, bool inFull) = 0;
  virtual bool GetDescValueListOfILovBasedOnParentAttribute(const OM::MethodicObject* object,
                                                            Desc* desc, int* errorCode) = 0;
  virtual bool EditDescription(OM::MethodicObject* object, const Desc& previous,
                               const Desc& edited) = 0;
  virtual bool EditDescriptionForInterDependentLov(OM::MethodicObject* object, const Desc& previous,
                                                   const Desc& parent, const Desc& child) = 0;
  virtual bool AddBehaviorCustomization(OM::MethodicObject* object, const Desc& desc,
                                        const BehaviorCust& customization) = 0;
  virtual BehaviorCustomizationKey GetBehaviorCustomizationInUse() = 0;
  virtual IAttributeGroupService* GetAttributeGroupService() = 0;
  virtual IEncoder* GetEncoder(const Desc& desc) = 0;
  virtual IDescriptionDepository* GetPdmAttributeDescriptionDepository(const TypeKey& key,
                                                                       bool create) = 0;
  /// Null when the depository cannot be made.
  virtual IDescriptionDepository* CreateAttributeDescriptionDepository(const UString& name,
                                                                       unsigned int unitsContext,
                                                                       bool pdmBased) = 0;
  virtual int GetTitlesFromAlias(const OM::MethodicObject* object, const UString& alias,
                                 std::vector<UString>* titles,
                                 std::vector<UString>* localizedTitles) = 0;

  /// Iterators register while they live, so that a removal can keep their positions valid.
  virtual void RegisterIterator(BaseIterator* iterator) = 0;
  virtual void UnregisterIterator(BaseIterator* iterator) = 0;

  virtual bool ConvertToCopy(const OM::MethodicObject* source, const OM::MethodicObject* target,
                             const CopyUserAttributeExpOptions& options, Desc* desc,
                             AttrVector* values) = 0;
  virtual void LogDependentHandles(const OM::MethodicObject* object, const UString& title,
                                   const OM::ChangedFlags& changed) = 0;
  virtual bool MoveAllAttributesOrHandles(OM::MethodicObject* from, OM::MethodicObject* to) = 0;
  virtual bool CleanupCorruptDAttributes(OM::MethodicObject* object) = 0;

  /// The unchecked reads and writes of Restricted.
  virtual bool GetUserAttributeBasic(const OM::MethodicObject* object, Desc* desc, Attr* value,
                                     bool inFull) = 0;
  virtual AttributeChangeResult SetUserAttributeBasic(OM::MethodicObject* object, const Desc& desc,
                                                      const Attr& value) = 0;

 protected:
  ~IService() = default;
};

/// Reads and writes that skip every check of the service: for code that copies or repairs
/// attributes and knows them to be sound.
namespace Restricted {

/// The object's own value of the description's title and type, also a hidden one.
KORV_API bool GetUserAttributeBasic(const OM::MethodicObject* object, Desc* desc, Attr* value,
                                    bool inFull = false);
/// Stores the value with its flags as given, into the record that it was read from; an array
/// may get gaps. Checks no limit, list, lock or type.
KORV_API AttributeChangeResult SetUserAttributeBasic(OM::MethodicObject* object, const Desc& desc,
                                                     const Attr& value);

}  // namespace Restricted

}  // namespace Zanth::Attr
