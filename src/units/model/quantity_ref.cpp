/*
 * Implements a handle that stands for a quantity, a measure or Unitless, seen from a context. The
 * constructors funnel into the ConstructQuantityRef overloads, which set what the handle stands
 * for, and into SeeIn, which sets the context. IsValid checks both parts again on each call, and
 * most getters raise through Valid when it fails. The getters with "My" in their names give the
 * stored object, while GetQuantity, GetMeasure and GetTag give its counterpart in the context,
 * which for a quantity may mean copying it into that part.
 */
#include "qelutils/units/quantity_ref.h"

#include <algorithm>
#include <unordered_set>

#include "model/access.h"
#include "qelutils/units/quantity.h"
#include "qelutils/units/system_quantities.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace {

constexpr const char* kSourceName = Private::kQuantityRefSource;

using Private::ContextOf;
using Private::IsAlive;
using Private::View;

constexpr const char* kInvalidSource =
    "Attempt to create a new QuantityRef from an invalid QuantityRef";
constexpr const char* kNoTag =
    "Attempt to get Quantity or Measure tag using an invalid QuantityRef";
constexpr const char* kNoQuantity = "Attempt to get Quantity object using an invalid QuantityRef";

// Returns its argument so that a check can sit inside an expression or a constructor's initializer
// list. The result is a reference, so a temporary passed in lives only to the end of that full
// expression.
const QuantityRef& Valid(const QuantityRef& quantity, const char* message) {
  if (!quantity.IsValid()) ERROR_raise(kSourceName, __LINE__, kInvalidQuantityError, "%s", message);
  return quantity;
}

const IRootObject* CheckedRoot(const OM::MethodicObject* context) {
  return Private::RequireRoot(context, "Attempt to create a QuantityRef with an invalid context",
                              kSourceName);
}

template <class Unit>
std::string_view NameOf(const Unit* unit) {
  // The view points into the unit's own characters, so it must not outlive the unit or a change of
  // its name.
  return View(unit->GetNameChars());
}

// The quantities among a handle and its parents.
std::vector<const Quantity*> QuantitiesFrom(const QuantityRef& start) {
  std::vector<const Quantity*> quantities;
  const QuantityRefVector chain = Private::ParentChain(start);
  // The last handle is left out: it is the end of the chain, which GetRootMeasure reads for its
  // measure. Writing i + 1 < size instead of i < size - 1 matters for an empty chain, where the
  // unsigned subtraction would wrap round.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i)
    quantities.push_back(Private::Stored(chain[i]));
  return quantities;
}

}  // namespace

QuantityRef::QuantityRef(unsigned tag) { ConstructQuantityRef(tag, nullptr, true); }

QuantityRef::QuantityRef(std::nullptr_t, unsigned tag) {
  ConstructQuantityRef(tag, nullptr, false);
}

QuantityRef::QuantityRef(unsigned contextTag, unsigned tag) {
  // A context is demanded only when the tag names an object. A tag that resolves to nothing gives
  // Unitless, whatever the context tag is.
  const bool named = OM::TagToTypedPointer(tag) != nullptr;
  ConstructQuantityRef(tag, named ? CheckedRoot(ContextOf(contextTag)) : nullptr, false);
}

QuantityRef::QuantityRef(const IRootObject* root, unsigned tag) {
  ConstructQuantityRef(tag, root, false);
}

// A user-defined quantity is replaced by a default-constructed handle before the check, so its own
// identity never reaches the new handle. The choice makes a temporary, which lives long enough for
// the delegated copy to read it. The copied context is then overwritten with that of a null root.
QuantityRef::QuantityRef(std::nullptr_t, const QuantityRef& quantity)
    : QuantityRef(Valid(quantity.IsUserDefined() ? QuantityRef() : quantity,
                        "Attempt to create a new system QuantityRef from an invalid QuantityRef")) {
  SeeIn(nullptr);
}

