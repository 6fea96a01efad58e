// The members that hold an object's attributes, and reading and writing them by AttributeId.
//
//   attribute                 member                      written with
//   number, bool, enum        T, or T[n]                  Write(member, value)
//   run-time pointer          T*, or T*[n]                Write(member, value)
//   text                      Utf8String, or [n]          Write(member, text)
//   reference or tag          Ref<T>, or Ref<T>[n]        SetReferencedObject, SetElement
//   variable array of these   Vla<T>, Vla<Ref<T>>, ...    SetElement, OM_vset_array_length
//   optional value            none                        SetElement, RemoveOptionalValue
//
// The functions here reach any attribute and record for undo by themselves. Each raises, and
// changes nothing, for a dead object, an attribute of another class or type, or a bad index.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "korv/om/object.h"

namespace Zanth::OM {

class Value;

/// Raises kErrorIndexOutOfRange for an index that should lie between `low` and `high`.
[[noreturn]] KORV_API void ThrowIndexOutOfRange(int index, int low, int high);

/// A text attribute. It may be missing, and then reads as empty. Copies share the characters,
/// which stay where they are until the attribute is given another text.
class KORV_API Utf8String {
 public:
  Utf8String() = default;
  Utf8String(UString text) : m_text(std::make_shared<const UString>(std::move(text))) {}
  /// Null gives a missing text.
  Utf8String(const char* text) {
    if (text != nullptr) *this = UString(text);
  }

  bool IsSet() const { return m_text != nullptr; }
  const UString& GetUString() const;
  const char* GetChars() const { return IsSet() ? m_text->c_str() : ""; }
  const char* GetCharsOrNull() const { return IsSet() ? m_text->c_str() : nullptr; }

 private:
  std::shared_ptr<const UString> m_text;
};

/// A reference attribute. It reads null once its target is deleted, and also when the target is
/// no T, as it may be in a damaged file; object() answers the target unchecked.
template <class T = Object>
class Ref : public Link {
 public:
  Ref() = default;
  Ref(Ref&&) = delete;

  T* get() const { return Cast<T>(object()); }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }
  /// The target's tag; 0 when it has none.
  unsigned int tag() const { return OM_ask_object_tag(object()); }
};

/// Walks a variable array by index, so it survives changes of the array; an index that is no
/// longer there raises.
template <class Array>
class VlaIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using iterator_concept = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;
  using value_type = typename Array::value_type;
  using reference = value_type;
  using pointer = void;

  VlaIterator() = default;
  VlaIterator(const Array* array, int index) : m_array(array), m_index(index) {}

  value_type operator*() const { return (*m_array)[m_index]; }
  VlaIterator& operator++() { return ++m_index, *this; }
  VlaIterator operator++(int) { return {m_array, m_index++}; }
  friend bool operator==(const VlaIterator&, const VlaIterator&) = default;

 private:
  const Array* m_array = nullptr;
  int m_index = 0;
};

/// What every variable array knows of itself: the object whose member it is, which the manager
/// fills when it makes the object.
class VariableObjectBase {
 public:
  VariableObjectBase() = default;
  VariableObjectBase(VariableObjectBase&&) = delete;

 protected:
  friend struct Manager;
  Object* m_holder = nullptr;
};

/// The elements of a variable array in the form that the manager works on.
template <class Stored>
class VariableObject : public VariableObjectBase {
 protected:
  friend struct Manager;
  std::vector<Stored> m_elements;
};

namespace Detail {
/// What a setter of an array element expects of its attribute.
enum class ArrayWrite : int { Text, OneWay, TwoWay, SubObject };
/// Writes element `index` of `array` through its holder, as SetElement does. `attribute` is the
/// array's own, or null to find it by the array's place.
KORV_API void SetArrayElement(const VariableObjectBase& array, const AttributeId* attribute,
                              int index, const Value& value, ArrayWrite write);
}  // namespace Detail

