#include "qelutils/units/measure_ref.h"

#include "model/access.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace {

constexpr const char* kSourceName = Private::kMeasureRefSource;

using Private::ContextOf;
using Private::IsUnitless;
using Private::RootObjectOf;
using Private::View;

constexpr const char* kInvalidSource =
    "Attempt to create a new MeasureRef from an invalid MeasureRef";
constexpr const char* kTypeWithoutRoot =
    "Attempt to create a MeasureRef with a Type that has no unit root";

MeasureRef Unitless() { return Private::GetSystemMeasureRef(QF_MEASURE_UNITLESS); }

const MeasureRef& Valid(const MeasureRef& measure, const char* message) {
  if (!measure.IsValid()) ERROR_raise(kSourceName, __LINE__, kInvalidMeasureError, "%s", message);
  return measure;
}

MeasureRef BuiltIn(QF_UNIT_MEASURE_TYPE_e type, const char* format) {
  const MeasureRef measure = Private::GetSystemMeasureRef(type);
  if (!measure.IsValid()) ERROR_raise(kSourceName, __LINE__, kInvalidMeasureError, format, type);
  return measure;
}

const OM::MethodicObject* CheckedContext(const OM::MethodicObject* context) {
  return RootObjectOf(Private::RequireRoot(
      context, "Attempt to create a MeasureRef with an invalid context", kSourceName));
}

const Measure* MeasureOfTagged(const Type& type) {
  if (type.GetUnitRoot() == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitTypeError, kTypeWithoutRoot);
  }
  const Measure* measure = Private::Access::MeasureOf(type);
  if (measure == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitTypeError,
                "Attempt to create a MeasureRef with a Type that has no valid measure");
  }
  return measure;
}

const Measure* UnlessUnitless(const Measure* measure) {
  return IsUnitless(*measure) ? nullptr : measure;
}

}  // namespace

MeasureRef::MeasureRef(QF_UNIT_MEASURE_TYPE_e type)
    : MeasureRef(
          BuiltIn(type, "Attempt to create a system MeasureRef with an invalid MeasureType %d")) {}

MeasureRef::MeasureRef(unsigned contextTag, const QF_UNIT_MEASURE_TYPE_e& type)
    : MeasureRef(
          BuiltIn(type, "Attempt to create a MeasureRef with invalid QF_UNIT_MEASURE_TYPE_t %d")) {
  m_context = CheckedContext(ContextOf(contextTag));
}

MeasureRef::MeasureRef(const OM::MethodicObject* context, const QF_UNIT_MEASURE_TYPE_e& type)
    : MeasureRef(BuiltIn(type, "Attempt to create a MeasureRef with invalid measure ID %d")) {
  m_context = CheckedContext(context);
}

MeasureRef::MeasureRef(unsigned tag) { ResolveTag(tag); }

MeasureRef::MeasureRef(std::nullptr_t, unsigned tag) : MeasureRef(tag) {
  m_context = RootObjectOf(nullptr);
}

MeasureRef::MeasureRef(unsigned contextTag, unsigned tag) {
  const bool named = OM::TagToTypedPointer(tag) != nullptr;
  const OM::MethodicObject* context = CheckedContext(named ? ContextOf(contextTag) : nullptr);
  ResolveTag(tag);
  m_context = context;
}

MeasureRef::MeasureRef(const IRootObject* root, unsigned tag) : MeasureRef(tag) {
  m_context = RootObjectOf(root);
}

MeasureRef::MeasureRef(std::nullptr_t, const MeasureRef& measure)
    : MeasureRef(Valid(measure.IsUserDefined() ? MeasureRef() : measure,
                       "Attempt to create a new system MeasureRef from an invalid MeasureRef")) {
  m_context = RootObjectOf(nullptr);
}

MeasureRef::MeasureRef(unsigned contextTag, const MeasureRef& measure)
    : MeasureRef(Valid(measure, "Attempt to create a MeasureRef from an invalid MeasureRef")) {
  m_context = CheckedContext(ContextOf(contextTag));
}

MeasureRef::MeasureRef(const IRootObject* root, const MeasureRef& measure)
    : MeasureRef(Valid(measure, kInvalidSource)) {
  m_context = RootObjectOf(root);
}

MeasureRef::MeasureRef(const OM::MethodicObject* context, const MeasureRef& measure)
    : MeasureRef(Valid(measure, kInvalidSource)) {
  m_context = CheckedContext(context);
}

MeasureRef::MeasureRef(const Measure* measure) {
  if (measure == nullptr) {
    *this = Unitless();
    return;
  }
  const IRootObject* root = measure->GetUnitRoot();
  if (root == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidMeasureError,
                "Attempt to create a MeasureRef with a Measure that has no unit root");
  }
  m_measure = measure;
  m_context = root->GetBaseOMObject();
}

