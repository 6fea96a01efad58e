// Reading and writing options through the options manager and the two change lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "automation/recorded_calls.h"
#include "kog/journal.h"
#include "kog/test_print.h"
#include "korv/file_channels.h"
#include "korv/file_names.h"
#include "korv/om/undo.h"
#include "korv/storage.h"
#include "korv/text.h"
#include "qelutils/automation/options_journal.h"
#include "support/errors.h"
#include "support/files.h"
#include "support/process.h"
#include "yoxt/option_objects.h"
#include "yoxt/options.h"
#include "yoxt/preferences.h"

namespace {

namespace KOG = Zanth::KOG;
namespace YOXT = Zanth::YOXT;
using namespace Zanth::Automation;
using YOXT::Kind;
using List = Options_change_list_data_s;
using DraftingList = Options_drafting_standard_change_list_data_s;

// Used by most tests. Its shipped value is 10, so a reading of 10 means that no level is supplying
// another value.
constexpr const char* kDepth = "Hole_Depth";

// Goes straight to the manager's methods, past the C entry points. Errors therefore arrive as
// raised exceptions whose text can be compared, where the C functions turn them into return codes.
Options_OptionsManager_Interface& Manager() {
  return *static_cast<Options_OptionsManager_Interface*>(
      KOG::ClassInitializer::GetUnjournalledInterface("VyrnOpen.Options.OptionsManager"));
}

/// The options of every kind, as the host defines them at start-up.
void DefineOptions() {
  YOXT_define_option({.name = kDepth, .kind = Kind::Int, .shipped = {.integer = 10}});
  YOXT_define_option({.name = "Hole_Angle",
                      .kind = Kind::Real,
                      .scope = YOXT_SCOPE_PART,
                      .validator =
                          [](const Zanth::YOXT_value& value) {
                            // The cast gives null for a value of another kind, which then passes.
                            // An integer set on this option is still checked, because it reaches
                            // the validator already converted to a real.
                            const auto* real = Zanth::OM::Cast<Zanth::YOXT_real_value>(&value);
                            if (real != nullptr && real->value < 0) {
                              // The number raised here is what the C setters return to their
                              // caller, so a test can recognise this very rejection as 4242.
                              ERROR_raise(KORV_HERE, 4242, "negative angle");
                            }
                          },
                      .shipped = {.kind = Kind::Real, .real = 118}});
  YOXT_define_option({.name = "Hole_Note", .kind = Kind::String});
  YOXT_define_option({.name = "Hole_Tools", .kind = Kind::StringList});
  YOXT_define_option({.name = "Hole_Deburr", .kind = Kind::Logical});
  YOXT_define_option({.name = "Hole_Label", .kind = Kind::Utf8String});
  YOXT_define_option({.name = "Hole_Labels", .kind = Kind::Utf8StringList});
  YOXT_define_option({.name = "Hole_Order", .kind = Kind::ReorderSelList});
}

// The name depends only on the level, so a second process started by the same test finds the files
// that the first one saved.
std::string LevelFile(int level) {
  return test::TempPath("level" + std::to_string(level) + ".xml");
}

/// A run of the application: the options and the files of the levels below Shipped.
void StartRun() {
  DefineOptions();
  // Shipped has no file, as its values come from the definitions above. The false marks each file
  // as writable; tests that need a read-only level attach its file again with true.
  for (int level = YOXT_LEVEL_PACKAGE; level <= YOXT_LEVEL_USER; ++level) {
    YOXT_set_level_file(level, LevelFile(level).c_str(), false);
  }
}

// The caller owns the list and has to dispose of it. A failed creation is reported here and hands
// back null.
List* NewList(int level, int lockedByDefault = 0) {
  List* list = nullptr;
  EXPECT_EQ(XJA_OPTIONS_MANAGER_new_options_change_list(level, lockedByDefault, &list), 0);
  return list;
}

// Without a level this reads the value in force, through the entry point that takes no level. A
// negative level selects that form too, so a test that wants to pass -1 as a real level has to
// call the other entry point itself.
int Depth(int level = -1) {
  int value = -1;
  const int code = level < 0 ? X0JA_OPTIONS_MANAGER_get_int_value(kDepth, &value)
                             : X7JA_OPTIONS_MANAGER_get_int_value(kDepth, level, &value);
  EXPECT_EQ(code, 0);
  return value;
}

// Takes over the array: the strings are copied first and then freed with it, so the caller must
// not touch the pointers again. Some tests call it merely to free an array.
std::vector<std::string> Texts(int count, char** texts) {
  std::vector<std::string> copies(texts, texts + count);
  SM_free_texts(count, texts);
  return copies;
}

TEST(Options, ASiteLockHoldsBelowItAfterSaveInANewRunAndOnReplay) {
  // Each block runs in its own process, so nothing but the files on disk carries over to the next
  // block. That makes the second block a true test of what Save wrote.
  test::InNewProcess([] {
    StartRun();
    // Recording starts before the list is made, so that the journal also holds the call that
    // creates it. A replay needs that call to build a list of its own.
    KOG_start_recording();
    List* site = NewList(YOXT_LEVEL_SITE);
    EXPECT_EQ(X2JA_OPTIONS_CHANGE_LIST_set_value(site, kDepth, 12), 0);
    EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_lock_value(site, kDepth), 0);
    EXPECT_EQ(Depth(), 10) << "nothing shows before Save";
    EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_save(site), 0);
    EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_dispose(site), 0);
    // A copy, taken before the user list is opened, so the calls below do not become part of what
    // is replayed.
    const std::deque<KOG::Call> recorded = test::RecordsSoFar();

