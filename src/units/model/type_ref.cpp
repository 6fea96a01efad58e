#include "qelutils/units/type_ref.h"

#include <atomic>
#include <cstdint>
#include <string_view>

#include "korv/om/object.h"
#include "model/access.h"
#include "model/kept_answers.h"
#include "qelutils/units/custom_measure.h"
#include "qelutils/units/system_measure.h"
#include "qelutils/units/system_units.h"

namespace Zanth::Part::Unit {
namespace {

constexpr const char* kSourceName = Private::kTypeRefSource;

const OM::MethodicObject* CheckedContext(const OM::MethodicObject* context) {
  return Private::RootObjectOf(Private::RequireRoot(
      context, "Attempt to set a unit type context that does not have a unit root", kSourceName));
}

// Every conversion by handle asks this, so the measures that hold their types in a list are asked
// by address, without reading each entry as a type.
}  // namespace

const OM::PointerVla<Type>* Private::TypeListOf(const Measure* measure) {
  if (measure == nullptr) return nullptr;
  const int classId = measure->GetClassId();
  if (classId == SystemMeasureClassId || classId == CustomMeasureClassId) {
    return &static_cast<const BasicMeasure*>(measure)->GetTypesRange();
  }
  if (classId == ProxySystemMeasureClassId) {
    return &static_cast<const ProxySystemMeasure*>(measure)->GetTypesRange();
  }
  return nullptr;
}

bool Private::Lists(const Measure* measure, const Type* type) {
  if (measure == nullptr) return false;
  if (const OM::PointerVla<Type>* list = TypeListOf(measure)) {
    // A type stays where it was listed, so the place where it was found last is tried first.
    std::atomic<int>& listedAt = Access::ListedAt(*type);
    if (list->RefersAt(listedAt.load(std::memory_order_relaxed), type)) return true;
    const int position = list->PositionOf(type);
    listedAt.store(position, std::memory_order_relaxed);
    return position >= 0;
  }
  return Private::FindType(*measure, [type](const Type& listed) { return &listed == type; }) !=
         nullptr;
}

namespace {

// A type that undo, deletion or the closing of its part has taken away answers as no type.
bool Living(const Type* type) { return Private::IsAlive(type); }

}  // namespace

TypeRef::TypeRef(unsigned typeTag) : TypeRef(OM::FromTag<Type>(typeTag)) {}

TypeRef::TypeRef(const Type* type) : m_type(type) {
  if (type == nullptr) return;
  const IRootObject* root = type->GetUnitRoot();
  if (root == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kInvalidUnitContextError,
                "Attempt to create a TypeRef with a Type that has no unit root");
  }
  m_context = root->GetBaseOMObject();
}

TypeRef::TypeRef(unsigned contextTag, unsigned typeTag)
    : TypeRef(contextTag, OM::FromTag<Type>(typeTag)) {}

TypeRef::TypeRef(unsigned contextTag, const Type* type) : m_type(type) {
  // Unlike a context object, a context tag is checked even when there is no type.
  const OM::MethodicObject* context = CheckedContext(Private::ContextOf(contextTag));
  if (type != nullptr) m_context = context;
}

TypeRef::TypeRef(const OM::MethodicObject* context, const Type* type)
    : m_type(type), m_context(type != nullptr ? CheckedContext(context) : nullptr) {}

bool TypeRef::IsValid() const {
  return Private::IsAlive(m_type) && Private::IsValidContext(m_context, nullptr);
}

bool TypeRef::operator==(const TypeRef& other) const {
  if (!IsValid() || !other.IsValid() || m_context != other.m_context) return false;
  return Private::View(m_type->GetNameChars()) == Private::View(other.m_type->GetNameChars()) &&
         m_type->AskMeasure() == other.m_type->AskMeasure();
}

unsigned TypeRef::GetContextTag() const {
  return Private::IsAlive(m_context) ? OM_ask_object_tag(m_context) : 0;
}

void TypeRef::SetContext(unsigned contextTag) { SetContext(Private::ContextOf(contextTag)); }

void TypeRef::SetContext(const OM::MethodicObject* context) { m_context = CheckedContext(context); }

