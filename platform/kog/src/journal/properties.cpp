// Property values, the registry of owners, and the owner at the root of every chain.
#include "kog/properties.h"

#include <utility>

#include "korv/error.h"
#include "korv/om/object.h"

namespace Zanth::Property {
namespace {

[[noreturn]] void WrongKind(const char* asked) {
  ERROR_raise(KORV_HERE, kErrorWrongKind, "The property value is no %s", asked);
}

}  // namespace

Value::~Value() = default;

int Value::GetInteger() const {
  if (GetKind() != Kind::Integer) WrongKind("integer");
  return static_cast<const Integer*>(this)->GetValue();
}

double Value::GetDouble() const {
  if (GetKind() != Kind::Double) WrongKind("real");
  return static_cast<const Double*>(this)->GetValue();
}

const std::string& Value::GetString() const {
  if (GetKind() != Kind::String) WrongKind("text");
  return static_cast<const String*>(this)->GetValue();
}

void List::SetValue(const std::string& name, const Value* value) {
  if (value == nullptr) {
    m_values.erase(name);
  } else {
    m_values[name] = value->Clone();
  }
}

const Value* List::GetProperty(const std::string& name) const {
  const auto found = m_values.find(name);
  return found != m_values.end() ? found->second.get() : nullptr;
}

const std::string& List::GetString(const std::string& name) const {
  static const std::string kEmpty;
  const Value* value = GetProperty(name);
  return value != nullptr ? value->GetString() : kEmpty;
}

Owner::~Owner() = default;

}  // namespace Zanth::Property

namespace Zanth::KOG {
namespace {

constexpr const char* kTaggedObject = "VyrnOpen.TaggedObject";
constexpr const char* kTag = "Tag";

struct Registration {
  Property::Owner* owner;
  std::string superclass;
};

std::map<std::string, Registration>& Owners() {
  static auto& owners = *new std::map<std::string, Registration>;
  return owners;
}

std::string Name(const char* name) { return name != nullptr ? name : ""; }

unsigned TagOf(void* object) {
  if (object == nullptr) ERROR_raise(KORV_HERE, Property::kErrorNullObject, "null ptr");
  const auto* candidate = static_cast<const OM::Object*>(object);
  return OM_valid_pointer(candidate) ? OM_ask_object_tag(candidate) : 0;
}

/// The root owner is the one that is registered without a superclass.
bool IsRoot(const Property::Owner* owner) {
  const Property::Owner* super = PropertyMapper::GetSuperclassOwner(owner);
  return super == nullptr || super == owner;
}

}  // namespace

void PropertyMapper::RegisterPropertyOwner(const char* class_name, const char* superclass_name,
                                           Property::Owner* owner) {
  Owners()[Name(class_name)] = {owner, Name(superclass_name)};
}

void PropertyMapper::UnregisterPropertyOwner(const Property::Owner* owner) {
  std::erase_if(Owners(), [owner](const auto& entry) { return entry.second.owner == owner; });
}

Property::Owner* PropertyMapper::GetPropertyOwner(const char* class_name) {
  const auto found = Owners().find(Name(class_name));
  return found != Owners().end() ? found->second.owner : nullptr;
}

Property::Owner* PropertyMapper::GetSuperclassOwner(const Property::Owner* owner) {
  for (const auto& [name, registration] : Owners()) {
    if (registration.owner == owner) {
      return registration.superclass.empty() ? nullptr
                                             : GetPropertyOwner(registration.superclass.c_str());
    }
  }
  return nullptr;
}

TaggedObjectPropertyOwner::TaggedObjectPropertyOwner() {
  PropertyMapper::RegisterPropertyOwner(kTaggedObject, nullptr, this);
}

TaggedObjectPropertyOwner::TaggedObjectPropertyOwner(const char* class_name) {
  PropertyMapper::RegisterPropertyOwner(class_name, kTaggedObject, this);
}

TaggedObjectPropertyOwner::~TaggedObjectPropertyOwner() {
  PropertyMapper::UnregisterPropertyOwner(this);
}

const Property::Owner& TaggedObjectPropertyOwner::Superclass() const {
  const Property::Owner* super = PropertyMapper::GetSuperclassOwner(this);
  if (super == nullptr || super == this) {
    ERROR_raise(KORV_HERE, Property::kErrorUnknownProperty, "No owner of %s is registered",
                kTaggedObject);
  }
  return *super;
}

void TaggedObjectPropertyOwner::GetPropertyValues(void* object, Property::List& list) const {
  if (!IsRoot(this)) return Superclass().GetPropertyValues(object, list);
  const Property::Integer tag(static_cast<int>(TagOf(object)));
  list.SetValue(kTag, &tag);
}

// The tag cannot be set, and the root has nothing else to set.
void TaggedObjectPropertyOwner::SetPropertyValues(void* object, const Property::List& list) const {
  if (!IsRoot(this)) Superclass().SetPropertyValues(object, list);
}

std::unique_ptr<Property::Value> TaggedObjectPropertyOwner::GetPropertyValue(
    void* object, const std::string& name) const {
  if (!IsRoot(this)) return Superclass().GetPropertyValue(object, name);
  const unsigned tag = TagOf(object);
  if (name != kTag) return nullptr;
  return std::make_unique<Property::Integer>(static_cast<int>(tag));
}

void TaggedObjectPropertyOwner::SetPropertyValue(void* object, const std::string& name,
                                                 const Property::Value& value) const {
  if (!IsRoot(this)) return Superclass().SetPropertyValue(object, name, value);
  ERROR_raise(KORV_HERE, Property::kErrorUnknownProperty, "The property %s cannot be set", name);
}

namespace {
/// The journal's own owner, at the root of every chain.
const TaggedObjectPropertyOwner g_taggedObjectOwner;
}  // namespace

}  // namespace Zanth::KOG
