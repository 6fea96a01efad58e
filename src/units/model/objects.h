// What the persistent classes of the units model have in common.
#pragma once

#include <source_location>

#include "korv/om/graph.h"
#include "model/access.h"

namespace Zanth::Part::Unit::Private {

/// The object of the context's unit root; raises kInvalidUnitContextError when it has none.
const OM::MethodicObject* OwnerIn(const OM::MethodicObject* context);

/// A new T for `context`, made only once it is known that the context can take it.
template <class T>
T* CreateFor(const OM::MethodicObject* context) {
  OwnerIn(context);
  return OM::Create<T>();
}

/// Puts a new object into the file of the context's unit root, and answers the root's object.
const OM::MethodicObject* JoinContext(OM::TaggedObject* object, const OM::MethodicObject* context);

/// The root that `reference`, the `attribute` of `object`, names. Roots are not stored, so after a
/// load it names none: then the root of the object's part is taken, and kept.
IRootObject* RootThrough(const OM::MethodicObject& object,
                         const OM::Ref<OM::MethodicObject>& reference,
                         const OM::AttributeId& attribute);

/// Whether a copy goes into a part; reports `condition` as an assertion when it does not.
bool AssertIsCopyIntoPart(
    const OM::MethodicObject* context,
    const char* condition = "context->GetUnitRoot() != Private::GetUnitRoot()",
    std::source_location where = std::source_location::current());

/// Whether `type` takes localized texts; reports an assertion when it does not.
bool AssertTakesLocalizedTexts(const Type& type,
                               std::source_location where = std::source_location::current());

/// Deletes the lookup maps of the table in which the object's root lists it.
void ClearTableMaps(const Measure& measure);
void ClearTableMaps(const Quantity& quantity);
/// Tells the table in which the measure's root lists it that the measure has gained a type.
void TypeAdded(Measure& measure);

/// Removes the first entry of `list`, the `attribute` of `object`, that is `target`, if any.
template <class T>
bool RemoveFirst(OM::Object* object, const OM::AttributeId& attribute,
                 const OM::PointerVla<T>& list, const T* target) {
  const int index = target != nullptr ? list.IndexOf(target) : -1;
  if (index >= 0) OM_remove_elems(object, attribute, index, 1);
  return index >= 0;
}

/// Writes element `index` of `list`, the `attribute` of `object`; an index equal to the length
/// appends, and a larger one raises the object manager's index error.
template <class List, class Value>
void SetListElement(OM::Object* object, const OM::AttributeId& attribute, const List& list,
                    int index, const Value& value) {
  if (index > list.size()) OM::ThrowIndexOutOfRange(index, 0, list.size());
  OM::SetElement(object, attribute, index, value);
}

/// False for a proxy of a measure that does not exist, which has not even a name.
bool HasTexts(const Measure& measure);

/// `custom` unless that is missing or empty.
inline const char* CustomOr(const OM::Utf8String& custom, const char* otherwise) {
  return custom.GetUString().empty() ? otherwise : custom.GetChars();
}

/// Records a finding of check_validity and marks the object as damaged.
template <class... Args>
void ReportDamage(OM_check_control_s* control, const OM::Object* object, const char* format,
                  const Args&... args) {
  OM_check_message(control, object, format, args...);
  OM_set_check_status(control, OM::kCheckStatusInvalid);
}

}  // namespace Zanth::Part::Unit::Private

/// Defines an operation that `Class` declares and leaves to its subclasses.
#define UNITS_ABSTRACT(Result, Class, Operation, Parameters) \
  Result Class::Operation Parameters { OM::ThrowAbstractMethod(#Class "::" #Operation, this); }