namespace Detail {
template <class T>
struct Element {
  using Stored = std::byte;
  using Read = T;
  static constexpr std::size_t kStride = sizeof(T);
  static T Load(const std::byte& first) {
    T value;
    std::memcpy(&value, &first, sizeof value);
    return value;
  }
};
template <>
struct Element<Utf8String> {
  using Stored = Utf8String;
  using Read = Utf8String;
  static constexpr std::size_t kStride = 1;
  static Utf8String Load(const Utf8String& text) { return text; }
};
template <class T>
struct Element<Ref<T>> {
  using Stored = Link;
  using Read = T*;
  static constexpr std::size_t kStride = 1;
  static T* Load(const Link& link) { return Cast<T>(link.object()); }
};
}  // namespace Detail

/// A variable-length array attribute, read-only from outside. It is its own iteration range: a
/// class's Get<X>Range() answers a const reference to it. Elements of Ref<T> read as T*.
template <class T>
class Vla : public VariableObject<typename Detail::Element<T>::Stored> {
  using Element = Detail::Element<T>;

 public:
  using value_type = typename Element::Read;
  using const_iterator = VlaIterator<Vla>;

  int size() const { return static_cast<int>(this->m_elements.size() / Element::kStride); }
  bool empty() const { return this->m_elements.empty(); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  value_type operator[](int index) const {
    if (index < 0 || index >= size()) ThrowIndexOutOfRange(index);
    return Element::Load(this->m_elements[static_cast<std::size_t>(index) * Element::kStride]);
  }

  /// The position of the first element equal to `value`; -1 when there is none.
  template <class Value>
  int IndexOf(const Value& value) const {
    for (int index = 0; index < size(); ++index) {
      if ((*this)[index] == value) return index;
    }
    return -1;
  }

  /// Whether an element of a reference array is `object`, by address alone, so that no element is
  /// read as a T. Cheaper than IndexOf for a caller that knows what `object` is.
  bool Refers(const Object* object) const
    requires std::is_same_v<typename Element::Stored, Link>
  {
    return std::ranges::any_of(this->m_elements,
                               [object](const Link& link) { return link.object() == object; });
  }
  /// The position of `object` in a reference array, by address alone; -1 when it is not there.
  int PositionOf(const Object* object) const
    requires std::is_same_v<typename Element::Stored, Link>
  {
    const auto found = std::ranges::find_if(
        this->m_elements, [object](const Link& link) { return link.object() == object; });
    return found != this->m_elements.end() ? static_cast<int>(found - this->m_elements.begin())
                                           : -1;
  }
  /// Whether the element at `index` of a reference array is `object`; false for an index beyond.
  bool RefersAt(int index, const Object* object) const
    requires std::is_same_v<typename Element::Stored, Link>
  {
    return index >= 0 && index < size() &&
           this->m_elements[static_cast<std::size_t>(index)].object() == object;
  }

  [[noreturn]] void ThrowIndexOutOfRange(int index) const {
    OM::ThrowIndexOutOfRange(index, 0, size());
  }

  // Element setters of the arrays of texts and references. Each writes through the object that
  // holds the array and records for undo, as SetElement does: an index equal to size() appends,
  // and a larger one raises kErrorIndexOutOfRange. The name says what the attribute must be; an
  // attribute of another kind raises kErrorBadAttribute. Each changes nothing when it raises.

  void SetValue(int index, const Value& text)
    requires std::is_same_v<T, Utf8String>
  {
    Detail::SetArrayElement(*this, nullptr, index, text, Detail::ArrayWrite::Text);
  }
  /// A reference without kTwoWay and without kOwned.
  void SetOneWayPointerValue(const AttributeId& attribute, int index, const Object* target)
    requires std::is_same_v<typename Element::Stored, Link>
  {
    Detail::SetArrayElement(*this, &attribute, index, target, Detail::ArrayWrite::OneWay);
  }
  /// A reference with kTwoWay.
  void SetTwoWayPointerValue(const AttributeId& attribute, int index, const Object* target)
    requires std::is_same_v<typename Element::Stored, Link>
  {
    Detail::SetArrayElement(*this, &attribute, index, target, Detail::ArrayWrite::TwoWay);
  }
  /// A reference with kOwned; the sub-object is taken over as SetElement says.
  void SetSubObjectPointerValue(int index, const Object* sub)
    requires std::is_same_v<typename Element::Stored, Link>
  {
    Detail::SetArrayElement(*this, nullptr, index, sub, Detail::ArrayWrite::SubObject);
  }
};

template <class T = Object>
using PointerVla = Vla<Ref<T>>;
template <class T = Object>
using PointerVlaIterator = VlaIterator<PointerVla<T>>;
using IntVla = Vla<int>;
using Utf8StringVla = Vla<Utf8String>;

/// One element of any attribute. Every integer type, bool and enumeration travels as long long.
class KORV_API Value {
 public:
  /// Zero, false, null or missing, as the attribute needs.
  Value() = default;
  Value(std::nullptr_t) {}
  template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
  Value(T integer) : m_value(static_cast<long long>(integer)) {}
  Value(double real) : m_value(real) {}
  Value(const char* text) : m_value(Utf8String(text)) {}
  Value(const UString& text) : m_value(Utf8String(text)) {}
  Value(Utf8String text) : m_value(std::move(text)) {}
  Value(const Object* object) : m_value(const_cast<Object*>(object)) {}
  static Value RuntimePointer(void* pointer);

