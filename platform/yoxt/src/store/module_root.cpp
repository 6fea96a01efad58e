/*
 * Keeps one set of preference objects for the process, found by name, in step with the option
 * definitions in the store. Each request for the module root first compares the store's revision
 * with the one last matched, and only after a change deletes outdated objects and creates those
 * that are lacking. A pointer to a preference may therefore stop being valid at the next request.
 */
#include "yoxt/module_root.h"

#include "korv/om/registration.h"
#include "store/option_store.h"

namespace Zanth {
namespace {

int PreferenceSetClassId = OM::kNoClass;

const UString& NameOf(const OM::Object* member) {
  return static_cast<const YOXT_pref*>(member)->GetName();
}

/// Preferences by name.
class PreferenceSet : public OM::HashSet {
  KORV_OM_CLASS(PreferenceSet, OM::HashSet);

 public:
  int lookup_compare(const void* key, const Object* member) const override {
    return NameOf(member) != static_cast<const char*>(key);
  }
  int object_compare(const Object* a, const Object* b) const override {
    return NameOf(a) != NameOf(b);
  }
  // Has to agree with key_hash for equal names, or a lookup by text would miss the member.
  std::size_t object_hash(const Object* object) const override {
    return NameOf(object).hash_value();
  }
  std::size_t key_hash(const void* key) const override {
    return UString(static_cast<const char*>(key)).hash_value();
  }
};

const OM::ClassRegistrant PreferenceSet::kRegistrant = OM::Register<PreferenceSet>({
    .name = "Zanth::YOXT_pref_set",
    .parent = "Zanth::OM::HashSet",
    .flags = OM::kTransientClass,
    .exempt_from_undo = true,
});

/// Options may be defined from any thread, so the objects follow them only when they are asked
/// for, and only when the definitions changed since.
void MatchStore(OM::Set& preferences) {
  static std::uint64_t matched = 0;
  // Read before the definitions: a change that slips in between raises the revision again, so the
  // next call matches once more instead of missing it.
  const std::uint64_t revision = YOXT::Store::DefinitionsRevision();
  if (revision == matched) return;
  matched = revision;
  const auto defined = YOXT::Store::Defined();
  OM_for_all_in_set(&preferences, [&](OM::Object* member) {
    const auto* preference = static_cast<const YOXT_pref*>(member);
    const auto option = YOXT::Store::Definition(preference->GetName().c_str());
    // An option redefined from Int to String needs an object of another class, so the old one goes
    // and the loop below makes its successor.
    if (!option || YOXT_pref_class_of(option->kind) != preference->GetClassId()) {
      OM_delete_object(member);
    }
  });
  for (const auto& [name, kind] : defined) {
    if (preferences.lookup(name.c_str()) != nullptr) continue;
    auto* preference = static_cast<YOXT_pref*>(OM_create_object(YOXT_pref_class_of(kind)));
    // The name has to be there before the insertion, since the set hashes its members by it.
    preference->init_object(UString(name));
    preferences.insert(preference);
  }
}

}  // namespace
}  // namespace Zanth

const YOXT_module_root_s* YOXT__ask_module_root() {
  static const YOXT_module_root_s root = {Zanth::OM::Create<Zanth::PreferenceSet>()};
  Zanth::MatchStore(*root.preferences);
  return &root;
}
