// QuantityRef: a quantity, such as "Displacement X", as seen in a context. A quantity hangs below a
// chain of parents that ends at a measure, so the handle can also stand for a measure or for
// Unitless. Contexts are as for MeasureRef.
//
//   const QuantityRef x = GetQuantity(part, "Displacement X");
//   x.GetParentQuantity();  // "Displacement"
//   x.GetRootMeasure();     // "Length"
//
// Handles own nothing. One whose object or context has been deleted, undone or closed is invalid.
#pragma once

#include <cstddef>
#include <vector>

#include "korv/memory.h"
#include "qelutils/export.h"
#include "qelutils/units/fwd.h"
#include "qelutils/units/measure_ref.h"

namespace Zanth::Part::Unit {

class QELUTILS_API QuantityRef : public Memory::Allocated {
 public:
  /// Empty and invalid.
  QuantityRef() = default;

  /// From the tag of a quantity or a measure. No object gives Unitless, and an object of another
  /// class an empty handle. Without a context the object is seen in its own root.
  explicit QuantityRef(unsigned tag);
  QuantityRef(std::nullptr_t, unsigned tag);
  QuantityRef(unsigned contextTag, unsigned tag);
  QuantityRef(const IRootObject* root, unsigned tag);

  /// The same in another context; raises kInvalidQuantityError for an invalid handle. The first
  /// form also refuses a user-defined one.
  QuantityRef(std::nullptr_t, const QuantityRef& quantity);
  QuantityRef(unsigned contextTag, const QuantityRef& quantity);
  QuantityRef(const IRootObject* root, const QuantityRef& quantity);
  QuantityRef(const OM::MethodicObject* context, const QuantityRef& quantity);

  /// Null gives an invalid handle.
  explicit QuantityRef(const Quantity* quantity);
  QuantityRef(const OM::MethodicObject* context, const Quantity* quantity);

  /// A null measure gives an invalid handle without a context, and Unitless with one.
  explicit QuantityRef(const Measure* measure);
  QuantityRef(const OM::MethodicObject* context, const Measure* measure);
  explicit QuantityRef(const MeasureRef& measure);
  QuantityRef(const OM::MethodicObject* context, const MeasureRef& measure);

  bool IsValid() const;

  /// By kind and name, whatever the contexts. Two invalid handles are equal.
  bool operator==(const QuantityRef& other) const;
  /// Invalid handles, then Unitless, then by the bytes of the names. A quantity and a measure are
  /// not ordered against each other: never sort a mix of them, or key a map on one.
  bool operator<(const QuantityRef& other) const;
  bool operator<=(const QuantityRef& other) const { return *this == other || *this < other; }
  bool operator>(const QuantityRef& other) const { return !(*this <= other); }
  bool operator>=(const QuantityRef& other) const { return *this == other || *this > other; }

  /// The root object of the context, or null after SetContext with none. These getters and the next
  /// six raise kInvalidQuantityError for an invalid handle.
  const OM::MethodicObject* GetContext() const;
  unsigned GetContextTag() const;

  /// The object as seen in the context, which copies it and its parents into a part on first need.
  /// Null and 0 where the handle stands for something else.
  Quantity* GetQuantity() const;
  Measure* GetMeasure() const;
  unsigned GetTag() const;

  /// The object that the handle was made from. A quantity that no longer exists is null, without
  /// an error.
  const Quantity* GetMyQuantity() const;
  const Measure* GetMyMeasure() const;
  unsigned GetMyTag() const;

  /// No context makes the context null, in which only objects of the system root are valid.
  void SetContext(unsigned contextTag);
  void SetContext(const OM::MethodicObject* context);

  /// The parent, seen in its own root; empty unless the handle stands for a quantity.
  QuantityRef GetParentQuantity() const;
  /// The measure at which the chain of parents ends; empty for an invalid handle. A chain that
  /// never ends raises kInvalidQuantityError, here and wherever else it is followed.
  MeasureRef GetRootMeasure() const;
  /// Whether the two chains of parents, the handles included, share a quantity.
  bool HasSameDerivedQuantity(QuantityRef& other);

  /// Whether the handle's own object belongs to its context.
  bool IsInContext() const;
  bool IsRepresentingMeasureObject() const;
  bool IsRepresentingUnitlessMeasure() const { return m_unitless; }
  bool IsUserDefined() const;

  /// 10 or 20 for a quantity with a decibel format, else 0.
  double GetDBFactor() const;
  bool IsDBSupported() const;

 protected:
  void ConstructQuantityRef();
  void ConstructQuantityRef(const Quantity* quantity, const IRootObject* root, bool useOwnRoot);
  void ConstructQuantityRef(const Measure* measure, const IRootObject* root, bool useOwnRoot);
  void ConstructQuantityRef(unsigned tag, const IRootObject* root, bool useOwnRoot);

 private:
  friend struct Private::Access;

  void SeeIn(const IRootObject* root);

  const Quantity* m_quantity = nullptr;
  const Measure* m_measure = nullptr;
  bool m_unitless = false;
  const OM::MethodicObject* m_context = nullptr;
};

using QuantityRefVector = std::vector<QuantityRef, Memory::SMAlloc<QuantityRef>>;

}  // namespace Zanth::Part::Unit
