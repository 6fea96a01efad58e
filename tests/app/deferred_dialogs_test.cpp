#include "qelutils/app/deferred_dialogs.h"

#include <gmock/gmock.h>

#include "korv/environment.h"
#include "korv/memory.h"
#include "korv/run_mode.h"
#include "support/process.h"

namespace {

using testing::ElementsAre;
using Dialog = MT__message_dialog_data_s;

std::vector<Zanth::Memory::SMPtr<Dialog>> g_taken;
std::string g_answered;

void Take(Dialog* dialog) {
  for (; dialog != nullptr; dialog = dialog->next) g_taken.emplace_back(dialog);
}

std::string TakenTitles() {
  std::string titles;
  for (const auto& dialog : g_taken) titles += dialog->title;
  return titles;
}

void Post(const char* title) {
  const auto respond = [](int response, void* text) {
    g_answered += static_cast<const char*>(text) + std::to_string(response);
  };
  std::string writable = title;
  MT_deferred_message_dialog(WARNING_MB, writable.data(), nullptr, 0, false, nullptr, respond,
                             const_cast<char*>(title), nullptr);
}

TEST(DeferredDialogs, WaitInOrderForThePostFunction) {
  Post("a");
  Post("b");
  MT_discard_deferred_message_dialogs();
  MT__register_post_dialogs_function(nullptr);
  MT__register_post_dialogs_function(Take);
  EXPECT_EQ(TakenTitles(), "ab");
  Post("c");
  EXPECT_EQ(TakenTitles(), "abc");
  EXPECT_EQ(g_answered, "");
  EXPECT_THAT(g_taken[0]->buttons.show, ElementsAre(false, false, false));
}

TEST(DeferredDialogs, OwnAllTheirTexts) {
  {
    std::string texts[] = {"Title", "First", "Third", "Retry", "More"};
    char* lines[] = {texts[1].data(), nullptr, texts[2].data()};
    MT_BUTTONS_t buttons = {{true, false, true}, {nullptr, nullptr, texts[3].c_str()}, {1, 2, 3}};
    MT_deferred_message_dialog(ERROR_MB, texts[0].data(), lines, 3, true, &buttons, nullptr,
                               nullptr, texts[4].c_str());
  }
  MT__register_post_dialogs_function(Take);
  const Dialog& dialog = *g_taken.at(0);
  EXPECT_STREQ(dialog.title, "Title");
  EXPECT_STREQ(dialog.further_text, "More");
  ASSERT_EQ(dialog.line_count, 3);
  EXPECT_EQ(dialog.lines[1], nullptr);
  EXPECT_STREQ(dialog.lines[2], "Third");
  EXPECT_STREQ(dialog.buttons.label[2], "Retry");
  EXPECT_EQ(SM_ask_area(dialog.buttons.label[2]), SM_PERSISTENT_AREA);
  EXPECT_THAT(dialog.buttons.response, ElementsAre(1, 2, 3));
}

TEST(DeferredDialogs, OnePostedByThePostFunctionIsHandedOverOnce) {
  Post("a");
  MT__register_post_dialogs_function([](Dialog* dialogs) {
    const bool first = std::string_view(dialogs->title) == "a";
    if (first) Post("b");
    Take(dialogs);
  });
  EXPECT_EQ(TakenTitles(), "ba");
}

TEST(DeferredDialogs, AreAnsweredAtOnceAndFromThenOnWhereNobodyCanSeeThem) {
  for (const auto hide :
       {+[] { ENV_set_variable("RIZED_SUPPRESS_DEFERRED_MESSAGE_DIALOGS", ""); },
        +[] { RTENV_set_env(RTENV_ENV_EXTERNAL_AUTOMATION); }, +[] { RTENV_set_batch(true); }}) {
    test::InNewProcess([&] {
      MT__register_post_dialogs_function(Take);
      hide();
      Post("a");
      RTENV_set_env(RTENV_ENV_INTERACTIVE);
      RTENV_set_batch(false);
      Post("b");
      EXPECT_EQ(g_answered, "a0b0");
      EXPECT_EQ(TakenTitles(), "");
    });
  }
}

TEST(DeferredDialogs, DiscardingInBatchAnswersAndFreesThem) {
  const std::size_t blocks = SM_ask_live_blocks(SM_PERSISTENT_AREA);
  Post("a");
  Post("b");
  RTENV_set_batch(true);
  MT_discard_deferred_message_dialogs();
  EXPECT_EQ(g_answered, "a0b0");
  EXPECT_EQ(SM_ask_live_blocks(SM_PERSISTENT_AREA), blocks);
}

}  // namespace