QuantityRef::QuantityRef(unsigned contextTag, const QuantityRef& quantity)
    : QuantityRef(Valid(quantity, "Attempt to create a QuantityRef from an invalid QuantityRef")) {
  // The copy brings the old handle's context with it, so SeeIn has to run after the delegated
  // constructor.
  SeeIn(CheckedRoot(ContextOf(contextTag)));
}

QuantityRef::QuantityRef(const IRootObject* root, const QuantityRef& quantity)
    : QuantityRef(Valid(quantity, kInvalidSource)) {
  SeeIn(root);
}

QuantityRef::QuantityRef(const OM::MethodicObject* context, const QuantityRef& quantity)
    : QuantityRef(Valid(quantity, kInvalidSource)) {
  SeeIn(CheckedRoot(context));
}

QuantityRef::QuantityRef(const Quantity* quantity) {
  ConstructQuantityRef(quantity, nullptr, true);
}

QuantityRef::QuantityRef(const OM::MethodicObject* context, const Quantity* quantity) {
  ConstructQuantityRef(quantity, CheckedRoot(context), false);
}

QuantityRef::QuantityRef(const Measure* measure) { ConstructQuantityRef(measure, nullptr, true); }

QuantityRef::QuantityRef(const OM::MethodicObject* context, const Measure* measure) {
  const IRootObject* root = CheckedRoot(context);
  // With a context given, a null measure means Unitless. The constructor that takes a measure
  // alone differs: there a null measure leaves m_unitless false and yields no Unitless handle.
  measure != nullptr ? ConstructQuantityRef(measure, root, false) : ConstructQuantityRef();
}

QuantityRef::QuantityRef(const MeasureRef& measure) {
  const Measure* object = measure.GetMyMeasure();
  object != nullptr ? ConstructQuantityRef(object, nullptr, true) : ConstructQuantityRef();
}

QuantityRef::QuantityRef(const OM::MethodicObject* context, const MeasureRef& measure) {
  const IRootObject* root = CheckedRoot(context);
  const Measure* object = measure.GetMyMeasure();
  object != nullptr ? ConstructQuantityRef(object, root, false) : ConstructQuantityRef();
}

void QuantityRef::ConstructQuantityRef() {
  m_unitless = true;
  SeeIn(nullptr);
}

void QuantityRef::ConstructQuantityRef(const Quantity* quantity, const IRootObject* root,
                                       bool useOwnRoot) {
  // The object's own root is looked up even when a root is passed in, because an object without
  // one is refused in either case.
  const IRootObject* own = quantity != nullptr ? quantity->GetUnitRoot() : nullptr;
  if (quantity != nullptr && own == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidQuantityError,
                "Attempt to create a QuantityRef with a Quantity that has no unit root");
  }
  m_quantity = quantity;
  // A root passed in wins. With none, useOwnRoot decides: true sees the quantity from the root
  // that owns it, false stores the context of a null root.
  SeeIn(root == nullptr && useOwnRoot ? own : root);
}

void QuantityRef::ConstructQuantityRef(const Measure* measure, const IRootObject* root,
                                       bool useOwnRoot) {
  const IRootObject* own = measure != nullptr ? measure->GetUnitRoot() : nullptr;
  if (measure != nullptr && own == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidMeasureError,
                "Attempt to create a QuantityRef with a Measure that has no unit root");
  }
  // A unitless measure is folded into the flag and its pointer dropped, so Unitless has a single
  // form. The comparisons, IsInContext and IsRepresentingMeasureObject rely on this: none of them
  // has to ask a stored measure whether it is unitless.
  m_unitless = measure != nullptr && Private::IsUnitless(*measure);
  m_measure = m_unitless ? nullptr : measure;
  SeeIn(root == nullptr && useOwnRoot ? own : root);
}