    List* user = NewList(YOXT_LEVEL_USER);
    // The value is refused when it is set, not at Save, because the lock at Site is already in
    // force for the levels below it.
    EXPECT_EQ(X2JA_OPTIONS_CHANGE_LIST_set_value(user, kDepth, 14), kErrorOptionLockedAbove);
    EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_dispose(user), 0);
    EXPECT_EQ(Depth(), 12);
    EXPECT_EQ(YOXT_ask_int(kDepth), 12);

    // The six are the creation, SetValue, LockValue, the reading inside Depth, Save and Dispose.
    // The indices used below follow that order.
    ASSERT_EQ(recorded.size(), 6u);
    EXPECT_EQ(recorded[0].GetSignature(),
              "VyrnOpen.Options.ChangeList VyrnOpen.Options.OptionsManager.NewOptionsChangeList("
              "VyrnOpen.Options.LevelType level,VyrnOpen.Options.LevelLockedByDefault "
              "lockedByDefault)");
    // Empty because the integer form keeps the plain name; other overloads of SetValue carry a
    // name of their own for JavaScript.
    EXPECT_EQ(recorded[1].GetJavascriptName(), "");
    EXPECT_EQ(recorded[1].GetArguments().at(0).name, "name");
    EXPECT_EQ(recorded[3].GetSignature(),
              "System.Int32 VyrnOpen.Options.OptionsManager.GetIntValue(System.String name)");
    // The output is recorded as an argument after the name. It holds 10 and not 12, since this
    // reading took place before Save.
    EXPECT_EQ(recorded[3].GetArguments().at(1).intValue, 10);
    EXPECT_EQ(recorded[5].GetMethod(), "Dispose");
    // Both calls name the same object, which is how a replay can send them to the list it has made
    // itself.
    EXPECT_EQ(recorded[5].GetThis(), recorded[1].GetThis());

    // The replay makes a list of its own, which writes the Site level again; it finds the new
    // list also when the replay itself is not recorded.
    KOG_stop_recording();
    // Attaching another file replaces what the Site level held, so both the 12 and its lock are
    // gone and the shipped 10 shows again.
    YOXT_set_level_file(YOXT_LEVEL_SITE, test::TempPath("other.xml").c_str(), false);
    EXPECT_EQ(Depth(), 10);
    // One code comes back for each replayed call, in order, and 0 means success.
    EXPECT_EQ(KOG::Replay(recorded), std::vector<int>(6, 0));
    EXPECT_EQ(Depth(), 12);
    bool locked = false;
    EXPECT_EQ(XJA_OPTIONS_MANAGER_is_value_locked(kDepth, YOXT_LEVEL_SITE, &locked), 0);
    EXPECT_TRUE(locked);
  });
  test::InNewProcess([] {
    StartRun();
    EXPECT_EQ(Depth(), 12);
    // User holds no value of its own. Asked for by level it still answers 12, because the Site
    // value reaches down to it.
    EXPECT_EQ(Depth(YOXT_LEVEL_USER), 12);
    // Package lies above Site, so the Site value does not reach it and it shows the shipped 10.
    EXPECT_EQ(Depth(YOXT_LEVEL_PACKAGE), 10);
    EXPECT_EQ(YOXT_ask_int(kDepth), 12);
    List* user = NewList(YOXT_LEVEL_USER);
    // The lock was read back from the file together with the value, so it refuses in this process
    // as it did in the one that set it.
    EXPECT_EQ(X2JA_OPTIONS_CHANGE_LIST_set_value(user, kDepth, 14), kErrorOptionLockedAbove);
    XJA_OPTIONS_CHANGE_LIST_dispose(user);
  });
}

TEST(Options, EveryKindSurvivesSaveAndANewRun) {
  // Quotes, backslashes, a closing backslash and an empty item are the texts most easily damaged
  // when a list is written to a file and split again.
  const char* tools[] = {"drill \"8\"", "C:\\bits\\", ""};
  const bool chosen[] = {true, false, true};
  test::InNewProcess([&] {
    StartRun();
    // Made before recording starts, so the journal holds just the setters, and a replay works on
    // this same list instead of making another.
    List* list = NewList(YOXT_LEVEL_GROUP);
    KOG_start_recording();
    const TEXT_s* label = TEXT_init_string("Bohrung Ø8 \t\r\n");
    // One text stands for both items, so it is freed once at the end of the block.
    const TEXT_s* labels[] = {label, label};
    const TEXT_s* comment = TEXT_init_string("chosen by the shop");
    EXPECT_EQ(X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, -7), 0);
    EXPECT_EQ(X3JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Angle", 0.1), 0);
    EXPECT_EQ(X4JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Note", "say \"hi\"\\"), 0);
    EXPECT_EQ(X7JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Tools", 3, tools), 0);
    EXPECT_EQ(X10JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Deburr", true), 0);
    EXPECT_EQ(X5JA_OPTIONS_CHANGE_LIST_set_utf8_value(list, "Hole_Label", label), 0);
    EXPECT_EQ(X6JA_OPTIONS_CHANGE_LIST_set_utf8_value(list, "Hole_Labels", 2, labels), 0);
    EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_set_value_selection(list, "Hole_Order", 3, chosen, tools), 0);
    EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_set_user_comment(list, kDepth, comment), 0);
    // Every setter replays from its record, arrays and all, into the same changes.
    EXPECT_EQ(KOG::Replay(KOG::GetRecords()), std::vector<int>(9, 0));
    // Still eight after the replay, one for each option. Setting an option again replaces its
    // change, and the comment joins the change already held for Hole_Depth.
    EXPECT_EQ(list->changes->size(), 8);
    EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_save(list), 0);
    EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_dispose(list), 0);
    TEXT_free(label);
    TEXT_free(comment);
  });
  test::InNewProcess([&] {
    StartRun();
    KOG_start_recording();
    EXPECT_EQ(Depth(), -7);
    double angle = 0;
    EXPECT_EQ(X1JA_OPTIONS_MANAGER_get_real_value("Hole_Angle", &angle), 0);
    // Exact equality on purpose: 0.1 has no exact binary form, so the file has to hold enough
    // digits to give back the same double.
    EXPECT_EQ(angle, 0.1);
    char* note = nullptr;
    EXPECT_EQ(X2JA_OPTIONS_MANAGER_get_string_value("Hole_Note", &note), 0);
    EXPECT_STREQ(note, "say \"hi\"\\");
    SM_free(note);
    int count = 0;
    char** items = nullptr;
    EXPECT_EQ(X4JA_OPTIONS_MANAGER_get_string_list_value("Hole_Tools", &count, &items), 0);
    EXPECT_EQ(Texts(count, items), std::vector<std::string>(tools, tools + 3));
    char* flat = nullptr;
    EXPECT_EQ(X2JA_OPTIONS_MANAGER_get_string_value("Hole_Tools", &flat), 0);
    // The three items are joined with commas, so the closing comma stands for the empty third
    // item.
    EXPECT_STREQ(flat, "drill 8,C:bits,") << "a list reads without quotes and backslashes";
    SM_free(flat);
    bool deburr = false;
    EXPECT_EQ(X6JA_OPTIONS_MANAGER_get_logical_value("Hole_Deburr", &deburr), 0);
    EXPECT_TRUE(deburr);
    TEXT_s* label = nullptr;
    // This text is lent by the option and is not freed here, whereas the comment read further down
    // belongs to the caller and is.
    EXPECT_EQ(X3JA_OPTIONS_MANAGER_get_utf8string_value("Hole_Label", &label), 0);
    EXPECT_STREQ(TEXT_ask_chars(label), "Bohrung Ø8 \t\r\n");
    char* labels = nullptr;
    // The UTF-8 list is joined in the same way, and its tab and line ends come through unchanged.
    EXPECT_EQ(X2JA_OPTIONS_MANAGER_get_string_value("Hole_Labels", &labels), 0);
    EXPECT_STREQ(labels, "Bohrung Ø8 \t\r\n,Bohrung Ø8 \t\r\n");
    SM_free(labels);
    bool* selection = nullptr;
    EXPECT_EQ(X5JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value("Hole_Order", &count,
                                                                            &selection, &items),
              0);
    // Stops the test on a wrong count, since the next lines read three entries through the raw
    // pointers.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<bool>(selection, selection + 3), std::vector<bool>(chosen, chosen + 3));
    EXPECT_EQ(Texts(count, items), std::vector<std::string>(tools, tools + 3));
    SM_free(selection);
    TEXT_s* comment = nullptr;
    EXPECT_EQ(XJA_OPTIONS_MANAGER_get_user_comment(kDepth, YOXT_LEVEL_GROUP, &comment), 0);
    EXPECT_STREQ(TEXT_ask_chars(comment), "chosen by the shop");
    TEXT_free(comment);
    // The getters replay too, and each frees only what is the caller's.
    const std::vector<int> codes = KOG::Replay(KOG::GetRecords());
    EXPECT_EQ(codes, std::vector<int>(codes.size(), 0));
    // Ten getters ran above: the integer, the real, three readings as a string, the string list,
    // the logical, the UTF-8 text, the reorder list and the comment.
    EXPECT_EQ(codes.size(), 10u);
  });
}

