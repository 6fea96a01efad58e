// The journalled automation class "VyrnOpen.Options.OptionsManager", a service.
#include "automation/journal_parts.h"
#include "option_bodies.h"

namespace Zanth::Automation {
namespace {

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_options_options_manager_kog";
constexpr const char* kName = "VyrnOpen.Options.OptionsManager";
KOG_type_class_s* g_changeListClass = nullptr;
KOG_type_class_s* g_draftingListClass = nullptr;
KOG_type_enum_s* g_optionType = nullptr;
KOG_type_enum_s* g_scope = nullptr;
KOG_type_enum_s* g_levelType = nullptr;
KOG_type_enum_s* g_lockedByDefault = nullptr;

void LookUp() {
  g_changeListClass = KOG_lookup_or_create_class("VyrnOpen.Options.ChangeList");
  g_draftingListClass = KOG_lookup_or_create_class("VyrnOpen.Options.DraftingStandardChangeList");
  KOG_lookup_or_create_class(kSession);
  g_optionType = KOG_lookup_or_create_enum("VyrnOpen.Options.OptionType", 4);
  g_scope = KOG_lookup_or_create_enum("VyrnOpen.Options.OptionsScope", 4);
  KOG::FileInitializer::Initialize("VyrnOpen.Options.ChangeList");
  g_lockedByDefault = KOG_lookup_or_create_enum("VyrnOpen.Options.LevelLockedByDefault", 4);
  g_levelType = KOG_lookup_or_create_enum("VyrnOpen.Options.LevelType", 4);
}

void Complete() {
  const char* const types[] = {"Int",     "Real",       "String",         "StringList",
                               "Logical", "Utf8string", "Utf8stringList", "ReorderSelList"};
  for (int type = kOptionInt; type <= kOptionReorderSelList; ++type) {
    KOG_add_enum_member(g_optionType, types[type], type);
  }
  KOG_add_enum_member(g_scope, "Part", kScopePart);
  KOG_add_enum_member(g_scope, "Session", kScopeSession);
}

void Print(void* item, const char* label, int option) {
  PrintService(kName, kSourceName, {}, item, label, option);
}

JournalClass g_class{kName, kServiceObject, kSourceName, LookUp, Complete, Print};

constexpr CallHead kGetIntAt{
    CallKind::Method,
    "GetIntValue",
    "System.Int32 VyrnOpen.Options.OptionsManager.GetIntValue(System.String "
    "name,VyrnOpen.Options.LevelType level)",
    {"name", "level", "value"},
    0,
    false,
    "GetIntValueAtLevel"};
constexpr CallHead kGetInt{
    CallKind::Method,
    "GetIntValue",
    "System.Int32 VyrnOpen.Options.OptionsManager.GetIntValue(System.String name)",
    {"name", "value"}};
constexpr CallHead kGetRealAt{
    CallKind::Method,
    "GetRealValue",
    "System.Double VyrnOpen.Options.OptionsManager.GetRealValue(System.String "
    "name,VyrnOpen.Options.LevelType level)",
    {"name", "level", "value"},
    0,
    false,
    "GetRealValueAtLevel"};
constexpr CallHead kGetReal{
    CallKind::Method,
    "GetRealValue",
    "System.Double VyrnOpen.Options.OptionsManager.GetRealValue(System.String name)",
    {"name", "value"}};
constexpr CallHead kGetStringAt{
    CallKind::Method,
    "GetStringValue",
    "System.String VyrnOpen.Options.OptionsManager.GetStringValue(System.String "
    "name,VyrnOpen.Options.LevelType level)",
    {"name", "level", "value"},
    0,
    false,
    "GetStringValueAtLevel"};
constexpr CallHead kGetString{
    CallKind::Method,
    "GetStringValue",
    "System.String VyrnOpen.Options.OptionsManager.GetStringValue(System.String name)",
    {"name", "value"}};
constexpr CallHead kGetUtf8At{
    CallKind::Method,
    "GetUtf8stringValue",
    "System.String VyrnOpen.Options.OptionsManager.GetUtf8stringValue(System.String "
    "name,VyrnOpen.Options.LevelType level)",
    {"name", "level", "value"},
    0,
    false,
    "GetUtf8stringValueAtLevel"};
constexpr CallHead kGetUtf8{
    CallKind::Method,
    "GetUtf8stringValue",
    "System.String VyrnOpen.Options.OptionsManager.GetUtf8stringValue(System.String name)",
    {"name", "utf8Value"}};
constexpr CallHead kGetStringListAt{
    CallKind::Method,
    "GetStringListValue",
    "System.String[] VyrnOpen.Options.OptionsManager.GetStringListValue(System.String "
    "name,VyrnOpen.Options.LevelType level)",
    {"name", "level", "value"},
    0,
    false,
    "GetStringListValueAtLevel"};
constexpr CallHead kGetStringList{
    CallKind::Method,
    "GetStringListValue",
    "System.String[] VyrnOpen.Options.OptionsManager.GetStringListValue(System.String name)",
    {"name", "value"}};
constexpr CallHead kGetSelectionAt{
    CallKind::Method,
    "GetReorderSelectableStringListValue",
    "System.String[] "
    "VyrnOpen.Options.OptionsManager.GetReorderSelectableStringListValue(System.String "
    "name,VyrnOpen.Options.LevelType level,System.Boolean[]& selection)",
    {"name", "level", "selection", "value"},
    0,
    false,
    "GetReorderSelectableStringListValueAtLevel"};
constexpr CallHead kGetSelection{
    CallKind::Method,
    "GetReorderSelectableStringListValue",
    "System.String[] "
    "VyrnOpen.Options.OptionsManager.GetReorderSelectableStringListValue(System.String "
    "name,System.Boolean[]& selection)",
    {"name", "selection", "value"}};
constexpr CallHead kGetLogicalAt{
    CallKind::Method,
    "GetLogicalValue",
    "System.Boolean VyrnOpen.Options.OptionsManager.GetLogicalValue(System.String "
    "name,VyrnOpen.Options.LevelType level)",
    {"name", "level", "value"},
    0,
    false,
    "GetLogicalValueAtLevel"};
constexpr CallHead kGetLogical{
    CallKind::Method,
    "GetLogicalValue",
    "System.Boolean VyrnOpen.Options.OptionsManager.GetLogicalValue(System.String name)",
    {"name", "value"}};
constexpr CallHead kNewChangeList{
    CallKind::Method,
    "NewOptionsChangeList",
    "VyrnOpen.Options.ChangeList "
    "VyrnOpen.Options.OptionsManager.NewOptionsChangeList(VyrnOpen.Options.LevelType "
    "level,VyrnOpen.Options.LevelLockedByDefault lockedByDefault)",
    {"level", "lockedByDefault", "data"}};
constexpr CallHead kNewDraftingList{
    CallKind::Method,
    "NewOptionsDraftingStandardChangeList",
    "VyrnOpen.Options.DraftingStandardChangeList "
    "VyrnOpen.Options.OptionsManager.NewOptionsDraftingStandardChangeList(VyrnOpen.Options."
    "LevelType level,System.String filename)",
    {"level", "filename", "data"}};
constexpr CallHead kGetAllOptions{CallKind::Method,
                                  "GetAllOptions",
                                  "System.String[] VyrnOpen.Options.OptionsManager.GetAllOptions()",
                                  {"options"}};
constexpr CallHead kIsValueLocked{
    CallKind::Method,
    "IsValueLocked",
    "System.Boolean VyrnOpen.Options.OptionsManager.IsValueLocked(System.String "
    "name,VyrnOpen.Options.LevelType level)",
    {"name", "level", "status"}};
constexpr CallHead kIsValueSet{
    CallKind::Method,
    "IsValueSet",
    "System.Boolean VyrnOpen.Options.OptionsManager.IsValueSet(System.String "
    "name,VyrnOpen.Options.LevelType level)",
    {"name", "level", "status"}};
constexpr CallHead kGetUserComment{
    CallKind::Method,
    "GetUserComment",
    "System.String VyrnOpen.Options.OptionsManager.GetUserComment(System.String "
    "name,VyrnOpen.Options.LevelType level)",
    {"name", "level", "comment"}};
constexpr CallHead kGetOptionType{
    CallKind::Method,
    "GetOptionType",
    "VyrnOpen.Options.OptionType VyrnOpen.Options.OptionsManager.GetOptionType(System.String name)",
    {"name", "type"}};
constexpr CallHead kIsLevelLockedByDefault{
    CallKind::Method,
    "IsLevelLockedByDefault",
    "System.Boolean "
    "VyrnOpen.Options.OptionsManager.IsLevelLockedByDefault(VyrnOpen.Options.LevelType level)",
    {"level", "status"}};
constexpr CallHead kGetScope{
    CallKind::Method,
    "GetScope",
    "VyrnOpen.Options.OptionsScope VyrnOpen.Options.OptionsManager.GetScope(System.String name)",
    {"name", "scopevalue"}};

using MGetIntAt =
    SpreadMethod<g_class, kGetIntAt, Options::GetIntAt, const char*, EnumIn<g_levelType>, int*>;
using MGetInt = SpreadMethod<g_class, kGetInt, Options::GetInt, const char*, int*>;
using MGetRealAt = SpreadMethod<g_class, kGetRealAt, Options::GetRealAt, const char*,
                                EnumIn<g_levelType>, double*>;
using MGetReal = SpreadMethod<g_class, kGetReal, Options::GetReal, const char*, double*>;
using MGetStringAt = SpreadMethod<g_class, kGetStringAt, Options::GetStringAt, const char*,
                                  EnumIn<g_levelType>, char**>;
using MGetString = SpreadMethod<g_class, kGetString, Options::GetString, const char*, char**>;
using MGetUtf8At = SpreadMethod<g_class, kGetUtf8At, Options::GetUtf8At, const char*,
                                EnumIn<g_levelType>, Utf8Lent>;
using MGetUtf8 = SpreadMethod<g_class, kGetUtf8, Options::GetUtf8, const char*, Utf8Lent>;
using MGetStringListAt = SpreadMethod<g_class, kGetStringListAt, Options::GetStringListAt,
                                      const char*, EnumIn<g_levelType>, TextsOut>;
using MGetStringList =
    SpreadMethod<g_class, kGetStringList, Options::GetStringList, const char*, TextsOut>;
using MGetSelectionAt = SpreadMethod<g_class, kGetSelectionAt, Options::GetSelectionListAt,
                                     const char*, EnumIn<g_levelType>, SelectionOut>;
using MGetSelection =
    SpreadMethod<g_class, kGetSelection, Options::GetSelectionList, const char*, SelectionOut>;
using MGetLogicalAt = SpreadMethod<g_class, kGetLogicalAt, Options::GetLogicalAt, const char*,
                                   EnumIn<g_levelType>, bool*>;
using MGetLogical = SpreadMethod<g_class, kGetLogical, Options::GetLogical, const char*, bool*>;
using MNewChangeList =
    SpreadMethod<g_class, kNewChangeList, Options::NewChangeList, EnumIn<g_levelType>,
                 EnumIn<g_lockedByDefault>, PtrOut<Options_change_list_data_s, g_changeListClass>>;
using MNewDraftingList =
    SpreadMethod<g_class, kNewDraftingList, Options::NewDraftingList, EnumIn<g_levelType>,
                 const char*,
                 PtrOut<Options_drafting_standard_change_list_data_s, g_draftingListClass>>;
using MGetAllOptions = SpreadMethod<g_class, kGetAllOptions, Options::GetAllOptions, TextsOut>;
using MIsValueLocked = SpreadMethod<g_class, kIsValueLocked, Options::IsValueLocked, const char*,
                                    EnumIn<g_levelType>, bool*>;
using MIsValueSet = SpreadMethod<g_class, kIsValueSet, Options::IsValueSet, const char*,
                                 EnumIn<g_levelType>, bool*>;
using MGetUserComment = SpreadMethod<g_class, kGetUserComment, Options::GetUserComment, const char*,
                                     EnumIn<g_levelType>, Utf8Copy>;
using MGetOptionType = SpreadMethod<g_class, kGetOptionType, Options::GetOptionType, const char*,
                                    EnumOut<g_optionType>>;
using MIsLevelLockedByDefault =
    SpreadMethod<g_class, kIsLevelLockedByDefault, Options::IsLevelLockedByDefault,
                 EnumIn<g_levelType>, bool*>;
using MGetScope =
    SpreadMethod<g_class, kGetScope, Options::GetScope, const char*, EnumOut<g_scope>>;

constexpr unsigned kCode = 0xB474F30B;

template <Recording R>
class Options_OptionsManager_Impl final : public Options_OptionsManager_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int GetIntValue(const char* name, int level, int* value) override {
    return Invoke<MGetIntAt, R>(name, level, value);
  }
  int GetIntValue(const char* name, int* value) override { return Invoke<MGetInt, R>(name, value); }
  int GetRealValue(const char* name, int level, double* value) override {
    return Invoke<MGetRealAt, R>(name, level, value);
  }
  int GetRealValue(const char* name, double* value) override {
    return Invoke<MGetReal, R>(name, value);
  }
  int GetStringValue(const char* name, int level, char** value) override {
    return Invoke<MGetStringAt, R>(name, level, value);
  }
  int GetStringValue(const char* name, char** value) override {
    return Invoke<MGetString, R>(name, value);
  }
  int GetUtf8stringValue(const char* name, int level, TEXT_s** value) override {
    return Invoke<MGetUtf8At, R>(name, level, value);
  }
  int GetUtf8stringValue(const char* name, TEXT_s** value) override {
    return Invoke<MGetUtf8, R>(name, value);
  }
  int GetStringListValue(const char* name, int level, int* count, char*** value) override {
    return Invoke<MGetStringListAt, R>(name, level, count, value);
  }
  int GetStringListValue(const char* name, int* count, char*** value) override {
    return Invoke<MGetStringList, R>(name, count, value);
  }
  int GetReorderSelectableStringListValue(const char* name, int level, int* count, bool** selection,
                                          char*** value) override {
    return Invoke<MGetSelectionAt, R>(name, level, count, selection, value);
  }
  int GetReorderSelectableStringListValue(const char* name, int* count, bool** selection,
                                          char*** value) override {
    return Invoke<MGetSelection, R>(name, count, selection, value);
  }
  int GetLogicalValue(const char* name, int level, bool* value) override {
    return Invoke<MGetLogicalAt, R>(name, level, value);
  }
  int GetLogicalValue(const char* name, bool* value) override {
    return Invoke<MGetLogical, R>(name, value);
  }
  int NewOptionsChangeList(int level, int lockedByDefault,
                           Options_change_list_data_s** list) override {
    return Invoke<MNewChangeList, R>(level, lockedByDefault, list);
  }
  int NewOptionsDraftingStandardChangeList(
      int level, const char* filename,
      Options_drafting_standard_change_list_data_s** list) override {
    return Invoke<MNewDraftingList, R>(level, filename, list);
  }
  int GetAllOptions(int* count, char*** options) override {
    return Invoke<MGetAllOptions, R>(count, options);
  }
  int IsValueLocked(const char* name, int level, bool* status) override {
    return Invoke<MIsValueLocked, R>(name, level, status);
  }
  int IsValueSet(const char* name, int level, bool* status) override {
    return Invoke<MIsValueSet, R>(name, level, status);
  }
  int GetUserComment(const char* name, int level, TEXT_s** comment) override {
    return Invoke<MGetUserComment, R>(name, level, comment);
  }
  int GetOptionType(const char* name, int* type) override {
    return Invoke<MGetOptionType, R>(name, type);
  }
  int IsLevelLockedByDefault(int level, bool* status) override {
    return Invoke<MIsLevelLockedByDefault, R>(level, status);
  }
  int GetScope(const char* name, int* scope) override { return Invoke<MGetScope, R>(name, scope); }
};

using Options_OptionsManager_JournalledImpl = Options_OptionsManager_Impl<Recording::Journalled>;
using Options_OptionsManager_UnjournalledImpl =
    Options_OptionsManager_Impl<Recording::Unjournalled>;

constinit Options_OptionsManager_JournalledImpl g_journalled;
constinit Options_OptionsManager_UnjournalledImpl g_unjournalled;

}  // namespace