void QuantityRef::ConstructQuantityRef(unsigned tag, const IRootObject* root, bool useOwnRoot) {
  const OM::Object* object = OM::TagToTypedPointer(tag);
  if (object == nullptr) {
    ConstructQuantityRef();
  } else if (const auto* quantity = OM::Cast<Quantity>(object)) {
    ConstructQuantityRef(quantity, root, useOwnRoot);
  } else if (const auto* measure = OM::Cast<Measure>(object)) {
    ConstructQuantityRef(measure, root, useOwnRoot);
  }
}

void QuantityRef::SeeIn(const IRootObject* root) {
  // What is kept is the object of the root, not the object the caller passed. Two handles made
  // from different objects under one root therefore share the same context.
  m_context = Private::RootObjectOf(root);
  OM_assert_ptr_class(m_context, OM::MethodicObjectClassId);
}

// Nothing is cached: an object deleted after the handle was made turns the handle invalid at the
// next call. The object is tested for being alive before it is used in the context check.
bool QuantityRef::IsValid() const {
  if (m_quantity != nullptr)
    return IsAlive(m_quantity) && Private::IsValidContext(m_context, m_quantity);
  if (m_measure != nullptr)
    return IsAlive(m_measure) && Private::IsValidContext(m_context, m_measure);
  return m_unitless && Private::IsValidContext(m_context, nullptr);
}

// Compares by name, not by address, so a quantity and its copy in another part are equal. Contexts
// play no part beyond validity. Two invalid handles are equal, and a quantity never equals a
// measure, even one of the same name.
bool QuantityRef::operator==(const QuantityRef& other) const {
  const bool valid = IsValid();
  if (valid != other.IsValid()) return false;
  if (!valid) return true;
  if (m_quantity && other.m_quantity) return NameOf(m_quantity) == NameOf(other.m_quantity);
  if (m_measure && other.m_measure) return NameOf(m_measure) == NameOf(other.m_measure);
  return m_unitless && other.m_unitless;
}

// Invalid handles come first, then Unitless, then the named ones. The early returns also keep the
// order strict: two invalid handles or two Unitless ones are not less than each other. Quantities
// are ordered by name among themselves, and so are measures.
bool QuantityRef::operator<(const QuantityRef& other) const {
  if (!other.IsValid()) return false;
  if (!IsValid()) return true;
  if (other.m_unitless) return false;
  if (m_unitless) return true;
  if (m_quantity && other.m_quantity) return NameOf(m_quantity) < NameOf(other.m_quantity);
  return m_measure && other.m_measure && NameOf(m_measure) < NameOf(other.m_measure);
}

const OM::MethodicObject* QuantityRef::GetContext() const {
  return Valid(*this, "Attempt to get the context of an invalid QuantityRef").m_context;
}

unsigned QuantityRef::GetContextTag() const { return OM_ask_object_tag(GetContext()); }

Quantity* QuantityRef::GetQuantity() const {
  if (Valid(*this, kNoQuantity).m_quantity == nullptr) return nullptr;
  if (IsInContext()) return const_cast<Quantity*>(m_quantity);
  // The search uses a fresh handle that sees the quantity from its own root. If the context's root
  // has no match, the quantity is copied in, so this const getter can add an object to the part.
  // Callers who must not change the part should use GetMyQuantity.
  Quantity* seen = Private::RootOf(m_context)->GetQuantityObject(QuantityRef(m_quantity));
  return seen != nullptr ? seen : Private::CopyQuantityIntoContext(m_quantity, m_context);
}

Measure* QuantityRef::GetMeasure() const {
  return GetMyMeasure() != nullptr ? MeasureRef(m_context, m_measure).GetMeasure() : nullptr;
}

unsigned QuantityRef::GetTag() const {
  if (Valid(*this, kNoTag).m_quantity != nullptr) return GetQuantity()->GetTag();
  return OM_ask_object_tag(GetMeasure());
}

