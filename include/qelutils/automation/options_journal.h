// The options for automation programs: the options manager reads options by kind, in force or
// at a level, and makes the two change lists through which they are written. An options change
// list writes one level's values; a drafting-standard change list writes a drafting-standard
// file. Nothing reaches the options before a list's Save.
//
//   Options_change_list_data_s* site = nullptr;
//   XJA_OPTIONS_MANAGER_new_options_change_list(YOXT_LEVEL_SITE, 0, &site);
//   X2JA_OPTIONS_CHANGE_LIST_set_value(site, "Hole_Depth", 12);
//   XJA_OPTIONS_CHANGE_LIST_lock_value(site, "Hole_Depth");
//   XJA_OPTIONS_CHANGE_LIST_save(site);  // applied at the Site level, and its file written
//   XJA_OPTIONS_CHANGE_LIST_dispose(site);
//   int depth = 0;
//   X0JA_OPTIONS_MANAGER_get_int_value("Hole_Depth", &depth);  // 12
//
// Every call answers 0 or an error code, as the journalled calls do. Texts, arrays and comments
// handed out are the caller's, freed with SM_free (a comment with TEXT_free), except the UTF-8
// texts of GetUtf8stringValue, which are the option's own and valid until it next changes. A list
// lives from its creation to its Dispose. Everything here belongs to the UI thread.
#pragma once

#include "kog/classes.h"
#include "korv/om/collections.h"
#include "qelutils/export.h"

struct TEXT_s;

/// An options change list. `changes` holds at most one pending change per option name.
struct Options_change_list_data_s {
  int level;
  bool locked_by_default;
  Zanth::OM::HashSet* changes;
};

/// A drafting-standard change list; its level comes first, as in the options change list.
struct Options_drafting_standard_change_list_data_s {
  int level;
  char* filename;
  Zanth::OM::HashSet* changes;
};