constinit const JournalledClassParts kOptionsManagerParts{&g_journalled, &g_unjournalled,
                                                          [] { InitializeClass(g_class); },
                                                          [] { DestroyClass(g_class); }};

}  // namespace Zanth::Automation

using namespace Zanth::Automation;

int X7JA_OPTIONS_MANAGER_get_int_value(const char* name, int level, int* value) {
  return MGetIntAt::Entry(name, level, value);
}
int X0JA_OPTIONS_MANAGER_get_int_value(const char* name, int* value) {
  return MGetInt::Entry(name, value);
}
int X8JA_OPTIONS_MANAGER_get_real_value(const char* name, int level, double* value) {
  return MGetRealAt::Entry(name, level, value);
}
int X1JA_OPTIONS_MANAGER_get_real_value(const char* name, double* value) {
  return MGetReal::Entry(name, value);
}
int X9JA_OPTIONS_MANAGER_get_string_value(const char* name, int level, char** value) {
  return MGetStringAt::Entry(name, level, value);
}
int X2JA_OPTIONS_MANAGER_get_string_value(const char* name, char** value) {
  return MGetString::Entry(name, value);
}
int X10JA_OPTIONS_MANAGER_get_utf8string_value(const char* name, int level, TEXT_s** value) {
  return MGetUtf8At::Entry(name, level, value);
}
int X3JA_OPTIONS_MANAGER_get_utf8string_value(const char* name, TEXT_s** value) {
  return MGetUtf8::Entry(name, value);
}
int X11JA_OPTIONS_MANAGER_get_string_list_value(const char* name, int level, int* count,
                                                char*** value) {
  return MGetStringListAt::Entry(name, level, count, value);
}
int X4JA_OPTIONS_MANAGER_get_string_list_value(const char* name, int* count, char*** value) {
  return MGetStringList::Entry(name, count, value);
}
int X12JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value(const char* name, int level,
                                                                   int* count, bool** selection,
                                                                   char*** value) {
  return MGetSelectionAt::Entry(name, level, count, selection, value);
}
int X5JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value(const char* name, int* count,
                                                                  bool** selection, char*** value) {
  return MGetSelection::Entry(name, count, selection, value);
}
int X13JA_OPTIONS_MANAGER_get_logical_value(const char* name, int level, bool* value) {
  return MGetLogicalAt::Entry(name, level, value);
}
int X6JA_OPTIONS_MANAGER_get_logical_value(const char* name, bool* value) {
  return MGetLogical::Entry(name, value);
}
int XJA_OPTIONS_MANAGER_new_options_change_list(int level, int lockedByDefault,
                                                Options_change_list_data_s** list) {
  return MNewChangeList::Entry(level, lockedByDefault, list);
}
int XJA_OPTIONS_MANAGER_new_options_drafting_standard_change_list(
    int level, const char* filename, Options_drafting_standard_change_list_data_s** list) {
  return MNewDraftingList::Entry(level, filename, list);
}
int XJA_OPTIONS_MANAGER_get_all_options(int* count, char*** options) {
  return MGetAllOptions::Entry(count, options);
}
int XJA_OPTIONS_MANAGER_is_value_locked(const char* name, int level, bool* status) {
  return MIsValueLocked::Entry(name, level, status);
}
int XJA_OPTIONS_MANAGER_is_value_set(const char* name, int level, bool* status) {
  return MIsValueSet::Entry(name, level, status);
}
int XJA_OPTIONS_MANAGER_get_user_comment(const char* name, int level, TEXT_s** comment) {
  return MGetUserComment::Entry(name, level, comment);
}
int XJA_OPTIONS_MANAGER_get_option_type(const char* name, int* type) {
  return MGetOptionType::Entry(name, type);
}
int XJA_OPTIONS_MANAGER_is_level_locked_by_default(int level, bool* status) {
  return MIsLevelLockedByDefault::Entry(level, status);
}
int XJA_OPTIONS_MANAGER_get_scope(const char* name, int* scope) {
  return MGetScope::Entry(name, scope);
}