TEST(Options, GettersCheckTheKindAndAnswerTheirMessages) {
  StartRun();
  auto& manager = Manager();
  int number = 0;
  char* text = nullptr;
  bool logical = false;
  EXPECT_EQ(test::RaisedMessage([&] { manager.GetIntValue("Hole_Angle", &number); }),
            "OPTIONS: option Hole_Angle is not of type int");
  EXPECT_EQ(test::RaisedMessage([&] { manager.GetStringValue("Hole_Deburr", &text); }),
            "OPTIONS: option Hole_Deburr is not of type string or string_list");
  // Asking whether an unknown option is set raises an error instead of answering no.
  EXPECT_EQ(test::RaisedMessage([&] { manager.IsValueSet("Nothing", 2, &logical); }),
            "OPTIONS: option Nothing is not found in database");
  TEXT_s* utf8 = nullptr;
  EXPECT_EQ(X3JA_OPTIONS_MANAGER_get_utf8string_value("Hole_Labels", &utf8), kErrorOptionWrongType)
      << "a UTF-8 list is read only as a string";

  const struct {
    const char* name;
    int type;
    int scope;
  } cases[] = {{kDepth, kOptionInt, kScopeSession},
               {"Hole_Angle", kOptionReal, kScopePart},
               {"Hole_Tools", kOptionStringList, kScopeSession},
               {"Hole_Order", kOptionReorderSelList, kScopeSession}};
  // Type and scope are answered in the journal's enumerations, not in the Kind and scope constants
  // used to define the option, so this checks the translation between the two.
  for (const auto& c : cases) {
    EXPECT_EQ(XJA_OPTIONS_MANAGER_get_option_type(c.name, &number), 0);
    EXPECT_EQ(number, c.type) << c.name;
    EXPECT_EQ(XJA_OPTIONS_MANAGER_get_scope(c.name, &number), 0);
    EXPECT_EQ(number, c.scope) << c.name;
  }

  int count = 0;
  char** names = nullptr;
  EXPECT_EQ(XJA_OPTIONS_MANAGER_get_all_options(&count, &names), 0);
  // The eight options that DefineOptions creates, with nothing added by the library itself.
  EXPECT_EQ(Texts(count, names).size(), 8u);
  bool* selection = nullptr;
  // Hole_Order has no value at any level here. The two calls differ in the selection they return:
  // an array without a level, null with one.
  EXPECT_EQ(X5JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value("Hole_Order", &count,
                                                                          &selection, &names),
            0);
  EXPECT_NE(selection, nullptr) << "the form without a level makes up a selection";
  SM_free(selection);
  Texts(count, names);
  EXPECT_EQ(X12JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value(
                "Hole_Order", YOXT_LEVEL_USER, &count, &selection, &names),
            0);
  EXPECT_EQ(selection, nullptr);
  Texts(count, names);
}

TEST(Options, ALevelOutsideShippedToUserHoldsNothingEvenMinusOne) {
  StartRun();
  List* site = NewList(YOXT_LEVEL_SITE);
  X2JA_OPTIONS_CHANGE_LIST_set_value(site, kDepth, 12);
  X10JA_OPTIONS_CHANGE_LIST_set_value(site, "Hole_Deburr", true);
  const bool chosen[] = {true};
  const char* items[] = {"drill"};
  XJA_OPTIONS_CHANGE_LIST_set_value_selection(site, "Hole_Order", 1, chosen, items);
  XJA_OPTIONS_CHANGE_LIST_save(site);
  XJA_OPTIONS_CHANGE_LIST_dispose(site);
  // The levels run from 0 for Shipped to 4 for User, so these two lie just outside either end.
  for (const int level : {-1, 5}) {
    // Starts at a value that is not expected, so an output left untouched would fail the check.
    // The logical below starts at true for the same reason.
    int depth = -1;
    EXPECT_EQ(X7JA_OPTIONS_MANAGER_get_int_value(kDepth, level, &depth), 0);
    // Neither the 12 in force nor the shipped 10: such a level reads as the empty value of the
    // kind, which is 0, false or an empty list, and the call still succeeds.
    EXPECT_EQ(depth, 0) << level;
    bool deburr = true;
    EXPECT_EQ(X13JA_OPTIONS_MANAGER_get_logical_value("Hole_Deburr", level, &deburr), 0);
    EXPECT_FALSE(deburr) << level;
    int count = -1;
    bool* selection = nullptr;
    char** texts = nullptr;
    EXPECT_EQ(X12JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value(
                  "Hole_Order", level, &count, &selection, &texts),
              0);
    EXPECT_EQ(selection, nullptr) << "only the form without a level makes up a selection";
    EXPECT_EQ(Texts(count, texts).size(), 0u) << level;
  }
  // Reading at the odd levels has not disturbed the value in force.
  EXPECT_EQ(Depth(), 12);
}

