// The elements of extension data: twelve kinds of value, each single and as an array.
//
// Every class has a factory named after it, such as IntArrayElementFactory, whose
// Create(name, value) makes a new element; for an array the value is a Zanth::vector
// (korv/memory.h).
//
// The tag and pointer elements are referencers of their targets; the one-way ones are not. All
// read 0 or null once the target is deleted. A kernel tag (KvrTag) is a plain number. A sub-object
// element owns its values; one that it lets go of is the caller's.
#pragma once

#include <type_traits>
#include <vector>

#include "korv/memory.h"
#include "qelutils/attributes/extension_data.h"

namespace Zanth::BaseTypes {

/// How each kind of value is passed (Public), given in a vector (Given) and held (Member).
namespace Kinds {

template <class T>
struct Plain {
  using Public = T;
  using Given = T;
  using Member = T;
  static T Read(T held) { return held; }
  static OM::Value Store(T value) { return value; }
};

struct Text {
  using Public = UString;
  using Given = UString;
  using Member = OM::Utf8String;
  static UString Read(const OM::Utf8String& held) { return held.GetUString(); }
  static OM::Value Store(const UString& text) { return text; }
};

template <class T>
struct Pointed {
  using Public = T*;
  using Given = OM::Object*;
  using Member = OM::Ref<T>;
  static T* Read(T* held) { return held; }
  static OM::Value Store(const OM::Object* object) {
    OM_assert_ptr_class(object, T::ThisClassId);
    return object;
  }
};

using Owned = Pointed<OM::SubObject>;

/// The object is held, not its number, so the reference survives a load.
struct Tagged {
  using Public = unsigned int;
  using Given = unsigned int;
  using Member = OM::Ref<OM::TaggedObject>;
  static OM::Value Store(unsigned int tag) { return OM::TagToTypedPointer(tag); }
};

}  // namespace Kinds

template <class Element>
struct ElementFactory {
  static Element* Create(const char* name, const typename Element::Initial& value) {
    Element* element = OM::Create<Element>();
    element->InitCreate(name, value);
    return element;
  }
};

template <class Self, class Kind, class Parent>
class SingleElement : public Parent {
 public:
  using Initial = typename Kind::Public;

  typename Kind::Public GetValue() const {
    if constexpr (kTagged)
      return OM_ask_object_tag(GetValuePrivate());
    else
      return Kind::Read(m_value);
  }
  void SetValue(const typename Kind::Public& value) {
    if constexpr (kTagged)
      SetValuePrivate(OM::TagToTypedPointer(value));
    else
      OM::SetElement(this, Self::m_valueAttId, 0, Kind::Store(value));
  }

 protected:
  using Parent::Parent;
  friend struct ElementFactory<Self>;
  friend struct ElementSchema;

  void InitCreate(const char* name, const Initial& value) {
    this->SetName(name);
    SetValue(value);
  }

  typename Kind::Member m_value;

 private:
  static constexpr bool kTagged = std::is_same_v<Kind, Kinds::Tagged>;

  // A tag element works on the object; the tag is only its outside face.
  OM::TaggedObject* GetValuePrivate() const
    requires kTagged
  {
    return m_value;
  }
  void SetValuePrivate(OM::TaggedObject* object)
    requires kTagged
  {
    OM::SetElement(this, Self::m_valueAttId, 0, object);
  }
};

/// An index outside the array raises and changes nothing, but writing at the count appends.
template <class Self, class Kind, class Parent>
class ArrayElement : public Parent {
 public:
  using Initial = Zanth::vector<typename Kind::Given>;

  int GetNumberOfValues() const { return m_value.size(); }
  void SetNumberOfValues(int count) { OM_vset_array_length(this, Self::m_valueAttId, count); }

  /// An array of texts that holds none answers the empty text for any index.
  typename Kind::Public GetNthValue(int index) const {
    if (std::is_same_v<Kind, Kinds::Text> && m_value.empty()) return {};
    if constexpr (kTagged)
      return OM_ask_object_tag(GetNthValuePrivate(index));
    else
      return Kind::Read(m_value[index]);
  }
  void SetNthValue(int index, const typename Kind::Public& value) {
    if constexpr (kTagged)
      SetNthValuePrivate(index, OM::TagToTypedPointer(value));
    else
      OM::SetElement(this, Self::m_valueAttId, index, Kind::Store(value));
  }