namespace {

// Conversions see the same few handles over and over, and while no object changes a handle sees
// what it saw before. So the handles that see their own type, or a type that their part held
// already, are kept with what they saw; a kept answer never says more than a fresh look would.
struct Handle {
  const Type* type = nullptr;
  const OM::MethodicObject* context = nullptr;
  // Both compared, without a branch between them.
  bool operator==(const Handle& other) const {
    return (type == other.type) & (context == other.context);
  }
};

struct SpreadHandle {
  std::uint64_t operator()(const Handle& handle) const {
    return reinterpret_cast<std::uintptr_t>(handle.type) ^
           (reinterpret_cast<std::uintptr_t>(handle.context) >> 4);
  }
};

// What a handle saw: the type, null for its own, with the type's measure, and the type's metric
// data once a conversion has read them. An answer that only a conversion gives is never given to
// GetType, which copies the type instead.
struct Sight {
  Type* seen = nullptr;
  const Measure* measure = nullptr;
  double factor = 1;
  double addend = 0;
  bool hasMetric = false;
  bool toConvertOnly = false;
};

using KeptHandles = Private::KeptAnswers<Handle, Sight, SpreadHandle>;

// Constant from the start and never destroyed, so that it needs no guard and serves at any time.
constinit KeptHandles g_seenHandles;

// The measure of the name of `own` that a part's root lists, found without building the table's
// index of names, which is an object of the part. Null when the part has none yet.
const Measure* ListedIn(const IRootObject& root, const Measure& own) {
  const MeasuresTable* table = root.GetMeasuresTable();
  if (table == nullptr) return nullptr;
  const std::string_view name = Private::View(own.GetNameChars());
  const OM::PointerVla<Measure>& list = Private::Access::MeasureListOf(*table);
  for (int i = 0; i < list.size(); ++i) {
    const Measure* measure = list[i];
    if (measure != nullptr && Private::View(measure->GetNameChars()) == name) return measure;
  }
  return nullptr;
}

// What seeing `type` in a part other than its own answers, found without making anything: the
// part's type of that name, or else the type itself, whose copy would carry its data. Every
// conversion sees so, on any thread: copying makes objects in a part that other threads may be
// reading, or that belongs to another thread.
Private::SeenType SeenUnmade(const Type& type, const Measure* own, const IRootObject& root) {
  const Measure* here = own == nullptr                ? nullptr
                        : own->GetUnitRoot() == &root ? own
                                                      : ListedIn(root, *own);
  const UString name = type.GetName();
  Type* resident = here == nullptr ? nullptr : Private::FindType(*here, [&](const Type& each) {
    return name.equal_i(Private::View(each.GetNameChars()));
  });
  Type* seen = resident != nullptr ? resident : const_cast<Type*>(&type);
  return {seen, Private::Access::MeasureOf(*seen)};
}

// Whether GetType, which copies, answers as a conversion does for a handle of `type` that sees
// `resident`, its part's type of that name: it finds the same type there without copying it, and
// reports nothing, since neither is a custom type. Where the conversion sees the type itself,
// GetType would copy it instead.
bool CopyingAnswersAlike(const Type& type, const Type* resident) {
  return resident != nullptr && resident != &type && !type.IsUserDefined() &&
         !resident->IsUserDefined();
}

// What a kept answer holds for the type seen: null for the handle's own.
Type* SeenOther(const Type* asked, Type* seen) { return seen != asked ? seen : nullptr; }

// The answer worked out afresh; `keep` tells whether it may be kept for the handle, once no
// object changed while it was found.
Private::SeenType Look(const Type* type, const OM::MethodicObject* context, Private::Seeing seeing,
                       bool& keep) {
  using Private::Access;
  keep = false;
  if (!Living(type) || !Private::IsValidContext(context, nullptr)) return {};
  // A type at home needs no handle to find its measure, and every conversion comes this way.
  const Measure* own = Access::MeasureOf(*type);
  const Measure* measure = own;
  const IRootObject* root = context != nullptr ? context->GetUnitRoot() : nullptr;
  // A conversion copies nothing. The system root is never copied into, and is seen as GetType
  // sees it.
  const bool unmade =
      seeing == Private::Seeing::kToConvert && root != nullptr && !Private::IsSystemRoot(root);
  // Seen without making anything, the answer depends on the objects alone and is kept like any
  // other: a copy made later moves the change count.
  const auto seenUnmade = [&](const Measure* from) {
    Private::SeenType seen = SeenUnmade(*type, from, *root);
    seen.toConvertOnly = !CopyingAnswersAlike(*type, seen.type);
    keep = true;
    return seen;
  };
  if (context != nullptr && (measure == nullptr || measure->GetUnitRoot() != root)) {
    if (unmade) return seenUnmade(own);
    measure = MeasureRef(context, type->AskMeasure()).GetMeasure();
  }
  if (context == nullptr || Private::Lists(measure, type)) {
    keep = true;
    return {const_cast<Type*>(type), own};
  }
  if (unmade) return seenUnmade(measure);
  // A copy made here moves the change count, so that only a type found there already is kept.
  Type* copy = Private::CopyTypeIntoContext(type, context);
  keep = CopyingAnswersAlike(*type, copy);
  return {copy, copy != nullptr ? Access::MeasureOf(*copy) : nullptr};
}

}  // namespace

