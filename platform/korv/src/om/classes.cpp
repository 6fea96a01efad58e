#include "om/classes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "korv/compiler.h"
#include "korv/error.h"

namespace Zanth::OM {
namespace {

// Any thread may test classes while another registers or resolves one: the entries of `by_id`
// never move, and a class is published once it is whole. Everything else changes, and the names
// are looked up, under `lock`.
struct Registry {
  std::unique_ptr<std::atomic<ClassInfo*>[]> by_id{new std::atomic<ClassInfo*>[kNoClass] {}};
  int count = 0;
  std::map<std::string, int, std::less<>> by_name;
  std::vector<std::unique_ptr<ClassInfo>> owned;
  std::recursive_mutex lock;
};

// Inlined, since every test of an object's class comes here and the call would cost more than the
// test.
KORV_ALWAYS_INLINE inline Registry& TheRegistry() {
  static Registry& registry = *new Registry;
  return registry;
}

KORV_ALWAYS_INLINE inline ClassInfo* Registered(int classId) {
  return classId >= 0 && classId < kNoClass
             ? TheRegistry().by_id[classId].load(std::memory_order_acquire)
             : nullptr;
}

// Under the registry's lock.
bool Resolve(ClassInfo& info) {
  if (info.resolved.load(std::memory_order_relaxed)) return true;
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
  info.resolved.store(true, std::memory_order_release);
  return true;
}

}  // namespace

const ClassInfo* FindClass(int classId) {
  ClassInfo* info = Registered(classId);
  if (info == nullptr || info->resolved.load(std::memory_order_acquire)) return info;
  const std::lock_guard lock(TheRegistry().lock);
  return Resolve(*info) ? info : nullptr;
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
  const ClassInfo* info = Registered(object->GetClassId());
  if (info == nullptr || !info->resolved.load(std::memory_order_acquire))
    return ResolvesAsSubClass(object->GetClassId(), classId);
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
                                 std::size_t instance_size)
    : ClassRegistrant(std::move(description), classId, create, instance_size, nullptr) {}

ClassRegistrant::ClassRegistrant(ClassDescription description, int* classId, CreateCallback create,
                                 std::size_t instance_size, SizeCallback size) {
  Registry& registry = TheRegistry();
  std::unique_lock lock(registry.lock);
  if (registry.by_name.contains(description.name) || registry.count >= kNoClass) {
    lock.unlock();
    ERROR_assertion_failed(KORV_HERE, "The class %s cannot be registered again", description.name);
    return;
  }
  *classId = m_classId = registry.count++;
  ClassInfo& info = *registry.owned.emplace_back(
      new ClassInfo{std::move(description), m_classId, create, instance_size, size});
  registry.by_name.emplace(info.description.name, m_classId);
  for (const char* alias : info.description.aliases) registry.by_name.emplace(alias, m_classId);
  for (AttributeInfo& attribute : info.description.attributes) {
    attribute.class_id = m_classId;
    attribute.id->info = &attribute;
  }
  registry.by_id[m_classId].store(&info, std::memory_order_release);
}

namespace {

std::vector<const char*> Texts(unsigned count, const char* const* texts) {
  return texts != nullptr ? std::vector<const char*>(texts, texts + count)
                          : std::vector<const char*>();
}

}  // namespace

ClassRegistrant::ClassRegistrant(const char* name, unsigned alias_count, const char* const* aliases,
                                 int* classId, std::uint32_t number, unsigned flags,
                                 const CustomProperties* properties, unsigned attribute_count,
                                 const AttributeInfo* attributes, const char* parent,
                                 const char* schema, unsigned schema_alias_count,
                                 const char* const* schema_aliases, unsigned schema_version,
                                 CreateCallback create, SizeCallback size,
                                 AllocationCallback allocate, std::uint32_t checksum)
    : ClassRegistrant(
          ClassDescription{
              .name = name,
              .aliases = Texts(alias_count, aliases),
              .parent = parent,
              .number = number,
              .flags = flags,
              .schema = schema,
              .schema_aliases = Texts(schema_alias_count, schema_aliases),
              .schema_version = schema_version,
              .checksum = checksum,
              .properties = properties != nullptr ? *properties : CustomProperties(),
              .attributes = attributes != nullptr ? std::vector<AttributeInfo>(
                                                        attributes, attributes + attribute_count)
                                                  : std::vector<AttributeInfo>(),
          },
          classId, create, 0, size) {
  Error::Always(allocate == nullptr, "the class leaves allocation to the object manager");
}

void ClassRegistrant::Destroy() {
  if (m_classId == kNoClass) return;
  // The record stays: objects of the class may still be about.
  const std::lock_guard lock(TheRegistry().lock);
  Registered(m_classId)->withdrawn.store(true, std::memory_order_relaxed);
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
  const std::lock_guard lock(TheRegistry().lock);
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
  const std::lock_guard lock(Zanth::OM::TheRegistry().lock);
  const auto& by_name = Zanth::OM::TheRegistry().by_name;
  const auto found = name != nullptr ? by_name.find(name) : by_name.end();
  return found != by_name.end() ? found->second : Zanth::OM::kNoClass;
}

const char* OM_ask_class_name(int classId) {
  const Zanth::OM::ClassInfo* info = Zanth::OM::Registered(classId);
  return info != nullptr ? info->description.name : "<unknown class>";
}