TEST(Options, EveryEntryPointRecordsItsOwnCall) {
  StartRun();
  const std::string standard = test::TempPath("entries.xml");
  // Filled in by the two creation rows of the table. The functions capture these pointers by
  // reference, so later rows see the lists even though both are null while the table is built.
  List* list = nullptr;
  DraftingList* drafting = nullptr;
  const TEXT_s* text = TEXT_init_string("Bohrung");
  const TEXT_s* const utf8[] = {text};
  const char* const items[] = {"drill", "reamer"};
  const bool chosen[] = {true, false};
  int number = 0;
  double real = 0;
  bool logical = false;
  // Each call frees what it was handed, after the journal has read it.
  auto text_out = [](const std::function<int(char**)>& call) {
    char* out = nullptr;
    const int code = call(&out);
    SM_free(out);
    return code;
  };
  // Texts is called here to free the array; the copies it returns are dropped.
  auto texts_out = [](const std::function<int(int*, char***)>& call) {
    int count = 0;
    char** out = nullptr;
    const int code = call(&count, &out);
    Texts(count, out);
    return code;
  };
  auto selection_out = [](const std::function<int(int*, bool**, char***)>& call) {
    int count = 0;
    bool* selection = nullptr;
    char** out = nullptr;
    const int code = call(&count, &selection, &out);
    SM_free(selection);
    Texts(count, out);
    return code;
  };
  const char* const kManager = "VyrnOpen.Options.OptionsManager.";
  const char* const kList = "VyrnOpen.Options.ChangeList.";
  const char* const kDrafting = "VyrnOpen.Options.DraftingStandardChangeList.";
  // The rows run from top to bottom and depend on that order. The creation rows come before those
  // that use the lists, a value for Hole_Depth comes before the comment on it and its deletion,
  // Save comes before Load of the same file, and Dispose comes last for each list.
  const struct {
    const char* result;  ///< The signature's result type, and its class below.
    const char* owner;
    const char* rest;  ///< The signature from the method name on; "" for Dispose.
    // Empty when the method has no separate name for JavaScript. Overloads that need telling apart
    // have one.
    const char* javascript;
    // The recorded argument names joined by spaces, outputs included, so "name level value" is two
    // inputs and the result.
    const char* arguments;
    std::function<int()> call;
  } cases[] = {
      {"System.Int32", kManager, "GetIntValue(System.String name,VyrnOpen.Options.LevelType level)",
       "GetIntValueAtLevel", "name level value",
       [&] { return X7JA_OPTIONS_MANAGER_get_int_value(kDepth, 2, &number); }},
      {"System.Int32", kManager, "GetIntValue(System.String name)", "", "name value",
       [&] { return X0JA_OPTIONS_MANAGER_get_int_value(kDepth, &number); }},
      {"System.Double", kManager,
       "GetRealValue(System.String name,VyrnOpen.Options.LevelType level)", "GetRealValueAtLevel",
       "name level value",
       [&] { return X8JA_OPTIONS_MANAGER_get_real_value("Hole_Angle", 2, &real); }},
      {"System.Double", kManager, "GetRealValue(System.String name)", "", "name value",
       [&] { return X1JA_OPTIONS_MANAGER_get_real_value("Hole_Angle", &real); }},
      {"System.String", kManager,
       "GetStringValue(System.String name,VyrnOpen.Options.LevelType level)",
       "GetStringValueAtLevel", "name level value",
       [&] {
         return text_out(
             [](char** out) { return X9JA_OPTIONS_MANAGER_get_string_value("Hole_Note", 2, out); });
       }},
      {"System.String", kManager, "GetStringValue(System.String name)", "", "name value",
       [&] {
         return text_out(
             [](char** out) { return X2JA_OPTIONS_MANAGER_get_string_value("Hole_Note", out); });
       }},
      {"System.String", kManager,
       "GetUtf8stringValue(System.String name,VyrnOpen.Options.LevelType level)",
       "GetUtf8stringValueAtLevel", "name level value",
       [&] {
         // A lent text: freeing it as the other rows free theirs would destroy what the option
         // still holds.
         TEXT_s* lent = nullptr;
         return X10JA_OPTIONS_MANAGER_get_utf8string_value("Hole_Label", 2, &lent);
       }},
      {"System.String", kManager, "GetUtf8stringValue(System.String name)", "", "name utf8Value",
       [&] {
         TEXT_s* lent = nullptr;
         return X3JA_OPTIONS_MANAGER_get_utf8string_value("Hole_Label", &lent);
       }},
      {"System.String[]", kManager,
       "GetStringListValue(System.String name,VyrnOpen.Options.LevelType level)",
       "GetStringListValueAtLevel", "name level value",
       [&] {
         return texts_out([](int* count, char*** out) {
           return X11JA_OPTIONS_MANAGER_get_string_list_value("Hole_Tools", 2, count, out);
         });
       }},
      {"System.String[]", kManager, "GetStringListValue(System.String name)", "", "name value",
       [&] {
         return texts_out([](int* count, char*** out) {
           return X4JA_OPTIONS_MANAGER_get_string_list_value("Hole_Tools", count, out);
         });
       }},
      {"System.String[]", kManager,
       "GetReorderSelectableStringListValue(System.String name,VyrnOpen.Options.LevelType "
       "level,System.Boolean[]& selection)",
       "GetReorderSelectableStringListValueAtLevel", "name level selection value",
       [&] {
         return selection_out([](int* count, bool** selection, char*** out) {
           return X12JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value(
               "Hole_Order", 2, count, selection, out);
         });
       }},
      {"System.String[]", kManager,
       "GetReorderSelectableStringListValue(System.String name,System.Boolean[]& selection)", "",
       "name selection value",
       [&] {
         return selection_out([](int* count, bool** selection, char*** out) {
           return X5JA_OPTIONS_MANAGER_get_reorder_selectable_string_list_value("Hole_Order", count,
                                                                                selection, out);
         });
       }},
      {"System.Boolean", kManager,
       "GetLogicalValue(System.String name,VyrnOpen.Options.LevelType level)",
       "GetLogicalValueAtLevel", "name level value",
       [&] { return X13JA_OPTIONS_MANAGER_get_logical_value("Hole_Deburr", 2, &logical); }},
      {"System.Boolean", kManager, "GetLogicalValue(System.String name)", "", "name value",
       [&] { return X6JA_OPTIONS_MANAGER_get_logical_value("Hole_Deburr", &logical); }},
      {"VyrnOpen.Options.ChangeList", kManager,
       "NewOptionsChangeList(VyrnOpen.Options.LevelType level,"
       "VyrnOpen.Options.LevelLockedByDefault lockedByDefault)",
       "", "level lockedByDefault data",
       [&] { return XJA_OPTIONS_MANAGER_new_options_change_list(3, 0, &list); }},
      {"VyrnOpen.Options.DraftingStandardChangeList", kManager,
       "NewOptionsDraftingStandardChangeList(VyrnOpen.Options.LevelType level,System.String "
       "filename)",
       "", "level filename data",
       [&] {
         // Unlike the ordinary list, this one takes the file it is to write, and the Save and Load
         // rows below both work on that file.
         return XJA_OPTIONS_MANAGER_new_options_drafting_standard_change_list(3, standard.c_str(),
                                                                              &drafting);
       }},
      {"System.String[]", kManager, "GetAllOptions()", "", "options",
       [&] { return texts_out(XJA_OPTIONS_MANAGER_get_all_options); }},
      {"System.Boolean", kManager,
       "IsValueLocked(System.String name,VyrnOpen.Options.LevelType level)", "",
       "name level status",
       [&] { return XJA_OPTIONS_MANAGER_is_value_locked(kDepth, 2, &logical); }},
      {"System.Boolean", kManager,
       "IsValueSet(System.String name,VyrnOpen.Options.LevelType level)", "", "name level status",
       [&] { return XJA_OPTIONS_MANAGER_is_value_set(kDepth, 2, &logical); }},
      {"System.String", kManager,
       "GetUserComment(System.String name,VyrnOpen.Options.LevelType level)", "",
       "name level comment",
       [&] {
         TEXT_s* comment = nullptr;
         const int code = XJA_OPTIONS_MANAGER_get_user_comment(kDepth, 2, &comment);
         TEXT_free(comment);
         return code;
       }},
      {"VyrnOpen.Options.OptionType", kManager, "GetOptionType(System.String name)", "",
       "name type", [&] { return XJA_OPTIONS_MANAGER_get_option_type(kDepth, &number); }},
      {"System.Boolean", kManager, "IsLevelLockedByDefault(VyrnOpen.Options.LevelType level)", "",
       "level status", [&] { return XJA_OPTIONS_MANAGER_is_level_locked_by_default(2, &logical); }},
      {"VyrnOpen.Options.OptionsScope", kManager, "GetScope(System.String name)", "",
       "name scopevalue", [&] { return XJA_OPTIONS_MANAGER_get_scope(kDepth, &number); }},

      {"VyrnOpen.Options.LevelType", kList, "GetCurrentLevel()", "", "level",
       [&] { return XJA_OPTIONS_CHANGE_LIST_get_current_level(list, &number); }},
      {"VyrnOpen.Options.LevelLockedByDefault", kList, "GetLockedByDefault()", "",
       "lockedByDefault",
       [&] { return XJA_OPTIONS_CHANGE_LIST_get_locked_by_default(list, &number); }},
      {"System.Void", kList, "SetValue(System.String name,System.Boolean value)", "SetLogicalValue",
       "name value",
       [&] { return X10JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Deburr", true); }},
      {"System.Void", kList, "SetValue(System.String name,System.String[] value)",
       "SetStringListValue", "name value",
       [&] { return X7JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Tools", 2, items); }},
      {"System.Void", kList, "SetValue(System.String name,System.String value)", "SetStringValue",
       "name value", [&] { return X4JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Note", "ISO"); }},
      {"System.Void", kList, "SetValue(System.String name,System.Double value)", "SetRealValue",
       "name value", [&] { return X3JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Angle", 90.0); }},
      {"System.Void", kList, "SetValue(System.String name,System.Int32 value)", "", "name value",
       [&] { return X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 5); }},
      {"System.Void", kList, "SetUtf8Value(System.String name,System.String[] value)",
       "SetUtf8stringListValue", "name value",
       [&] { return X6JA_OPTIONS_CHANGE_LIST_set_utf8_value(list, "Hole_Labels", 1, utf8); }},
      {"System.Void", kList, "SetUtf8Value(System.String name,System.String value)", "",
       "name value",
       [&] { return X5JA_OPTIONS_CHANGE_LIST_set_utf8_value(list, "Hole_Label", text); }},
      {"System.Void", kList, "SetValueOrder(System.String name,System.String[] value)", "",
       "name value",
       [&] { return XJA_OPTIONS_CHANGE_LIST_set_value_order(list, "Hole_Order", 2, items); }},
      {"System.Void", kList,
       "SetValueSelection(System.String name,System.Boolean[] selection,System.String[] value)", "",
       "name selection value",
       [&] {
         return XJA_OPTIONS_CHANGE_LIST_set_value_selection(list, "Hole_Order", 2, chosen, items);
       }},
      {"System.Void", kList, "SetUserComment(System.String name,System.String comment)", "",
       "name comment",
       [&] { return XJA_OPTIONS_CHANGE_LIST_set_user_comment(list, kDepth, text); }},
      {"System.Void", kList, "LockValue(System.String name)", "", "name",
       [&] { return XJA_OPTIONS_CHANGE_LIST_lock_value(list, kDepth); }},
      {"System.Void", kList, "UnlockValue(System.String name)", "", "name",
       [&] { return XJA_OPTIONS_CHANGE_LIST_unlock_value(list, kDepth); }},
      {"System.Void", kList, "Save()", "", "", [&] { return XJA_OPTIONS_CHANGE_LIST_save(list); }},
      {"System.Void", kList, "DeleteValue(System.String name)", "", "name",
       [&] { return XJA_OPTIONS_CHANGE_LIST_delete_value(list, kDepth); }},
      {"", kList, "", "", "", [&] { return XJA_OPTIONS_CHANGE_LIST_dispose(list); }},

      {"VyrnOpen.Options.LevelType", kDrafting, "GetCurrentLevel()", "", "level",
       [&] {
         return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_get_current_level(drafting, &number);
       }},
      {"System.Void", kDrafting, "SetValue(System.String name,System.Boolean value)",
       "SetLogicalValue", "name value",
       [&] {
         return X8JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(drafting, "Hole_Deburr", true);
       }},
      {"System.Void", kDrafting, "SetValue(System.String name,System.String[] value)",
       "SetStringListValue", "name value",
       [&] {
         return X5JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(drafting, "Hole_Tools", 2,
                                                                     items);
       }},
      {"System.Void", kDrafting, "SetValue(System.String name,System.String value)",
       "SetStringValue", "name value",
       [&] {
         return X3JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(drafting, "Hole_Note", "DIN");
       }},
      {"System.Void", kDrafting, "SetValue(System.String name,System.Double value)", "SetRealValue",
       "name value",
       [&] {
         return X2JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(drafting, "Hole_Angle", 60.0);
       }},
      {"System.Void", kDrafting, "SetValue(System.String name,System.Int32 value)", "",
       "name value",
       [&] { return X1JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(drafting, kDepth, 6); }},
      {"System.Void", kDrafting, "SetUtf8Value(System.String name,System.String value)", "",
       "name value",
       [&] {
         return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_utf8_value(drafting, "Hole_Label",
                                                                         text);
       }},
      {"System.Void", kDrafting, "SetValueOrder(System.String name,System.String[] value)", "",
       "name value",
       [&] {
         return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value_order(drafting, "Hole_Order", 2,
                                                                          items);
       }},
      {"System.Void", kDrafting,
       "SetValueSelection(System.String name,System.Boolean[] selection,System.String[] value)", "",
       "name selection value",
       [&] {
         return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value_selection(
             drafting, "Hole_Order", 2, chosen, items);
       }},
      {"System.Void", kDrafting, "SetUserComment(System.String name,System.String comment)", "",
       "name comment",
       [&] {
         return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_user_comment(drafting, kDepth, text);
       }},
      {"System.Void", kDrafting, "LockValue(System.String name)", "", "name",
       [&] { return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_lock_value(drafting, kDepth); }},
      {"System.Void", kDrafting, "UnlockValue(System.String name)", "", "name",
       [&] { return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_unlock_value(drafting, kDepth); }},
      {"System.Void", kDrafting, "Save()", "", "",
       [&] { return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_save(drafting); }},
      {"System.Void", kDrafting, "Load()", "", "",
       [&] { return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_load(drafting); }},
      {"", kDrafting, "", "", "",
       [&] { return XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_dispose(drafting); }},
  };
  // Building the table has called nothing, so the first record belongs to the first row.
  KOG_start_recording();
  std::size_t recorded = 0;
  for (const auto& c : cases) {
    // Dispose has no signature in the journal, so its row expects an empty text. The result and
    // owner are left out there too, or the comparison would fail.
    const std::string signature =
        *c.rest == '\0' ? "" : std::string(c.result) + " " + c.owner + c.rest;
    EXPECT_EQ(c.call(), 0) << signature;
    const std::deque<KOG::Call>& records = KOG::GetRecords();
    // The count has to grow by exactly one for each row. An entry point that called another
    // recorded one inside itself would add two and stop the test here.
    ASSERT_EQ(records.size(), ++recorded) << signature;
    const KOG::Call& call = records.back();
    EXPECT_TRUE(call.IsEnded()) << signature;
    EXPECT_EQ(call.GetSignature(), signature);
    // An empty signature would not identify the call, so the method name is checked in its place.
    if (signature.empty()) {
      EXPECT_EQ(call.GetMethod(), "Dispose");
    }
    EXPECT_EQ(call.GetJavascriptName(), c.javascript) << signature;
    std::string names;
    for (const auto& argument : call.GetArguments())
      names += (names.empty() ? "" : " ") + argument.name;
    EXPECT_EQ(names, c.arguments) << signature;
  }
  // 23 for the manager, 17 for the change list and 15 for the drafting list. A new entry point
  // needs its own row and a higher number here.
  EXPECT_EQ(recorded, 55u) << "every entry point of the three classes";
  TEXT_free(text);
}

TEST(Options, ListsAreMadeOnlyForLevelsThatCanBeWritten) {
  // StartRun is avoided, as it would attach writable files to every level. Here Site alone has a
  // file, and the true makes it read-only.
  DefineOptions();
  YOXT_set_level_file(YOXT_LEVEL_SITE, LevelFile(YOXT_LEVEL_SITE).c_str(), true);
  auto& manager = Manager();
  List* list = nullptr;
  // The three levels fail for different reasons: 0 is Shipped, 3 is Group with no file attached,
  // and 2 is Site with a read-only file.
  EXPECT_EQ(test::RaisedMessage([&] { manager.NewOptionsChangeList(0, 0, &list); }),
            "OPTIONS: values at shipped level cannot be changed ");
  EXPECT_EQ(test::RaisedMessage([&] { manager.NewOptionsChangeList(3, 0, &list); }),
            "OPTIONS: specified level is not defined ");
  EXPECT_EQ(test::RaisedMessage([&] { manager.NewOptionsChangeList(2, 0, &list); }),
            "OPTIONS: specified level is non-writeable ");
  test::LogCapture log;
  // Through the C entry point the same kind of failure comes back as a code and the message goes
  // to the log.
  EXPECT_EQ(XJA_OPTIONS_MANAGER_new_options_change_list(7, 0, &list), kErrorOptionLevel);
  // The trap acknowledges the manager's raise with its own place, named after the class's calls.
  EXPECT_THAT(log.reports(),
              testing::AllOf(testing::HasSubstr("[jax_options_options_manager:"),
                             testing::HasSubstr("] [ja_options_options_manager_kog:")));
  DraftingList* drafting = nullptr;
  EXPECT_EQ(XJA_OPTIONS_MANAGER_new_options_drafting_standard_change_list(2, "a.xml", &drafting), 0)
      << "a drafting list may be made for a read-only level";
  EXPECT_EQ(XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_dispose(drafting), 0);

  YOXT_set_level_file(YOXT_LEVEL_USER, LevelFile(YOXT_LEVEL_USER).c_str(), false);
  // The 2 is neither of the two members of the enumeration. The list is still made, and it reads
  // back 0.
  list = NewList(YOXT_LEVEL_USER, 2);
  int locked = -1;
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_get_locked_by_default(list, &locked), 0);
  EXPECT_EQ(locked, 0);
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_lock_value(list, "Nothing"), 0)
      << "locking at the User level records nothing, even for an unknown name";
  // The variable is used again, now for the level.
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_get_current_level(list, &locked), 0);
  EXPECT_EQ(locked, YOXT_LEVEL_USER);
  // The ignored lock left no entry behind, so a Save would have nothing to write for it.
  EXPECT_EQ(list->changes->size(), 0);
  XJA_OPTIONS_CHANGE_LIST_dispose(list);
}

TEST(Options, TheJournalPrintsAndReleasesAChangeList) {
  StartRun();
  List* list = NewList(YOXT_LEVEL_SITE, 1);
  // Objects of a class are printed when printing is switched on for that class, so this comes
  // before the print below.
  KOG::Autotest::SetAPIPrintEnabled("VyrnOpen.Options.ChangeList", true);
  // Throws away whatever was recorded so far, so that the text built below comes from this one
  // print.
  KOG::TakeTestRecords();
  // The block opens with the integer that the journal gave the print, not the list's level.
  ASSERT_TRUE(KOG_test_print_object("VyrnOpen.Options.ChangeList", list, "list", 7));
  std::string printed;
  for (const KOG::TestRecord& record : KOG::TakeTestRecords()) {
    // Two kinds of record are gathered: the start of the block, with its class and the integer
    // given to the print, and the enumeration members inside it. The 7 in the expected text
    // differs from Site's 2 and so cannot be mistaken for the level.
    if (record.kind == "enum") printed += record.name + "=" + record.value + " ";
    if (record.kind == "ptr_start")
      printed += record.value + "(" + std::to_string(record.printType) + ") ";
  }
  EXPECT_EQ(printed,
            "ChangeList(7) level=LevelType.Site locked_by_default=LevelLockedByDefault.True ");
  EXPECT_TRUE(KOG_dispose_object("VyrnOpen.Options.ChangeList", list)) << "and frees it";
}

TEST(Options, TheListsPrintEachLevelAndLockAsTheirEnumerationMembers) {
  StartRun();
  // The drafting list has no members of its own: it takes the levels of the change list.
  KOG::FileInitializer::Initialize("VyrnOpen.Options.DraftingStandardChangeList");
  const struct {
    const char* enumeration;
    int value;
    const char* printed;
  } cases[] = {
      {"VyrnOpen.Options.LevelType", YOXT_LEVEL_SHIPPED, "LevelType.Shipped"},
      {"VyrnOpen.Options.LevelType", YOXT_LEVEL_PACKAGE, "LevelType.Package"},
      {"VyrnOpen.Options.LevelType", YOXT_LEVEL_SITE, "LevelType.Site"},
      {"VyrnOpen.Options.LevelType", YOXT_LEVEL_GROUP, "LevelType.Group"},
      {"VyrnOpen.Options.LevelType", YOXT_LEVEL_USER, "LevelType.User"},
      {"VyrnOpen.Options.LevelType", YOXT_LEVEL_USER + 1, nullptr},
      {"VyrnOpen.Options.LevelLockedByDefault", 0, "LevelLockedByDefault.False"},
      {"VyrnOpen.Options.LevelLockedByDefault", 1, "LevelLockedByDefault.True"},
      {"VyrnOpen.Options.LevelLockedByDefault", 2, nullptr},
  };
  for (const auto& member : cases) {
    // Empties the store so that exactly one record is left to examine for this row.
    KOG::TakeTestRecords();
    KOG_test_print_param_enum(KOG_lookup_or_create_enum(member.enumeration, 4), member.value,
                              "level", 0);
    const auto printed = KOG::TakeTestRecords();
    ASSERT_EQ(printed.size(), 1u);
    // A value without a member is still printed, but under another kind and as its plain number:
    // one past User gives "5", and a lock value of 2 gives "2".
    EXPECT_EQ(printed[0].kind, member.printed != nullptr ? "enum" : "invalid_enum");
    EXPECT_EQ(printed[0].value,
              member.printed != nullptr ? member.printed : std::to_string(member.value));
  }
}

TEST(Options, DeletionsAndLaterChangesOfASavedOptionWorkInOneList) {
  StartRun();
  List* list = NewList(YOXT_LEVEL_GROUP);
  test::LogCapture log;
  // Nothing is set at Group yet, in the file or in the list, so there is nothing to delete. A
  // comment is refused below on the same ground.
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_delete_value(list, kDepth), kErrorOptionNotSetAtLevel);
  EXPECT_THAT(log.reports(), testing::AllOf(testing::HasSubstr("[jax_options_change_list:"),
                                            testing::HasSubstr("] [ja_options_change_list_kog:")));
  const TEXT_s* comment = TEXT_init_string("why");
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_set_user_comment(list, kDepth, comment),
            kErrorOptionNotSetAtLevel);
  X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 20);
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_set_user_comment(list, kDepth, comment), 0)
      << "a recorded value allows a comment";
  XJA_OPTIONS_CHANGE_LIST_save(list);
  XJA_OPTIONS_CHANGE_LIST_dispose(list);
  TEXT_free(comment);

  // A new list over the saved 20. Of the changes made in it the last one counts: 21, then a
  // deletion, then 22, and 22 is what Save writes.
  list = NewList(YOXT_LEVEL_GROUP);
  X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 21);
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_delete_value(list, kDepth), 0);
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_delete_value(list, kDepth), 0) << "a second does nothing";
  X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 22);
  XJA_OPTIONS_CHANGE_LIST_save(list);
  EXPECT_EQ(Depth(), 22);
  XJA_OPTIONS_CHANGE_LIST_dispose(list);

  // Group now holds 22. The deletion discards the 23 recorded in this list, and the lock then
  // discards the deletion, so Save adds a lock to the 22 already there.
  list = NewList(YOXT_LEVEL_GROUP);
  X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 23);
  XJA_OPTIONS_CHANGE_LIST_delete_value(list, kDepth);
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_lock_value(list, kDepth), 0);
  XJA_OPTIONS_CHANGE_LIST_save(list);
  EXPECT_EQ(Depth(), 22) << "the lock cancels the deletion but brings no value";
  bool locked = false;
  XJA_OPTIONS_MANAGER_is_value_locked(kDepth, YOXT_LEVEL_GROUP, &locked);
  EXPECT_TRUE(locked);
  XJA_OPTIONS_CHANGE_LIST_dispose(list);

  // A deletion on its own this time, with no later change to cancel it, so the shipped 10 comes
  // back into force.
  list = NewList(YOXT_LEVEL_GROUP);
  XJA_OPTIONS_CHANGE_LIST_delete_value(list, kDepth);
  XJA_OPTIONS_CHANGE_LIST_save(list);
  EXPECT_EQ(Depth(), 10) << "a deletion takes the level's value, lock and comment";
  TEXT_s* gone = nullptr;
  XJA_OPTIONS_MANAGER_get_user_comment(kDepth, YOXT_LEVEL_GROUP, &gone);
  EXPECT_EQ(gone, nullptr);
  XJA_OPTIONS_MANAGER_is_value_locked(kDepth, YOXT_LEVEL_GROUP, &locked);
  EXPECT_FALSE(locked);
  XJA_OPTIONS_CHANGE_LIST_dispose(list);
}

