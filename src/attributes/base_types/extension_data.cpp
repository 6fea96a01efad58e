#include "qelutils/attributes/extension_data.h"

#include "korv/error.h"
#include "korv/om/registration.h"

namespace Zanth::BaseTypes {
namespace {

// The list's reports keep the module name, and the line by which the duplicate is known.
constexpr const char* kSourceName = "BaseTypes_ExtensionData";
constexpr int kDuplicateNameLine = 81;

}  // namespace

bool ReferenceElement::IsOwnValue(const OM::AttributeId& attribute) const {
  return attribute.info != nullptr && attribute == OM::FindAttribute(GetClassId(), "m_value");
}

bool ReferenceElement::IsOwnTwoWayValue(const OM::AttributeId& attribute) const {
  return IsOwnValue(attribute) && (attribute.info->flags & OM::kTwoWay) != 0;
}

void ReferenceElement::allow_delete(const Object* target, const OM::AttributeId& attribute,
                                    bool* answer) const {
  BASE_CLASS::allow_delete(target, attribute, answer);
  if (IsOwnTwoWayValue(attribute)) *answer = m_allowDelete;
}

void ReferenceElement::notify_on_update(const Object* target, const OM::AttributeId& attribute,
                                        bool* answer) const {
  BASE_CLASS::notify_on_update(target, attribute, answer);
  if (IsOwnTwoWayValue(attribute)) *answer = m_notifyOnUpdate;
}

void ReferenceElement::traverse_on_delete(const Object* target, const OM::AttributeId& attribute,
                                          bool* answer) const {
  BASE_CLASS::traverse_on_delete(target, attribute, answer);
  if (IsOwnValue(attribute)) *answer = m_traverseOnDelete;
}

void ReferenceElement::traverse_on_xfer(const Object* target, const OM::AttributeId& attribute,
                                        bool* answer) const {
  BASE_CLASS::traverse_on_xfer(target, attribute, answer);
  if (IsOwnValue(attribute)) *answer = m_traverseOnXfer;
}

void ExtensionData::Add(DataElement* data) {
  if (Error::Never(data == nullptr, "data == nullptr", kSourceName, __LINE__)) return;
  if (GetDataElement(data->GetName()) != nullptr) {
    ERROR_assertion_failed(kSourceName, kDuplicateNameLine, "Never condition true: %s",
                           "GetDataElement(data->GetName()) != nullptr");
    return;
  }
  SetNthDataElement(GetNumberOfDataElements(), data);
}

void ExtensionData::Remove(const DataElement* data) {
  const int position = m_dataElements.IndexOf(data);
  if (position >= 0) OM_remove_elems(this, m_dataElementsAttId, position, 1);
}

DataElement* ExtensionData::GetDataElement(const char* name) const {
  if (name == nullptr) return nullptr;
  for (DataElement* element : m_dataElements) {
    if (element != nullptr && std::strcmp(element->GetName(), name) == 0) return element;
  }
  return nullptr;
}

}  // namespace Zanth::BaseTypes