// A deleted quantity gives null here instead of an error. Other invalid states, such as a context
// that no longer fits, still raise through Valid.
const Quantity* QuantityRef::GetMyQuantity() const {
  if (m_quantity != nullptr && !IsAlive(m_quantity)) return nullptr;
  return Valid(*this, kNoQuantity).m_quantity;
}

const Measure* QuantityRef::GetMyMeasure() const {
  return Valid(*this, "Attempt to get Measure object using an invalid QuantityRef").m_measure;
}

unsigned QuantityRef::GetMyTag() const {
  if (Valid(*this, kNoTag).m_quantity != nullptr) return m_quantity->GetTag();
  return OM_ask_object_tag(m_measure);
}

void QuantityRef::SetContext(unsigned contextTag) { SetContext(ContextOf(contextTag)); }

void QuantityRef::SetContext(const OM::MethodicObject* context) {
  // Null clears the context directly and needs no unit root. A context that is not null must have
  // one, or RequireRoot refuses it.
  if (context == nullptr) {
    m_context = nullptr;
  } else {
    SeeIn(Private::RequireRoot(
        context, "Attempt to set a Quantity or Measure unit context that does not have a unit root",
        kSourceName));
  }
}

QuantityRef QuantityRef::GetParentQuantity() const {
  const Quantity* quantity = GetMyQuantity();
  // The parent is built from its tag alone, so it is seen from its own root and not from this
  // handle's context. A handle that holds no quantity returns the default handle.
  return quantity != nullptr ? QuantityRef(quantity->GetReferencingObjectTag()) : QuantityRef();
}

MeasureRef QuantityRef::GetRootMeasure() const {
  // The chain must hold at least one handle, since back() has no meaning on an empty vector.
  const QuantityRef last = Private::ParentChain(*this).back();
  // Unitless has no measure here, and the handle of a null measure is Unitless.
  return last.IsValid() ? MeasureRef(last.m_measure) : MeasureRef();
}

// True when the two parent chains share a quantity name at any level, the starting quantities
// included. With chains A, B and C, B, the name B is enough. A handle that is a measure or
// Unitless adds no names, so the result is then false.
bool QuantityRef::HasSameDerivedQuantity(QuantityRef& other) {
  std::unordered_set<std::string_view> names;
  for (const Quantity* quantity : QuantitiesFrom(*this)) names.insert(NameOf(quantity));
  return !names.empty() &&
         std::ranges::any_of(QuantitiesFrom(other), [&](const Quantity* quantity) {
           return names.contains(NameOf(quantity));
         });
}

bool QuantityRef::IsInContext() const {
  if (!IsValid()) return false;
  // Unitless belongs to no root, so it counts as being in each valid context.
  if (m_unitless) return true;
  const IRootObject* own = m_quantity ? m_quantity->GetUnitRoot() : m_measure->GetUnitRoot();
  return own == Private::RootOf(m_context);
}

bool QuantityRef::IsRepresentingMeasureObject() const { return GetMyMeasure() != nullptr; }

bool QuantityRef::IsUserDefined() const {
  return IsValid() &&
         ((m_quantity && m_quantity->IsUserDefined()) || (m_measure && m_measure->IsUserDefined()));
}

double QuantityRef::GetDBFactor() const {
  // Valid is not called here, so a handle to a deleted quantity gives 0.0 rather than an error.
  // Callers must treat 0.0 as "no factor" and not divide by it.
  const DBFormat format = IsAlive(m_quantity) ? m_quantity->GetDBFormatType() : NO_DB_FORMAT;
  if (format == DB_FORMAT_FACTOR_10) return 10.0;
  return format == DB_FORMAT_FACTOR_20 ? 20.0 : 0.0;
}

bool QuantityRef::IsDBSupported() const {
  return IsAlive(m_quantity) && m_quantity->GetDBFormatType() != NO_DB_FORMAT;
}

}  // namespace Zanth::Part::Unit