TEST(Options, SaveSetsOrClearsTheLevelsLockByDefaultButNeverAtTheUserLevel) {
  StartRun();
  // The second row works on the same level as the first, so it shows a lock by default being
  // cleared again, not merely never set.
  const struct {
    int level;
    int lockedByDefault;
    bool after;
  } cases[] = {
      {YOXT_LEVEL_SITE, 1, true}, {YOXT_LEVEL_SITE, 0, false}, {YOXT_LEVEL_USER, 1, false}};
  for (const auto& c : cases) {
    List* list = NewList(c.level, c.lockedByDefault);
    // A different value for each level, 62 for Site and 64 for User, so that Save always has a
    // real change to write.
    X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 60 + c.level);
    EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_save(list), 0);
    EXPECT_EQ(list->changes->size(), 1) << "the changes stay in the list";
    // Starts as the opposite of the expected answer, so an output that was never written fails the
    // check.
    bool locked = !c.after;
    EXPECT_EQ(XJA_OPTIONS_MANAGER_is_level_locked_by_default(c.level, &locked), 0);
    EXPECT_EQ(locked, c.after) << c.level << " " << c.lockedByDefault;
    XJA_OPTIONS_CHANGE_LIST_dispose(list);
  }
}

TEST(Options, ARejectedValueLeavesTheListAsItWas) {
  StartRun();
  List* list = NewList(YOXT_LEVEL_USER);
  EXPECT_EQ(X3JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Angle", 90.0), 0);
  // The validator's own number comes back unchanged, and the 90 recorded before it stays in the
  // list.
  EXPECT_EQ(X3JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Angle", -1.0), 4242);
  EXPECT_EQ(X2JA_OPTIONS_CHANGE_LIST_set_value(list, "Hole_Angle", -2), 4242)
      << "an integer for a real option is checked as a real";
  // The conversion works one way: an integer is taken for a real option, but a real is refused for
  // an integer option.
  EXPECT_EQ(X3JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 1.5), kErrorOptionWrongType);
  EXPECT_EQ(list->changes->size(), 1);
  XJA_OPTIONS_CHANGE_LIST_save(list);
  double angle = 0;
  X1JA_OPTIONS_MANAGER_get_real_value("Hole_Angle", &angle);
  EXPECT_EQ(angle, 90.0);
  XJA_OPTIONS_CHANGE_LIST_dispose(list);
}

TEST(Options, AnUndoWhileAListIsOpenLeavesItWhole) {
  StartRun();
  // The mark is set before the list is made, so undoing to it covers both the making of the list
  // and the change recorded in it.
  const int mark = UNDO_set_mark();
  List* list = NewList(YOXT_LEVEL_USER);
  X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 30);
  UNDO_to_mark(mark);
  // The list does not take part in undo: it and its change are still there and can be saved.
  EXPECT_EQ(list->changes->size(), 1);
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_save(list), 0);
  EXPECT_EQ(Depth(), 30);
  // The mark is still usable after the first undo. Going back to it once more shows that neither
  // the level's value nor its file is under undo.
  UNDO_to_mark(mark);
  EXPECT_EQ(Depth(), 30) << "what was saved stays";
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_dispose(list), 0);
  UNDO_drop_mark(mark);
}

