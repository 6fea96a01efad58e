/*
 * Exercises settings that belong to the whole process: environment variables and their expansion,
 * the current product package, the autotest mode, preferences and the functions to run at the end.
 * The tests change a setting and read it back, often by several routes that have to agree. What
 * they set is mostly left in place, so a new test should set up the state it relies on. The
 * termination test registers its functions inside test::InNewProcess and afterwards reads the file
 * that they wrote.
 */
#include "korv/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "kog/session.h"
#include "korv/product.h"
#include "korv/termination.h"
#include "support/files.h"
#include "support/process.h"
#include "yoxt/preferences.h"

namespace {

using Zanth::System::EnvironmentVariable;
using Zanth::System::Package;

TEST(Environment, TellsUnsetEmptyEnabledAndDisabledApart) {
  const struct {
    const char* value;
    // Text other than a word for "off" enables the switch, even "nothing". An empty value is set,
    // yet neither enabled nor disabled.
    bool set, nonEmpty, enabled, disabled;
  } cases[] = {
      {nullptr, false, false, false, false}, {"", true, false, false, false},
      {"1", true, true, true, false},        {"nothing", true, true, true, false},
      {"0", true, true, false, true},        {"OFF", true, true, false, true},
      {"False", true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "unset");
    // A null value unsets the variable. The object is made after this call, so that it sees the
    // row's value.
    ASSERT_TRUE(ENV_set_variable("SWITCH", c.value));
    const EnvironmentVariable variable("SWITCH");
    EXPECT_EQ(variable.IsSet(), c.set);
    EXPECT_EQ(variable.HasNonEmptyValue(), c.nonEmpty);
    EXPECT_EQ(variable.IsEnabled(), c.enabled);
    EXPECT_EQ(variable.IsDisabled(), c.disabled);
  }
}

TEST(Environment, OnlyTheLibrarysSetterReachesEarlierObjects) {
  test::SetVariable("COLOUR", "red");
  const EnvironmentVariable colour("COLOUR");
  // Read again at the end: text handed out earlier must still say "red" once the object has moved
  // on to "blue".
  const char* first = colour.GetValue();
  test::SetVariable("COLOUR", "green");
  // The object keeps its old value while ENV_translate_variable already reports the new one.
  EXPECT_STREQ(colour.GetValue(), "red");
  EXPECT_STREQ(ENV_translate_variable("COLOUR"), "green");

  EXPECT_TRUE(ENV_set_variable("COLOUR", "blue"));
  EXPECT_STREQ(colour.GetValue(), "blue");
  EXPECT_STREQ(std::getenv("COLOUR"), "blue");
  EXPECT_STREQ(first, "red");
  // '=' separates name and value in the environment, so a name cannot contain it.
  EXPECT_FALSE(ENV_set_variable("A=B", "c"));
}

TEST(Environment, AValueTheSystemCannotHoldChangesNothing) {
  ASSERT_TRUE(ENV_set_variable("LONG_VALUE", "short"));
  const EnvironmentVariable variable("LONG_VALUE");
  // With its terminating null this makes 32767 characters, the most that Windows takes.
  const std::string longest(32766, 'v');
  ASSERT_TRUE(ENV_set_variable("LONG_VALUE", longest.c_str()));
  EXPECT_EQ(ENV_translate_variable("LONG_VALUE"), longest);
  // Windows holds no more; elsewhere the value is kept whole.
  const std::string longer(40000, 'w');
  EXPECT_EQ(ENV_set_variable("LONG_VALUE", longer.c_str()), !test::kWindows);
  // After a refusal all three views, the library's lookup, the earlier object and the C runtime,
  // must still agree on the previous value.
  const std::string& expected = test::kWindows ? longest : longer;
  EXPECT_EQ(ENV_translate_variable("LONG_VALUE"), expected);
  EXPECT_EQ(variable.GetValue(), expected);
  EXPECT_EQ(std::getenv("LONG_VALUE"), expected);
}

TEST(Environment, ExpansionIsOneBoundedPass) {
  ENV_set_variable("ROOT", "/opt");
  // The value refers to itself: expanding the result again would never end, so "$SELF" must yield
  // the text "${SELF}" untouched.
  ENV_set_variable("SELF", "${SELF}");
  // Windows holds at most 32767 characters in a variable.
  ENV_set_variable("BIG", std::string(30000, 'x').c_str());
  // "$$" gives one dollar sign and leaves the name after it alone. A '$' or '%' that starts no
  // name stays as it is, which keeps the escapes of a web address intact. An unset name, an
  // unclosed brace, a null text or a result that grows too long, here 90000 characters, fails the
  // whole expansion.
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"", ""},
      {"${ROOT}a/$ROOT/%ROOT%", "/opta//opt//opt"},
      {"$SELF", "${SELF}"},
      {"$$ROOT $1 5% $", "$ROOT $1 5% $"},
      {"http://a/%C3%A9%ROOT%", "http://a/%C3%A9/opt"},
      {"$UNSET_NAME", "(failed)"},
      {"${ROOT", "(failed)"},
      {"$BIG$BIG$BIG", "(failed)"},
      {nullptr, "(failed)"},
  };
  for (const auto& c : cases) {
    // "(failed)" stands for an empty optional, which keeps failure apart from the empty text that
    // "" expands to.
    EXPECT_STREQ(ENV_expand_name(c.text).value_or("(failed)").c_str(), c.expanded);
  }
}

