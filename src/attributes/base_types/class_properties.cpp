#include "qelutils/attributes/class_properties.h"

#include "korv/om/registration.h"

namespace Zanth::BaseTypes {
namespace {

bool Has(const OM::CustomProperties* properties, const char* name) {
  return properties != nullptr && properties->HasProperty(OM::Internals::UniqueAtomString(name));
}

bool ClassHas(int classId, const char* name) {
  return Has(OM::ClassRegistrant::GetClassCustomProperties(classId), name);
}

bool AttributeHas(int classId, const OM::AttributeId& attribute, const char* name) {
  return Has(OM::ClassRegistrant::GetAttributeCustomProperties(classId, attribute), name);
}

}  // namespace

bool HasClassPropertyNotSavedToDovecrest(int classId) {
  return ClassHas(classId, kNotSavedToDovecrest);
}

bool HasClassPropertyComplexInputType(int classId) { return ClassHas(classId, kComplexInputType); }

bool HasClassPropertyIsMinorityObjectInputType(int classId) {
  return ClassHas(classId, kIsMinorityObjectInputType);
}

bool HasClassPropertyIsNotObjectInputType(int classId) {
  return ClassHas(classId, kIsNotObjectInputType);
}

bool HasAttributePropertyCanTraverseForInputTypeSearch(int classId,
                                                       const OM::AttributeId& attribute) {
  return AttributeHas(classId, attribute, kCanTraverseForInputTypeSearch);
}

bool HasAttributePropertyComplexInputType(int classId, const OM::AttributeId& attribute) {
  return AttributeHas(classId, attribute, kComplexInputType);
}

bool HasAttributePropertyIsNotObjectInputType(int classId, const OM::AttributeId& attribute) {
  return AttributeHas(classId, attribute, kIsNotObjectInputType);
}

bool HasAttributePropertyIsObjectInputType(int classId, const OM::AttributeId& attribute) {
  return AttributeHas(classId, attribute, kIsObjectInputType);
}

}  // namespace Zanth::BaseTypes