TEST(Options, ASaveThatCannotWriteFailsAndKeepsTheFile) {
  StartRun();
  List* list = NewList(YOXT_LEVEL_USER);
  X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 40);
  // A first good save gives the file contents to compare with. The test stops if it fails, as the
  // rest would then prove nothing.
  ASSERT_EQ(XJA_OPTIONS_CHANGE_LIST_save(list), 0);
  const std::string saved = test::ReadFile(LevelFile(YOXT_LEVEL_USER));
  X2JA_OPTIONS_CHANGE_LIST_set_value(list, kDepth, 41);
  // Refuses just the access that replaces a file and passes the other modes on to the native
  // routine, so reading still works while writing fails. The lambda captures nothing, which lets
  // it serve as a plain function pointer.
  CFI_install_set_spec_routine(
      [](const char* spec, unsigned type, unsigned mode, char** file, char** second) {
        if (mode == CFI_ACCESS_REPLACE) return -1;
        return CFI_native_udsetspec(spec, type, mode, file, second);
      });
  EXPECT_EQ(XJA_OPTIONS_CHANGE_LIST_save(list), YOXT_ERROR_WRITE_FAILED);
  // Taken out before the file is read again, so that the hook cannot affect the lines that follow.
  CFI_install_set_spec_routine(nullptr);
  // The failed save has neither emptied nor cut short the old file, which still holds 40.
  EXPECT_EQ(test::ReadFile(LevelFile(YOXT_LEVEL_USER)), saved);
  XJA_OPTIONS_CHANGE_LIST_dispose(list);
}

