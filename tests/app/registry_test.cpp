#include "qelutils/app/registry.h"

#include <gmock/gmock.h>

#include "korv/environment.h"
#include "korv/l10n.h"
#include "korv/product.h"
#include "support/errors.h"
#include "support/process.h"

namespace {

using namespace Zanth::Vaziver::App;
using testing::ElementsAre;
using Zanth::System::Package;

constexpr int kNoStates[] = {0};

std::string g_calls;

template <char letter>
void Note() {
  g_calls += letter;
}

APP_application_data_t Data(const std::string& name, int id = 0) {
  APP_application_data_t data{.id = id, .init_proc = Note<'i'>};
  name.copy(data.name, APP_MAX_NAME_LENGTH);
  return data;
}

int Register(APP_application_data_t data) { return APP_register_application(&data); }

std::string NameOf(int id) { return Zanth::Memory::SMPtr<char>(APP_get_name(id)).get(); }

TEST(AppRegistry, AssignsReservedAndDynamicIdsWithoutDisplacingARecord) {
  EXPECT_EQ(Register(Data("FIXED", 201)), 201);
  EXPECT_EQ(Register(Data("SQUATTER", 95)), 95);
  const APP_application_data_t* fixed = APP_ask_application_data_ptr(201);

  EXPECT_EQ(Register(Data("A")), 200);
  EXPECT_EQ(Register(Data("QEL_APP_STYLER")), 67);
  EXPECT_EQ(Register(Data("a", -1)), 202);
  EXPECT_EQ(Register(Data("QEL_APP_STYLER1")), 203);
  for (int i = 0; i < 100; ++i) Register(Data(std::to_string(i)));

  EXPECT_EQ(APP_ask_application_data_ptr(201), fixed);
  EXPECT_EQ(NameOf(201), "FIXED");
  EXPECT_EQ(APP_get_id("SQUATTER"), 95);
  APP_application_data_t found;
  EXPECT_TRUE(APP_ask_application_by_name("a", &found));
  EXPECT_EQ(found.id, 202);
}

TEST(AppRegistry, RaisesForEmptyAndRepeatedNames) {
  const auto button = [](const char* name) {
    return test::RaisedCode(
        [&] { APP_register_application_button(name, "lib", "init", kNoStates, false, 0); });
  };
  Register(Data("A"));
  EXPECT_EQ(test::RaisedCode([] { APP_register_application(nullptr); }), APP_ERROR_NO_BUTTON);
  EXPECT_EQ(test::RaisedCode([] { Register(Data("")); }), APP_ERROR_NO_BUTTON);
  EXPECT_EQ(test::RaisedCode([] { Register(Data("A")); }), APP_ERROR_ALREADY_REGISTERED);
  EXPECT_EQ(button(""), APP_ERROR_INVALID_ID);
  EXPECT_EQ(button("A"), APP_ERROR_ALREADY_REGISTERED);
}

TEST(AppRegistry, AFixedIdIsRefreshedOnlyInStatusTwo) {
  test::LogCapture log;
  Register(Data("OLD", 5));
  EXPECT_EQ(Register(Data("NEW", 5)), 5);
  EXPECT_EQ(NameOf(5), "OLD");
  EXPECT_EQ(log.assertions(),
            "This application (5, NEW) has already been registered and cannot be re-registered\n");

  APP_set_application_init_status(5, APP_STATUS_REFRESHABLE);
  std::string text = "help";
  APP_application_data_t data = Data("NEW", 5);
  data.text = text.c_str();
  EXPECT_EQ(Register(data), 0);
  text = "gone";
  EXPECT_EQ(NameOf(5), "NEW");
  EXPECT_STREQ(APP_ask_application_data_ptr(5)->text, "help");
}

TEST(AppRegistry, ARecordThatCannotBeRunIsHiddenUntilItHasALibrary) {
  APP_application_data_t task{.id = 9, .name = "SKETCH"};
  EXPECT_EQ(APP_register_task_environment(&task), 9);
  EXPECT_TRUE(task.is_task && APP_is_task(9) && APP_is_standard(9));
  std::vector<int> ids = {1};
  EXPECT_EQ(APP_ask_application_ids(ids), 1);
  EXPECT_THAT(ids, ElementsAre());
  EXPECT_EQ(NameOf(9), "APP_NONE");
  EXPECT_EQ(APP_get_id("SKETCH"), 0);

  for (int i = 0; i < 6; ++i) APP_add_library_to_application(9, std::to_string(i).c_str(), "f");
  EXPECT_EQ(APP_get_id("SKETCH"), 9);
  EXPECT_EQ(APP__ask_application(9)->maxLibraries, 10);
  EXPECT_STREQ(APP__ask_application(9)->libraries[0].library_name, "0");
  EXPECT_STREQ(APP__ask_application(9)->libraries[5].library_name, "5");
}

TEST(AppRegistry, ThePackageRefusesWhatItDoesNotOffer) {
  APP_application_data_t bare{.id = 3, .name = "BARE"};
  Register(bare);
  Package::SetCurrent({.name = "Lite", .applications = {{"A"}}, .addOnApplications = {"B"}});
  test::LogCapture log;
  APP_application_data_t task = Data("C", 4);

  EXPECT_EQ(Register(Data("A")), 200);
  EXPECT_EQ(Register(Data("B")), 201);
  EXPECT_EQ(APP_register_task_environment(&task), 0);
  EXPECT_EQ(APP_register_application_with_library("C", 3, "lib", "init", 0), 0);
  EXPECT_EQ(APP_register_application_button("C", "lib", "init", kNoStates, false, 0), 0);
  EXPECT_EQ(Register(Data("C")), 0);

  EXPECT_EQ(log.log(), "The VyrnOpen application (C) is not supported by the package (Lite)\n");
  EXPECT_EQ(APP_ask_application_init_status(3), APP_STATUS_REGISTERED);
  EXPECT_FALSE(APP_exists(3));
}

TEST(AppRegistry, TheLibraryFormCutsTheNameBetweenCharacters) {
  const std::string head(383, 'x');
  EXPECT_EQ(APP_register_application_with_library((head + "ä").c_str(), 7, "lib", "init", 0x9000),
            7);
  EXPECT_EQ(APP_register_application_with_library("AGAIN", 7, "lib", "init", 0), 0);
  EXPECT_EQ(NameOf(7), head);
  EXPECT_EQ(APP_ask_application_init_status(7), APP_STATUS_IN_LIBRARY);
  EXPECT_EQ(APP__ask_application(7)->numLibraries, 1);
  EXPECT_TRUE(APP_is_design_review_state_supported(7) && APP_requires_full_reentry(7));
  EXPECT_FALSE(APP_is_mdp_supported(7));
}

TEST(AppRegistry, AButtonAlwaysHasStateSeven) {
  const auto stored = [](const char* name, const std::vector<int>& states) {
    const int id = APP_register_application_button(name, "lib", "init", states.data(), true, 0);
    const int* copy = APP__ask_application(id)->buttonStates;
    return std::vector(copy, copy + 3);
  };
  EXPECT_THAT(stored("A", {3, 0}), ElementsAre(3, 7, 0));
  EXPECT_THAT(stored("B", {7, 2, 0}), ElementsAre(7, 2, 0));
}

TEST(AppRegistry, ExtrasAndNullArgumentsAreAsserted) {
  test::LogCapture log;
  const int id = Register(Data("A"));
  APP_register_menu_callback_handler(0, nullptr, nullptr);
  APP_register_menu_callback_handler(id, "menus", "first");
  APP_register_menu_callback_handler(id, "menus", "second");
  EXPECT_STREQ(APP_get_menu_callback_handler(id)->function_name, "first");
  EXPECT_TRUE(APP_register_task_undo_strings(id, "Update", "", "Sketch"));
  EXPECT_EQ(APP__ask_application(id)->te_collapsed_mark_name, "Sketch");
  EXPECT_FALSE(APP_get_flags(id, nullptr));
  EXPECT_EQ(APP_register_application_with_library("B", 0, nullptr, "init", 0), 0);
  EXPECT_EQ(APP_register_application_button("B", "lib", "init", nullptr, false, 0), 0);
  EXPECT_EQ(log.assertions(),
            "libraryName && callbackFunction && app && !app->callbackMenuHandler\n"
            "te_enter_mark_name.empty()\nflags\nlib_name\nbutton_states\n");
}

TEST(AppRegistry, MultipleDisplayedPartsCanBeForced) {
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "----"}, {"1", "++++"}, {"0", "----"}, {"cam,x", "++--"}, {"qel_app_cam", "-+--"}};
  for (const auto& [value, expected] : cases) {
    test::InNewProcess([&] {
      ENV_set_variable("RIZED_FORCE_MDP", value);
      std::string forced;
      for (const char* name : {"Cam", "QEL_APP_CAM", "QEL_APP_CAMERA", "QEL_APP_"}) {
        forced += APP_is_mdp_supported(Register(Data(name))) ? '+' : '-';
      }
      EXPECT_EQ(forced, expected);
      EXPECT_FALSE(APP_is_mdp_supported(1));
    });
  }
}

