// MeasureRef: a measure, such as length, as seen in a context.
//
//   const MeasureRef length(part, QF_MEASURE_LENGTH);
//   length.GetMyMeasure();  // the built-in object; creates nothing
//   length.GetMeasure();    // the part's own object, made on first need
//
// A context is any object with a unit root: a part, an object in it, or the system root object. A
// null context, a context tag of 0 and a tag that names nothing mean the system root. A context
// without a unit root raises kInvalidUnitContextError.
//
// Handles own nothing. One whose measure or context has been deleted, undone or closed is invalid.
// They belong to the thread that drives the object manager.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "korv/memory.h"
#include "qelutils/export.h"
#include "qelutils/units/fwd.h"
#include "qelutils/units/measure_types.h"

namespace Zanth::Part::Unit {

class QELUTILS_API MeasureRef : public Memory::Allocated {
 public:
  /// Empty and invalid.
  MeasureRef() = default;

  /// A built-in measure; raises kInvalidMeasureError for any other number.
  explicit MeasureRef(QF_UNIT_MEASURE_TYPE_e type);
  MeasureRef(unsigned contextTag, const QF_UNIT_MEASURE_TYPE_e& type);
  MeasureRef(const OM::MethodicObject* context, const QF_UNIT_MEASURE_TYPE_e& type);

  /// From the tag of a measure or of one of its unit types. No object gives Unitless, and an object
  /// of another class an invalid handle. Without a context the measure is seen in its own root.
  explicit MeasureRef(unsigned tag);
  MeasureRef(std::nullptr_t, unsigned tag);
  MeasureRef(unsigned contextTag, unsigned tag);
  MeasureRef(const IRootObject* root, unsigned tag);

  /// The same measure in another context; raises kInvalidMeasureError for an invalid handle. The
  /// first form also refuses a user-defined measure.
  MeasureRef(std::nullptr_t, const MeasureRef& measure);
  MeasureRef(unsigned contextTag, const MeasureRef& measure);
  MeasureRef(const IRootObject* root, const MeasureRef& measure);
  MeasureRef(const OM::MethodicObject* context, const MeasureRef& measure);

  /// Null gives Unitless.
  explicit MeasureRef(const Measure* measure);
  MeasureRef(const OM::MethodicObject* context, const Measure* measure);

  /// The measure of a unit type. No type gives Unitless, seen in the system root.
  explicit MeasureRef(const Type* type);
  MeasureRef(unsigned contextTag, const Type* type);
  MeasureRef(unsigned contextTag, const TypeRef& type);
  MeasureRef(const OM::MethodicObject* context, const Type* type);
  MeasureRef(const OM::MethodicObject* context, const TypeRef& type);

  bool IsValid() const;

  /// By name and dimensions, whatever the contexts. Two invalid handles are equal.
  bool operator==(const MeasureRef& other) const;
  /// Invalid handles, then Unitless, then the others by the bytes of their names.
  bool operator<(const MeasureRef& other) const;
  bool operator<=(const MeasureRef& other) const { return *this == other || *this < other; }
  bool operator>(const MeasureRef& other) const { return !(*this <= other); }
  bool operator>=(const MeasureRef& other) const { return *this == other || *this > other; }

  /// The root object of the context, or null after SetContext with none. These getters and the next
  /// four raise kInvalidMeasureError for an invalid handle.
  const OM::MethodicObject* GetContext() const;
  unsigned GetContextTag() const;

  /// The measure as seen in the context, which copies it into a part on first need. Null and 0 for
  /// Unitless.
  Measure* GetMeasure() const;
  unsigned GetTag() const;

  /// The measure that the handle was made from. Null and 0 for Unitless.
  const Measure* GetMyMeasure() const;
  unsigned GetMyTag() const;

  /// No context makes the context null, in which only measures of the system root are valid.
  void SetContext(unsigned contextTag);
  void SetContext(const OM::MethodicObject* context);

  /// QF_MEASURE_INVALID for an empty handle and for one whose measure no longer exists.
  QF_UNIT_MEASURE_TYPE_e GetQfUnitMeasureType() const;
  /// Whether the handle's own measure belongs to its context.
  bool IsInContext() const;
  bool IsUserDefined() const;

  /// Agrees with equality; 0 for an invalid handle.
  std::size_t hash_value() const;

 private:
  friend struct Private::Access;

  void ResolveTag(unsigned tag);

  const Measure* m_measure = nullptr;
  const OM::MethodicObject* m_context = nullptr;
};

using MeasureRefVector = std::vector<MeasureRef, Memory::SMAlloc<MeasureRef>>;

}  // namespace Zanth::Part::Unit

template <>
struct std::hash<Zanth::Part::Unit::MeasureRef> {
  std::size_t operator()(const Zanth::Part::Unit::MeasureRef& measure) const {
    return measure.hash_value();
  }
};
