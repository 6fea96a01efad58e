#include "qelutils/units/conversion.h"

#include "model/access.h"

namespace Zanth::Part::Unit {
namespace {

ConversionData ToBaseOf(const IRootObject* root, const Type& type) {
  return type.GetConversionData(root != nullptr ? root->GetBaseSystem() : METRIC_UNIT_SYSTEM);
}

}  // namespace

ConversionData GetConversionData(const System& system, const Type* type) {
  return type != nullptr ? type->GetConversionData(system) : ConversionData();
}

ConversionData GetConversionData(const System& system, const TypeRef& type) {
  return GetConversionData(system, Private::Stored(type));
}

ConversionData GetConversionData(const System& system, unsigned typeTag) {
  return GetConversionData(system, OM::FromTag<Type>(typeTag));
}

ConversionData GetConversionData(const TypeRef& type) {
  const Type* object = Private::Stored(type);
  return object != nullptr ? ToBaseOf(Private::RootOf(type.GetContext()), *object)
                           : ConversionData();
}

ConversionData GetConversionData(const Type* type) {
  return type != nullptr ? ToBaseOf(type->GetUnitRoot(), *type) : ConversionData();
}

ConversionData GetConversionData(unsigned typeTag) {
  return GetConversionData(OM::FromTag<Type>(typeTag));
}

}  // namespace Zanth::Part::Unit