TEST(AppRegistry, AnnouncesChangesAndSurvivesASecondStart) {
  const CALLBACK_fn_t note = [](int, const void* id, void* seen) {
    static_cast<std::vector<int>*>(seen)->push_back(*static_cast<const int*>(id));
  };
  std::vector<int> seen;
  EXPECT_EQ(test::RaisedMessage([&] { APP_add_change_app_callback(note, &seen); }),
            "APP module not yet initialized");
  APP_init_module();
  APP_add_change_app_callback(note, &seen);
  const int id = Register(Data("A"));
  APP__set_current_app_id(id, false);
  APP_init_module();
  EXPECT_TRUE(APP_is_current_application(id));
  EXPECT_EQ(APP_ask_current_app_name(), "A");

  APP__set_current_app_id(77, true);
  EXPECT_THAT(seen, ElementsAre(77));
  APP_application_data_t current = Data("STALE", 1);
  current.reserved_number = 4;
  EXPECT_TRUE(APP_ask_current_application(&current));
  EXPECT_STREQ(current.name, "");
  EXPECT_EQ(current.reserved_number, 4);
  EXPECT_FALSE(APP_is_current_application(77));
}

TEST(AppRegistry, StartUpLocalisesErrorsAndCanLogChanges) {
  const Zanth::System::L10N::LibraryRegistrant library("libqelutils");
  Zanth::System::L10N::InstallCatalogue("libqelutils", {{"UIAppCannotEnter", "Dialog offen."}});
  ENV_set_variable("APP_UI_DEBUG", "");
  APP_init_module();
  EXPECT_STREQ(ERROR_decode(APP_ERROR_DIALOG_ACTIVE), "Dialog offen.");
  EXPECT_STREQ(ERROR_decode(APP_ERROR_INVALID_ID), "Invalid application ID");

  test::LogCapture log;
  const APP_application_data_t data = Data("A", 12);
  for (const char* reason : {"Pre Enter Application", "Begin Application", "Begin Task Environment",
                             "End Task Environment", "Pre Exit Application", "End Application"}) {
    CALLBACK_call_list(CALLBACK_ask_reason_number(reason), &data);
  }
  EXPECT_EQ(log.log(),
            "#### APP MODULE (CALLBACK)  Entered Application 12\n"
            "#### APP MODULE (CALLBACK)  Entered Task 12\n"
            "#### APP MODULE (CALLBACK)  Exited Task 12\n"
            "#### APP MODULE (CALLBACK)  Exited Application 12\n");
}

