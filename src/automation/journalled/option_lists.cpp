// The options change list and the drafting-standard change list. Both record changes in a set of
// change objects, one per option name, which reach the options only when the list is saved. The
// options change list also refuses a change of a value that a level above it locks.
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "journalled/options_common.h"
#include "korv/error.h"
#include "korv/om/hash.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "option_bodies.h"
#include "yoxt/options.h"
#include "yoxt/string_lists.h"

namespace Zanth::Automation {

namespace {

/// The changes' sets hold at first room for this many options.
constexpr int kChangeSetSize = 4096;

const char* NameOf(const OM::Object* change) {
  return static_cast<const YOXT_change*>(change)->GetName().c_str();
}

int Compare(const char* a, const char* b) {
  const int order = std::strcmp(a, b);  // compares as unsigned characters
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int KeyCompare(const void* key, const OM::Object* member) {
  return Compare(static_cast<const char*>(key), NameOf(member));
}
int MemberCompare(const OM::Object* a, const OM::Object* b) {
  return Compare(NameOf(a), NameOf(b));
}
std::size_t KeyHash(const void* key) { return OM_hash_string(static_cast<const char*>(key)); }
std::size_t MemberHash(const OM::Object* member) { return OM_hash_string(NameOf(member)); }

template <class List>
constexpr bool kTestsLocks = std::is_same_v<List, Options_change_list_data_s>;

// Each list raises under the name by which its own module is known.
template <class List>
constexpr const char* kSourceOf =
    kTestsLocks<List> ? "jax_options_change_list" : "jax_options_drafting_standard_change_list";

YOXT_change* ChangeOf(const OM::HashSet* changes, const char* name) {
  return static_cast<YOXT_change*>(OM_lookup_in_set(changes, name));
}

/// The change of the name with a recorded value: made when there is none, and given a fresh
/// recorded value when a deletion left it without one.
YOXT_change* Take(OM::HashSet* changes, const char* name) {
  YOXT_change* change = ChangeOf(changes, name);
  if (change == nullptr) {
    change = YOXT_changeFactory::object(name);
    changes->insert(change);
  }
  if (change->ask_recorded_value() == nullptr) {
    change->set_recorded_value(
        static_cast<YOXT_recorded_value*>(OM_create_object(YOXT_recorded_valueClassId)));
  }
  return change;
}

void RecordValue(OM::HashSet* changes, const char* name, YOXT_value* value) {
  YOXT_change* change = Take(changes, name);
  change->ask_recorded_value()->set_value(value);
  change->set_value_changed(true);
}

template <class List>
void TestLocks(const List* list, const YOXT_pref* option, const char* name) {
  if constexpr (kTestsLocks<List>) {
    if (option->is_locked_at_or_above(list->level - 1)) {
      ERROR_raise(kSourceOf<List>, __LINE__, kErrorOptionLockedAbove,
                  "OPTIONS: option %s value is locked at the higher level", name);
    }
  }
}

/// The checks of a setter: the option, its kind and, for an options change list, the locks.
template <class List>
const YOXT_pref* CheckSetter(const List* list, const char* name, int classId, const char* message) {
  const YOXT_pref* option = Options::Find(name);
  Options::RequireClass(option, classId, name, message);
  TestLocks(list, option, name);
  return option;
}

/// Lets the option's validator check the value; a rejected value is deleted.
void Validate(const YOXT_pref* option, YOXT_value* value, const char* source) {
  const YOXT::Validator validator = option->ask_validator();
  if (!validator) return;
  try {
    validator(*value);
  } catch (const std::exception& caught) {
    OM_delete_object(value);
    Error::Capture(caught, source, __LINE__).Rethrow();
  }
}

/// Records `made` as the change of `name` once the option's validator accepts it.
template <class List>
int RecordValidated(List* list, const char* name, const YOXT_pref* option, YOXT_value* made) {
  Validate(option, made, kSourceOf<List>);
  RecordValue(list->changes, name, made);
  return 0;
}

/// The encoded list of the texts, a null array being an empty list.
std::string Encode(int count, const char* const* texts) {
  char* encoded = YOXT_encode_string_list(texts != nullptr ? count : 0, texts);
  std::string text(encoded);
  SM_free(encoded);
  return text;
}

void RequireValueSet(const YOXT_pref* option, int level, const char* name, const char* source) {
  if (!option->is_value_set(level)) {
    ERROR_raise(source, __LINE__, kErrorOptionNotSetAtLevel,
                "OPTIONS: option %s value is not set at the specified level", name);
  }
}

template <class List>
int SetLock(List* list, const char* name, bool locked) {
  const YOXT_pref* option = Options::Lookup(name);
  if (list->level == YOXT_LEVEL_USER) return 0;
  if (option == nullptr) Options::Find(name);
  TestLocks(list, option, name);
  YOXT_change* change = Take(list->changes, name);
  change->ask_recorded_value()->set_locked(locked);
  change->set_lock_changed(true);
  return 0;
}

/// Applies each change whose option still exists at the list's level.
template <class List>
void ApplyChanges(const List* list) {
  int count = 0;
  OM::Object** changes = OM_flatten_set(list->changes, &count);
  for (int i = 0; i < count; ++i) {
    const auto* change = static_cast<const YOXT_change*>(changes[i]);
    if (YOXT_pref* option = Options::Lookup(change->GetName().c_str())) {
      option->apply_change(change, list->level);
    }
  }
  SM_free(changes);
}

template <class List>
void DeleteChanges(List* list) {
  int count = 0;
  OM::Object** changes = OM_flatten_set(list->changes, &count);
  for (int i = 0; i < count; ++i) OM_delete_object(changes[i]);
  SM_free(changes);
  OM_delete_object(list->changes);
}

}  // namespace

namespace Options {

// The pending changes of a list. Undo leaves them alone, so that it never frees a change that a
// live list holds.
OM::HashSet* NewChangeSet() {
  return OM_create_2hash_set(nullptr, kChangeSetSize,
                             {KeyCompare, MemberCompare, KeyHash, MemberHash},
                             OM::UnrecordedTwoHashSetClassId);
}

}  // namespace Options

namespace OptionLists {

template <class List>
int GetCurrentLevel(List* list, int* level) {
  *level = list->level;
  return 0;
}

int GetLockedByDefault(Options_change_list_data_s* list, int* lockedByDefault) {
  *lockedByDefault = list->locked_by_default ? 1 : 0;
  return 0;
}

template <class List>
int SetLogical(List* list, const char* name, bool value) {
  CheckSetter(list, name, YOXT_pref_logicalClassId, "OPTIONS: option %s is not of type logical");
  RecordValue(list->changes, name, YOXT_logical_valueFactory::object(value));
  return 0;
}

template <class List>
int SetStrings(List* list, const char* name, int count, const char* const* value) {
  CheckSetter(list, name, YOXT_pref_string_listClassId,
              "OPTIONS: option %s is not of type string_list");
  const std::string encoded = Encode(count, value);
  RecordValue(list->changes, name, YOXT_string_valueFactory::from_locale(encoded.c_str()));
  return 0;
}

template <class List>
int SetString(List* list, const char* name, const char* value) {
  const YOXT_pref* option =
      CheckSetter(list, name, YOXT_pref_stringClassId, "OPTIONS: option %s is not of type string");
  return RecordValidated(list, name, option, YOXT_string_valueFactory::from_locale(value));
}

template <class List>
int SetReal(List* list, const char* name, double value) {
  const YOXT_pref* option =
      CheckSetter(list, name, YOXT_pref_realClassId, "OPTIONS: option %s is not of type real");
  return RecordValidated(list, name, option, YOXT_real_valueFactory::object(value));
}

template <class List>
int SetInt(List* list, const char* name, int value) {
  const YOXT_pref* option = Options::Find(name);
  const bool isReal = option->GetClassId() == YOXT_pref_realClassId;
  if (!isReal && option->GetClassId() != YOXT_pref_intClassId) {
    Options::RaiseWrongType(name, "OPTIONS: option %s is not of type int or real ");
  }
  TestLocks(list, option, name);
  YOXT_value* made = isReal ? static_cast<YOXT_value*>(YOXT_real_valueFactory::object(value))
                            : YOXT_int_valueFactory::object(value);
  return RecordValidated(list, name, option, made);
}

int SetUtf8Strings(Options_change_list_data_s* list, const char* name, int count,
                   const TEXT_s* const* value) {
  CheckSetter(list, name, YOXT_pref_utf8string_listClassId,
              "OPTIONS: option %s is not of type utf8string_list");
  const int n = value != nullptr ? count : 0;
  std::vector<char*> texts;
  for (int i = 0; i < n; ++i) texts.push_back(TEXT_to_locale(value[i]));
  char* encoded = YOXT_encode_string_list(n, texts.data());
  for (char* text : texts) SM_free(text);
  const TEXT_s* record = TEXT_init_string(encoded);
  SM_free(encoded);
  YOXT_value* made = YOXT_utf8string_valueFactory::from_text(record);
  TEXT_free(record);
  RecordValue(list->changes, name, made);
  return 0;
}

template <class List>
int SetUtf8(List* list, const char* name, const TEXT_s* value) {
  const YOXT_pref* option = CheckSetter(list, name, YOXT_pref_utf8stringClassId,
                                        "OPTIONS: option %s is not of type utf8string");
  return RecordValidated(list, name, option, YOXT_utf8string_valueFactory::from_text(value));
}

template <class List>
int SetOrder(List* list, const char* name, int count, const char* const* value) {
  CheckSetter(list, name, YOXT_pref_reorder_sel_listClassId,
              "OPTIONS: option %s is not of type list_sel_reorder_value");
  const std::string encoded = Encode(count, value);
  RecordValue(list->changes, name, YOXT_reorder_sel_valueFactory::from_locale(encoded.c_str()));
  return 0;
}

template <class List>
int SetSelection(List* list, const char* name, int count, const bool* selection,
                 const char* const* value) {
  CheckSetter(list, name, YOXT_pref_reorder_sel_listClassId,
              "OPTIONS: option %s is not of type list_sel_reorder_value");
  std::vector<std::string> marked;
  for (int i = 0; value != nullptr && i < count; ++i) {
    marked.emplace_back(value[i] != nullptr ? value[i] : "");
    if (selection != nullptr) marked.back() += selection[i] ? ":1" : ":0";
  }
  std::vector<const char*> texts;
  for (const std::string& text : marked) texts.push_back(text.c_str());
  const std::string encoded = Encode(static_cast<int>(texts.size()), texts.data());
  RecordValue(list->changes, name, YOXT_string_valueFactory::from_locale(encoded.c_str()));
  return 0;
}

template <class List>
int SetComment(List* list, const char* name, const TEXT_s* comment) {
  const YOXT_pref* option = Options::Find(name);
  TestLocks(list, option, name);
  if (ChangeOf(list->changes, name) == nullptr)
    RequireValueSet(option, list->level, name, kSourceOf<List>);
  YOXT_change* change = Take(list->changes, name);
  change->ask_recorded_value()->set_comment(comment);
  change->set_comment_changed(true);
  return 0;
}

int DeleteValue(Options_change_list_data_s* list, const char* name) {
  const YOXT_pref* option = Options::Find(name);
  RequireValueSet(option, list->level, name, kSourceOf<Options_change_list_data_s>);
  YOXT_change* change = ChangeOf(list->changes, name);
  if (change == nullptr) {
    list->changes->insert(YOXT_changeFactory::object(name));
    return 0;
  }
  change->set_recorded_value(nullptr);
  change->set_value_changed(false);
  change->set_lock_changed(false);
  change->set_comment_changed(false);
  return 0;
}

template <class List>
int Lock(List* list, const char* name) {
  return SetLock(list, name, true);
}

template <class List>
int Unlock(List* list, const char* name) {
  return SetLock(list, name, false);
}

template <>
int Save(Options_change_list_data_s* list) {
  if (list->level != YOXT_LEVEL_USER &&
      list->locked_by_default != YOXT_is_level_locked_by_default(list->level)) {
    YOXT_set_level_locked_by_default(list->level, list->locked_by_default);
  }
  ApplyChanges(list);
  YOXT__save_values_xml(list->level);
  return 0;
}

template <>
int Save(Options_drafting_standard_change_list_data_s* list) {
  ApplyChanges(list);
  YOXT_save_drft_standard_dpv_file(list->filename, list->level);
  YOXTDraftingStandardManager::PopulateDraftingStandard(list->level);
  return 0;
}

template <>
int Dispose(Options_change_list_data_s* list) {
  if (list == nullptr) return 0;
  DeleteChanges(list);
  SM_free(list);
  return 0;
}

template <>
int Dispose(Options_drafting_standard_change_list_data_s* list) {
  if (list == nullptr) return 0;
  DeleteChanges(list);
  SM_free(list->filename);
  SM_free(list);
  return 0;
}

int Load(Options_drafting_standard_change_list_data_s* list) {
  if (list == nullptr || list->filename == nullptr) return 0;
  YOXT_load_drft_standard_dpv_file(list->filename, list->level, false);
  return 0;
}

#define INSTANTIATE(List)                                                              \
  template int GetCurrentLevel(List*, int*);                                           \
  template int SetLogical(List*, const char*, bool);                                   \
  template int SetStrings(List*, const char*, int, const char* const*);                \
  template int SetString(List*, const char*, const char*);                             \
  template int SetReal(List*, const char*, double);                                    \
  template int SetInt(List*, const char*, int);                                        \
  template int SetUtf8(List*, const char*, const TEXT_s*);                             \
  template int SetOrder(List*, const char*, int, const char* const*);                  \
  template int SetSelection(List*, const char*, int, const bool*, const char* const*); \
  template int SetComment(List*, const char*, const TEXT_s*);                          \
  template int Lock(List*, const char*);                                               \
  template int Unlock(List*, const char*)

INSTANTIATE(Options_change_list_data_s);
INSTANTIATE(Options_drafting_standard_change_list_data_s);

#undef INSTANTIATE

}  // namespace OptionLists
}  // namespace Zanth::Automation

int JAUTL_OPTIONS_CHANGE_LIST__new(Options_change_list_data_s** list) {
  *list = static_cast<Options_change_list_data_s*>(
      SM_alloc_persistent(sizeof(Options_change_list_data_s)));
  **list = {};
  return 0;
}

int JAUTL_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST__new(
    Options_drafting_standard_change_list_data_s** list) {
  *list = static_cast<Options_drafting_standard_change_list_data_s*>(
      SM_alloc_persistent(sizeof(Options_drafting_standard_change_list_data_s)));
  **list = {};
  return 0;
}
