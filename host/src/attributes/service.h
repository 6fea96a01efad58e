// The attribute service of the host: stores records, walks them, keeps depositories and handles.
//
// What the service gives the operations that the library leaves to it:
// - AutoAssignUserAttribute assigns nothing itself: the facade then sets the description's default.
// - HasUserAttribute's flag tells whether what was found is a cache.
// - GetUserAttributeHandle makes a handle, in the owner's part, for an attribute that the object
//   holds or inherits; LogDependentHandles marks the handles of a title out of date.
// - GetUserDisplayAttribute replaces each "${title}" of the first depository's format with the
//   text of that attribute.
// - The cache options: IncludeHandles copies the source's handle caches too, IncludeOnlyBasic
//   copies only what the source holds itself, RemoveOutOfDate removes the caches that the source
//   no longer backs, MarkProtoPresent marks each cache as backed, and KeepOverriddenCaches keeps
//   a cache of a title that the object holds a value of.
// - Behaviour customisations are kept per depository; the one in use is the one added last.
// - There are no encoders and no attribute-group service: those come from data-management
//   libraries. ConvertToCopy does not use the tag map of the expression options.
// - MoveAllAttributesOrHandles moves the records and repoints the handles.
// - CleanupCorruptDAttributes removes records without title or with a type outside Null to Date.
#pragma once

#include <vector>

#include "attributes/depository.h"
#include "attributes/handles.h"
#include "attributes/records.h"
#include "qelutils/attributes/iterator.h"

namespace Zanth::Host {

class AttributeService final : public Attr::IService {
 public:
  void GetUserAttributeDescriptionDepositories(const OM::MethodicObject* object,
                                               Attr::IDescriptionDepositoryVector* out) override;
  Attr::IDescriptionDepository* GetDAttributeDescriptionDepository(
      const OM::MethodicObject* object) override;
  bool GetNextUserAttributeDescription(const OM::MethodicObject* object,
                                       Attr::DescIterator* iterator, Attr::Desc* desc) override;
  Attr::AttributeChangeResult SetUserAttribute(OM::MethodicObject* object, const Attr::Desc& desc,
                                               const Attr::Attr& value) override;
  Attr::AttributeChangeResult AutoAssignUserAttribute(OM::MethodicObject* object,
                                                      const Attr::Desc& desc) override;
  bool RemoveUserAttribute(OM::MethodicObject* object, const Attr::Desc& desc) override;
  bool RemoveUserAttributes(OM::MethodicObject* object, const Attr::Iterator* filter) override;
  Attr::AttributeChangeResult CacheUserAttributes(OM::MethodicObject* object,
                                                  const OM::MethodicObject* source,
                                                  const Attr::CacheUserAttributesOptions& options,
                                                  void* clientData) override;
  bool GetUserAttribute(const OM::MethodicObject* object, Attr::Desc* desc, Attr::Attr* value,
                        bool inFull, bool basic) override;
  bool GetNextUserAttribute(const OM::MethodicObject* object, const Attr::Iterator* iterator,
                            Attr::Desc* desc, Attr::Attr* value) override;
  bool GetNextUserAttributeBasic(const OM::MethodicObject* object, const Attr::Iterator* iterator,
                                 Attr::Desc* desc, Attr::Attr* value) override;
  bool HasUserAttribute(const OM::MethodicObject* object, const Attr::Iterator* iterator,
                        bool* isCache) override;
  bool HasUserAttributeHandle(const OM::MethodicObject* object, const Attr::Desc& desc) override;
  Attr::Handle* GetUserAttributeHandle(const OM::MethodicObject* object,
                                       const Attr::Desc& desc) override;
  bool GetUserDisplayAttribute(const OM::MethodicObject* object,
                               const Attr::DisplayAttributeFormatIdEnum& format, bool inFull,
                               UString* text) override;
  void SetUserAttributeSource(OM::MethodicObject* object, OM::MethodicObject* source) override;

  bool SetUserAttributeChangedSinceLoad(OM::MethodicObject* object, const Attr::Desc& desc,
                                        bool changed) override;
  bool SetCachesOutOfDate(OM::MethodicObject* object) override;
  bool RemoveOutOfDateCaches(OM::MethodicObject* object) override;
  bool IsUserAttribute(const OM::MethodicObject* object) override;
  bool GetUserAttributeOfHandle(const OM::MethodicObject* handle, bool inFull,
                                OM::MethodicObject** owner, Attr::Desc* desc, Attr::Attr* value,
                                bool* unset) override;
  bool GetNextUserAttributeHandle(const OM::MethodicObject* object, Attr::HandleIterator* iterator,
                                  Attr::Handle** handle, Attr::Desc* desc, Attr::Attr* value,
                                  bool* isUnset) override;
  bool IsHandleOutOfDate(const OM::MethodicObject* handle) override;
  bool IsAttributeHandleReferenced(const OM::MethodicObject* handle) override;