TEST(Product, APackageOffersEverythingUntilTheHostNarrowsIt) {
  // This reference is used after SetCurrent and must still give the old answers, so the new
  // package may not overwrite the old one in place.
  const Package& complete = Package::GetCurrent();
  Package::SetCurrent({.applications = {{"APP_CAM"}}, .addOnApplications = {"APP_MOULD"}});
  EXPECT_TRUE(complete.OffersApplication("APP_DRAFTING"));
  EXPECT_FALSE(Package::GetCurrent().OffersApplication("APP_DRAFTING"));
  EXPECT_TRUE(Package::GetCurrent().OffersApplication("APP_CAM"));
  EXPECT_TRUE(Package::GetCurrent().OffersAddOnApplication("APP_MOULD"));
}

TEST(JournalSession, RecordingATestIsNotPlayingOne) {
  using namespace Zanth::KOG;
  EXPECT_EQ(KOG_get_journal_state(), JournalState(false, false, false));
  EXPECT_EQ(ATEST_ask_type(), 0);
  Autotest::SetMode(Autotest::Mode::Recording);
  // Recording counts as running an autotest but not as playing one; only playing sets the second
  // flag of the journal state.
  EXPECT_TRUE(KOG_is_running_autotest());
  EXPECT_FALSE(ATEST_is_autotest_play());
  Autotest::SetMode(Autotest::Mode::Playing);
  EXPECT_EQ(KOG_get_journal_state(), JournalState(false, true, false));
}

TEST(Preferences, UnsetDiffersFromEmptyAndFromZero) {
  EXPECT_FALSE(YOXT_ask_string("Extension").has_value());
  YOXT_set_string("Extension", "");
  EXPECT_TRUE(YOXT_ask_string("Extension").has_value());
  // A preference set to the empty string reads as the number 0.
  EXPECT_EQ(YOXT_ask_int("Extension"), 0);

  // 1000 is the answer while nothing is set. An explicit 0 must replace it, and unsetting must
  // bring it back.
  EXPECT_EQ(YOXT_ask_int("Vyrn_DefaultUnitSystem"), 1000);
  YOXT_set_int("Vyrn_DefaultUnitSystem", 0);
  EXPECT_EQ(YOXT_ask_int("Vyrn_DefaultUnitSystem"), 0);
  YOXT_unset("Vyrn_DefaultUnitSystem");
  EXPECT_EQ(YOXT_ask_int("Vyrn_DefaultUnitSystem"), 1000);

  YOXT_set_int("Switch", 2);
  // A number other than 1 reads as true as well.
  EXPECT_TRUE(YOXT_ask_logical("Switch"));
}

}  // namespace

namespace {

// The functions go through a static of the program, the name of the temporary folder, which was
// made before they were registered and so still lives when they run.
void WriteFirst() {
  // Adding a word to what the file already holds makes the order of the words show the order of
  // the calls.
  test::WriteTempFile("ended.txt", test::ReadFile(test::TempPath("ended.txt")) + "first ");
}
void WriteSecond() {
  test::WriteTempFile("ended.txt", test::ReadFile(test::TempPath("ended.txt")) + "second ");
  // The exception must not keep WriteFirst, which is still waiting, from running.
  throw std::runtime_error("raised at the end");
}

TEST(Termination, FunctionsRunOnceEachAtTheEndLastFirst) {
  test::InNewProcess([] {
    const std::string ended = test::TempPath("ended.txt");
    SYS_register_termination_fn(&WriteFirst);
    SYS_register_termination_fn(&WriteSecond);
    // A repeated registration is dropped and the first place kept. Were WriteFirst moved to the
    // end of the list, the file would read "first second ".
    SYS_register_termination_fn(&WriteFirst);
    SYS_register_termination_fn(nullptr);
    // Registering alone runs nothing.
    EXPECT_EQ(test::ReadFile(ended), "");
  });
  EXPECT_EQ(test::ReadFile(test::TempPath("ended.txt")), "second first ");
}

}  // namespace