  /// The values as they are held: a tag array gives the objects.
  const OM::Vla<typename Kind::Member>& GetValueRange() const { return m_value; }

 protected:
  using Parent::Parent;
  friend struct ElementFactory<Self>;
  friend struct ElementSchema;

  void InitCreate(const char* name, const Initial& values) {
    this->SetName(name);
    for (const auto& value : values)
      OM::AppendElement(this, Self::m_valueAttId, Kind::Store(value));
  }

  OM::Vla<typename Kind::Member> m_value;

 private:
  static constexpr bool kTagged = std::is_same_v<Kind, Kinds::Tagged>;

  OM::TaggedObject* GetNthValuePrivate(int index) const
    requires kTagged
  {
    return m_value[index];
  }
  void SetNthValuePrivate(int index, OM::TaggedObject* object)
    requires kTagged
  {
    OM::SetElement(this, Self::m_valueAttId, index, object);
  }
};

#define QELUTILS_ELEMENT(Class, Shape, Kind, Parent)                    \
  QELUTILS_API extern int Class##ClassId;                               \
  class QELUTILS_API Class : public Shape<Class, Kinds::Kind, Parent> { \
    KORV_OM_CLASS(Class, Shape);                                        \
                                                                        \
   public:                                                              \
    static inline OM::AttributeId m_valueAttId;                         \
  };                                                                    \
  using Class##Factory = ElementFactory<Class>

QELUTILS_ELEMENT(BoolElement, SingleElement, Plain<bool>, DataElement);
QELUTILS_ELEMENT(BoolArrayElement, ArrayElement, Plain<bool>, DataElement);
QELUTILS_ELEMENT(ByteElement, SingleElement, Plain<unsigned char>, DataElement);
QELUTILS_ELEMENT(ByteArrayElement, ArrayElement, Plain<unsigned char>, DataElement);
QELUTILS_ELEMENT(IntElement, SingleElement, Plain<int>, DataElement);
QELUTILS_ELEMENT(IntArrayElement, ArrayElement, Plain<int>, DataElement);
QELUTILS_ELEMENT(Int64Element, SingleElement, Plain<long long>, DataElement);
QELUTILS_ELEMENT(Int64ArrayElement, ArrayElement, Plain<long long>, DataElement);
QELUTILS_ELEMENT(DoubleElement, SingleElement, Plain<double>, DataElement);
QELUTILS_ELEMENT(DoubleArrayElement, ArrayElement, Plain<double>, DataElement);
QELUTILS_ELEMENT(UStringElement, SingleElement, Text, DataElement);
QELUTILS_ELEMENT(UStringArrayElement, ArrayElement, Text, DataElement);
QELUTILS_ELEMENT(KvrTagElement, SingleElement, Plain<int>, DataElement);
QELUTILS_ELEMENT(KvrTagArrayElement, ArrayElement, Plain<int>, DataElement);
QELUTILS_ELEMENT(SubObjectElement, SingleElement, Owned, DataElement);
QELUTILS_ELEMENT(SubObjectArrayElement, ArrayElement, Owned, DataElement);
QELUTILS_ELEMENT(TagElement, SingleElement, Tagged, ReferenceElement);
QELUTILS_ELEMENT(TagArrayElement, ArrayElement, Tagged, ReferenceElement);
QELUTILS_ELEMENT(OneWayTagElement, SingleElement, Tagged, ReferenceElement);
QELUTILS_ELEMENT(OneWayTagArrayElement, ArrayElement, Tagged, ReferenceElement);
QELUTILS_ELEMENT(PointerElement, SingleElement, Pointed<OM::Object>, ReferenceElement);
QELUTILS_ELEMENT(PointerArrayElement, ArrayElement, Pointed<OM::Object>, ReferenceElement);
QELUTILS_ELEMENT(OneWayPointerElement, SingleElement, Pointed<OM::Object>, ReferenceElement);
QELUTILS_ELEMENT(OneWayPointerArrayElement, ArrayElement, Pointed<OM::Object>, ReferenceElement);

#undef QELUTILS_ELEMENT

}  // namespace Zanth::BaseTypes