namespace Zanth::Automation {

// The option types of "VyrnOpen.Options.OptionType", as GetOptionType answers them.
enum OptionType : int {
  kOptionInt = 0,
  kOptionReal = 1,
  kOptionString = 2,
  kOptionStringList = 3,
  kOptionLogical = 4,
  kOptionUtf8String = 5,
  kOptionUtf8StringList = 6,
  kOptionReorderSelList = 7,
};

/// "VyrnOpen.Options.OptionsScope".
enum OptionsScope : int { kScopePart = 0, kScopeSession = 1 };

inline constexpr int kErrorOptionNotFound = 3550001;
inline constexpr int kErrorOptionWrongType = 3550002;
inline constexpr int kErrorOptionLockedAbove = 3550045;
inline constexpr int kErrorOptionNotSetAtLevel = 3550046;
inline constexpr int kErrorOptionLevel = 3550047;
inline constexpr int kErrorOptionScope = 3550069;

class QELUTILS_API Options_OptionsManager_Interface : public KOG::IJAInterface {
 public:
  virtual int GetIntValue(const char* name, int level, int* value) = 0;
  virtual int GetIntValue(const char* name, int* value) = 0;
  virtual int GetRealValue(const char* name, int level, double* value) = 0;
  virtual int GetRealValue(const char* name, double* value) = 0;
  virtual int GetStringValue(const char* name, int level, char** value) = 0;
  virtual int GetStringValue(const char* name, char** value) = 0;
  virtual int GetUtf8stringValue(const char* name, int level, TEXT_s** value) = 0;
  virtual int GetUtf8stringValue(const char* name, TEXT_s** value) = 0;
  virtual int GetStringListValue(const char* name, int level, int* count, char*** value) = 0;
  virtual int GetStringListValue(const char* name, int* count, char*** value) = 0;
  /// The selection may be null: no selection is stored at the level.
  virtual int GetReorderSelectableStringListValue(const char* name, int level, int* count,
                                                  bool** selection, char*** value) = 0;
  /// The selection is never null.
  virtual int GetReorderSelectableStringListValue(const char* name, int* count, bool** selection,
                                                  char*** value) = 0;
  virtual int GetLogicalValue(const char* name, int level, bool* value) = 0;
  virtual int GetLogicalValue(const char* name, bool* value) = 0;
  /// `lockedByDefault` 1 makes a list whose Save locks the level by default; any other clears it.
  virtual int NewOptionsChangeList(int level, int lockedByDefault,
                                   Options_change_list_data_s** list) = 0;
  virtual int NewOptionsDraftingStandardChangeList(
      int level, const char* filename, Options_drafting_standard_change_list_data_s** list) = 0;
  /// In the order of the options' set, unsorted.
  virtual int GetAllOptions(int* count, char*** options) = 0;
  virtual int IsValueLocked(const char* name, int level, bool* status) = 0;
  virtual int IsValueSet(const char* name, int level, bool* status) = 0;
  /// A copy, freed with TEXT_free; null when the level has no comment.
  virtual int GetUserComment(const char* name, int level, TEXT_s** comment) = 0;
  virtual int GetOptionType(const char* name, int* type) = 0;
  virtual int IsLevelLockedByDefault(int level, bool* status) = 0;
  virtual int GetScope(const char* name, int* scope) = 0;
};

/// What Dispose runs, through the journal.
using OptionsDisposeFn = int (*)(void* list);

class QELUTILS_API Options_ChangeList_Interface : public KOG::IJAInterface {
 public:
  using List = Options_change_list_data_s;
  virtual int GetCurrentLevel(List* list, int* level) = 0;
  virtual int GetLockedByDefault(List* list, int* lockedByDefault) = 0;
  virtual int SetValue(List* list, const char* name, bool value) = 0;
  virtual int SetValue(List* list, const char* name, int count, const char* const* value) = 0;
  virtual int SetValue(List* list, const char* name, const char* value) = 0;
  virtual int SetValue(List* list, const char* name, double value) = 0;
  virtual int SetValue(List* list, const char* name, int value) = 0;
  virtual int SetUtf8Value(List* list, const char* name, int count, const TEXT_s* const* value) = 0;
  virtual int SetUtf8Value(List* list, const char* name, const TEXT_s* value) = 0;
  virtual int SetValueOrder(List* list, const char* name, int count, const char* const* value) = 0;
  /// `selection` holds `count` flags, or is null.
  virtual int SetValueSelection(List* list, const char* name, int count, const bool* selection,
                                const char* const* value) = 0;
  virtual int SetUserComment(List* list, const char* name, const TEXT_s* comment) = 0;
  virtual int DeleteValue(List* list, const char* name) = 0;
  virtual int LockValue(List* list, const char* name) = 0;
  virtual int UnlockValue(List* list, const char* name) = 0;
  virtual int Save(List* list) = 0;
  /// Frees the list; a null one does nothing.
  virtual int Dispose(List* list) = 0;
  virtual OptionsDisposeFn GetDisposeFunction() = 0;
};

class QELUTILS_API Options_DraftingStandardChangeList_Interface : public KOG::IJAInterface {
 public:
  using List = Options_drafting_standard_change_list_data_s;
  virtual int GetCurrentLevel(List* list, int* level) = 0;
  virtual int SetValue(List* list, const char* name, bool value) = 0;
  virtual int SetValue(List* list, const char* name, int count, const char* const* value) = 0;
  virtual int SetValue(List* list, const char* name, const char* value) = 0;
  virtual int SetValue(List* list, const char* name, double value) = 0;
  virtual int SetValue(List* list, const char* name, int value) = 0;
  virtual int SetUtf8Value(List* list, const char* name, const TEXT_s* value) = 0;
  virtual int SetValueOrder(List* list, const char* name, int count, const char* const* value) = 0;
  virtual int SetValueSelection(List* list, const char* name, int count, const bool* selection,
                                const char* const* value) = 0;
  virtual int SetUserComment(List* list, const char* name, const TEXT_s* comment) = 0;
  virtual int LockValue(List* list, const char* name) = 0;
  virtual int UnlockValue(List* list, const char* name) = 0;
  /// Applies the changes at the level, writes the file and refreshes the level's standard.
  virtual int Save(List* list) = 0;
  virtual int Dispose(List* list) = 0;
  virtual OptionsDisposeFn GetDisposeFunction() = 0;
  /// Reads the file into the level; a file that is missing or malformed is logged, and answers 0.
  virtual int Load(List* list) = 0;
};

}  // namespace Zanth::Automation

/// Make an empty record, which the options manager then fills. They answer 0.
QELUTILS_API int JAUTL_OPTIONS_CHANGE_LIST__new(Options_change_list_data_s** list);
QELUTILS_API int JAUTL_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST__new(
    Options_drafting_standard_change_list_data_s** list);