template <class Context, char letter>
struct NotingCallable final : IPhaseCallable<Context> {
  void operator()(const Context&) override { Note<letter>(); }
};

TEST(AppRegistry, ARecordRunsThroughItsFirstCompleteSetOfProcedures) {
  NotingCallable<InitContextData, 'I'> init;
  NotingCallable<EnterContextData, 'E'> enter;
  NotingCallable<ExitContextData, 'X'> exit;
  const APP_task_proc_t task = [](void* letter) { g_calls += *static_cast<char*>(letter); };
  APP_application_data_t data{.init_proc = Note<'i'>,
                              .ui_init_proc = Note<'1'>,
                              .enter_proc = Note<'e'>,
                              .ui_enter_proc = Note<'2'>,
                              .ui_exit_proc = Note<'3'>,
                              .exit_proc = Note<'x'>,
                              .task_enter_proc = task,
                              .task_exit_proc = task,
                              .init_object = &init,
                              .exit_object = &exit,
                              .enter_object = &enter};
  const auto run = [&] {
    char letters[] = "tu";
    const auto app = APP_get_iapp_from_app_data(&data);
    app->Init(InitTaskContextData(false));
    app->UiInit(InitContextData(false));
    app->Enter(EnterTaskContextData(false, &letters[0]));
    app->UiEnter(EnterContextData(false));
    app->UiExit(ExitContextData(false));
    app->Exit(ExitTaskContextData(false, &letters[1]));
    return std::exchange(g_calls, "") + " type " + std::to_string(static_cast<int>(app->GetType()));
  };
  test::LogCapture log;
  EXPECT_EQ(run(), "i1e23x type 0");
  data.exit_proc = nullptr;
  EXPECT_EQ(run(), "I1E23X type 1");
  data.exit_object = nullptr;
  EXPECT_EQ(run(), "i1t23u type 2");
  data.task_exit_proc = nullptr;
  EXPECT_EQ(run(), "i1e23 type 0");
  EXPECT_EQ(log.assertions(), "Failed to register proc for application in CurrentRegisteredApp\n");

  data.application = APP_get_iapp_from_app_data(&data);
  EXPECT_EQ(APP_get_iapp_from_app_data(&data), data.application);
  EXPECT_EQ(APP_get_iapp_from_app_data(nullptr), nullptr);
}

}  // namespace
