// Making a class known to the object manager. A registration reads as data; each member is the
// single source of its attribute's type, shape and place.
//
//   const OM::ClassRegistrant Hole::kRegistrant = OM::Register<Hole>({
//       .name = "Shop::Hole",
//       .parent = "Zanth::OM::TaggedObject",
//       .number = 100,
//       .attributes = {
//           OM::Attribute<&Hole::m_depth>("m_depth", 101, m_depthAttId).Default(10.0),
//           OM::Attribute<&Hole::m_tool>("m_tool", 102, m_toolAttId, OM::kTwoWay, "Shop::Tool"),
//       },
//   });
//
// Classes register in any order and at any time; a parent is looked up on first use.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "korv/om/attributes.h"

namespace Zanth::OM {

// Class flags. Other bits are kept without being read.
inline constexpr std::uint32_t kSubObject = 0x200;
inline constexpr std::uint32_t kTransientClass = 0x1000;  ///< Left out of part files.

// Attribute flags. Other bits are kept without being read.
inline constexpr std::uint32_t kTransient = 0x1;  ///< Left out of part files.
inline constexpr std::uint32_t kVariableLength = 0x200;
inline constexpr std::uint32_t kTwoWay = 0x4000;  ///< The holder counts as a referencer.
inline constexpr std::uint32_t kOptional = 0x8000;
inline constexpr std::uint32_t kOwned = 0x10000;  ///< The targets are sub-objects of the holder.

enum class AttributeType : std::uint16_t {
  Logical = 0,
  Short = 2,
  Int = 3,
  Reference = 4,
  Real = 6,
  Byte = 7,
  Tag = 9,  ///< A reference that is read as a tag.
  Int64 = 10,
  String = 13,
  RuntimePointer = 15,  ///< Undone, but never stored.
  Utf8 = 16,
  KernelTag = 17,  ///< A plain number.
};

/// A shape is one of these two, or the length of a fixed array.
inline constexpr int kSingleValue = 0;
inline constexpr int kVariableArray = 0xFFFF;

/// An interned text: equal texts give the same atom.
using Atom = const UString*;

namespace Internals {
KORV_API Atom UniqueAtomString(const char* text);
}

/// Named marks that other libraries put on classes and attributes.
class KORV_API CustomProperties {
 public:
  CustomProperties() = default;
  CustomProperties(std::initializer_list<const char*> names);

  bool empty() const { return m_atoms.empty(); }
  bool HasProperty(Atom name) const;

 private:
  std::vector<Atom> m_atoms;
};

/// One row of a class's attribute table. Make it with Attribute or OptionalAttribute.
struct KORV_API AttributeInfo {
  const char* name = nullptr;
  std::uint32_t number = 0;
  AttributeId* id = nullptr;
  std::uint32_t flags = 0;
  const char* referenced_class = nullptr;
  AttributeType type = AttributeType::Int;
  int shape = kSingleValue;
  void* (*place)(Object*) = nullptr;  ///< The member's address; null for an optional attribute.
  Value initial;
  CustomProperties properties;
  int class_id = kNoClass;  ///< Filled by the registration.

  /// Gives every element of the member this value in a new object.
  AttributeInfo Default(Value value) &&;
  /// Picks Tag, String or KernelTag for a member that would be Reference, Utf8 or Int.
  AttributeInfo As(AttributeType other) &&;
  AttributeInfo With(CustomProperties marks) &&;
};

/// What a class says of itself. Numbers, schemas and checksums are kept without being read: the
/// manager goes by names.
struct ClassDescription {
  const char* name = nullptr;
  std::vector<const char*> aliases;  ///< Earlier names, which part files may still use.
  const char* parent = nullptr;
  std::uint32_t number = 0;
  std::uint32_t flags = 0;
  const char* schema = nullptr;
  std::vector<const char*> schema_aliases;
  std::uint32_t schema_version = 0;
  std::uint32_t checksum = 0;
  CustomProperties properties;
  /// Stores the class and its attributes in spite of their transient flags, together with the
  /// objects outside every part that they refer to.
  bool always_stored = false;
  /// Keeps creation, changes and deletion out of the undo log; derived classes inherit this.
  bool exempt_from_undo = false;
  std::vector<AttributeInfo> attributes;
};

using CreateCallback = Object* (*)(void* memory, int memory_type, void* data);
/// Answers the size of an instance; it is handed the data of the creation.
using SizeCallback = std::size_t (*)(void* data);
using AllocationCallback = void* (*)(std::size_t size, OM_memory_type_t memory_type, void* data);

/// Keeps a class registered while it lives. A name that is taken is reported, and the first
/// registration stays.
class KORV_API ClassRegistrant {
 public:
  ClassRegistrant(ClassDescription description, int* classId, CreateCallback create,
                  std::size_t instance_size);
  /// The same from the arguments that generated schema code passes, in its order. The tables are
  /// copied; a null table goes with a count of 0. The manager allocates every object itself, so
  /// an allocation callback is reported and not used. The size callback answers for every object
  /// made. The description keeps no flags of undo or storing beyond the class flags.
  ClassRegistrant(const char* name, unsigned alias_count, const char* const* aliases, int* classId,
                  std::uint32_t number, unsigned flags, const CustomProperties* properties,
                  unsigned attribute_count, const AttributeInfo* attributes, const char* parent,
                  const char* schema, unsigned schema_alias_count,
                  const char* const* schema_aliases, unsigned schema_version, CreateCallback create,
                  SizeCallback size, AllocationCallback allocate, std::uint32_t checksum);
  ClassRegistrant(const ClassRegistrant&) = delete;
  ClassRegistrant& operator=(const ClassRegistrant&) = delete;
  ~ClassRegistrant() { Destroy(); }