MeasureRef::MeasureRef(const OM::MethodicObject* context, const Measure* measure)
    : m_measure(measure != nullptr ? measure : Unitless().m_measure),
      m_context(CheckedContext(context)) {}

MeasureRef::MeasureRef(const Type* type) {
  if (type != nullptr && type->GetUnitRoot() == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidMeasureError, kTypeWithoutRoot);
  }
  *this = type != nullptr ? type->GetMeasureRef() : Unitless();
}

MeasureRef::MeasureRef(const OM::MethodicObject* context, const Type* type) {
  const OM::MethodicObject* checked = CheckedContext(type != nullptr ? context : nullptr);
  *this = MeasureRef(type);
  m_context = checked;
}

// A unit type that is gone is taken as none.
MeasureRef::MeasureRef(const OM::MethodicObject* context, const TypeRef& type)
    : MeasureRef(context,
                 Private::IsAlive(Private::Stored(type)) ? Private::Stored(type) : nullptr) {}

MeasureRef::MeasureRef(unsigned contextTag, const Type* type)
    : MeasureRef(ContextOf(contextTag), type) {}

MeasureRef::MeasureRef(unsigned contextTag, const TypeRef& type)
    : MeasureRef(ContextOf(contextTag), type) {}

void MeasureRef::ResolveTag(unsigned tag) {
  const OM::Object* object = OM::TagToTypedPointer(tag);
  if (object == nullptr) {
    *this = Unitless();
  } else if (const auto* measure = OM::Cast<Measure>(object)) {
    *this = MeasureRef(measure);
  } else if (const auto* type = OM::Cast<Type>(object)) {
    *this = MeasureRef(MeasureOfTagged(*type));
  }
}

bool MeasureRef::IsValid() const {
  return Private::IsAlive(m_measure) && Private::IsValidContext(m_context, m_measure);
}

bool MeasureRef::operator==(const MeasureRef& other) const {
  const bool valid = IsValid();
  if (valid != other.IsValid()) return false;
  if (!valid || m_measure == other.m_measure) return true;
  return View(m_measure->GetNameChars()) == View(other.m_measure->GetNameChars()) &&
         m_measure->GetDimensions() == other.m_measure->GetDimensions();
}

bool MeasureRef::operator<(const MeasureRef& other) const {
  if (!other.IsValid()) return false;
  if (!IsValid()) return true;
  const MeasureRef unitless = Unitless();
  if (other == unitless) return false;
  if (*this == unitless) return true;
  return View(m_measure->GetNameChars()) < View(other.m_measure->GetNameChars());
}

const OM::MethodicObject* MeasureRef::GetContext() const {
  return Valid(*this, "Attempt to get the context of an invalid MeasureRef").m_context;
}

unsigned MeasureRef::GetContextTag() const { return OM_ask_object_tag(GetContext()); }

Measure* MeasureRef::GetMeasure() const {
  const Measure* own = GetMyMeasure();
  if (own == nullptr) return nullptr;
  const IRootObject* root = Private::RootOf(m_context);
  if (own->GetUnitRoot() == root) return const_cast<Measure*>(own);
  Measure* seen = root->GetMeasureObject(MeasureRef(own));
  return seen != nullptr ? seen : Private::CopyMeasureIntoContext(own, m_context);
}

const Measure* MeasureRef::GetMyMeasure() const {
  return UnlessUnitless(
      Valid(*this, "Attempt to get Measure object using an invalid MeasureRef").m_measure);
}

unsigned MeasureRef::GetTag() const { return GetMyTag() != 0 ? GetMeasure()->GetTag() : 0; }

unsigned MeasureRef::GetMyTag() const {
  return OM_ask_object_tag(UnlessUnitless(
      Valid(*this, "Attempt to get measure tag using an invalid MeasureRef").m_measure));
}

void MeasureRef::SetContext(unsigned contextTag) { SetContext(ContextOf(contextTag)); }

void MeasureRef::SetContext(const OM::MethodicObject* context) {
  constexpr const char* kNoRoot =
      "Attempt to set a measure unit context that does not have a unit root";
  m_context = context != nullptr ? RootObjectOf(Private::RequireRoot(context, kNoRoot, kSourceName))
                                 : nullptr;
}

QF_UNIT_MEASURE_TYPE_e MeasureRef::GetQfUnitMeasureType() const {
  // Read without a check of the context, but never from a measure that is gone.
  return Private::IsAlive(m_measure) ? m_measure->GetQfUnitMeasureType() : QF_MEASURE_INVALID;
}

bool MeasureRef::IsInContext() const {
  return IsValid() && m_measure->GetUnitRoot() == Private::RootOf(m_context);
}

bool MeasureRef::IsUserDefined() const { return IsValid() && m_measure->IsUserDefined(); }

std::size_t MeasureRef::hash_value() const {
  return IsValid() ? m_measure->GetName().hash_value() : 0;
}

}  // namespace Zanth::Part::Unit
