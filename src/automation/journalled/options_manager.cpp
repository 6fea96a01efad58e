// The options manager: the read side of the options, and where the change lists are made.

#include <optional>

#include "journalled/options_common.h"
#include "korv/error.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "option_bodies.h"
#include "yoxt/options.h"
#include "yoxt/string_lists.h"

// The name by which this module is known in its reports.
constexpr const char* kSourceName = "jax_options_options_manager";

namespace Zanth::Automation::Options {

// A null name answers null before the set is searched, so one test by the caller covers both a
// missing name and an unknown option.
YOXT_pref* Lookup(const char* name) {
  if (name == nullptr) return nullptr;
  // The cast is unchecked and holds only as long as the members of the root's preferences set are
  // YOXT_pref objects. GetAllOptions relies on the same rule.
  return static_cast<YOXT_pref*>(OM_lookup_in_set(YOXT__ask_module_root()->preferences, name));
}

// Callers use the result without a null test, which rests on ERROR_raise not returning.
YOXT_pref* Find(const char* name) {
  YOXT_pref* option = Lookup(name);
  if (option == nullptr) {
    ERROR_raise(kSourceName, __LINE__, kErrorOptionNotFound,
                "OPTIONS: option %s is not found in database", name);
  }
  return option;
}

// `message` is itself the format, so it must hold exactly one %s, which takes the option's name.
void RaiseWrongType(const char* name, const char* message) {
  ERROR_raise(kSourceName, __LINE__, kErrorOptionWrongType, message, name);
}

// Compares for the exact class, so an option of a derived class is refused here. String and Utf8
// ask OM::IsSubClass instead and accept derived classes.
void RequireClass(const YOXT_pref* option, int classId, const char* name, const char* message) {
  if (option->GetClassId() != classId) RaiseWrongType(name, message);
}

namespace {

/// No level: the value in force. Any int is a level that a caller may ask, also one outside
/// Shipped to User, which holds nothing; so "in force" cannot be a number.
using AtLevel = std::optional<int>;
// An empty optional compares unequal to every number, so levels 0 and -1 still count as levels
// that were asked for.
constexpr AtLevel kInForce = std::nullopt;

/// The option, after checking that it is of the kind's class.
const YOXT_pref* Typed(const char* name, int classId, const char* message) {
  // Find has to come first: the class can be asked only of an option that exists, and an unknown
  // name then raises kErrorOptionNotFound rather than a type error.
  const YOXT_pref* option = Find(name);
  RequireClass(option, classId, name, message);
  return option;
}

// An empty level picks the overload without an argument; a given level is handed on unchecked.
// Both checks raise before *value is written, so a failed call leaves the caller's variable as it
// was. Real and Logical follow the same pattern.
int Int(const char* name, AtLevel level, int* value) {
  const YOXT_pref* option =
      Typed(name, YOXT_pref_intClassId, "OPTIONS: option %s is not of type int");
  *value = level == kInForce ? option->ask_int_value() : option->ask_int_value(*level);
  return 0;
}

int Real(const char* name, AtLevel level, double* value) {
  const YOXT_pref* option =
      Typed(name, YOXT_pref_realClassId, "OPTIONS: option %s is not of type real");
  *value = level == kInForce ? option->ask_real_value() : option->ask_real_value(*level);
  return 0;
}

int Logical(const char* name, AtLevel level, bool* value) {
  const YOXT_pref* option =
      Typed(name, YOXT_pref_logicalClassId, "OPTIONS: option %s is not of type logical");
  *value = level == kInForce ? option->ask_logical_value() : option->ask_logical_value(*level);
  return 0;
}

/// A list reads as its encoded text without quotes and backslashes.
int String(const char* name, AtLevel level, char** value) {
  const YOXT_pref* option = Find(name);
  const int classId = option->GetClassId();
  // The answer is kept because it decides twice: whether the class is accepted, and below, whether
  // the text has to be stripped.
  const bool isList = OM::IsSubClass(classId, YOXT_pref_listClassId);
  if (!isList && !OM::IsSubClass(classId, YOXT_pref_stringClassId)) {
    RaiseWrongType(name, "OPTIONS: option %s is not of type string or string_list");
  }
  const char* text =
      level == kInForce ? option->ask_string_value() : option->ask_string_value(*level);
  // A plain string goes out as a fresh copy that belongs to the caller, with its quotes and
  // backslashes kept.
  if (!isList) {
    *value = SM_string_copy(text);
    return 0;
  }
  // The stripping is given a working copy, so it cannot alter the text held by the option. The
  // copy is freed only after the stripped text has been made from it, and that second text is what
  // the caller receives.
  char* copy = SM_string_copy(text);
  *value = YOXT__remove_quotes_and_backslash(copy);
  SM_free(copy);
  return 0;
}

int Utf8(const char* name, AtLevel level, TEXT_s** value) {
  const YOXT_pref* option = Find(name);
  if (!OM::IsSubClass(option->GetClassId(), YOXT_pref_utf8stringClassId)) {
    RaiseWrongType(name, "OPTIONS: option %s is not of type utf8 string");
  }
  // The pointer that ask_text_value answers is passed on as it is, and const is cast away only to
  // fit the out parameter. No copy is made here, unlike in String and GetUserComment.
  const TEXT_s* text =
      level == kInForce ? option->ask_text_value() : option->ask_text_value(*level);
  *value = const_cast<TEXT_s*>(text);
  return 0;
}

int StringList(const char* name, AtLevel level, int* count, char*** value) {
  const YOXT_pref* option =
      Typed(name, YOXT_pref_string_listClassId, "OPTIONS: option %s is not of type string_list");
  char** texts = nullptr;
  const int n =
      level == kInForce ? option->ask_string_list(&texts) : option->ask_string_list(&texts, *level);
  *value = texts;
  *count = n;
  return 0;
}

int SelectionList(const char* name, AtLevel level, int* count, bool** selection, char*** value) {
  const YOXT_pref* option = Typed(name, YOXT_pref_reorder_sel_listClassId,
                                  "OPTIONS: option %s is not of type list_sel_reorder_value");
  char** texts = nullptr;
  bool* selected = nullptr;
  const int n = level == kInForce ? option->ask_selection_list(&texts, &selected)
                                  : option->ask_selection_list(&texts, &selected, *level);
  // For the value in force, a missing selection is replaced by one false for each text, so three
  // texts give {false, false, false}. For a given level the null is passed on, and callers of
  // GetSelectionListAt must expect it.
  if (level == kInForce && selected == nullptr) {
    // The number of texts is used as the size in bytes, which takes a bool to be one byte wide.
    selected = static_cast<bool*>(SM_alloc(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i) selected[i] = false;
  }
  *value = texts;
  *selection = selected;
  *count = n;
  return 0;
}

/// The checks that both kinds of list make of their level.
void CheckListLevel(int level) {
  // The shipped level is tested first so that it gets its own message, whatever
  // YOXT__is_level_defined says of it.
  if (level == YOXT_LEVEL_SHIPPED) {
    ERROR_raise(kSourceName, __LINE__, kErrorOptionLevel,
                "OPTIONS: values at shipped level cannot be changed ");
  }
  if (!YOXT__is_level_defined(level)) {
    ERROR_raise(kSourceName, __LINE__, kErrorOptionLevel,
                "OPTIONS: specified level is not defined ");
  }
}

}  // namespace

int GetInt(const char* name, int* value) { return Int(name, kInForce, value); }
int GetIntAt(const char* name, int level, int* value) { return Int(name, level, value); }
int GetReal(const char* name, double* value) { return Real(name, kInForce, value); }
int GetRealAt(const char* name, int level, double* value) { return Real(name, level, value); }
int GetString(const char* name, char** value) { return String(name, kInForce, value); }
int GetStringAt(const char* name, int level, char** value) { return String(name, level, value); }
int GetUtf8(const char* name, TEXT_s** value) { return Utf8(name, kInForce, value); }
int GetUtf8At(const char* name, int level, TEXT_s** value) { return Utf8(name, level, value); }
int GetStringList(const char* name, int* count, char*** value) {
  return StringList(name, kInForce, count, value);
}
int GetStringListAt(const char* name, int level, int* count, char*** value) {
  return StringList(name, level, count, value);
}
int GetSelectionList(const char* name, int* count, bool** selection, char*** value) {
  return SelectionList(name, kInForce, count, selection, value);
}
int GetSelectionListAt(const char* name, int level, int* count, bool** selection, char*** value) {
  return SelectionList(name, level, count, selection, value);
}
int GetLogical(const char* name, bool* value) { return Logical(name, kInForce, value); }
int GetLogicalAt(const char* name, int level, bool* value) { return Logical(name, level, value); }

// The level checks run before anything is made, so a refused level leaves no half-built list
// behind. *list is set last, when the level, the lock flag and the change set are in place.
int NewChangeList(int level, int lockedByDefault, Options_change_list_data_s** list) {
  CheckListLevel(level);
  // Being defined is not enough for this kind of list: the level must be writeable too.
  // NewDraftingList does not ask this.
  if (!YOXT_is_level_writeable(level)) {
    ERROR_raise(kSourceName, __LINE__, kErrorOptionLevel,
                "OPTIONS: specified level is non-writeable ");
  }
  Options_change_list_data_s* made = nullptr;
  JAUTL_OPTIONS_CHANGE_LIST__new(&made);
  made->level = level;
  // Only 1 means yes; any other number, such as 2 or -1, is stored as false.
  made->locked_by_default = lockedByDefault == 1;
  made->changes = NewChangeSet();
  *list = made;
  return 0;
}

int NewDraftingList(int level, const char* filename,
                    Options_drafting_standard_change_list_data_s** list) {
  CheckListLevel(level);
  Options_drafting_standard_change_list_data_s* made = nullptr;
  JAUTL_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST__new(&made);
  made->level = level;
  // The list holds its own copy of the name, so the caller may release or change `filename`
  // afterwards.
  made->filename = SM_string_copy(filename);
  made->changes = NewChangeSet();
  *list = made;
  return 0;
}

// Gives the caller an array of copied names, closed by a null pointer that *count leaves out.
// Three options give four pointers and a count of 3; an empty set gives a single null pointer and
// a count of 0.
int GetAllOptions(int* count, char*** options) {
  OM::Object** members = OM_flatten_set(YOXT__ask_module_root()->preferences, count);
  auto** names = static_cast<char**>(SM_alloc(sizeof(char*) * (*count + 1)));
  for (int i = 0; i < *count; ++i) {
    // The name is copied within this expression, while the string that GetName answers is still
    // alive.
    names[i] = SM_string_copy(static_cast<YOXT_pref*>(members[i])->GetName().c_str());
  }
  names[*count] = nullptr;
  // Frees only the flattened array; the options that it points to are still members of the set.
  SM_free(members);
  *options = names;
  return 0;
}

int IsValueLocked(const char* name, int level, bool* status) {
  *status = Find(name)->is_value_locked(level);
  return 0;
}

int IsValueSet(const char* name, int level, bool* status) {
  *status = Find(name)->is_value_set(level);
  return 0;
}

// The comment is copied, so the caller holds a text apart from the one that the option answers.
int GetUserComment(const char* name, int level, TEXT_s** comment) {
  *comment = TEXT_copy(Find(name)->ask_comment(level));
  return 0;
}

// The enumerator's number itself reaches the caller, so renumbering the kinds would change what
// callers see.
int GetOptionType(const char* name, int* type) {
  *type = static_cast<int>(Find(name)->ask_kind());
  return 0;
}

// Asks about the level alone; no option is looked up, so kErrorOptionNotFound cannot arise here.
int IsLevelLockedByDefault(int level, bool* status) {
  *status = YOXT_is_level_locked_by_default(level);
  return 0;
}

int GetScope(const char* name, int* scope) {
  // Translates the internal scope into the constants of this interface, so the two sets of numbers
  // may differ. A scope without a case raises and leaves *scope unwritten.
  switch (Find(name)->ask_scope()) {
    case YOXT_SCOPE_PART:
      *scope = kScopePart;
      return 0;
    case YOXT_SCOPE_SESSION:
      *scope = kScopeSession;
      return 0;
    default:
      ERROR_raise(kSourceName, __LINE__, kErrorOptionScope, "Invalid scope for the option %s",
                  name);
  }
}

}  // namespace Zanth::Automation::Options
