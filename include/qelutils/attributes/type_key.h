// The key of a description depository: a name prefix and String key values, made from a context
// split at ":". The depository name joins the prefix and the values with the separator.
//
//   Zanth::Attr::TypeKey key("PartAttributeDepository", "drawing:sheet");
//   key.GetContext();         // "drawing:sheet"
//   key.GetDepositoryName();  // "PartAttributeDepository:drawing:sheet"
//   key.SetSeparator("/");    // now "PartAttributeDepository/drawing/sheet"
//
// A key checks its values against their descriptions (limits, lists, dates) before it answers a
// context or a name; a key that fails, or has no key attributes, answers empty texts. A key is a
// plain value and belongs to its caller.
#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

#include "korv/attr/description.h"
#include "korv/memory.h"
#include "qelutils/export.h"

namespace Zanth::Attr {

class QELUTILS_API TypeKey {
 public:
  TypeKey();
  /// Key attributes "Context_0", "Context_1", ... from the pieces of `context` split at ":".
  TypeKey(const UString& name, const UString& context);
  /// Key attributes "object_type_0", "object_type_1", ... with the type names as values.
  TypeKey(const UString& name, const std::vector<UString>& types);
  virtual ~TypeKey();
  TypeKey(const TypeKey&) = default;
  TypeKey& operator=(const TypeKey&) = default;

  /// The empty text unless IsValid; else prefix, separator and context.
  virtual UString GetDepositoryName() const;
  virtual UString GetDepositoryNamePrefix() const;
  /// The empty text unless IsValid; else the values' texts joined by the separator.
  virtual UString GetContext() const;
  /// One character; another length is reported in a checking run and stored all the same.
  virtual void SetSeparator(const UString& separator);
  virtual UString GetSeparator() const;
  virtual bool IsValid() const;

  /// Equal names and equal contexts; the titles of the key attributes play no part.
  bool operator==(const TypeKey& other) const;
  bool operator!=(const TypeKey& other) const { return !(*this == other); }

  /// Appends a key attribute with a default value. An equal description changes nothing; one
  /// whose title or alias clashes with a key attribute's raises 512035.
  void AddAttribute(const Desc& desc);
  /// Sets the value of the key attribute equal to `desc`, appending `desc` first when there is
  /// none. A value of another type raises 512012; the appended description then stays.
  void SetAttribute(const Desc& desc, const Attr& value);
  /// False, outputs untouched, for an index outside the key attributes.
  bool GetAttribute(int index, Desc* desc, Attr* value) const;
  bool GetDesc(int index, Desc* desc) const;
  int GetAttributeCount() const { return static_cast<int>(m_descs.size()); }
  /// The texts of all values, in key order.
  std::vector<UString> GetTypes() const;
  std::size_t GetHashValue() const;

  static UString GetDefaultSeparator();

 private:
  virtual bool ValidateAttributes() const;

  DescVector m_descs;
  AttrVector m_values;
  UString m_name;
  mutable bool m_validated = false;
  UString m_separator;
};

/// Type keys in a list of the caller's.
class TypeKeyVector : public std::vector<TypeKey, Memory::SMAlloc<TypeKey>> {
 public:
  using vector::vector;
  virtual ~TypeKeyVector() = default;
};

/// Hashes a key by its depository name, as its equality compares.
struct TypeKeyHash {
  std::size_t operator()(const TypeKey& key) const { return key.GetHashValue(); }
};
using TypeKeyHashSet = std::unordered_set<TypeKey, TypeKeyHash>;

// The name prefixes of the depositories that the application keeps.
QELUTILS_API UString GetAttributeGroupDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetClsEnglishDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetClsMetricDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetCollaborativeDesignDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetDBAttributeGroupDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetDesignElementDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetDesignFeatureDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetDesignSubsetDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetFileNewTemplateDescriptionDepositoryNamePrefix();
/// Spelt so; the text is "GenericObjectAttributeDepository".
QELUTILS_API UString GetGenericOjectDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetGeometricConstraintCollectionDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetInstanceAttributeGroupDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetInstanceDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetManagedAttributeGroupDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetNameValueDictionaryDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetPartAttributeGroupDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetPartDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetPartitionDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetPartitionSchemeDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetSubobjectDescriptionDepositoryNamePrefix();
QELUTILS_API UString GetSubsetDefinitionDescriptionDepositoryNamePrefix();

}  // namespace Zanth::Attr
