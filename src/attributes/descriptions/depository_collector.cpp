/*
 * Keeps one hash set of description depositories that can be found again by name. The set is made
 * on the first request through GetTAttributeDescriptionDepositoryCollector, which adding, removing
 * and looking up all go through. Members are stored as base objects, and g_toInterface turns a
 * member back into the depository whose name is hashed and compared.
 */
#include "qelutils/attributes/depository_collector.h"

#include "korv/error.h"
#include "korv/om/graph.h"
#include "korv/om/undo.h"

namespace Zanth::Attr {
namespace {

constexpr int kInitialSize = 16;

TAttributeDescriptionDepositoryCollector* g_instance = nullptr;
// Until this is set, NameOf gives an empty name for every member, so all would hash alike and
// compare equal; it has to be installed before the first insert.
TAttributeDescriptionDepositoryCollector::ObjectToInterfaceFunction g_toInterface = nullptr;

UString NameOf(const OM::Object* member) {
  IDescriptionDepositoryBase* depository =
      g_toInterface != nullptr ? g_toInterface(const_cast<OM::Object*>(member)) : nullptr;
  return depository != nullptr ? depository->GetName() : UString();
}

}  // namespace

TAttributeDescriptionDepositoryCollector*
TAttributeDescriptionDepositoryCollectorFactory::CreateTAttributeDescriptionDepositoryCollector() {
  auto* collector = OM::Create<TAttributeDescriptionDepositoryCollector>();
  collector->InitCreateTAttributeDescriptionDepositoryCollector();
  return collector;
}

void TAttributeDescriptionDepositoryCollector::
    InitCreateTAttributeDescriptionDepositoryCollector() {
  if (g_instance != nullptr) {
    ERROR_raise(KORV_HERE, kErrorCollectorExists,
                "An Transient Attribute Desription Depository Collector already exists");
  }
  // The old pointer is saved before the assignment, so that an undo brings back the value held
  // before this collector.
  UNDO_save_bytes(&g_instance, sizeof g_instance);
  g_instance = this;
  OM::RootObject* root = OM_create_standalone_root_object(this, "UserAttributeDepositoryCollector");
  init_object(root, kInitialSize);
}

TAttributeDescriptionDepositoryCollector*
TAttributeDescriptionDepositoryCollector::GetTAttributeDescriptionDepositoryCollector() {
  if (g_instance == nullptr) {
    // The returned pointer can be dropped, since the init step stores the new collector in
    // g_instance.
    TAttributeDescriptionDepositoryCollectorFactory::
        CreateTAttributeDescriptionDepositoryCollector();
  }
  Error::Check(g_instance != nullptr, "instance != 0");
  return g_instance;
}

void TAttributeDescriptionDepositoryCollector::AddDescriptionDepository(
    IDescriptionDepository* depository) {
  // The set hashes a member by its name, so that name must stay the same for as long as the object
  // is a member.
  GetTAttributeDescriptionDepositoryCollector()->insert(depository->GetBaseOMObject());
}

void TAttributeDescriptionDepositoryCollector::RemoveDescriptionDepository(
    IDescriptionDepository* depository) {
  GetTAttributeDescriptionDepositoryCollector()->remove(depository->GetBaseOMObject());
}

IDescriptionDepository* TAttributeDescriptionDepositoryCollector::GetDescriptionDepository(
    const TypeKey& key) {
  const UString name = key.GetDepositoryName();
  // The address of the name is the untyped key that key_hash and lookup_compare cast back to
  // UString.
  OM::Object* member = GetTAttributeDescriptionDepositoryCollector()->lookup(&name);
  if (member == nullptr || g_toInterface == nullptr) return nullptr;
  return g_toInterface(member);
}

void TAttributeDescriptionDepositoryCollector::SetObjectToInterfaceFunction(
    ObjectToInterfaceFunction function) {
  g_toInterface = function;
}

void TAttributeDescriptionDepositoryCollector::cascade_destroy() {
  implement_destroy();
  OM::HashSet::cascade_destroy();
}

// The manager frees the collector itself; the run forgets it, undoably, so that a later call
// makes a new one rather than reach the freed one.
void TAttributeDescriptionDepositoryCollector::implement_destroy() {
  if (g_instance == this) {
    UNDO_save_bytes(&g_instance, sizeof g_instance);
    g_instance = nullptr;
  }
  OM_delete_object(OM_ask_root_object(this));
}

// Tells equality only, 0 for a match and 1 otherwise; the result gives no order.
int TAttributeDescriptionDepositoryCollector::lookup_compare(const void* key,
                                                             const OM::Object* member) const {
  return *static_cast<const UString*>(key) == NameOf(member) ? 0 : 1;
}

int TAttributeDescriptionDepositoryCollector::object_compare(const OM::Object* a,
                                                             const OM::Object* b) const {
  return NameOf(a) == NameOf(b) ? 0 : 1;
}

std::size_t TAttributeDescriptionDepositoryCollector::object_hash(const OM::Object* object) const {
  return NameOf(object).hash_value();
}

// Must give the same hash as object_hash for the same text, or a lookup would search the wrong
// place for a stored member.
std::size_t TAttributeDescriptionDepositoryCollector::key_hash(const void* key) const {
  return static_cast<const UString*>(key)->hash_value();
}

}  // namespace Zanth::Attr
