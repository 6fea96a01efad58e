/*
 * Works out the factor and addend that turn a value of one type into another, with the metric
 * system as common ground. The constructors end in SetConversionData, the two base converters
 * after first looking up the base type of the given type's own measure. The outcome is kept in
 * three members, where m_active tells whether the other two change a value.
 */
#include "qelutils/units/converter.h"

#include "model/access.h"
#include "qelutils/units/base_types.h"
#include "qelutils/units/conversion.h"
#include "qelutils/units/properties.h"

namespace Zanth::Part::Unit {
namespace {

constexpr const char* kSourceName = "Part_Unit_Converter";

TypeRef BaseTypeOf(const OM::MethodicObject* context, const TypeRef& type) {
  return GetBaseType(context, type.GetMeasureRef());
}

}  // namespace

Converter::Converter(const TypeRef& from, const TypeRef& to) { SetConversionData(from, to); }

Converter::Converter(unsigned fromTypeTag, unsigned toTypeTag)
    : Converter(TypeRef(fromTypeTag), TypeRef(toTypeTag)) {}

void Converter::SetConversionData(const TypeRef& from, const TypeRef& to) {
  const bool isFromValid = from.IsValid();
  const bool isToValid = to.IsValid();
  // With an empty handle on either side the members keep the values they already had.
  if (!isFromValid || !isToValid) return;
  if (GetDimensions(from) != GetDimensions(to)) {
    ERROR_assertion_failed(kSourceName, __LINE__, "Always condition false: %s",
                           "(!isFromValid ) || (!isToValid) || (Part::Unit::GetDimensions("
                           "fromTypeRef) == Part::Unit::GetDimensions(toTypeRef))");
    return;
  }
  // Both types are read against the same system, so dividing one by the other cancels the metric
  // step.
  ConversionData data = GetConversionData(METRIC_UNIT_SYSTEM, from);
  data /= GetConversionData(METRIC_UNIT_SYSTEM, to);
  m_factor = data.GetFactor();
  m_addend = data.GetAddend();
  // The comparison is exact: factor 1 with addend 0 is inactive, while factor 1 with addend 273.15
  // is active.
  m_active = m_factor != 1.0 || m_addend != 0.0;
}

// The system root's context, whose base system is metric.
#define UNITS_BASE_CONVERTER(Class, first, second)                       \
  Class::Class(const TypeRef& type)                                      \
      : Class(static_cast<const OM::MethodicObject*>(nullptr), type) {}  \
  Class::Class(unsigned typeTag) : Class(TypeRef(typeTag)) {}            \
  Class::Class(unsigned contextTag, const TypeRef& type)                 \
      : Class(Private::ContextOf(contextTag), type) {}                   \
  Class::Class(const OM::MethodicObject* context, unsigned typeTag)      \
      : Class(context, TypeRef(typeTag)) {}                              \
  Class::Class(const OM::MethodicObject* context, const TypeRef& type) { \
    const TypeRef base = BaseTypeOf(context, type);                      \
    SetConversionData(first, second);                                    \
  }

// The last two arguments are names inside the constructor body, so their order alone sets the
// direction.
UNITS_BASE_CONVERTER(FromBaseConverter, base, type)
UNITS_BASE_CONVERTER(ToBaseConverter, type, base)

}  // namespace Zanth::Part::Unit
