// The data-management services that this library calls itself. The service libraries implement
// them; the factories of qelutils/automation/service_factory.h hand them out.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "korv/attr/description.h"
#include "korv/memory.h"
#include "qelutils/attributes/type_key.h"
#include "qelutils/automation/service_factory.h"

namespace Zanth::DataManagement::Services {

/// One data-management object type, as the type service lists them.
class ITypeInfo {
 public:
  virtual std::string GetTypeName() const = 0;
  virtual ~ITypeInfo() = default;
};

using TypeInfoVector = std::vector<Memory::SharedPtr<ITypeInfo>>;

/// The classification of data-management type names. A type belongs to categories, given by
/// number, and perhaps to one of two families of types; the family tests take a variant that
/// this library always passes as 0. Display names are the texts that users see.
class ITypeService {
 public:
  virtual UString GetFirstFamilyDisplayName(const UString& typeName) = 0;
  virtual int GetCategoryOfType(const UString& typeName) = 0;
  virtual TypeInfoVector GetTypesOfCategory(int category) = 0;
  virtual bool IsTypeOfFirstFamily(const UString& typeName, int variant) = 0;
  virtual bool IsTypeOfSecondFamily(const UString& typeName, int variant) = 0;
  virtual bool IsTypeOfCategory(const UString& typeName, int category) = 0;
  virtual std::string GetFirstFamilyTypeName(int variant) = 0;
  virtual std::string GetSecondFamilyTypeName(int variant) = 0;
  virtual std::string GetTypeNameOfCategory(int category) = 0;
  /// Whether objects of the two types can be the same thing.
  virtual bool AreTypesComparable(const UString& typeName, const UString& otherTypeName) = 0;
  /// Whether the attribute title of that category and type stands for a property of the type.
  /// `text` may receive a note even when the answer is false.
  virtual bool MapsTitleToProperty(const std::string& category, const std::string& title,
                                   const std::string& typeName, std::string* text) = 0;
  virtual UString GetSecondFamilyDisplayName(const UString& typeName) = 0;
  virtual UString GetTypeDisplayName(const UString& typeName) = 0;
  virtual UString GetAttributeGroupTypeDisplayName(const std::string& typeName) = 0;

 protected:
  ~ITypeService() = default;
};

/// The data-management session.
class ISessionService {
 public:
  /// The classification of data-management type names.
  virtual ITypeService* GetTypeService() = 0;

 protected:
  ~ISessionService() = default;
};

/// How attribute titles map to the properties of data-management types, and the loading of the
/// descriptions that the data-management system defines for them.
class IAttributeMappingService {
 public:
  /// Fills the description depositories of the keys, creating those that are missing.
  virtual void LoadTypeDescriptions(const Attr::TypeKeyHashSet& typeKeys) = 0;
  /// Called once before the type keys of a set of objects are expanded into groups.
  virtual void PrepareAttributeMapping() = 0;
  virtual bool IsPartUsageMappingEnabled() = 0;
  /// `desc` holds a title and the type Any; on true it carries the alias of that title.
  virtual bool MapAttributeTitle(Attr::Desc* desc) = 0;
  /// Fills the depositories of data-management attribute-group type keys.
  virtual void LoadAttributeGroupDescriptions(const Attr::TypeKeyHashSet& typeKeys) = 0;
  virtual void GetAttributeGroupTypeNames(std::vector<std::string>* names) = 0;
  virtual std::set<std::string> GetAllowedAttributeGroupTypeNames(const std::string& typeName) = 0;
  virtual bool IsTitleMappingEnabled() = 0;
  /// The key of the depository of the type; one that is not valid when the type is unknown.
  virtual Attr::TypeKey GetTypeKey(const UString& typeName) = 0;

 protected:
  ~IAttributeMappingService() = default;
};

namespace Core {

/// The connections of the collaborative design data model.
class IConnectivityService {
 public:
  /// Whether the data-management system routes the connections of that data model.
  virtual bool IsRoutingSupported() = 0;

 protected:
  ~IConnectivityService() = default;
};

}  // namespace Core

}  // namespace Zanth::DataManagement::Services
