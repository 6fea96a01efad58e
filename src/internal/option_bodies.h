// The bodies of the three option classes, which their journalled calls run. Each answers 0 or
// raises the error of its check, with nothing changed.
#pragma once

#include "qelutils/automation/options_journal.h"

namespace Zanth::Automation::Options {

int GetInt(const char* name, int* value);
int GetIntAt(const char* name, int level, int* value);
int GetReal(const char* name, double* value);
int GetRealAt(const char* name, int level, double* value);
int GetString(const char* name, char** value);
int GetStringAt(const char* name, int level, char** value);
int GetUtf8(const char* name, TEXT_s** value);
int GetUtf8At(const char* name, int level, TEXT_s** value);
int GetStringList(const char* name, int* count, char*** value);
int GetStringListAt(const char* name, int level, int* count, char*** value);
int GetSelectionList(const char* name, int* count, bool** selection, char*** value);
int GetSelectionListAt(const char* name, int level, int* count, bool** selection, char*** value);
int GetLogical(const char* name, bool* value);
int GetLogicalAt(const char* name, int level, bool* value);
int NewChangeList(int level, int lockedByDefault, Options_change_list_data_s** list);
int NewDraftingList(int level, const char* filename,
                    Options_drafting_standard_change_list_data_s** list);
int GetAllOptions(int* count, char*** options);
int IsValueLocked(const char* name, int level, bool* status);
int IsValueSet(const char* name, int level, bool* status);
int GetUserComment(const char* name, int level, TEXT_s** comment);
int GetOptionType(const char* name, int* type);
int IsLevelLockedByDefault(int level, bool* status);
int GetScope(const char* name, int* scope);

}  // namespace Zanth::Automation::Options

// The setters of both lists have one body each, for either record.
namespace Zanth::Automation::OptionLists {

template <class List>
int GetCurrentLevel(List* list, int* level);
int GetLockedByDefault(Options_change_list_data_s* list, int* lockedByDefault);
template <class List>
int SetLogical(List* list, const char* name, bool value);
template <class List>
int SetStrings(List* list, const char* name, int count, const char* const* value);
template <class List>
int SetString(List* list, const char* name, const char* value);
template <class List>
int SetReal(List* list, const char* name, double value);
template <class List>
int SetInt(List* list, const char* name, int value);
int SetUtf8Strings(Options_change_list_data_s* list, const char* name, int count,
                   const TEXT_s* const* value);
template <class List>
int SetUtf8(List* list, const char* name, const TEXT_s* value);
template <class List>
int SetOrder(List* list, const char* name, int count, const char* const* value);
template <class List>
int SetSelection(List* list, const char* name, int count, const bool* selection,
                 const char* const* value);
template <class List>
int SetComment(List* list, const char* name, const TEXT_s* comment);
int DeleteValue(Options_change_list_data_s* list, const char* name);
template <class List>
int Lock(List* list, const char* name);
template <class List>
int Unlock(List* list, const char* name);
template <class List>
int Save(List* list);
template <class List>
int Dispose(List* list);
int Load(Options_drafting_standard_change_list_data_s* list);

template <>
int Save(Options_change_list_data_s* list);
template <>
int Save(Options_drafting_standard_change_list_data_s* list);
template <>
int Dispose(Options_change_list_data_s* list);
template <>
int Dispose(Options_drafting_standard_change_list_data_s* list);

}  // namespace Zanth::Automation::OptionLists
