#include "qelutils/vaziver/rule_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kog/session.h"
#include "korv/callback.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "korv/error.h"
#include "korv/log.h"
#include "support/errors.h"
#include "support/fakes/clock.h"

using Zanth::Memory::SharedPtr;
using namespace Zanth::Vaziver::Discovery;

namespace {

// A rule that records what it sees: each condition call with the event's payload and count, and
// each action.
struct Recorder {
  std::vector<std::string> conditions;
  int actions = 0;
  bool answer = true;
};

SharedPtr<IRule> MakeRule(const char* id, Recorder& recorder, std::vector<int> states = {}) {
  return std::make_shared<Rule>(
      id, std::move(states),
      [&recorder](SharedPtr<IEvent> event, SharedPtr<IRule>) {
        recorder.conditions.push_back(event->GetData().str() + "#" +
                                      std::to_string(event->GetCount()));
        return recorder.answer;
      },
      [&recorder](SharedPtr<IEvent>, SharedPtr<IRule>) { ++recorder.actions; });
}

struct RuleManagerTest : ::testing::Test {
  test::FakeClock clock;
  test::LogCapture log;
};

}  // namespace

TEST_F(RuleManagerTest, EventsWithoutRulesAreKeptAndReplayedAtEachRegistration) {
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Dialog:OK", "kept"));
  Recorder first;
  Recorder second;
  ASSERT_TRUE(RuleManager::RegisterRule(MakeRule("Event:UI:Dialog:OK", first)));
  EXPECT_EQ(first.conditions, (std::vector<std::string>{"kept#1"}));
  ASSERT_TRUE(RuleManager::RegisterRule(MakeRule("Event:UI:Dialog:OK", second)));
  // The second registration replays the kept event to both rules; the registered event counts on.
  EXPECT_EQ(first.conditions, (std::vector<std::string>{"kept#1", "kept#2"}));
  EXPECT_EQ(second.conditions, (std::vector<std::string>{"kept#2"}));
  EXPECT_FALSE(RuleManager::RegisterRule(nullptr));
}

TEST_F(RuleManagerTest, ANullEventIsReportedAndNotFired) {
  EXPECT_FALSE(RuleManager::Fire(SharedPtr<IEvent>()));
  EXPECT_NE(log.assertions().find("Never condition true: !event"), std::string::npos);
}

TEST_F(RuleManagerTest, OneRegisteredEventCountsEveryFiringAndCarriesTheLastPayload) {
  Recorder recorder;
  recorder.answer = false;
  auto rule = MakeRule("Event:UI:Dialog:Apply", recorder);
  RuleManager::RegisterRule(rule);
  for (const char* payload : {"a", "b", "c"}) {
    EXPECT_TRUE(RuleManager::Fire("Event:UI:Dialog:Apply", payload));
  }
  EXPECT_EQ(recorder.conditions, (std::vector<std::string>{"a#1", "b#2", "c#3"}));
  EXPECT_EQ(recorder.actions, 0);

  // The registered event outlives its rules and keeps counting.
  RuleManager::DeregisterRule(rule);
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Dialog:Apply", "unheard"));
  Recorder later;
  RuleManager::RegisterRule(MakeRule("Event:UI:Dialog:Apply", later));
  EXPECT_EQ(later.conditions, (std::vector<std::string>{"unheard#4"}));
  RuleManager::Fire("Event:UI:Dialog:Apply", "d");
  EXPECT_EQ(later.conditions.back(), "d#5");
}

TEST_F(RuleManagerTest, ARuleRegisteredTwiceRunsTwiceAndOneDeregistrationRemovesBoth) {
  Recorder recorder;
  auto rule = MakeRule("Event:UI:Search:Activate", recorder);
  RuleManager::RegisterRule(rule);
  RuleManager::RegisterRule(rule);
  RuleManager::Fire("Event:UI:Search:Activate", "x");
  EXPECT_EQ(recorder.actions, 2);
  RuleManager::DeregisterRule(rule);
  RuleManager::DeregisterRule(nullptr);
  EXPECT_FALSE(RuleManager::Fire("Event:UI:Search:Activate", "x"));
  EXPECT_EQ(recorder.actions, 2);
}

TEST_F(RuleManagerTest, RequiredStatesGateTheActionButNotTheCondition) {
  Recorder recorder;
  RuleManager::RegisterRule(MakeRule("Event:UI:Dialog:Cancel", recorder, {-1, 1}));
  RuleManager::Fire("Event:UI:Dialog:Cancel", "no evaluator");
  EXPECT_EQ(recorder.actions, 0);
  EXPECT_NE(log.logFile().find("Always condition false: stStateManagerEvaluator "
                               "[Vaziver_Discovery_RuleManager:"),
            std::string::npos);

  static std::vector<int> asked;
  static bool answer = false;
  SetStateManagerEvaluator(
      [](const std::vector<int>& states) {
        asked = states;
        return answer;
      },
      nullptr);
  RuleManager::Fire("Event:UI:Dialog:Cancel", "refused");
  EXPECT_EQ(recorder.actions, 0);
  EXPECT_EQ(asked, (std::vector<int>{-1, 1}));
  answer = true;
  RuleManager::Fire("Event:UI:Dialog:Cancel", "accepted");
  EXPECT_EQ(recorder.actions, 1);
  EXPECT_EQ(recorder.conditions,
            (std::vector<std::string>{"no evaluator#1", "refused#2", "accepted#3"}));
}

