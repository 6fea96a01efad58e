/*
 * Holds what unit types share whatever their class: lookup keys made from names and symbols,
 * answers passed on from the measure, and the hooks for checking, deleting and destroying a type.
 * Root, dimensions and measure kind are asked of the measure that GetMeasureInternal finds, with a
 * fixed answer when there is none. Deletion and dependents rest on the same search, UsersOf, so an
 * object that blocks a deletion is also among the dependents.
 */
#include "qelutils/units/type.h"

#include <algorithm>
#include <unordered_set>

#include "korv/storage.h"
#include "korv/unicode.h"
#include "model/objects.h"

namespace Zanth::Part::Unit {
namespace {

// The tagged objects outside the units model that refer to a type, themselves or through a
// sub-object.
std::vector<OM::Object*> UsersOf(const Type& type) {
  std::vector<OM::Object*> users;
  // Keeps one entry per top object, in the order found: two sub-objects of the same object add it
  // once.
  std::unordered_set<OM::Object*> seen;
  for (const OM::Object* referencer : OM_find_referencers(&type)) {
    OM::Object* top = OM_ask_top_object(referencer);
    // A measure lists its types, so counting measures as users would keep each listed type from
    // being deleted.
    const bool outside = top->IsOfClass(OM::TaggedObjectClassId) &&
                         !top->IsOfClass(MeasureClassId) && !top->IsOfClass(TypeClassId);
    if (outside && seen.insert(top).second) users.push_back(top);
  }
  return users;
}

// Whether a text's end can be no white space: an ASCII byte is a character of its own.
bool IsPlainEnd(char byte) {
  // Through unsigned char, because a signed char would turn byte 0xC3 into -61, which would pass
  // as ASCII.
  const auto code = static_cast<unsigned char>(byte);
  return code < Unicode::kFirstNonAscii && !Unicode::IsSpace(code);
}

// Most names and symbols have no blank at either end or inside, and the lookup maps ask for
// thousands of them, so such a text is handed on as it is.
UString WithoutBlanks(UString text) {
  // Trimmed before the replacement, or outer blanks would become underscores: " square meter "
  // gives "square_meter". A non-ASCII end goes to trim() as well, since one byte cannot tell
  // whether it is a space.
  if (text.empty() || !IsPlainEnd(text[0]) || !IsPlainEnd(text[text.size() - 1])) {
    text = text.trim();
  }
  return text.find(' ') != UString::npos ? text.replace_all(" ", "_") : text;
}

}  // namespace

UNITS_ABSTRACT(Type*, Type, CopyObject, (OM::MethodicObject*) const)
UNITS_ABSTRACT(UString, Type, GetName, () const)
UNITS_ABSTRACT(void, Type, SetLocalizedName, (const UString&))
UNITS_ABSTRACT(UString, Type, GetLocalizedName, () const)
UNITS_ABSTRACT(const char*, Type, GetLocalizedNameChars, () const)
UNITS_ABSTRACT(const char*, Type, GetNameChars, () const)
UNITS_ABSTRACT(void, Type, SetLocalizedSymbol, (const UString&))
UNITS_ABSTRACT(UString, Type, GetSymbol, () const)
UNITS_ABSTRACT(UString, Type, GetLocalizedSymbol, () const)
UNITS_ABSTRACT(const char*, Type, GetLocalizedSymbolChars, () const)
UNITS_ABSTRACT(const char*, Type, GetSymbolChars, () const)
UNITS_ABSTRACT(void, Type, SetLocalizedDescription, (const UString&))
UNITS_ABSTRACT(UString, Type, GetDescription, () const)
UNITS_ABSTRACT(UString, Type, GetLocalizedDescription, () const)
UNITS_ABSTRACT(const char*, Type, GetLocalizedDescriptionChars, () const)
UNITS_ABSTRACT(const char*, Type, GetDescriptionChars, () const)
UNITS_ABSTRACT(ConversionData, Type, GetConversionData, (const System&) const)
UNITS_ABSTRACT(void, Type, SetConversionData, (const ConversionData&))
UNITS_ABSTRACT(bool, Type, IsMetric, () const)
UNITS_ABSTRACT(bool, Type, IsSi, () const)
UNITS_ABSTRACT(bool, Type, IsEnglish, () const)
UNITS_ABSTRACT(bool, Type, IsUserDefined, () const)
UNITS_ABSTRACT(short, Type, GetId, () const)
UNITS_ABSTRACT(void, Type, SetMeasure, (Measure*) const)
UNITS_ABSTRACT(Measure*, Type, GetMeasureInternal, () const)

UString Type::GetNameNoBlanks() const { return WithoutBlanks(GetName()); }
// Case and blanks no longer tell keys apart: "Square Meter" and "square_meter" both give
// "SQUARE_METER".
UString Type::GetNameNoBlanksUpper() const { return WithoutBlanks(GetName()).to_upper(); }
UString Type::GetSymbolNoBlanksUpper() const { return WithoutBlanks(GetSymbol()).to_upper(); }

Dimensions Type::GetDimensions() const {
  const Measure* measure = GetMeasureInternal();
  return measure != nullptr ? measure->GetDimensions() : Dimensions();
}

MeasureRef Type::GetMeasureRef() const { return MeasureRef(GetMeasureInternal()); }
MeasureRef Type::GetMeasureType() const { return GetMeasureRef(); }
MeasureRef Type::AskMeasure() const { return GetMeasureRef(); }

// SystemType finds its table entry by this value, so without a measure its id is looked up among
// the unitless types.
QF_UNIT_MEASURE_TYPE_e Type::GetQfUnitMeasureType() const {
  const Measure* measure = GetMeasureInternal();
  return measure != nullptr ? measure->GetQfUnitMeasureType() : QF_MEASURE_UNITLESS;
}

IRootObject* Type::GetUnitRoot() const {
  const Measure* measure = GetMeasureInternal();
  return measure != nullptr ? measure->GetUnitRoot() : nullptr;
}

OM_can_delete_result_t Type::can_delete() const {
  const int updateNode = OM_lookup_class("UPDATE_list_node");
  // No users at all also counts as unused. Update list nodes do not hold a type back; one user of
  // another class is enough to refuse.
  const bool unused = std::ranges::all_of(UsersOf(*this), [&](const OM::Object* user) {
    return OM::IsSubClass(user->GetClassId(), updateNode);
  });
  return unused ? OM_DELETE_ALLOWED : OM_DELETE_REFUSED;
}

void Type::ask_more_dependents(int flags, DependentCallback callback, void* data) const {
  BASE_CLASS::ask_more_dependents(flags, callback, data);
  const std::vector<OM::Object*> users = UsersOf(*this);
  // Weak pointers to all users are taken before the first callback, since a callback may delete a
  // user that is still to come.
  for (const OM::WeakPointer& user : std::vector<OM::WeakPointer>(users.begin(), users.end())) {
    if (OM::Object* alive = user.get()) callback(alive, data);
  }
}

void Type::cascade_destroy() {
  // A damaged file may hold objects of the bare base classes, and its part must still close.
  if (Measure* measure = GetClassId() != TypeClassId ? GetMeasureInternal() : nullptr) {
    // The measure stays in the local variable, for once the reference is cleared
    // GetMeasureInternal no longer finds it.
    SetMeasure(nullptr);
    if (measure->GetClassId() != MeasureClassId) measure->RemoveType(this);
  }
  BASE_CLASS::cascade_destroy();
}

void Type::check_validity(OM_check_control_s* control) const {
  BASE_CLASS::check_validity(control);
  // The root comes from the measure, so a missing measure already fails the first test.
  if (GetUnitRoot() == nullptr || !GetMeasureRef().IsValid()) {
    Private::ReportDamage(control, this, "UNIT_type &%p has an invalid measure.", this);
  }
}

OM::MethodicObject* Type::ask_sid_context() const {
  const IRootObject* root = GetUnitRoot();
  return root != nullptr ? root->GetSidContext() : nullptr;
}

char* Type::ask_journal_class_name() const { return SM_string_copy(kTypeJournalClassName); }

}  // namespace Zanth::Part::Unit