Private::SeenType Private::See(const Type* type, const OM::MethodicObject* context, Seeing seeing) {
  if (type == nullptr) return {};
  const std::uint64_t changes = OM_ask_change_count();
  const Handle key{type, context};
  KeptHandles::Entry kept;
  if (g_seenHandles.Find(key, changes, kept) &&
      (seeing == Seeing::kToConvert || !kept.value.toConvertOnly)) {
    return {kept.value.seen != nullptr ? kept.value.seen : const_cast<Type*>(type),
            kept.value.measure,
            kept.value.factor,
            kept.value.addend,
            type,
            context,
            changes,
            kept.value.hasMetric,
            true,
            kept.value.toConvertOnly};
  }
  bool keep = false;
  Private::SeenType seen = Look(type, context, seeing, keep);
  // Looking may have made a measure in the part, and then the count has moved.
  if (keep && OM_ask_change_count() == changes) {
    Sight sight{SeenOther(type, seen.type), seen.measure};
    sight.toConvertOnly = seen.toConvertOnly;
    g_seenHandles.Keep(key, changes, sight);
    seen.kept = true;
    seen.asked = type;
    seen.context = context;
    seen.changes = changes;
  }
  return seen;
}

Private::SeenType Private::SeeInContext(const TypeRef& handle) {
  return See(Access::TypeOf(handle), Access::ContextOf(handle));
}

ConversionData Private::ReadMetricData(SeenType& seen) {
  const ConversionData data = seen.type->GetConversionData(METRIC_UNIT_SYSTEM);
  seen.factor = data.GetFactor();
  seen.addend = data.GetAddend();
  seen.hasMetric = true;
  // Reading changes no object; should it, the count has moved and nothing is kept.
  if (seen.kept && OM_ask_change_count() == seen.changes) {
    g_seenHandles.Keep({seen.asked, seen.context}, seen.changes,
                       {SeenOther(seen.asked, seen.type), seen.measure, seen.factor, seen.addend,
                        true, seen.toConvertOnly});
  }
  return data;
}

Type* TypeRef::GetType() const { return Private::SeeInContext(*this).type; }

unsigned TypeRef::GetTag() const { return OM_ask_object_tag(GetType()); }

int TypeRef::GetId() const { return Living(m_type) ? m_type->GetId() : 0; }

MeasureRef TypeRef::GetMeasureRef() const {
  return Living(m_type) ? m_type->AskMeasure() : Private::GetSystemMeasureRef(QF_MEASURE_UNITLESS);
}

bool TypeRef::IsMetric() const { return Living(m_type) && m_type->IsMetric(); }
bool TypeRef::IsEnglish() const { return Living(m_type) && m_type->IsEnglish(); }
bool TypeRef::IsSi() const { return Living(m_type) && m_type->IsSi(); }
bool TypeRef::IsUserDefined() const { return Living(m_type) && m_type->IsUserDefined(); }

bool TypeRef::IsInContext() const {
  return m_context != nullptr && IsValid() && m_type->GetUnitRoot() == m_context->GetUnitRoot();
}

}  // namespace Zanth::Part::Unit