TEST_F(RuleManagerTest, ActionsAreHeldBackByTestsReplayAndThePredicateUnlessForced) {
  Recorder recorder;
  RuleManager::RegisterRule(MakeRule("Event:Autotest:Event:1", recorder));
  static bool suppress = true;
  SetStateManagerEvaluator(nullptr, [] { return suppress; });
  RuleManager::Fire("Event:Autotest:Event:1", "");
  EXPECT_EQ(recorder.actions, 0);
  suppress = false;
  RuleManager::Fire("Event:Autotest:Event:1", "");
  EXPECT_EQ(recorder.actions, 1);

  Zanth::KOG::Autotest::SetMode(Zanth::KOG::Autotest::Mode::Playing);
  ASSERT_NE(ATEST_ask_type(), 0);
  RuleManager::Fire("Event:Autotest:Event:1", "");
  EXPECT_EQ(recorder.actions, 1);
  ENV_set_variable("RIZED_FORCE_RULE_MANAGER_FIRE_IN_UNIT_TEST", "");
  RuleManager::Fire("Event:Autotest:Event:1", "");
  EXPECT_EQ(recorder.actions, 2);
  Zanth::KOG::Autotest::SetMode(Zanth::KOG::Autotest::Mode::Off);
}

TEST_F(RuleManagerTest, AThrowingActionStopsTheFiringAfterThePostFireCallbacks) {
  std::vector<std::string> calls;
  CALLBACK_add_function(CALLBACK_add_reason("RIZED: discovery rule pre-fire"),
                        [&calls](int, const void* data) {
                          const auto& event = *static_cast<const SharedPtr<IEvent>*>(data);
                          calls.push_back("pre " + event->GetData().str());
                        });
  CALLBACK_add_function(CALLBACK_add_reason("RIZED: discovery rule post-fire"),
                        [&calls](int, const void*) { calls.push_back("post"); });
  auto thrower = std::make_shared<Rule>("Event:UI:Command:Activate", nullptr,
                                        [&calls](SharedPtr<IEvent>, SharedPtr<IRule>) {
                                          calls.push_back("throw");
                                          throw std::runtime_error("tool table is gone");
                                        });
  Recorder after;
  RuleManager::RegisterRule(thrower);
  RuleManager::RegisterRule(MakeRule("Event:UI:Command:Activate", after));

  const auto error = test::Raised([] { RuleManager::Fire("Event:UI:Command:Activate", "Drill"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->GetKind(), Zanth::Error::Exception::Kind::Severe);
  EXPECT_NE(std::string(error->what()).find("tool table is gone"), std::string::npos);
  EXPECT_EQ(calls, (std::vector<std::string>{"pre Drill", "throw", "post"}));
  EXPECT_TRUE(after.conditions.empty());

  // An ordinary error of the library becomes severe too, and keeps its code.
  RuleManager::DeregisterRule(thrower);
  RuleManager::RegisterRule(std::make_shared<Rule>(
      "Event:UI:Command:Activate", nullptr,
      [](SharedPtr<IEvent>, SharedPtr<IRule>) { ERROR_exception(KORV_HERE, 4711, "no tool"); }));
  const auto ordinary =
      test::Raised([] { RuleManager::Fire("Event:UI:Command:Activate", "Mill"); });
  ASSERT_TRUE(ordinary);
  EXPECT_EQ(ordinary->GetCode(), 4711);
  EXPECT_EQ(ordinary->GetKind(), Zanth::Error::Exception::Kind::Severe);
}

TEST_F(RuleManagerTest, AConditionThatThrowsAnyValueStillRunsThePostFireCallbacks) {
  int posts = 0;
  CALLBACK_add_function(CALLBACK_add_reason("RIZED: discovery rule post-fire"),
                        [&posts](int, const void*) { ++posts; });
  const std::function<void()> throwers[] = {[] { throw 42; },
                                            [] { throw std::string("not an exception"); }};
  for (const auto& thrower : throwers) {
    auto rule = std::make_shared<Rule>(
        "Event:UI:Command:Activate", std::vector<int>{},
        [&thrower](SharedPtr<IEvent>, SharedPtr<IRule>) -> bool {
          thrower();
          return true;
        },
        [](SharedPtr<IEvent>, SharedPtr<IRule>) {});
    RuleManager::RegisterRule(rule);
    const int before = posts;
    const auto error = test::Raised([] { RuleManager::Fire("Event:UI:Command:Activate", "x"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetKind(), Zanth::Error::Exception::Kind::Severe);
    EXPECT_EQ(error->GetCode(), Zanth::Error::kForeignException);
    EXPECT_EQ(posts, before + 1);
    RuleManager::DeregisterRule(rule);
  }
}

TEST_F(RuleManagerTest, RulesChangedDuringAFiringTakeEffectFromTheNextOne) {
  Recorder late;
  SharedPtr<IRule> second;
  Recorder secondRecorder;
  second = MakeRule("Event:UI:Startup:Complete", secondRecorder);
  auto first = std::make_shared<Rule>(
      "Event:UI:Startup:Complete", nullptr, [&](SharedPtr<IEvent>, SharedPtr<IRule> self) {
        RuleManager::DeregisterRule(self);
        RuleManager::DeregisterRule(second);
        RuleManager::RegisterRule(MakeRule("Event:UI:Startup:Complete", late));
        RuleManager::Fire("Event:UI:Dialog:OK", "nested");
      });
  RuleManager::RegisterRule(first);
  RuleManager::RegisterRule(second);
  RuleManager::Fire("Event:UI:Startup:Complete", "go");
  // The deregistered rule is still evaluated in this firing; the new one was not yet there, but
  // its registration replayed nothing, since the event was heard.
  EXPECT_EQ(secondRecorder.actions, 1);
  EXPECT_EQ(late.actions, 0);
  RuleManager::Fire("Event:UI:Startup:Complete", "again");
  EXPECT_EQ(late.actions, 1);
  EXPECT_EQ(secondRecorder.actions, 1);
}

TEST_F(RuleManagerTest, AReplayThatSilencesItsNameKeepsNothingTwice) {
  // Two events kept for a name; the first replay makes the name's only rule deregister, so the
  // second replay finds no rules. It must not be kept again, or the kept list would grow with
  // every registration.
  RuleManager::Fire("Event:UI:Application:Changed", "one");
  RuleManager::Fire("Event:UI:Application:Changed", "two");
  int actions = 0;
  auto once = [&actions]() {
    return std::make_shared<Rule>("Event:UI:Application:Changed", nullptr,
                                  [&actions](SharedPtr<IEvent>, SharedPtr<IRule> self) {
                                    ++actions;
                                    RuleManager::DeregisterRule(self);
                                  });
  };
  for (int i = 0; i < 3; ++i) RuleManager::RegisterRule(once());
  EXPECT_EQ(actions, 3);
  Recorder counter;
  counter.answer = false;
  RuleManager::RegisterRule(MakeRule("Event:UI:Application:Changed", counter));
  EXPECT_EQ(counter.conditions.size(), 2u);
}

TEST_F(RuleManagerTest, TheEventsTokenTracesEachStep) {
  RDEBUG_set_flag("RuleManager_events", 1);
  RuleManager::RegisterRule(std::make_shared<Rule>(
      "Event:Autotest:Event:2",
      [](SharedPtr<IEvent>, SharedPtr<IRule> self) { return self->IncrementConditionCount() > 0; },
      [](SharedPtr<IEvent>, SharedPtr<IRule>) {}));
  RuleManager::Fire("Event:Autotest:Event:2", "p");
  const std::string trace = log.log();
  const std::vector<std::string> expected = {"<Rule Event:Autotest:Event:2>", "Registered",
                                             "<Event Event:Autotest:Event:2>",
                                             "<Event Fired Event:Autotest:Event:2 (1 count)>",
                                             "<FiredRule Event:Autotest:Event:2 (1 count)>"};
  std::size_t at = 0;
  for (const std::string& piece : expected) {
    at = trace.find(piece, at);
    ASSERT_NE(at, std::string::npos) << piece << " in\n" << trace;
  }
  EXPECT_STREQ(getenv("DISPLAY_CONSOLE"), "1");
  EXPECT_STREQ(getenv("DISPLAY_ONLY_IN_CONSOLE"), "1");
  EXPECT_STREQ(getenv("DISPLAY_INFOWINDOW_PERF"), "0");
}

TEST_F(RuleManagerTest, TheMonitoringTokenReportsTheFiringToTheSystemLog) {
  RDEBUG_set_flag("RuleManager_ipa_events", 1);
  std::FILE* stream = ERROR_ask_system_log_stream();
  ASSERT_NE(stream, nullptr);
  std::fseek(stream, 0, SEEK_END);
  const long start = std::ftell(stream);
  Recorder recorder;
  RuleManager::RegisterRule(MakeRule("Event:UI:Dialog:OK", recorder));
  RuleManager::Fire("Event:UI:Dialog:OK", "");
  EXPECT_FALSE(DEBUG_is_ipa_monitoring());
  std::fflush(stream);
  std::fseek(stream, start, SEEK_SET);
  std::string written;
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) written += char(c);
  EXPECT_NE(written.find("Monitoring stopped after"), std::string::npos) << written;
  EXPECT_NE(written.find("real "), std::string::npos) << written;
  // A firing inside a running stretch leaves it running.
  DEBUG_start_ipa_monitoring();
  RuleManager::Fire("Event:UI:Dialog:OK", "");
  EXPECT_TRUE(DEBUG_is_ipa_monitoring());
  EXPECT_EQ(recorder.actions, 2);
}