TEST(Options, ADraftingListWritesItsFileAndNeitherLocksNorReadOnlyLevelsStopIt) {
  const std::string standard = test::TempPath("standard.xml");
  test::InNewProcess([&] {
    StartRun();
    List* site = NewList(YOXT_LEVEL_SITE);
    X2JA_OPTIONS_CHANGE_LIST_set_value(site, kDepth, 50);
    XJA_OPTIONS_CHANGE_LIST_lock_value(site, kDepth);
    XJA_OPTIONS_CHANGE_LIST_save(site);
    XJA_OPTIONS_CHANGE_LIST_dispose(site);
    // Attached again as read-only. An ordinary list would be refused for this level, as
    // ListsAreMadeOnlyForLevelsThatCanBeWritten shows.
    YOXT_set_level_file(YOXT_LEVEL_GROUP, LevelFile(YOXT_LEVEL_GROUP).c_str(), true);
    int refreshed = -1;
    // The hook refers to a local variable, so it must not be called after this block; the process
    // ends with the block. It receives the level whose values Save has just changed.
    Zanth::YOXTDraftingStandardManager::SetPopulateHook([&](int level) { refreshed = level; });

    DraftingList* list = nullptr;
    ASSERT_EQ(XJA_OPTIONS_MANAGER_new_options_drafting_standard_change_list(
                  YOXT_LEVEL_GROUP, standard.c_str(), &list),
              0);
    EXPECT_EQ(X1JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(list, kDepth, 51), 0)
        << "no lock test";
    EXPECT_EQ(X3JA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_set_value(list, "Hole_Note", "ISO"), 0);
    EXPECT_EQ(XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_save(list), 0);
    EXPECT_EQ(refreshed, YOXT_LEVEL_GROUP);
    // The 51 went into the list and its file without complaint, but the locked 50 from Site still
    // decides, both overall and when Group is asked for by level.
    EXPECT_EQ(Depth(), 50) << "the Site lock decides the value in force";
    EXPECT_EQ(Depth(YOXT_LEVEL_GROUP), 50);
    EXPECT_EQ(test::ReadFile(LevelFile(YOXT_LEVEL_GROUP)), "")
        << "the read-only level's file is not written";
    EXPECT_EQ(XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_dispose(list), 0);
  });
  test::InNewProcess([&] {
    // Package alone gets a file. The Site file with its lock, saved by the first process, is not
    // attached and so cannot hold back the loaded values.
    DefineOptions();
    YOXT_set_level_file(YOXT_LEVEL_PACKAGE, LevelFile(YOXT_LEVEL_PACKAGE).c_str(), false);
    DraftingList* list = nullptr;
    // The file was written by a list for Group and is loaded here through one for Package, so a
    // standard is not tied to the level it was saved from.
    XJA_OPTIONS_MANAGER_new_options_drafting_standard_change_list(YOXT_LEVEL_PACKAGE,
                                                                  standard.c_str(), &list);
    EXPECT_EQ(XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_load(list), 0);
    // Load puts the values in force at once, without a Save, and the string saved beside the
    // integer arrives too.
    EXPECT_EQ(Depth(), 51);
    char* note = nullptr;
    X2JA_OPTIONS_MANAGER_get_string_value("Hole_Note", &note);
    EXPECT_STREQ(note, "ISO");
    SM_free(note);
    XJA_OPTIONS_DRAFTING_STANDARD_CHANGE_LIST_dispose(list);
  });
}

}  // namespace
