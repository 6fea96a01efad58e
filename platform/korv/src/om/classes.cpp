#include "om/classes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "korv/compiler.h"
#include "korv/error.h"

namespace Zanth::OM {
namespace {

struct Registry {
  std::vector<std::unique_ptr<ClassInfo>> by_id;
  std::map<std::string, int, std::less<>> by_name;
};

// Inlined, since every test of an object's class comes here and the call would cost more than the
// test.
KORV_ALWAYS_INLINE inline Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

ClassInfo* Registered(int classId) {
  const auto& by_id = TheRegistry().by_id;
  return classId >= 0 && classId < std::ssize(by_id) ? by_id[classId].get() : nullptr;
}

bool Resolve(ClassInfo& info) {
  std::vector<const ClassInfo*> chain = {&info};
  while (const char* parent_name = chain.back()->description.parent) {
    const ClassInfo* parent = Registered(OM_lookup_class(parent_name));
    if (parent == nullptr || std::ranges::count(chain, parent) > 0) return false;
    chain.push_back(parent);
  }
  std::ranges::reverse(chain);
  for (const ClassInfo* link : chain) {
    info.lineage.push_back(link->id);
    info.exempt_from_undo |= link->description.exempt_from_undo;
    for (const AttributeInfo& attribute : link->description.attributes) {
      if (attribute.place != nullptr) info.members.push_back(&attribute);
    }
  }
  info.ancestors.assign(static_cast<std::size_t>(std::ranges::max(info.lineage)) / 64 + 1, 0);
  for (const int id : info.lineage) info.ancestors[id / 64] |= std::uint64_t{1} << (id % 64);
  return info.resolved = true;
}

}  // namespace

const ClassInfo* FindClass(int classId) {
  ClassInfo* info = Registered(classId);
  return info != nullptr && (info->resolved || Resolve(*info)) ? info : nullptr;
}

bool IsSubClass(int classId, int ancestorId) {
  const ClassInfo* info = FindClass(classId);
  return info != nullptr && info->Descends(ancestorId);
}

namespace {

// Out of line, so that the test of a resolved class needs no frame of its own.
KORV_NOINLINE KORV_COLD bool ResolvesAsSubClass(int classId, int ancestorId) {
  return IsSubClass(classId, ancestorId);
}

}  // namespace

bool Object::IsOfClass(const Object* object, int classId) {
  return IsObjectOfClass(object, classId);
}

bool IsObjectOfClass(const Object* object, int classId) {
  if (object == nullptr) return false;
  if (object->GetClassId() == classId) return true;
  // A class is resolved once, on its first test; the later ones read its bits alone.
  const auto& by_id = TheRegistry().by_id;
  const auto own = static_cast<std::size_t>(object->GetClassId());
  const ClassInfo* info = own < by_id.size() ? by_id[own].get() : nullptr;
  if (info == nullptr || !info->resolved) return ResolvesAsSubClass(object->GetClassId(), classId);
  return info->Descends(classId);
}

AttributeId FindAttribute(int classId, const char* name) {
  const ClassInfo* info = FindClass(classId);
  if (info == nullptr) return {};
  for (auto id = info->lineage.rbegin(); id != info->lineage.rend(); ++id) {
    for (const AttributeInfo& attribute : Registered(*id)->description.attributes) {
      if (std::strcmp(attribute.name, name) == 0) return {&attribute};
    }
  }
  return {};
}

ClassRegistrant::ClassRegistrant(ClassDescription description, int* classId, CreateCallback create,
                                 std::size_t instance_size) {
  Registry& registry = TheRegistry();
  if (registry.by_name.contains(description.name) || std::ssize(registry.by_id) >= kNoClass) {
    ERROR_assertion_failed(KORV_HERE, "The class %s cannot be registered again", description.name);
    return;
  }
  *classId = m_classId = static_cast<int>(registry.by_id.size());
  ClassInfo& info = *registry.by_id.emplace_back(
      new ClassInfo{std::move(description), m_classId, create, instance_size});
  registry.by_name.emplace(info.description.name, m_classId);
  for (const char* alias : info.description.aliases) registry.by_name.emplace(alias, m_classId);
  for (AttributeInfo& attribute : info.description.attributes) {
    attribute.class_id = m_classId;
    attribute.id->info = &attribute;
  }
}

void ClassRegistrant::Destroy() {
  if (m_classId == kNoClass) return;
  // The record stays: objects of the class may still be about.
  Registered(m_classId)->withdrawn = true;
  std::erase_if(TheRegistry().by_name,
                [&](const auto& entry) { return entry.second == m_classId; });
  m_classId = kNoClass;
}

const ClassDescription* ClassRegistrant::GetDescription(int classId) {
  const ClassInfo* info = Registered(classId);
  return info != nullptr ? &info->description : nullptr;
}

const CustomProperties* ClassRegistrant::GetClassCustomProperties(int classId) {
  const ClassDescription* description = GetDescription(classId);
  return description != nullptr && !description->properties.empty() ? &description->properties
                                                                    : nullptr;
}

const CustomProperties* ClassRegistrant::GetAttributeCustomProperties(
    int classId, const AttributeId& attribute) {
  const AttributeInfo* info = attribute.info;
  const bool has =
      info != nullptr && IsSubClass(classId, info->class_id) && !info->properties.empty();
  return has ? &info->properties : nullptr;
}

Atom Internals::UniqueAtomString(const char* text) {
  static auto& atoms = *new std::set<UString>;
  return &*atoms.emplace(text).first;
}

CustomProperties::CustomProperties(std::initializer_list<const char*> names) {
  for (const char* name : names) m_atoms.push_back(Internals::UniqueAtomString(name));
}

bool CustomProperties::HasProperty(Atom name) const {
  return std::ranges::count(m_atoms, name) > 0;
}

AttributeInfo Detail::MakeAttribute(const char* name, std::uint32_t number, AttributeId& id,
                                    std::uint32_t flags, const char* referenced_class,
                                    AttributeType type, int shape, void* (*place)(Object*)) {
  return {name, number, &id, flags, referenced_class, type, shape, place};
}

AttributeInfo AttributeInfo::Default(Value value) && {
  initial = std::move(value);
  return std::move(*this);
}

AttributeInfo AttributeInfo::As(AttributeType other) && {
  using enum AttributeType;
  const bool same_member = (type == Reference && other == Tag) ||
                           (type == Utf8 && other == String) || (type == Int && other == KernelTag);
  if (Error::Always(same_member, "the attribute type suits the member")) type = other;
  return std::move(*this);
}

AttributeInfo AttributeInfo::With(CustomProperties marks) && {
  properties = std::move(marks);
  return std::move(*this);
}

}  // namespace Zanth::OM

int OM_lookup_class(const char* name) {
  const auto& by_name = Zanth::OM::TheRegistry().by_name;
  const auto found = name != nullptr ? by_name.find(name) : by_name.end();
  return found != by_name.end() ? found->second : Zanth::OM::kNoClass;
}

const char* OM_ask_class_name(int classId) {
  const Zanth::OM::ClassInfo* info = Zanth::OM::Registered(classId);
  return info != nullptr ? info->description.name : "<unknown class>";
}
