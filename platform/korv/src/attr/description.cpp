#include <algorithm>
#include <cmath>

#include "korv/attr/description.h"
#include "korv/om/object.h"

namespace Zanth::Attr {
namespace {

constexpr double kNumberTolerance = 1e-10;

// List items compare as values do, but a Number matches within a small tolerance, so that a
// value that went through a unit conversion still finds its item.
bool ItemMatches(const Attr& item, const Attr& value) {
  if (item.GetType() == Number && value.GetType() == Number) {
    return std::fabs(item.GetDoubleValue() - value.GetDoubleValue()) <= kNumberTolerance;
  }
  return item == value;
}

}  // namespace

bool DescNames(const Desc& desc, const IDescription* description) {
  if (description == nullptr) return false;
  return (desc.GetType() == Any || desc.GetType() == description->GetType()) &&
         desc.GetTitle().equal_i(description->GetTitle().view());
}

bool operator==(const Desc& a, const Desc& b) {
  return a.m_type == b.m_type && a.m_title.equal_i(b.m_title.view());
}

Attr Desc::GetDefaultValueOfType() const {
  Attr value;
  switch (m_type) {
    case Null:
      value.SetNull();
      break;
    case Boolean:
      value.SetValue(GetBoolDefaultValue());
      break;
    case Integer:
      value.SetValue(GetIntDefaultValue());
      break;
    case Number:
      value.SetValue(GetDoubleDefaultValue());
      break;
    case String:
      value.SetValue(GetStringDefaultValue());
      break;
    case Date:
      value.SetValue(GetDateDefaultValue());
      break;
    default:
      break;
  }
  return value;
}

void Desc::SetDefaultValue(const Attr& value) {
  m_default = value;
  m_default.SetIndex(0);
}

void Desc::AddValueListItem(const Attr& value, const UString& alias,
                            const UString& localizedAlias) {
  m_valueList.push_back({value, alias, localizedAlias});
}

bool Desc::HasValueAliasList() const {
  return std::any_of(m_valueList.begin(), m_valueList.end(), [](const ValueListItem& item) {
    return !item.alias.empty() || !item.localizedAlias.empty();
  });
}

Attr Desc::GetValueListItemAsAttr(int index) const {
  if (index < 0 || index >= GetValueListSize()) return {};
  Attr item = m_valueList[static_cast<std::size_t>(index)].value;
  item.SetDescValueListIndex(index);
  return item;
}

std::vector<int> Desc::GetValueListIndicesFromAttr(const Attr& value) const {
  std::vector<int> indices;
  for (int index = 0; index < GetValueListSize(); ++index) {
    if (ItemMatches(m_valueList[static_cast<std::size_t>(index)].value, value)) {
      indices.push_back(index);
    }
  }
  return indices;
}

int Desc::GetValueListIndexFromAttr(const Attr& value) const {
  const std::vector<int> indices = GetValueListIndicesFromAttr(value);
  return indices.empty() ? -1 : indices.front();
}

bool Desc::GetValueAliasListItem(int index, UString* alias, UString* localizedAlias) const {
  if (index < 0 || index >= GetValueListSize()) return false;
  const ValueListItem& item = m_valueList[static_cast<std::size_t>(index)];
  if (alias != nullptr) *alias = item.alias;
  if (localizedAlias != nullptr) *localizedAlias = item.localizedAlias;
  return true;
}

bool Desc::GetValueAliasFromValue(const Attr& value, UString* alias,
                                  UString* localizedAlias) const {
  return GetValueAliasListItem(GetValueListIndexFromAttr(value), alias, localizedAlias);
}

void Desc::SetILovHierarchy(int parentIndex, std::vector<int> indices) {
  m_hierarchy[parentIndex] = std::move(indices);
}

std::vector<int> Desc::GetILovHierarchyValueListIndices(const Desc& dependee,
                                                        const Attr& dependeeValue) const {
  int parentIndex = dependeeValue.GetDescValueListIndex();
  if (parentIndex < 0) parentIndex = dependee.GetValueListIndexFromAttr(dependeeValue);
  const auto found = m_hierarchy.find(parentIndex);
  return found == m_hierarchy.end() ? std::vector<int>() : found->second;
}

void Desc::SetValidValueListIndicesForILov(std::vector<int> indices) {
  m_validIndices = std::move(indices);
  SetFlag(kValidIndicesPopulated, true);
}

void Desc::ClearValidValueListIndicesForILov() {
  m_validIndices.clear();
  SetFlag(kValidIndicesPopulated, false);
}

bool Desc::IsAutoAssignBy(const OM::MethodicObject* object) const {
  return IsAutoAssign() && CanBeAccessedBy(object);
}

bool Desc::CanBeAccessedBy(const OM::MethodicObject* object) const {
  if (object == nullptr || m_accessClass.empty()) return true;
  const int classId = OM_lookup_class(m_accessClass.c_str());
  return classId != OM::kNoClass && object->IsOfClass(classId);
}

}  // namespace Zanth::Attr
