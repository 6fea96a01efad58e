// The journalled automation class "VyrnOpen.Options.ChangeList", whose calls carry the list's
// record.
#include "automation/journal_parts.h"
#include "option_bodies.h"
#include "yoxt/options.h"

namespace Zanth::Automation {
namespace {

using List = Options_change_list_data_s;

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_options_change_list_kog";
constexpr const char* kName = "VyrnOpen.Options.ChangeList";
KOG_type_enum_s* g_levelType = nullptr;
KOG_type_enum_s* g_lockedByDefault = nullptr;

void LookUp() {
  g_levelType = KOG_lookup_or_create_enum("VyrnOpen.Options.LevelType", 4);
  g_lockedByDefault = KOG_lookup_or_create_enum("VyrnOpen.Options.LevelLockedByDefault", 4);
}

void Complete() {
  const char* const levels[] = {"Shipped", "Package", "Site", "Group", "User"};
  for (int level = YOXT_LEVEL_SHIPPED; level <= YOXT_LEVEL_USER; ++level) {
    KOG_add_enum_member(g_levelType, levels[level], level);
  }
  KOG_add_enum_member(g_lockedByDefault, "False", 0);
  KOG_add_enum_member(g_lockedByDefault, "True", 1);
}

void Print(void* item, const char* label, int option);
/// Releases a record through the unjournalled interface, for the journal.
void DisposeRecord(void* record) {
  Unjournalled<Options_ChangeList_Interface>(kName).Dispose(static_cast<List*>(record));
}

JournalClass g_class{kName, kTransientObject, kSourceName, LookUp, Complete, Print, DisposeRecord};

constexpr CallHead kGetLevel{
    CallKind::Get,
    "CurrentLevel",
    "VyrnOpen.Options.LevelType VyrnOpen.Options.ChangeList.GetCurrentLevel()",
    {"level"}};
constexpr CallHead kGetLockedByDefault{
    CallKind::Get,
    "LockedByDefault",
    "VyrnOpen.Options.LevelLockedByDefault VyrnOpen.Options.ChangeList.GetLockedByDefault()",
    {"lockedByDefault"}};
constexpr CallHead kSetLogical{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.ChangeList.SetValue(System.String name,System.Boolean value)",
    {"name", "value"},
    0,
    false,
    "SetLogicalValue"};
constexpr CallHead kSetStrings{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.ChangeList.SetValue(System.String name,System.String[] value)",
    {"name", "value"},
    0,
    false,
    "SetStringListValue"};
constexpr CallHead kSetString{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.ChangeList.SetValue(System.String name,System.String value)",
    {"name", "value"},
    0,
    false,
    "SetStringValue"};
constexpr CallHead kSetReal{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.ChangeList.SetValue(System.String name,System.Double value)",
    {"name", "value"},
    0,
    false,
    "SetRealValue"};
constexpr CallHead kSetInt{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.ChangeList.SetValue(System.String name,System.Int32 value)",
    {"name", "value"}};
constexpr CallHead kSetUtf8Strings{
    CallKind::Method,
    "SetUtf8Value",
    "System.Void VyrnOpen.Options.ChangeList.SetUtf8Value(System.String name,System.String[] "
    "value)",
    {"name", "value"},
    0,
    false,
    "SetUtf8stringListValue"};
constexpr CallHead kSetUtf8{
    CallKind::Method,
    "SetUtf8Value",
    "System.Void VyrnOpen.Options.ChangeList.SetUtf8Value(System.String name,System.String value)",
    {"name", "value"}};
constexpr CallHead kSetOrder{CallKind::Method,
                             "SetValueOrder",
                             "System.Void VyrnOpen.Options.ChangeList.SetValueOrder(System.String "
                             "name,System.String[] value)",
                             {"name", "value"}};
constexpr CallHead kSetSelection{
    CallKind::Method,
    "SetValueSelection",
    "System.Void VyrnOpen.Options.ChangeList.SetValueSelection(System.String name,System.Boolean[] "
    "selection,System.String[] value)",
    {"name", "selection", "value"}};
constexpr CallHead kSetComment{
    CallKind::Method,
    "SetUserComment",
    "System.Void VyrnOpen.Options.ChangeList.SetUserComment(System.String name,System.String "
    "comment)",
    {"name", "comment"}};
constexpr CallHead kDelete{
    CallKind::Method,
    "DeleteValue",
    "System.Void VyrnOpen.Options.ChangeList.DeleteValue(System.String name)",
    {"name"}};
constexpr CallHead kLock{CallKind::Method,
                         "LockValue",
                         "System.Void VyrnOpen.Options.ChangeList.LockValue(System.String name)",
                         {"name"}};
constexpr CallHead kUnlock{
    CallKind::Method,
    "UnlockValue",
    "System.Void VyrnOpen.Options.ChangeList.UnlockValue(System.String name)",
    {"name"}};
constexpr CallHead kSave{
    CallKind::Method, "Save", "System.Void VyrnOpen.Options.ChangeList.Save()", {}};

using MGetLevel = SpreadMethod<g_class, kGetLevel, OptionLists::GetCurrentLevel<List>, This<List>,
                               EnumOut<g_levelType>>;
using MGetLockedByDefault =
    SpreadMethod<g_class, kGetLockedByDefault, OptionLists::GetLockedByDefault, This<List>,
                 EnumOut<g_lockedByDefault>>;
using MSetLogical = SpreadMethod<g_class, kSetLogical, OptionLists::SetLogical<List>, This<List>,
                                 const char*, bool>;
using MSetStrings = SpreadMethod<g_class, kSetStrings, OptionLists::SetStrings<List>, This<List>,
                                 const char*, TextsIn>;
using MSetString = SpreadMethod<g_class, kSetString, OptionLists::SetString<List>, This<List>,
                                const char*, const char*>;
using MSetReal =
    SpreadMethod<g_class, kSetReal, OptionLists::SetReal<List>, This<List>, const char*, double>;
using MSetInt =
    SpreadMethod<g_class, kSetInt, OptionLists::SetInt<List>, This<List>, const char*, int>;
using MSetUtf8Strings = SpreadMethod<g_class, kSetUtf8Strings, OptionLists::SetUtf8Strings,
                                     This<List>, const char*, Utf8TextsIn>;
using MSetUtf8 = SpreadMethod<g_class, kSetUtf8, OptionLists::SetUtf8<List>, This<List>,
                              const char*, const TEXT_s*>;
using MSetOrder =
    SpreadMethod<g_class, kSetOrder, OptionLists::SetOrder<List>, This<List>, const char*, TextsIn>;
using MSetSelection = SpreadMethod<g_class, kSetSelection, OptionLists::SetSelection<List>,
                                   This<List>, const char*, SelectionIn>;
using MSetComment = SpreadMethod<g_class, kSetComment, OptionLists::SetComment<List>, This<List>,
                                 const char*, const TEXT_s*>;
using MDelete = SpreadMethod<g_class, kDelete, OptionLists::DeleteValue, This<List>, const char*>;
using MLock = SpreadMethod<g_class, kLock, OptionLists::Lock<List>, This<List>, const char*>;
using MUnlock = SpreadMethod<g_class, kUnlock, OptionLists::Unlock<List>, This<List>, const char*>;
using MSave = SpreadMethod<g_class, kSave, OptionLists::Save<List>, This<List>>;

using Disposer = RecordDisposer<g_class, List, OptionLists::Dispose<List>>;

constexpr unsigned kCode = 0x576198DE;

template <Recording R>
class Options_ChangeList_Impl final : public Options_ChangeList_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int GetCurrentLevel(List* list, int* level) override { return Invoke<MGetLevel, R>(list, level); }
  int GetLockedByDefault(List* list, int* lockedByDefault) override {
    return Invoke<MGetLockedByDefault, R>(list, lockedByDefault);
  }
  int SetValue(List* list, const char* name, bool value) override {
    return Invoke<MSetLogical, R>(list, name, value);
  }
  int SetValue(List* list, const char* name, int count, const char* const* value) override {
    return Invoke<MSetStrings, R>(list, name, count, value);
  }
  int SetValue(List* list, const char* name, const char* value) override {
    return Invoke<MSetString, R>(list, name, value);
  }
  int SetValue(List* list, const char* name, double value) override {
    return Invoke<MSetReal, R>(list, name, value);
  }
  int SetValue(List* list, const char* name, int value) override {
    return Invoke<MSetInt, R>(list, name, value);
  }
  int SetUtf8Value(List* list, const char* name, int count, const TEXT_s* const* value) override {
    return Invoke<MSetUtf8Strings, R>(list, name, count, value);
  }
  int SetUtf8Value(List* list, const char* name, const TEXT_s* value) override {
    return Invoke<MSetUtf8, R>(list, name, value);
  }
  int SetValueOrder(List* list, const char* name, int count, const char* const* value) override {
    return Invoke<MSetOrder, R>(list, name, count, value);
  }
  int SetValueSelection(List* list, const char* name, int count, const bool* selection,
                        const char* const* value) override {
    return Invoke<MSetSelection, R>(list, name, count, selection, value);
  }
  int SetUserComment(List* list, const char* name, const TEXT_s* comment) override {
    return Invoke<MSetComment, R>(list, name, comment);
  }
  int DeleteValue(List* list, const char* name) override { return Invoke<MDelete, R>(list, name); }
  int LockValue(List* list, const char* name) override { return Invoke<MLock, R>(list, name); }
  int UnlockValue(List* list, const char* name) override { return Invoke<MUnlock, R>(list, name); }
  int Save(List* list) override { return Invoke<MSave, R>(list); }
  int Dispose(List* list) override { return KOG_run_disposer(WayInto<Disposer, R>(), list); }
  OptionsDisposeFn GetDisposeFunction() override { return WayInto<Disposer, R>(); }
};

using Options_ChangeList_JournalledImpl = Options_ChangeList_Impl<Recording::Journalled>;
using Options_ChangeList_UnjournalledImpl = Options_ChangeList_Impl<Recording::Unjournalled>;

constinit Options_ChangeList_JournalledImpl g_journalled;
constinit Options_ChangeList_UnjournalledImpl g_unjournalled;

const RecordGetter kGetters[] = {
    {"GetCurrentLevel", "level",
     [](void* record, const char* printName) {
       KOG_test_print_param_enum(g_levelType, static_cast<List*>(record)->level, printName, 0);
       return 0;
     }},
    {"GetLockedByDefault", "locked_by_default",
     [](void* record, const char* printName) {
       int locked = 0;
       const int code = OptionLists::GetLockedByDefault(static_cast<List*>(record), &locked);
       if (code == 0) KOG_test_print_param_enum(g_lockedByDefault, locked, printName, 0);
       return code;
     }},
};

void Print(void* item, const char* label, int option) {
  PrintRecord(kName, "ChangeList", kSourceName, kGetters, item, label, option);
}

}  // namespace

