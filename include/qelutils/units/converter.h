// A conversion between two unit types, worked out once, for callers that convert many values.
//
//   const Converter to_mm(inch, millimetre);
//   for (double& v : values) v = to_mm.Convert(v);
//
// Building one checks the dimensions and reads both unit types' data; converting a value then
// costs a multiplication and an addition. Empty handles, or unit types of other dimensions (which
// are reported), give the identity. The converter knows nothing of the unset value.
#pragma once

#include "korv/memory.h"
#include "qelutils/export.h"
#include "qelutils/units/type_ref.h"

namespace Zanth::Part::Unit {

class QELUTILS_API Converter : public Memory::Allocated {
 public:
  Converter() = default;
  Converter(const TypeRef& from, const TypeRef& to);
  Converter(unsigned fromTypeTag, unsigned toTypeTag);

  double Convert(double value) const { return value * m_factor + m_addend; }
  /// False when Convert changes no value.
  bool IsConversionNeeded() const { return m_active; }

 protected:
  /// Leaves the converter as it is when either handle is invalid or the dimensions differ.
  void SetConversionData(const TypeRef& from, const TypeRef& to);

 private:
  bool m_active = false;
  double m_factor = 1.0;
  double m_addend = 0.0;
};

/// From the base type of a unit type's measure to the unit type. Without a context, the base type
/// is that of the built-in units, which are metric.
class QELUTILS_API FromBaseConverter : public Converter {
 public:
  explicit FromBaseConverter(const TypeRef& type);
  explicit FromBaseConverter(unsigned typeTag);
  FromBaseConverter(unsigned contextTag, const TypeRef& type);
  FromBaseConverter(const OM::MethodicObject* context, const TypeRef& type);
  FromBaseConverter(const OM::MethodicObject* context, unsigned typeTag);
};

/// From a unit type to the base type of its measure.
class QELUTILS_API ToBaseConverter : public Converter {
 public:
  explicit ToBaseConverter(const TypeRef& type);
  explicit ToBaseConverter(unsigned typeTag);
  ToBaseConverter(unsigned contextTag, const TypeRef& type);
  ToBaseConverter(const OM::MethodicObject* context, const TypeRef& type);
  ToBaseConverter(const OM::MethodicObject* context, unsigned typeTag);
};

}  // namespace Zanth::Part::Unit
