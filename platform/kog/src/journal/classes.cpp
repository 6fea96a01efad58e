// The registries of journal types and of journalled classes. They are built on first use and
// never freed, so that they serve static construction and destruction in any order.
#include "kog/classes.h"

#include <map>
#include <memory>
#include <utility>

namespace {

using Zanth::KOG::IJAInterface;

template <class T>
std::map<std::string, std::unique_ptr<T>>& Types() {
  static auto& types = *new std::map<std::string, std::unique_ptr<T>>;
  return types;
}

template <class T>
T* LookupOrMake(const char* name) {
  auto& slot = Types<T>()[name != nullptr ? name : ""];
  if (slot == nullptr) {
    slot = std::make_unique<T>();
    slot->name = name != nullptr ? name : "";
  }
  return slot.get();
}

struct Implementations {
  IJAInterface* journalled;
  IJAInterface* unjournalled;
};

std::map<std::string, Implementations>& Classes() {
  static auto& classes = *new std::map<std::string, Implementations>;
  return classes;
}

struct SetUp {
  Zanth::KOG::FileInitializer::Function initialize;
  Zanth::KOG::FileInitializer::Function destroy;
};

std::map<std::string, SetUp>& Files() {
  static auto& files = *new std::map<std::string, SetUp>;
  return files;
}

std::string Name(const char* name) { return name != nullptr ? name : ""; }

}  // namespace

KOG_type_class_s* KOG_create_class(const char* name, const char* base) {
  KOG_type_class_s* type = LookupOrMake<KOG_type_class_s>(name);
  type->base = Name(base);
  type->created = true;
  return type;
}

KOG_type_class_s* KOG_lookup_or_create_class(const char* name) {
  return LookupOrMake<KOG_type_class_s>(name);
}

KOG_type_class_s* KOG_lookup_class(const char* name) {
  const auto found = Types<KOG_type_class_s>().find(Name(name));
  return found != Types<KOG_type_class_s>().end() ? found->second.get() : nullptr;
}

void KOG_set_class_attribute(KOG_type_class_s* type, int attribute) {
  if (type != nullptr) type->attribute = attribute;
}

void KOG_destroy_class(const char* name, const char*) {
  if (KOG_type_class_s* type = KOG_lookup_class(name)) type->created = false;
}

void KOG_register_dispose_fn(const char* name, void (*dispose)(void*)) {
  LookupOrMake<KOG_type_class_s>(name)->dispose = dispose;
}

bool KOG_dispose_object(const char* class_name, void* object) {
  const KOG_type_class_s* type = KOG_lookup_class(class_name);
  if (type == nullptr || type->dispose == nullptr) return false;
  type->dispose(object);
  return true;
}

KOG_type_struct_s* KOG_create_struct(const char* name, int size) {
  KOG_type_struct_s* type = LookupOrMake<KOG_type_struct_s>(name);
  type->size = size;
  return type;
}

void KOG_add_field(KOG_type_struct_s* type, const char* field, int basic_type, int offset, int) {
  if (type != nullptr) type->fields.push_back({Name(field), basic_type, offset});
}

KOG_type_enum_s* KOG_lookup_or_create_enum(const char* name, int size) {
  KOG_type_enum_s* type = LookupOrMake<KOG_type_enum_s>(name);
  type->size = size;
  return type;
}

void KOG_add_enum_member(KOG_type_enum_s* type, const char* member, int value) {
  if (type != nullptr) type->members.emplace_back(Name(member), value);
}

namespace Zanth::KOG {

IJAInterface::~IJAInterface() = default;

ClassInitializer::ClassInitializer(const char* name, IJAInterface* journalled,
                                   IJAInterface* unjournalled)
    : m_name(Name(name)) {
  Classes()[m_name] = {journalled, unjournalled};
}

ClassInitializer::~ClassInitializer() { Classes().erase(m_name); }

IJAInterface* ClassInitializer::GetJournalledInterface(const char* name) {
  const auto found = Classes().find(Name(name));
  return found != Classes().end() ? found->second.journalled : nullptr;
}

IJAInterface* ClassInitializer::GetUnjournalledInterface(const char* name) {
  const auto found = Classes().find(Name(name));
  return found != Classes().end() ? found->second.unjournalled : nullptr;
}

FileInitializer::FileInitializer(const char* name, Function initialize, Function destroy)
    : m_name(Name(name)) {
  Files()[m_name] = {initialize, destroy};
}

FileInitializer::~FileInitializer() {
  const auto found = Files().find(m_name);
  if (found == Files().end()) return;
  const Function destroy = found->second.destroy;
  Files().erase(found);
  if (destroy != nullptr) destroy();
}

void FileInitializer::Initialize(const char* name) {
  const auto found = Files().find(Name(name));
  if (found != Files().end() && found->second.initialize != nullptr) found->second.initialize();
}

}  // namespace Zanth::KOG
