// One list of every attribute that can be shown or mapped for a set of objects, as a tree of
// groups: the objects' own attributes, those of the attribute groups attached to them and, in
// managed mode, those that the data-management system defines for the types of parts and part
// instances.
//
//   Zanth::Attr::AttributeDescGroupVector groups;
//   Zanth::Attr::GetExpandedUserAttributeDescs({part->GetTag()}, Zanth::Attr::Iterator(),
//       Zanth::Attr::AttributeDescGroup::PartAndInstanceTypes, groups);
//   for (const auto& group : groups) show(group.GetGroupDisplayName(), group.GetDescs());
//
// Every description gets a compound title that is unique in the whole result: its title, or
// inside a group the group's prefix, "::" and its title. Its alias becomes what a user should
// see, with the group's display name in brackets inside a group. Without managed mode every
// option means WithoutDataManagement. The data-management services are asked wherever types
// must be classified, also outside managed mode: before they are initialised that raises 68, and
// the groups appended until then stay.
#pragma once

#include <vector>

#include "korv/attr/description.h"
#include "qelutils/attributes/iterator.h"
#include "qelutils/attributes/type_key.h"

namespace Zanth::Attr {

class AttributeDescGroupVector;

/// The descriptions of one type key, and the groups below it. A plain value: copies are deep.
class QELUTILS_API AttributeDescGroup : public TypeKey {
 public:
  enum AttributeDescGroupOption : int {
    NoTypes = 0,
    InstanceTypes = 1,          ///< The type keys of part instances follow the objects'.
    PartTypes = 2,              ///< The type keys of parts follow the objects'.
    PartAndInstanceTypes = 3,   ///< Those of instances, then those of parts.
    WithoutDataManagement = 4,  ///< No type keys and no common titles.
  };

  AttributeDescGroup();
  AttributeDescGroup(const TypeKey& key, const DescVector& descs);
  AttributeDescGroup(const AttributeDescGroup& other);
  AttributeDescGroup& operator=(const AttributeDescGroup& other);
  ~AttributeDescGroup() override;

  const DescVector& GetDescs() const { return m_descs; }
  DescVector& GetDescs() { return m_descs; }
  /// Never null; owned by the group.
  const AttributeDescGroupVector& GetSubGroups() const { return *m_subGroups; }
  AttributeDescGroupVector& GetSubGroups() { return *m_subGroups; }

  /// How users know the group's first type; the type itself when the services name it not, and
  /// the empty text for a key without types, such as that of the objects' own attributes.
  UString GetGroupDisplayName() const;

 private:
  DescVector m_descs;
  AttributeDescGroupVector* m_subGroups;
};

class AttributeDescGroupVector : public std::vector<AttributeDescGroup> {
 public:
  using vector::vector;
};

/// Appends to `groups` the groups of the objects' attributes, as `iterator` selects them, of
/// the attribute groups attached to them, and of the type keys that `option` adds. Groups
/// already in `groups` may receive descriptions of the same category.
QELUTILS_API void GetExpandedUserAttributeDescs(const std::vector<unsigned int>& tags,
                                                const Iterator& iterator,
                                                AttributeDescGroup::AttributeDescGroupOption option,
                                                AttributeDescGroupVector& groups);
/// The same for no objects.
QELUTILS_API void GetExpandedUserAttributeDescsForTypes(
    AttributeDescGroup::AttributeDescGroupOption option, AttributeDescGroupVector& groups);
/// The groups of the type keys given, with the attribute groups allowed on them; `load` first
/// has the data-management system fill the depositories that are missing or not yet populated.
QELUTILS_API void GetExpandedUserAttributeDescsForTypes(const TypeKeyVector& typeKeys, bool load,
                                                        AttributeDescGroupVector& groups);

}  // namespace Zanth::Attr

/// False when VYRN_PART_MASTER_META_DATA, as it was at the first call, disables the part-master
/// meta data.
QELUTILS_API bool QELUTILS_is_part_master_meta_data_enabled();
/// In managed mode with title mapping on (or the part-master meta data), the alias that the
/// data-management system gives the title; otherwise, and when it gives none, the title itself.
QELUTILS_API Zanth::UString QELUTILS_map_attr_title_to_alias_title(const Zanth::UString& title);