  /// Each raises kErrorBadAttribute for a value of another kind. An integer also reads as a real.
  long long AsInteger() const;
  double AsReal() const;
  Utf8String AsText() const;
  Object* AsObject() const;
  void* AsRuntimePointer() const;

 private:
  std::variant<std::monostate, long long, double, Utf8String, Object*, void*> m_value;
};

/// Element `index` of an array; a single value is element 0. An absent optional value reads as
/// zero, or as an empty array.
KORV_API Value GetElement(const Object* object, const AttributeId& attribute, int index = 0);

/// Writes one element. In a variable array an index equal to the length appends.
///
/// An attribute with kOwned takes its target over from any earlier owner; the sub-object that it
/// held before is not deleted, and is the caller's. Raises kErrorOwnershipCycle when an object
/// would come to own itself.
KORV_API void SetElement(Object* object, const AttributeId& attribute, int index,
                         const Value& value);
KORV_API void AppendElement(Object* object, const AttributeId& attribute, const Value& value);

/// Whether the reference is one-way, two-way or owning is the attribute's own flag.
inline void SetReferencedObject(Object* object, const AttributeId& attribute,
                                const Object* target) {
  SetElement(object, attribute, 0, target);
}
/// By tag; one that names no object clears the reference.
inline void SetReferencedObject(Object* object, const AttributeId& attribute, unsigned int tag) {
  SetElement(object, attribute, 0, TagToTypedPointer(tag));
}
inline void SetReferencedSubObject(Object* object, const AttributeId& attribute,
                                   const Object* sub) {
  SetElement(object, attribute, 0, sub);
}

KORV_API extern int OptAttValueClassId;

/// The optional values that an object has, one link of a chain for each. A class with optional
/// attributes registers a Ref<OptAttValue> as its kOwned attribute "om_opt_att_values".
class KORV_API OptAttValue : public SubObject {
  KORV_OM_CLASS(OptAttValue, SubObject);
  friend struct OptionalValues;

  static inline AttributeId m_nameAttId, m_integersAttId, m_realsAttId, m_textsAttId, m_nextAttId;

  Utf8String m_name;
  Vla<long long> m_integers;
  Vla<double> m_reals;
  Utf8StringVla m_texts;
  Ref<OptAttValue> m_next;
};

/// An optional value comes into being when it is first written or given a length.
KORV_API bool HasOptionalValue(const Object* object, const AttributeId& attribute);
KORV_API void RemoveOptionalValue(Object* object, const AttributeId& attribute);

}  // namespace Zanth::OM

