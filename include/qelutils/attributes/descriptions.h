// Descriptions through the facade: finding, creating, editing and removing them, depositories by
// key, display formats, value lists and their aliases, and the preparation of the attributes
// that the data-management system supplies.
//
//   auto* depository = Zanth::Attr::CreateAttributeDescriptionDepository(key, false);
//   Zanth::Attr::CreateDescription(Zanth::Attr::Desc("Finish", Zanth::Attr::String), depository);
//
// Most operations forward to the attribute service, which receives a null object as it is; the
// forms by tag resolve the tag without the write-target resolver.
#pragma once

#include "korv/attr/encoder.h"
#include "qelutils/attributes/depository.h"
#include "qelutils/attributes/type_key.h"

namespace Zanth::Attr {

class IEncoder;
class IAttributeGroupService;

QELUTILS_API bool GetDesc(const OM::MethodicObject* object, Desc* desc);
QELUTILS_API bool GetDesc(unsigned int tag, Desc* desc);
QELUTILS_API bool GetDescInFull(const OM::MethodicObject* object, Desc* desc);
QELUTILS_API bool GetDescInFull(unsigned int tag, Desc* desc);
QELUTILS_API bool GetDescOfAttribute(const OM::MethodicObject* object, Desc* desc);
QELUTILS_API bool GetDescInFullOfAttribute(const OM::MethodicObject* object, Desc* desc);
QELUTILS_API bool HasDescription(const OM::MethodicObject* object, const Desc& desc);
QELUTILS_API bool HasDescription(unsigned int tag, const Desc& desc);
/// A title looks for any type.
QELUTILS_API bool HasDescription(const OM::MethodicObject* object, const UString& title);
QELUTILS_API bool HasDescription(unsigned int tag, const UString& title);
QELUTILS_API bool HasDescription(const OM::MethodicObject* object, const char* title);
QELUTILS_API bool HasDescription(unsigned int tag, const char* title);

/// False for a title that the depository holds already.
QELUTILS_API bool CreateDescription(const Desc& desc, IDescriptionDepository* depository);
QELUTILS_API bool CreateDescriptionsForInterDependentLov(const Desc& parent, const Desc& child,
                                                         IDescriptionDepository* depository);
QELUTILS_API bool EditDescription(OM::MethodicObject* object, const Desc& previous,
                                  const Desc& edited);
QELUTILS_API bool EditDescription(unsigned int tag, const Desc& previous, const Desc& edited);
QELUTILS_API bool EditDescriptionForInterDependentLov(OM::MethodicObject* object,
                                                      const Desc& previous, const Desc& parent,
                                                      const Desc& child);
QELUTILS_API bool EditDescriptionForInterDependentLov(unsigned int tag, const Desc& previous,
                                                      const Desc& parent, const Desc& child);
QELUTILS_API bool RemoveDescription(OM::MethodicObject* object, const Desc& desc);
QELUTILS_API bool RemoveDescription(unsigned int tag, const Desc& desc);
QELUTILS_API bool IsDescriptionUsed(const OM::MethodicObject* object, const Desc& desc);
QELUTILS_API bool IsDescriptionUsed(unsigned int tag, const Desc& desc);
/// 1 when some object uses the description, else 0.
QELUTILS_API int GetDescriptionUsers(const OM::MethodicObject* object, const Desc& desc, int* count,
                                     std::vector<OM::MethodicObject*>* users);
QELUTILS_API int GetDescriptionUsers(unsigned int tag, const Desc& desc, int* count,
                                     std::vector<OM::MethodicObject*>* users);
/// The tag of the object whose unit root gives the description's units.
QELUTILS_API unsigned int GetDescriptionUnitsContext(const OM::MethodicObject* object,
                                                     const Desc& desc);
QELUTILS_API unsigned int GetDescriptionUnitsContext(unsigned int tag, const Desc& desc);
QELUTILS_API bool GetDescValueListOfILovBasedOnParentAttribute(const OM::MethodicObject* object,
                                                               Desc* desc, int* errorCode);
QELUTILS_API bool AddBehaviorCustomization(OM::MethodicObject* object, const Desc& desc,
                                           const BehaviorCust& customization);
QELUTILS_API bool AddBehaviorCustomization(unsigned int tag, const Desc& desc,
                                           const BehaviorCust& customization);
QELUTILS_API BehaviorCustomizationKey GetBehaviorCustomizationInUse();
QELUTILS_API IEncoder* GetEncoder(const Desc& desc);
QELUTILS_API int GetTitlesFromAlias(const OM::MethodicObject* object, const UString& alias,
                                    std::vector<UString>* titles, std::vector<UString>* second);
QELUTILS_API int GetTitlesFromAlias(unsigned int tag, const UString& alias,
                                    std::vector<UString>* titles, std::vector<UString>* second);
QELUTILS_API IAttributeGroupService* GetAttributeGroupService();

/// A depository under the key's depository name whose units are those of `tag`'s part.
QELUTILS_API IDescriptionDepository* CreateAttributeDescriptionDepository(const TypeKey& key,
                                                                          unsigned int tag);
/// A depository outside every part; `pdmBased` marks the data-management system's.
QELUTILS_API IDescriptionDepository* CreateAttributeDescriptionDepository(const TypeKey& key,
                                                                          bool pdmBased);
QELUTILS_API IDescriptionDepository* GetPdmAttributeDescriptionDepository(const TypeKey& key,
                                                                          bool create);

/// The object's text in a display format of its depositories.
QELUTILS_API bool GetDisplayAttribute(const OM::MethodicObject* object,
                                      DisplayAttributeFormatId format, bool inFull, UString* text);
QELUTILS_API bool GetDisplayAttribute(unsigned int tag, DisplayAttributeFormatId format,
                                      bool inFull, UString* text);
/// The description of the first "${title}" token of the format; empty without one. A "}" after a
/// backslash does not end the token; a token that never ends raises 512077.
QELUTILS_API Desc GetAttributeDescriptionForFormatId(unsigned int tag,
                                                     DisplayAttributeFormatId format);

/// Finds the value of the description's title and type (and category) on the object and
/// stores its position in the description's list of allowed values; in an interdependent list
/// the chain of dependees tells several positions apart. False when no single position is found,
/// also for a chain of dependees that comes back to a title already met.
QELUTILS_API bool GetAttributeWithDescValueListIndex(const OM::MethodicObject* object, Desc* desc,
                                                     Attr* value);
/// The localized alias of the value in the description's list, else its alias, else the value's
/// own aliases.
QELUTILS_API UString GetLocalizedValueAlias(const Desc& desc, const Attr& value);
QELUTILS_API void GetStringValueAndAliases(const Desc& desc, const Attr& value, UString* text,
                                           UString* alias, UString* localizedAlias);

QELUTILS_API bool HasKeyAttributeDescriptions(unsigned int tag);
/// With the data-management integration active, marks the values that the system supplies as
/// stale and the part as their master. False, changing nothing, while it is not active.
QELUTILS_API bool InitPdmAttributeFlags(OM::MethodicObject* object);
QELUTILS_API bool InitPdmAttributeFlags(unsigned int tag);

}  // namespace Zanth::Attr
