#include "yoxt/module_root.h"

#include "korv/om/registration.h"
#include "store/names.h"
#include "yoxt/preferences.h"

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

/// Values may be set from any thread, so the objects follow them only when they are asked for.
void MatchStore(OM::Set& preferences) {
  OM_for_all_in_set(&preferences, [](OM::Object* member) {
    if (!YOXT_is_set(NameOf(member).c_str())) OM_delete_object(member);
  });
  for (const UString& name : Preferences::DefinedNames()) {
    if (preferences.lookup(name.c_str()) != nullptr) continue;
    auto* preference = OM::Create<YOXT_pref>();
    preference->init_object(name);
    preferences.insert(preference);
  }
}

}  // namespace

const OM::ClassRegistrant YOXT_pref::kRegistrant = OM::Register<YOXT_pref>({
    .name = "Zanth::YOXT_pref",
    .parent = "Zanth::OM::MethodicObject",
    .flags = OM::kTransientClass,
    .exempt_from_undo = true,
});

}  // namespace Zanth

const YOXT_module_root_s* YOXT__ask_module_root() {
  static const YOXT_module_root_s root = {Zanth::OM::Create<Zanth::PreferenceSet>()};
  Zanth::MatchStore(*root.preferences);
  return &root;
}