constinit const JournalledClassParts kOptionsChangeListParts{&g_journalled, &g_unjournalled,
                                                             [] { InitializeClass(g_class); },
                                                             [] { DestroyClass(g_class); }};

}  // namespace Zanth::Automation

using namespace Zanth::Automation;

int XJA_OPTIONS_CHANGE_LIST_get_current_level(Options_change_list_data_s* data, int* level) {
  return MGetLevel::Entry(data, level);
}
int XJA_OPTIONS_CHANGE_LIST_get_locked_by_default(Options_change_list_data_s* data,
                                                  int* lockedByDefault) {
  return MGetLockedByDefault::Entry(data, lockedByDefault);
}
int X10JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data, const char* name,
                                        bool value) {
  return MSetLogical::Entry(data, name, value);
}
int X7JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data, const char* name,
                                       int count, const char* const* value) {
  return MSetStrings::Entry(data, name, count, value);
}
int X4JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data, const char* name,
                                       const char* value) {
  return MSetString::Entry(data, name, value);
}
int X3JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data, const char* name,
                                       double value) {
  return MSetReal::Entry(data, name, value);
}
int X2JA_OPTIONS_CHANGE_LIST_set_value(Options_change_list_data_s* data, const char* name,
                                       int value) {
  return MSetInt::Entry(data, name, value);
}
int X6JA_OPTIONS_CHANGE_LIST_set_utf8_value(Options_change_list_data_s* data, const char* name,
                                            int count, const TEXT_s* const* value) {
  return MSetUtf8Strings::Entry(data, name, count, value);
}
int X5JA_OPTIONS_CHANGE_LIST_set_utf8_value(Options_change_list_data_s* data, const char* name,
                                            const TEXT_s* value) {
  return MSetUtf8::Entry(data, name, value);
}
int XJA_OPTIONS_CHANGE_LIST_set_value_order(Options_change_list_data_s* data, const char* name,
                                            int count, const char* const* value) {
  return MSetOrder::Entry(data, name, count, value);
}
int XJA_OPTIONS_CHANGE_LIST_set_value_selection(Options_change_list_data_s* data, const char* name,
                                                int count, const bool* selection,
                                                const char* const* value) {
  return MSetSelection::Entry(data, name, count, selection, value);
}
int XJA_OPTIONS_CHANGE_LIST_set_user_comment(Options_change_list_data_s* data, const char* name,
                                             const TEXT_s* comment) {
  return MSetComment::Entry(data, name, comment);
}
int XJA_OPTIONS_CHANGE_LIST_delete_value(Options_change_list_data_s* data, const char* name) {
  return MDelete::Entry(data, name);
}
int XJA_OPTIONS_CHANGE_LIST_lock_value(Options_change_list_data_s* data, const char* name) {
  return MLock::Entry(data, name);
}
int XJA_OPTIONS_CHANGE_LIST_unlock_value(Options_change_list_data_s* data, const char* name) {
  return MUnlock::Entry(data, name);
}
int XJA_OPTIONS_CHANGE_LIST_save(Options_change_list_data_s* data) { return MSave::Entry(data); }
int XJA_OPTIONS_CHANGE_LIST_dispose(Options_change_list_data_s* data) {
  return Disposer::Entry(data);
}