extern "C" {

QELUTILS_API int X7JA_OPTIONS_MANAGER_get_int_value(const char* name, int level, int* value);
QELUTILS_API int X0JA_OPTIONS_MANAGER_get_int_value(const char* name, int* value);
QELUTILS_API int X8JA_OPTIONS_MANAGER_get_real_value(const char* name, int level, double* value);
QELUTILS_API int X1JA_OPTIONS_MANAGER_get_real_value(const char* name, double* value);
QELUTILS_API int X9JA_OPTIONS_MANAGER_get_string_value(const char* name, int level, char** value);
QELUTILS_API int X2JA_OPTIONS_MANAGER_get_string_value(const char* name, char** value);
QELUTILS_API int X10JA_OPTIONS_MANAGER_get_utf8string_value(const char* name, int level,
                                                            TEXT_s** value);
QELUTILS_API int X3JA_OPTIONS_MANAGER_get_utf8string_value(const char* name, TEXT_s** value);
QELUTILS_API int X11JA_OPTIONS_MANAGER_get_string_list_value(const char* name, int level,
                                                             int* count, char*** value);
QELUTILS_API int X4JA_OPTIONS_MANAGER_get_string_list_value(const char* name, int* count,
                                                            char*** value);
QELUTILS_API int X12JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value(
    const char* name, int level, int* count, bool** selection, char*** value);
QELUTILS_API int X5JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value(const char* name,
                                                                               int* count,
                                                                               bool** selection,
                                                                               char*** value);
QELUTILS_API int X13JA_OPTIONS_MANAGER_get_logical_value(const char* name, int level, bool* value);
QELUTILS_API int X6JA_OPTIONS_MANAGER_get_logical_value(const char* name, bool* value);
QELUTILS_API int XJA_OPTIONS_MANAGER_new_options_change_list(int level, int lockedByDefault,
                                                             Options_change_list_data_s** list);
QELUTILS_API int XJA_OPTIONS_MANAGER_new_options_drafting_standard_change_list(
    int level, const char* filename, Options_drafting_standard_change_list_data_s** list);
QELUTILS_API int XJA_OPTIONS_MANAGER_get_all_options(int* count, char*** options);
QELUTILS_API int XJA_OPTIONS_MANAGER_is_value_locked(const char* name, int level, bool* status);
QELUTILS_API int XJA_OPTIONS_MANAGER_is_value_set(const char* name, int level, bool* status);
QELUTILS_API int XJA_OPTIONS_MANAGER_get_user_comment(const char* name, int level,
                                                      TEXT_s** comment);
QELUTILS_API int XJA_OPTIONS_MANAGER_get_option_type(const char* name, int* type);
QELUTILS_API int XJA_OPTIONS_MANAGER_is_level_locked_by_default(int level, bool* status);
QELUTILS_API int XJA_OPTIONS_MANAGER_get_scope(const char* name, int* scope);

QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_get_current_level(Options_change_list_data_s* data,
                                                           int* level);
QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_get_locked_by_default(Options_change_list_data_s* data,
                                                               int* lockedByDefault);
QELUTILS_API int X10JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data,
                                                     const char* name, bool value);
QELUTILS_API int X7JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data,
                                                    const char* name, int count,
                                                    const char* const* value);
QELUTILS_API int X4JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data,
                                                    const char* name, const char* value);
QELUTILS_API int X3JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data,
                                                    const char* name, double value);
QELUTILS_API int X2JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data,
                                                    const char* name, int value);
QELUTILS_API int X6JA_OPTIONS_CHANGE_LIST_set_utf8_value(Options_change_list_data_s* data,
                                                         const char* name, int count,
                                                         const TEXT_s* const* value);
QELUTILS_API int X5JA_OPTIONS_CHANGE_LIST_set_utf8_value(Options_change_list_data_s* data,
                                                         const char* name, const TEXT_s* value);
QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_set_value_order(Options_change_list_data_s* data,
                                                         const char* name, int count,
                                                         const char* const* value);
QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_set_value_selection(Options_change_list_data_s* data,
                                                             const char* name, int count,
                                                             const bool* selection,
                                                             const char* const* value);
QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_set_user_comment(Options_change_list_data_s* data,
                                                          const char* name, const TEXT_s* comment);
QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_delete_value(Options_change_list_data_s* data,
                                                      const char* name);
QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_lock_value(Options_change_list_data_s* data,
                                                    const char* name);
QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_unlock_value(Options_change_list_data_s* data,
                                                      const char* name);
QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_save(Options_change_list_data_s* data);
QELUTILS_API int XJA_OPTIONS_CHANGE_LIST_dispose(Options_change_list_data_s* data);

QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_get_current_level(
    Options_drafting_standard_change_list_data_s* data, int* level);
QELUTILS_API int X8JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, bool value);
QELUTILS_API int X5JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, int count,
    const char* const* value);
QELUTILS_API int X3JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, const char* value);
QELUTILS_API int X2JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, double value);
QELUTILS_API int X1JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, int value);
QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_utf8_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, const TEXT_s* value);
QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value_order(
    Options_drafting_standard_change_list_data_s* data, const char* name, int count,
    const char* const* value);
QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value_selection(
    Options_drafting_standard_change_list_data_s* data, const char* name, int count,
    const bool* selection, const char* const* value);
QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_user_comment(
    Options_drafting_standard_change_list_data_s* data, const char* name, const TEXT_s* comment);
QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_lock_value(
    Options_drafting_standard_change_list_data_s* data, const char* name);
QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_unlock_value(
    Options_drafting_standard_change_list_data_s* data, const char* name);
QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_save(
    Options_drafting_standard_change_list_data_s* data);
QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_dispose(
    Options_drafting_standard_change_list_data_s* data);
QELUTILS_API int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_load(
    Options_drafting_standard_change_list_data_s* data);
}