  /// Withdraws the class: it is found and created no more. Its id is not given out again.
  void Destroy();

  /// What the class registered, valid for the run; null for an id that names none.
  static const ClassDescription* GetDescription(int classId);
  /// Null when there are none.
  static const CustomProperties* GetClassCustomProperties(int classId);
  static const CustomProperties* GetAttributeCustomProperties(int classId,
                                                              const AttributeId& attribute);

 private:
  ClassRegistrant(ClassDescription description, int* classId, CreateCallback create,
                  std::size_t instance_size, SizeCallback size);

  int m_classId = kNoClass;
};

/// What the registration reaches of a class, also where the class keeps it private.
struct ClassAccess {
  template <class T>
  static constexpr CreateCallback CreateCallbackOf() {
    return T::kCreateCallback;
  }
};

template <class T>
ClassRegistrant Register(ClassDescription description) {
  return ClassRegistrant(std::move(description), &T::ThisClassId,
                         ClassAccess::CreateCallbackOf<T>(), sizeof(T));
}

/// The attribute of that name in the class or its nearest ancestor; an empty id when none has it.
KORV_API AttributeId FindAttribute(int classId, const char* name);

namespace Detail {

template <class T>
constexpr AttributeType TypeOf() {
  if constexpr (std::is_base_of_v<Link, T>) {
    return AttributeType::Reference;
  } else if constexpr (std::is_same_v<T, Utf8String>) {
    return AttributeType::Utf8;
  } else if constexpr (std::is_pointer_v<T>) {
    return AttributeType::RuntimePointer;
  } else if constexpr (std::is_same_v<T, bool>) {
    return AttributeType::Logical;
  } else if constexpr (std::is_same_v<T, double>) {
    return AttributeType::Real;
  } else {
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "no attribute can have this type");
    return sizeof(T) == 1   ? AttributeType::Byte
           : sizeof(T) == 2 ? AttributeType::Short
           : sizeof(T) == 4 ? AttributeType::Int
                            : AttributeType::Int64;
  }
}

template <class T>
struct Layout {
  static constexpr AttributeType kType = TypeOf<std::remove_extent_t<T>>();
  static constexpr int kShape = std::extent_v<T>;
  static_assert(kShape < kVariableArray);
  static void* Place(T& member) { return &member; }
};

template <class T>
struct Layout<Vla<T>> {
  static constexpr AttributeType kType = TypeOf<T>();
  static constexpr int kShape = kVariableArray;
  static void* Place(VariableObject<typename Element<T>::Stored>& member) { return &member; }
};

template <class Pointer>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

KORV_API AttributeInfo MakeAttribute(const char* name, std::uint32_t number, AttributeId& id,
                                     std::uint32_t flags, const char* referenced_class,
                                     AttributeType type, int shape, void* (*place)(Object*));

}  // namespace Detail

template <auto Member>
AttributeInfo Attribute(const char* name, std::uint32_t number, AttributeId& id,
                        std::uint32_t flags = 0, const char* referenced_class = nullptr) {
  using Of = Detail::MemberOf<decltype(Member)>;
  using Layout = Detail::Layout<typename Of::Type>;
  return Detail::MakeAttribute(
      name, number, id, flags, referenced_class, Layout::kType, Layout::kShape, [](Object* object) {
        return Layout::Place(static_cast<typename Of::Class*>(object)->*Member);
      });
}

/// An attribute without a member. T is the type that the member would have: numbers or texts.
template <class T>
AttributeInfo OptionalAttribute(const char* name, std::uint32_t number, AttributeId& id,
                                std::uint32_t flags = kOptional) {
  using Layout = Detail::Layout<T>;
  static_assert(Layout::kType != AttributeType::Reference &&
                Layout::kType != AttributeType::RuntimePointer);
  return Detail::MakeAttribute(name, number, id, flags | kOptional, nullptr, Layout::kType,
                               Layout::kShape, nullptr);
}

}  // namespace Zanth::OM
