/*
 * Checks that the count of an event or a rule equals the number of its clock stamps, and that a
 * copied event counts on its own. The tests increment against a fake clock, so stamps can be
 * compared exactly, and read reported assertions from a log capture. Rules are also tested as
 * holders of callables: a condition may carry state that copies share, and an action may be empty.
 */
#include <gtest/gtest.h>

#include "korv/error.h"
#include "qelutils/vaziver/discovery_rule.h"
#include "support/errors.h"
#include "support/fakes/clock.h"

using Zanth::UString;
using Zanth::Memory::SharedPtr;
using namespace Zanth::Vaziver::Discovery;

namespace {

struct RuleTest : ::testing::Test {
  test::FakeClock clock;
  test::LogCapture log;
};

}  // namespace

TEST_F(RuleTest, EventCountsAreItsStampsAndCopiesCountApart) {
  Event event("Event:UI:Dialog:OK", "Hole");
  EXPECT_EQ(event.GetCount(), 0);
  EXPECT_TRUE(event.GetClocks().empty());
  event.IncrementCount();
  event.IncrementCount();
  // The two increments above share one stamp because the fake clock stands still between them;
  // after this step the third stamp is exactly 7 higher.
  clock.Advance(7);
  event.IncrementCount();
  ASSERT_EQ(event.GetCount(), 3);
  EXPECT_EQ(event.GetClocks()[0], event.GetClocks()[1]);
  EXPECT_EQ(event.GetClocks()[2] - event.GetClocks()[1], 7);

  Event copy = event;
  copy.IncrementCount();
  copy.SetData("");
  EXPECT_EQ(copy.GetCount(), 4);
  EXPECT_EQ(copy.GetData(), "");
  EXPECT_EQ(event.GetCount(), 3);
  EXPECT_EQ(event.GetData(), "Hole");
  EXPECT_EQ(event.GetId(), "Event:UI:Dialog:OK");
}

TEST_F(RuleTest, StampsCountSecondsFromTheStartOf2000UpToTheLocalTime) {
  int day = 0;
  int time = 0;
  // The expected stamp is built from the same faked time that the event reads, so the comparison
  // needs no tolerance.
  CLOCK_ask_qel_comp_time(&day, &time);
  date_s local;
  CLOCK_qel_comp_to_date(day, time, &local);
  Event event("Event:UI:Dialog:OK", "");
  event.IncrementCount();
  EXPECT_EQ(event.GetClocks()[0], CLOCK_date_to_time(local));
  // The local time is read as such: in every time zone the stamp is the same moment.
  EXPECT_EQ(
      CLOCK_date_to_time64(CLOCK_local_to_gmt(local)) - CLOCK_date_to_time64({2000, 1, 1, 0, 0, 0}),
      event.GetClocks()[0]);
}

TEST_F(RuleTest, ConditionCountGrowsFromOneAfterEachReset) {
  Rule rule("Event:UI:Command:Activate", nullptr, [](SharedPtr<IEvent>, SharedPtr<IRule>) {});
  EXPECT_FALSE(rule.GetCondition());
  EXPECT_TRUE(rule.GetStates().empty());
  EXPECT_EQ(rule.IncrementConditionCount(), 1);
  EXPECT_EQ(rule.IncrementConditionCount(), 2);
  EXPECT_EQ(rule.GetClocks().size(), 2u);
  rule.ResetConditionCount();
  EXPECT_EQ(rule.GetConditionCount(), 0);
  EXPECT_EQ(rule.IncrementConditionCount(), 1);
}

TEST_F(RuleTest, CopiesOfARuleShareTheStateOfItsCallables) {
  // The counter sits behind a shared pointer, so copying the callable copies the pointer and not
  // the number. The call through the original raises it to 1 and answers false; the call through
  // the copy raises it to 2 and answers true.
  auto matches = std::make_shared<int>(0);
  Rule rule(
      "Event:UI:Dialog:Apply", {-1, 1},
      [matches](SharedPtr<IEvent>, SharedPtr<IRule>) { return ++*matches == 2; },
      [](SharedPtr<IEvent>, SharedPtr<IRule>) {});
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the copy is what is tested.
  const Rule copy = rule;
  EXPECT_FALSE(rule.GetCondition()(nullptr, nullptr));
  EXPECT_TRUE(copy.GetCondition()(nullptr, nullptr));
  EXPECT_EQ(copy.GetStates(), (std::vector<int>{-1, 1}));
}

TEST_F(RuleTest, AnEmptyNameIsReportedOnlyInACheckingRun) {
  for (const int level : {0, 1}) {
    MACH__checking_level = level;
    log.Clear();
    const Event event("", "data");
    const Rule rule("", nullptr, nullptr);
    EXPECT_TRUE(event.GetId().empty());
    EXPECT_EQ(log.assertions().empty(), level == 0) << log.assertions();
    if (level == 1) {
      EXPECT_NE(log.assertions().find("!eventId.empty()"), std::string::npos);
    }
  }
  // The level is a global that outlives the test, so it is put back for those that run later.
  MACH__checking_level = 0;
}

TEST_F(RuleTest, AnEmptyActionFailsWhenCalled) {
  // Construction accepts null callables; only the call fails, since invoking an empty
  // std::function throws.
  const Rule rule("Event:UI:Dialog:OK", nullptr, nullptr);
  EXPECT_THROW(rule.GetAction()(nullptr, nullptr), std::bad_function_call);
}

TEST(NamedApplicationEvents, AreTheNineEventsInTheirOrder) {
  const std::vector<UString> expected = {
      "Event:UI:Startup:Complete",    "Event:UI:Dialog:OK",       "Event:UI:Dialog:Apply",
      "Event:UI:Dialog:Cancel",       "Event:UI:Search:Activate", "Event:UI:Command:Activate",
      "Event:UI:Application:Changed", "Event:Autotest:Event:1",   "Event:Autotest:Event:2"};
  EXPECT_EQ(NamedApplicationEvents(), expected);
}
