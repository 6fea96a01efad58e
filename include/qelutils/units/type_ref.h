// TypeRef: a unit type, such as the inch, as seen in a context. Contexts are as for MeasureRef.
//
//   const TypeRef inch = GetTypeWithName(MeasureRef(part, QF_MEASURE_LENGTH), "Inch");
//   const unsigned tag = inch.GetTag();  // of the part's own copy, made on first need
//
// Handles own nothing. One whose type or context has been deleted, undone or closed is invalid,
// and its getters answer as those of an empty handle.
#pragma once

#include <vector>

#include "korv/memory.h"
#include "qelutils/export.h"
#include "qelutils/units/fwd.h"
#include "qelutils/units/measure_ref.h"

namespace Zanth::Part::Unit {

class QELUTILS_API TypeRef : public Memory::Allocated {
 public:
  /// Empty and invalid, as is a handle made from no type or from the tag of something else.
  TypeRef() = default;

  /// Seen in the type's own root; raises kInvalidUnitContextError when it has none.
  explicit TypeRef(unsigned typeTag);
  explicit TypeRef(const Type* type);

  /// Raises kInvalidUnitContextError for a context without a unit root.
  TypeRef(unsigned contextTag, unsigned typeTag);
  TypeRef(unsigned contextTag, const Type* type);
  TypeRef(const OM::MethodicObject* context, const Type* type);

  bool IsValid() const;

  /// By context, name and measure. An invalid handle equals nothing, not even itself.
  bool operator==(const TypeRef& other) const;

  /// The root object of the context; null and 0 in an empty handle.
  const OM::MethodicObject* GetContext() const { return m_context; }
  unsigned GetContextTag() const;

  /// No context means the system root object.
  void SetContext(unsigned contextTag);
  void SetContext(const OM::MethodicObject* context);

  /// The type as seen in the context, which copies it and its measure into a part on first need.
  /// Null and 0 for an empty handle.
  Type* GetType() const;
  unsigned GetTag() const;

  /// The position within a built-in measure, from 1; -1 for a custom type, 0 for an empty handle.
  int GetId() const;
  /// Seen in the type's own root. Unitless for an empty handle.
  MeasureRef GetMeasureRef() const;

  bool IsMetric() const;
  bool IsEnglish() const;
  bool IsSi() const;
  bool IsUserDefined() const;
  /// Whether the handle's own type belongs to its context.
  bool IsInContext() const;

 private:
  friend struct Private::Access;

  const Type* m_type = nullptr;
  const OM::MethodicObject* m_context = nullptr;
};

using TypeRefVector = std::vector<TypeRef, Memory::SMAlloc<TypeRef>>;

}  // namespace Zanth::Part::Unit
