/*
 * Keeps a measure's list of types and its references to single types, such as base types, system
 * defaults and overrides. Every change goes through an object manager call that names the
 * attribute by its id. Adding and removing types also keeps the data that depends on the list in
 * step, so callers should prefer them to writing a list element directly.
 */
#include "model/objects.h"
#include "qelutils/units/measure.h"

namespace Zanth::Part::Unit {

void BasicMeasure::InitCreateBasicMeasure(OM::MethodicObject* context) {
  Private::JoinContext(this, context);
}

// Appends at the index equal to the current count. The back reference is set before TypeAdded
// runs, so that step sees list and type already linked.
void BasicMeasure::AddType(Type* type) {
  SetType(GetNumberOfTypes(), type);
  if (type != nullptr) type->SetMeasure(this);
  Private::TypeAdded(*this);
}

void BasicMeasure::RemoveType(Type* type) {
  // A type that is not in the list leaves the overrides and table maps untouched.
  if (!Private::RemoveFirst(this, m_typesAttId, m_types, type)) return;
  // An override must not go on naming a type that has left the list.
  if (GetDefaultTypeOverride() == type) SetDefaultTypeOverride(nullptr);
  if (GetInfoTypeOverride() == type) SetInfoTypeOverride(nullptr);
  Private::ClearTableMaps(*this);
}

void BasicMeasure::SetNumberOfTypes(int count) { OM_vset_array_length(this, m_typesAttId, count); }

void BasicMeasure::SetType(int index, Type* type) {
  OM::SetElement(this, m_typesAttId, index, type);
}

void BasicMeasure::SetMetricBaseType(Type* type) {
  OM::SetReferencedObject(this, m_metricBaseTypeAttId, type);
}

void BasicMeasure::SetSiBaseType(Type* type) {
  OM::SetReferencedObject(this, m_siBaseTypeAttId, type);
}

void BasicMeasure::SetEnglishBaseType(Type* type) {
  OM::SetReferencedObject(this, m_englishBaseTypeAttId, type);
}

void BasicMeasure::SetMicroScaleBaseType(Type* type) {
  OM::SetReferencedObject(this, m_microScaleBaseTypeAttId, type);
}

void BasicMeasure::SetMetricSystemDefaultType(Type* type) {
  OM::SetReferencedObject(this, m_metricSystemDefaultTypeAttId, type);
}

void BasicMeasure::SetEnglishSystemDefaultType(Type* type) {
  OM::SetReferencedObject(this, m_englishSystemDefaultTypeAttId, type);
}

void BasicMeasure::SetMicroScaleSystemDefaultType(Type* type) {
  OM::SetReferencedObject(this, m_microScaleSystemDefaultTypeAttId, type);
}

void BasicMeasure::SetDefaultTypeOverride(Type* type) {
  OM::SetReferencedObject(this, m_defaultTypeOverrideAttId, type);
}

void BasicMeasure::SetInfoTypeOverride(Type* type) {
  OM::SetReferencedObject(this, m_infoTypeOverrideAttId, type);
}

}  // namespace Zanth::Part::Unit
