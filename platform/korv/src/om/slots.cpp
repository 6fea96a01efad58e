/*
 * Reads, writes, inserts and erases the elements of one attribute, picking the memory layout by
 * its type and shape. A fixed attribute lies at m_place itself, while a variable array is a vector
 * there, of texts, of links or of plain bytes. data and Stride turn an index into an address, and
 * Get and Initialize convert between that memory and a Value. Set, Insert and Erase count a change
 * with the Manager first; Initialize and Reserve do not.
 */
#include "om/slots.h"

#include <algorithm>

#include "korv/error.h"
#include "om/manager.h"

namespace Zanth::OM {
namespace {

// LinkAt indexes the memory of a fixed array as Link, so a Ref of another size would put every
// element after the first at the wrong address.
static_assert(sizeof(Ref<>) == sizeof(Link), "fixed arrays of references are walked as links");

template <class T>
T Load(const void* at) {
  return Detail::Element<T>::Load(*static_cast<const std::byte*>(at));
}

template <class T>
void Store(void* at, T value) {
  // The address may lie in a vector of bytes, so the value is copied in as bytes. T has to be as
  // wide as Stride says, or the write would not match the element.
  std::memcpy(at, &value, sizeof value);
}

// An empty Value passes as zero, null or a default text, whichever is wanted; a value of another
// kind raises.
template <class T, class Variant>
T Extract(const Variant& value, const char* wanted) {
  if (const T* held = std::get_if<T>(&value)) return *held;
  if (std::holds_alternative<std::monostate>(value)) return T();
  ERROR_raise(KORV_HERE, kErrorBadAttribute, "The attribute value is no %s", wanted);
}

}  // namespace

const UString& Utf8String::GetUString() const {
  // Allocated once and never destroyed, so the reference stays good even while static objects are
  // torn down.
  static const UString& empty = *new UString;
  return IsSet() ? *m_text : empty;
}

Value Value::RuntimePointer(void* pointer) {
  Value value;
  value.m_value = pointer;
  return value;
}

long long Value::AsInteger() const { return Extract<long long>(m_value, "integer"); }
Utf8String Value::AsText() const { return Extract<Utf8String>(m_value, "text"); }
Object* Value::AsObject() const { return Extract<Object*>(m_value, "reference"); }
void* Value::AsRuntimePointer() const { return Extract<void*>(m_value, "pointer"); }

double Value::AsReal() const {
  // An integer is accepted as a real, 3 as 3.0, but AsInteger raises for a real.
  const long long* integer = std::get_if<long long>(&m_value);
  return integer != nullptr ? static_cast<double>(*integer) : Extract<double>(m_value, "real");
}

Storage StorageOf(AttributeType type) {
  using enum AttributeType;
  if (type == Reference || type == Tag) return Storage::Links;
  return type == String || type == Utf8 ? Storage::Texts : Storage::Bytes;
}

Value Coerce(AttributeType type, const Value& value) {
  if (StorageOf(type) == Storage::Links) return value.AsObject();
  if (StorageOf(type) == Storage::Texts) return value.AsText();
  if (type == AttributeType::RuntimePointer) return Value::RuntimePointer(value.AsRuntimePointer());
  return type == AttributeType::Real ? Value(value.AsReal()) : Value(value.AsInteger());
}

std::size_t Slots::Stride() const {
  using enum AttributeType;
  switch (m_attribute.type) {
    case Logical:
    case Byte:
      return 1;
    case Short:
      return sizeof(std::int16_t);
    case Int:
    case KernelTag:
      return sizeof(std::int32_t);
    case Int64:
      return sizeof(std::int64_t);
    case Real:
      return sizeof(double);
    case RuntimePointer:
      return sizeof(void*);
    case String:
    case Utf8:
      return sizeof(Utf8String);
    case Reference:
    case Tag:
      break;
  }
  return sizeof(Link);
}

// Calls `use(vector, places)`, where one element takes up `places` of the vector.
template <class Use>
auto Slots::WithVector(Use&& use) const {
  // Plain values of every width share the byte vector, so one element takes up Stride places
  // there: 12 bytes of Int are 3 elements.
  switch (StorageOf(m_attribute.type)) {
    case Storage::Texts:
      return use(Manager::ElementsAt<Utf8String>(m_place), std::size_t{1});
    case Storage::Links:
      return use(Manager::ElementsAt<Link>(m_place), std::size_t{1});
    case Storage::Bytes:
      break;
  }
  return use(Manager::ElementsAt<std::byte>(m_place), Stride());
}

int Slots::size() const {
  // A shape of 0 still means one element, since a single member is handled as an array of one.
  if (m_attribute.shape != kVariableArray) return std::max(m_attribute.shape, 1);
  return WithVector(
      [](auto& vector, std::size_t places) { return static_cast<int>(vector.size() / places); });
}

void* Slots::data() const {
  if (m_attribute.shape != kVariableArray) return m_place;
  return WithVector([](auto& vector, std::size_t) -> void* { return vector.data(); });
}

void Slots::Insert(int first, int count) const {
  Manager::NoteChange();
  WithVector([&](auto& vector, std::size_t places) {
    const std::size_t added = count * places;
    // The new elements are appended as zeros and then rotated into place: with 7, 8, 9, Insert(1,
    // 2) gives 7, 8, 9, 0, 0 and then 7, 0, 0, 8, 9.
    vector.resize(vector.size() + added);
    std::rotate(vector.begin() + first * places, vector.end() - added, vector.end());
  });
}

void Slots::Erase(int first, int count) const {
  Manager::NoteChange();
  WithVector([&](auto& vector, std::size_t places) {
    const auto from = vector.begin() + first * places;
    vector.erase(from, from + count * places);
  });
}

void Slots::Reserve(int count) const {
  WithVector([&](auto& vector, std::size_t places) { vector.reserve(count * places); });
}

Value Slots::Get(int index) const {
  const void* at = static_cast<std::byte*>(data()) + index * Stride();
  using enum AttributeType;
  switch (m_attribute.type) {
    case Logical:
    case Byte:
      return Load<std::uint8_t>(at);
    case Short:
      return Load<std::int16_t>(at);
    case Int:
    case KernelTag:
      return Load<std::int32_t>(at);
    case Int64:
      return Load<std::int64_t>(at);
    case Real:
      return Load<double>(at);
    case RuntimePointer:
      return Value::RuntimePointer(Load<void*>(at));
    case String:
    case Utf8:
      return *static_cast<const Utf8String*>(at);
    case Reference:
    case Tag:
      break;
  }
  return static_cast<const Link*>(at)->object();
}

void Slots::Set(int index, const Value& value) const {
  Manager::NoteChange();
  Initialize(index, value);
}

// Integers are cut to the width of the element, so 300 put into a Byte is held as 44; any nonzero
// Logical is held as 1.
void Slots::Initialize(int index, const Value& value) const {
  void* at = static_cast<std::byte*>(data()) + index * Stride();
  using enum AttributeType;
  switch (m_attribute.type) {
    case Logical:
      return Store(at, value.AsInteger() != 0);
    case Byte:
      return Store(at, static_cast<std::uint8_t>(value.AsInteger()));
    case Short:
      return Store(at, static_cast<std::int16_t>(value.AsInteger()));
    case Int:
    case KernelTag:
      return Store(at, static_cast<std::int32_t>(value.AsInteger()));
    case Int64:
      return Store(at, value.AsInteger());
    case Real:
      return Store(at, value.AsReal());
    case RuntimePointer:
      return Store(at, value.AsRuntimePointer());
    case String:
    case Utf8:
      *static_cast<Utf8String*>(at) = value.AsText();
      return;
    case Reference:
    case Tag:
      break;
  }
  // Only Reference and Tag come here; every other type has returned from the switch.
  ERROR_internal(KORV_HERE, "The reference %s is written as a plain value", m_attribute.name);
}

}  // namespace Zanth::OM
