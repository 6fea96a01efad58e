#include "qelutils/app/dialogs.h"

#include <gmock/gmock.h>

#include "app/forwarding.h"
#include "qelutils/app/design_study.h"
#include "qelutils/app/ui_hooks.h"
#include "support/errors.h"
#include "support/fakes/dialogs.h"

namespace {

using testing::ElementsAre;

TEST(UiHooks, EveryDialogIsForwardedOrAnswersZero) {
  EXPECT_FORWARDS(STUB_register_mtErrorDialog_fp, mtErrorDialog);
  EXPECT_FORWARDS(STUB_register_mtErrorUStringDialog_fp, mtErrorDialog);
  EXPECT_FORWARDS(STUB_register_mtInformationDialog_fp, mtInformationDialog);
  EXPECT_FORWARDS(STUB_register_mtInformationDialogEx_fp, mtInformationDialog);
  EXPECT_FORWARDS(STUB_register_mtInformationUStringDialog_fp, mtInformationDialog);
  EXPECT_FORWARDS(STUB_register_mtWarningDialog_fp, mtWarningDialog);
  EXPECT_FORWARDS(STUB_register_mtWarningUStringDialog_fp, mtWarningDialog);
  EXPECT_FORWARDS(STUB_register_mtUserControlledMessageDefault_fp, MT_user_controlled_message);
  EXPECT_FORWARDS(STUB_register_mtUserControlledMessageButtons_fp, MT_user_controlled_message);
  EXPECT_FORWARDS(STUB_register_mtUserControlledMessageButtonType_fp, MT_user_controlled_message);
  EXPECT_FORWARDS(STUB_register_mtUserControlledUStringMessageDefault_fp,
                  MT_user_controlled_message);
  EXPECT_FORWARDS(STUB_register_mtUserControlledUStringMessageButtons_fp,
                  MT_user_controlled_message);
  EXPECT_FORWARDS(STUB_register_mtUserControlledUStringMessageButtonType_fp,
                  MT_user_controlled_message);
  EXPECT_FORWARDS(STUB_register_mtAskButtonsFromMessageButtonType_fp,
                  mtAskButtonsFromMessageButtonType);
  EXPECT_FORWARDS(STUB_register_mtAskWorkingDialogResponse_fp, mtAskWorkingDialogResponse);
}

TEST(UiHooks, EveryGadgetAndControlCallIsForwardedOrAnswersFalse) {
  EXPECT_FORWARDS(STUB_register_MT_activate_gadget_fp, MT_activate_gadget);
  EXPECT_FORWARDS(STUB_register_MT_activate_gadget_ex_fp, MT_activate_gadget);
  EXPECT_FORWARDS(STUB_register_MT_activate_gadget_silently_fp, MT_activate_gadget_silently);
  EXPECT_FORWARDS(STUB_register_MT_activate_gadget_silently_ex_fp, MT_activate_gadget_silently);
  EXPECT_FORWARDS(STUB_register_MT_deactivate_gadget_fp, MT_deactivate_gadget);
  EXPECT_FORWARDS(STUB_register_MT_is_gadget_activated_fp, MT_is_gadget_activated);
  EXPECT_FORWARDS(STUB_register_MT_is_gadget_available_fp, MT_is_gadget_available);
  EXPECT_FORWARDS(STUB_register_MT_is_gadget_registered_fp, MT_is_gadget_registered);
  EXPECT_FORWARDS(STUB_register_MT_find_gadget_by_id_fp, MT_find_gadget_by_id);
  EXPECT_FORWARDS(STUB_register_MT_is_Oxlar_available_fp, MT_is_Oxlar_available);
  EXPECT_FORWARDS(STUB_register_mtClearStatusArea_fp, mtClearStatusArea);
  EXPECT_FORWARDS(STUB_register_cg009_fp, cg009);
  EXPECT_FORWARDS(STUB_register_s002_fp, s002);
  EXPECT_FORWARDS(STUB_register_mtClearStatusArea_fp, gt231);
}

TEST(UiHooks, TheShortFormsReachTheHookOfTheirKind) {
  test::RecordingDialogs dialogs;
  dialogs.Answer({1, 2, 3, 4, 5, 6, 7});
  char text[] = "text";
  char* lines[] = {text};
  const std::vector answers = {mtErrorDialog("t", lines, 1, true, nullptr),
                               mtErrorDialog("t", "text", true, nullptr),
                               mtWarningDialog("t", lines, 1, true, nullptr),
                               mtWarningDialog("t", "text", true, nullptr),
                               mtInformationDialog("t", lines, 1, true, nullptr),
                               mtInformationDialog("t", "text", true, nullptr),
                               mtInformationDialog("t", lines, 1, true, nullptr, 9)};
  EXPECT_THAT(answers, ElementsAre(1, 2, 3, 4, 5, 6, 7));

  std::string kinds;
  for (const test::Dialog& dialog : dialogs.shown()) {
    kinds += "EWI"[dialog.type];
    EXPECT_THAT(dialog.lines, ElementsAre("text"));
  }
  EXPECT_EQ(kinds, "EEWWIII");
  EXPECT_EQ(dialogs.shown().back().option, 9);
}

TEST(UiHooks, ErrorsReachTheLogBeforeTheUiIsUp) {
  test::LogCapture log;
  const char* lines[] = {"100%s", "two"};
  EXPECT_EQ(mtErrorDialog("Title", lines, 2, false, nullptr), -2);
  const std::string logged = log.log();
  EXPECT_EQ(logged,
            "User Error Message: Title\nUser Error Message: 100%s\nUser Error Message: two\n");
  EXPECT_EQ(mtErrorDialog("Title", std::vector<Zanth::UString>{"100%s", "two"}, false, nullptr),
            -2);
  EXPECT_EQ(log.log(), logged + logged);
  EXPECT_EQ(mtWarningDialog("Title", lines, 2, false, nullptr), 0);
}

TEST(DesignStudy, TheFirstCancelFunctionStays) {
  bool canceled = true;
  EXPECT_FALSE(QELUTIL_DESIGN_STUDY_is_user_canceled(&canceled));
  const QELUTIL_DESIGN_STUDY_funcs_s tables[] = {
      {nullptr}, {[](void* flag) { return *static_cast<bool*>(flag); }}, {[](void*) {
        return false;
      }}};
  for (const auto& table : tables) QELUTIL_DESIGN_STUDY_register(&table);
  EXPECT_TRUE(QELUTIL_DESIGN_STUDY_is_user_canceled(&canceled));
}

TEST(DesignStudy, EachFlagIsItsOwn) {
  const std::pair<bool (*)(), void (*)(bool)> flags[] = {
      {DESIGN_STUDY_ask_process_ok, DESIGN_STUDY_set_process_ok},
      {DESIGN_STUDY_ask_temp_executed, DESIGN_STUDY_set_temp_executed},
      {OPTIM_ask_is_user_cancel_handled, OPTIM_set_is_user_cancel_handled},
      {OPTIM_ask_process_ok, OPTIM_set_process_ok},
      {OPTIM_ask_user_cancel_dialog, OPTIM_set_user_cancel_dialog}};
  for (const auto& [ask, set] : flags) {
    EXPECT_FALSE(ask());
    set(true);
    EXPECT_TRUE(ask());
  }
  EXPECT_EQ(DESIGN_STUDY_ask_once_update_time(), -10.0);
}

}  // namespace
