// The journalled automation class "VyrnOpen.Options.DraftingStandardChangeList", whose calls carry
// the list's record.
#include "automation/journal_parts.h"
#include "option_bodies.h"
#include "yoxt/options.h"

namespace Zanth::Automation {
namespace {

using List = Options_drafting_standard_change_list_data_s;

// The name of the class's calls in the positions of the errors that they trap.
constexpr const char* kSourceName = "ja_options_drafting_standard_change_list_kog";
constexpr const char* kName = "VyrnOpen.Options.DraftingStandardChangeList";
KOG_type_enum_s* g_levelType = nullptr;

void LookUp() {
  KOG::FileInitializer::Initialize("VyrnOpen.Options.ChangeList");
  g_levelType = KOG_lookup_or_create_enum("VyrnOpen.Options.LevelType", 4);
}

void Print(void* item, const char* label, int option);
/// Releases a record through the unjournalled interface, for the journal.
void DisposeRecord(void* record) {
  Unjournalled<Options_DraftingStandardChangeList_Interface>(kName).Dispose(
      static_cast<List*>(record));
}

JournalClass g_class{kName, kTransientObject, kSourceName, LookUp, nullptr, Print, DisposeRecord};

constexpr CallHead kGetLevel{
    CallKind::Get,
    "CurrentLevel",
    "VyrnOpen.Options.LevelType VyrnOpen.Options.DraftingStandardChangeList.GetCurrentLevel()",
    {"level"}};
constexpr CallHead kSetLogical{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.SetValue(System.String "
    "name,System.Boolean value)",
    {"name", "value"},
    0,
    false,
    "SetLogicalValue"};
constexpr CallHead kSetStrings{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.SetValue(System.String "
    "name,System.String[] value)",
    {"name", "value"},
    0,
    false,
    "SetStringListValue"};
constexpr CallHead kSetString{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.SetValue(System.String "
    "name,System.String value)",
    {"name", "value"},
    0,
    false,
    "SetStringValue"};
constexpr CallHead kSetReal{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.SetValue(System.String "
    "name,System.Double value)",
    {"name", "value"},
    0,
    false,
    "SetRealValue"};
constexpr CallHead kSetInt{
    CallKind::Method,
    "SetValue",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.SetValue(System.String "
    "name,System.Int32 value)",
    {"name", "value"}};
constexpr CallHead kSetUtf8{
    CallKind::Method,
    "SetUtf8Value",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.SetUtf8Value(System.String "
    "name,System.String value)",
    {"name", "value"}};
constexpr CallHead kSetOrder{
    CallKind::Method,
    "SetValueOrder",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.SetValueOrder(System.String "
    "name,System.String[] value)",
    {"name", "value"}};
constexpr CallHead kSetSelection{
    CallKind::Method,
    "SetValueSelection",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.SetValueSelection(System.String "
    "name,System.Boolean[] selection,System.String[] value)",
    {"name", "selection", "value"}};
constexpr CallHead kSetComment{
    CallKind::Method,
    "SetUserComment",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.SetUserComment(System.String "
    "name,System.String comment)",
    {"name", "comment"}};
constexpr CallHead kLock{
    CallKind::Method,
    "LockValue",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.LockValue(System.String name)",
    {"name"}};
constexpr CallHead kUnlock{
    CallKind::Method,
    "UnlockValue",
    "System.Void VyrnOpen.Options.DraftingStandardChangeList.UnlockValue(System.String name)",
    {"name"}};
constexpr CallHead kSave{
    CallKind::Method, "Save", "System.Void VyrnOpen.Options.DraftingStandardChangeList.Save()", {}};
constexpr CallHead kLoad{
    CallKind::Method, "Load", "System.Void VyrnOpen.Options.DraftingStandardChangeList.Load()", {}};

using MGetLevel = SpreadMethod<g_class, kGetLevel, OptionLists::GetCurrentLevel<List>, This<List>,
                               EnumOut<g_levelType>>;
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
using MSetUtf8 = SpreadMethod<g_class, kSetUtf8, OptionLists::SetUtf8<List>, This<List>,
                              const char*, const TEXT_s*>;
using MSetOrder =
    SpreadMethod<g_class, kSetOrder, OptionLists::SetOrder<List>, This<List>, const char*, TextsIn>;
using MSetSelection = SpreadMethod<g_class, kSetSelection, OptionLists::SetSelection<List>,
                                   This<List>, const char*, SelectionIn>;
using MSetComment = SpreadMethod<g_class, kSetComment, OptionLists::SetComment<List>, This<List>,
                                 const char*, const TEXT_s*>;
using MLock = SpreadMethod<g_class, kLock, OptionLists::Lock<List>, This<List>, const char*>;
using MUnlock = SpreadMethod<g_class, kUnlock, OptionLists::Unlock<List>, This<List>, const char*>;
using MSave = SpreadMethod<g_class, kSave, OptionLists::Save<List>, This<List>>;
using MLoad = SpreadMethod<g_class, kLoad, OptionLists::Load, This<List>>;

using Disposer = RecordDisposer<g_class, List, OptionLists::Dispose<List>>;

constexpr unsigned kCode = 0xCBAECA47;

template <Recording R>
class Options_DraftingStandardChangeList_Impl final
    : public Options_DraftingStandardChangeList_Interface {
  unsigned GetInterfaceCode() const override { return kCode; }
  int GetCurrentLevel(List* list, int* level) override { return Invoke<MGetLevel, R>(list, level); }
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
  int LockValue(List* list, const char* name) override { return Invoke<MLock, R>(list, name); }
  int UnlockValue(List* list, const char* name) override { return Invoke<MUnlock, R>(list, name); }
  int Save(List* list) override { return Invoke<MSave, R>(list); }
  int Load(List* list) override { return Invoke<MLoad, R>(list); }
  int Dispose(List* list) override { return KOG_run_disposer(WayInto<Disposer, R>(), list); }
  OptionsDisposeFn GetDisposeFunction() override { return WayInto<Disposer, R>(); }
};

using Options_DraftingStandardChangeList_JournalledImpl =
    Options_DraftingStandardChangeList_Impl<Recording::Journalled>;
using Options_DraftingStandardChangeList_UnjournalledImpl =
    Options_DraftingStandardChangeList_Impl<Recording::Unjournalled>;

constinit Options_DraftingStandardChangeList_JournalledImpl g_journalled;
constinit Options_DraftingStandardChangeList_UnjournalledImpl g_unjournalled;

const RecordGetter kGetters[] = {
    {"GetCurrentLevel", "level",
     [](void* record, const char* printName) {
       KOG_test_print_param_enum(g_levelType, static_cast<List*>(record)->level, printName, 0);
       return 0;
     }},
};

void Print(void* item, const char* label, int option) {
  PrintRecord(kName, "DraftingStandardChangeList", kSourceName, kGetters, item, label, option);
}

}  // namespace

constinit const JournalledClassParts kOptionsDraftingListParts{&g_journalled, &g_unjournalled,
                                                               [] { InitializeClass(g_class); },
                                                               [] { DestroyClass(g_class); }};

}  // namespace Zanth::Automation

using namespace Zanth::Automation;

int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_get_current_level(
    Options_drafting_standard_change_list_data_s* data, int* level) {
  return MGetLevel::Entry(data, level);
}
int X8JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, bool value) {
  return MSetLogical::Entry(data, name, value);
}
int X5JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, int count,
    const char* const* value) {
  return MSetStrings::Entry(data, name, count, value);
}
int X3JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, const char* value) {
  return MSetString::Entry(data, name, value);
}
int X2JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, double value) {
  return MSetReal::Entry(data, name, value);
}
int X1JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, int value) {
  return MSetInt::Entry(data, name, value);
}
int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_utf8_value(
    Options_drafting_standard_change_list_data_s* data, const char* name, const TEXT_s* value) {
  return MSetUtf8::Entry(data, name, value);
}
int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value_order(
    Options_drafting_standard_change_list_data_s* data, const char* name, int count,
    const char* const* value) {
  return MSetOrder::Entry(data, name, count, value);
}
int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value_selection(
    Options_drafting_standard_change_list_data_s* data, const char* name, int count,
    const bool* selection, const char* const* value) {
  return MSetSelection::Entry(data, name, count, selection, value);
}
int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_user_comment(
    Options_drafting_standard_change_list_data_s* data, const char* name, const TEXT_s* comment) {
  return MSetComment::Entry(data, name, comment);
}
int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_lock_value(
    Options_drafting_standard_change_list_data_s* data, const char* name) {
  return MLock::Entry(data, name);
}
int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_unlock_value(
    Options_drafting_standard_change_list_data_s* data, const char* name) {
  return MUnlock::Entry(data, name);
}
int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_save(
    Options_drafting_standard_change_list_data_s* data) {
  return MSave::Entry(data);
}
int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_load(
    Options_drafting_standard_change_list_data_s* data) {
  return MLoad::Entry(data);
}
int XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_dispose(
    Options_drafting_standard_change_list_data_s* data) {
  return Disposer::Entry(data);
}