/// The number of elements: 1 for a single value.
KORV_API int OM_ask_array_length(const Zanth::OM::Object* object,
                                 const Zanth::OM::AttributeId& attribute);
/// Resizes a variable array. New elements are zero; dropped sub-objects are the caller's.
KORV_API void OM_set_array_length(Zanth::OM::Object* object,
                                  const Zanth::OM::AttributeId& attribute, int length);
/// Makes room for `length` elements of a variable array, so that growing it to that many moves
/// none of them. Neither the length nor anything that undo restores changes; a smaller length does
/// nothing.
KORV_API void OM_reserve_array_length(Zanth::OM::Object* object,
                                      const Zanth::OM::AttributeId& attribute, int length);
/// Takes `count` elements out of a variable array; the later ones move up.
KORV_API void OM_remove_elems(Zanth::OM::Object* object, const Zanth::OM::AttributeId& attribute,
                              int first, int count);
/// The forms that generated accessors call. Each takes a mode, which is 0, and the removal a
/// place that is null: they are the only ones there are, and anything else is reported before
/// the change is made as the forms above make it.
KORV_API void OM_vset_array_length(Zanth::OM::Object* object,
                                   const Zanth::OM::AttributeId& attribute, int length, int mode);
KORV_API void OM_remove_elems(Zanth::OM::Object* object, const Zanth::OM::AttributeId& attribute,
                              int first, int count, int mode, const void* reserved);
/// Deletes the target of a single reference, which then reads null.
KORV_API void OM_delete_referenced_object(Zanth::OM::Object* object,
                                          const Zanth::OM::AttributeId& attribute);

/// Runs of elements, from `first`.
KORV_API void OM_ask_pointers(const Zanth::OM::Object* object,
                              const Zanth::OM::AttributeId& attribute, int first, int count,
                              Zanth::OM::Object** pointers);
KORV_API void OM_set_pointers(Zanth::OM::Object* object, const Zanth::OM::AttributeId& attribute,
                              int first, int count, Zanth::OM::Object* const* pointers);
KORV_API void OM_ask_reals(const Zanth::OM::Object* object, const Zanth::OM::AttributeId& attribute,
                           int first, int count, double* reals);
KORV_API void OM_set_reals(Zanth::OM::Object* object, const Zanth::OM::AttributeId& attribute,
                           int first, int count, const double* reals);

/// The object's own characters; null for a missing text.
KORV_API const char* OM_ask_string(const Zanth::OM::Object* object,
                                   const Zanth::OM::AttributeId& attribute);
KORV_API int OM_ask_int_elem(const Zanth::OM::Object* object,
                             const Zanth::OM::AttributeId& attribute, int index);

// The procedural names of the writes above.
inline void OM_set_string(Zanth::OM::Object* object, const Zanth::OM::AttributeId& attribute,
                          const char* text) {
  Zanth::OM::SetElement(object, attribute, 0, text);
}
inline void OM_set_logical(Zanth::OM::Object* object, const Zanth::OM::AttributeId& attribute,
                           bool value) {
  Zanth::OM::SetElement(object, attribute, 0, value);
}
inline constexpr auto& OM_set_int_elem = Zanth::OM::SetElement;
inline constexpr auto& OM_set_string_elem = Zanth::OM::SetElement;
inline constexpr auto& OM_set_pointer_elem = Zanth::OM::SetElement;
inline constexpr auto& OM_vset_pointer_elem = Zanth::OM::SetElement;
inline void OM_vset_array_length(Zanth::OM::Object* object, const Zanth::OM::AttributeId& attribute,
                                 int length) {
  OM_set_array_length(object, attribute, length);
}
inline void OM_vremove_elems(Zanth::OM::Object* object, const Zanth::OM::AttributeId& attribute,
                             int first, int count) {
  OM_remove_elems(object, attribute, first, count);
}