  bool CreateDescription(const Attr::Desc& desc, Attr::IDescriptionDepository* depository) override;
  bool CreateDescriptionsForInterDependentLov(const Attr::Desc& parent, const Attr::Desc& child,
                                              Attr::IDescriptionDepository* depository) override;
  bool HasDescription(const OM::MethodicObject* object, const Attr::Desc& desc) override;
  bool IsDescriptionUsed(const OM::MethodicObject* object, const Attr::Desc& desc) override;
  bool RemoveDescription(OM::MethodicObject* object, const Attr::Desc& desc) override;
  unsigned int GetDescriptionUnitsContext(const OM::MethodicObject* object,
                                          const Attr::Desc& desc) override;
  bool GetDescriptionUsers(const OM::MethodicObject* object, const Attr::Desc& desc, int* count,
                           std::vector<OM::MethodicObject*>* users) override;
  bool GetDesc(const OM::MethodicObject* object, Attr::Desc* desc, bool inFull) override;
  bool GetDescOfAttribute(const OM::MethodicObject* object, Attr::Desc* desc, bool inFull) override;
  bool GetDescValueListOfILovBasedOnParentAttribute(const OM::MethodicObject* object,
                                                    Attr::Desc* desc, int* errorCode) override;
  bool EditDescription(OM::MethodicObject* object, const Attr::Desc& previous,
                       const Attr::Desc& edited) override;
  bool EditDescriptionForInterDependentLov(OM::MethodicObject* object, const Attr::Desc& previous,
                                           const Attr::Desc& parent,
                                           const Attr::Desc& child) override;
  bool AddBehaviorCustomization(OM::MethodicObject* object, const Attr::Desc& desc,
                                const Attr::BehaviorCust& customization) override;
  Attr::BehaviorCustomizationKey GetBehaviorCustomizationInUse() override;
  Attr::IAttributeGroupService* GetAttributeGroupService() override;
  Attr::IEncoder* GetEncoder(const Attr::Desc& desc) override;
  Attr::IDescriptionDepository* GetPdmAttributeDescriptionDepository(const Attr::TypeKey& key,
                                                                     bool create) override;
  Attr::IDescriptionDepository* CreateAttributeDescriptionDepository(const UString& name,
                                                                     unsigned int unitsContext,
                                                                     bool pdmBased) override;
  int GetTitlesFromAlias(const OM::MethodicObject* object, const UString& alias,
                         std::vector<UString>* titles,
                         std::vector<UString>* localizedTitles) override;

  void RegisterIterator(Attr::BaseIterator* iterator) override;
  void UnregisterIterator(Attr::BaseIterator* iterator) override;

  bool ConvertToCopy(const OM::MethodicObject* source, const OM::MethodicObject* target,
                     const Attr::CopyUserAttributeExpOptions& options, Attr::Desc* desc,
                     Attr::AttrVector* values) override;
  void LogDependentHandles(const OM::MethodicObject* object, const UString& title,
                           const OM::ChangedFlags& changed) override;
  bool MoveAllAttributesOrHandles(OM::MethodicObject* from, OM::MethodicObject* to) override;
  bool CleanupCorruptDAttributes(OM::MethodicObject* object) override;

  bool GetUserAttributeBasic(const OM::MethodicObject* object, Attr::Desc* desc, Attr::Attr* value,
                             bool inFull) override;
  Attr::AttributeChangeResult SetUserAttributeBasic(OM::MethodicObject* object,
                                                    const Attr::Desc& desc,
                                                    const Attr::Attr& value) override;

 private:
  bool Walk(const OM::MethodicObject* object, const Attr::Iterator* iterator, Attr::Desc* desc,
            Attr::Attr* value, bool basic);
  void RemoveRecord(AttributeList* list, AttributeRecord* record);
  StoredDescription* FindStored(const OM::MethodicObject* object, const Attr::Desc& desc,
                                DescriptionDepository** holder = nullptr);

  std::vector<Attr::BaseIterator*> m_iterators;
  Attr::BehaviorCustomizationKey m_customizationInUse = Attr::BehaviorCustomizationNone;
};

}  // namespace Zanth::Host
