#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kog/analytics.h"
#include "korv/debug.h"
#include "korv/environment.h"
#include "qelutils/app/usage_data.h"
#include "qelutils/vaziver/discovery_manager.h"
#include "qelutils/vaziver/discovery_rule_loader.h"
#include "qelutils/vaziver/rule_manager.h"
#include "support/errors.h"
#include "support/fakes/clock.h"
#include "support/fakes/event_loop.h"
#include "support/files.h"
#include "support/process.h"

using testing::ElementsAre;
using Zanth::UString;
using Zanth::Memory::SharedPtr;
using namespace Zanth::Vaziver::Discovery;

namespace {

std::string RuleXml(const std::string& condition, const std::string& action = "<TriggerContent/>",
                    const std::string& states = "New",
                    const std::string& event = "Event:UI:Dialog:OK",
                    const std::string& name = "R") {
  return "<Rule name=\"" + name + "\" event-id=\"" + event + "\" states=\"" + states +
         "\"><Condition>" + condition + "</Condition><Action>" + action + "</Action></Rule>";
}

std::string File(const std::string& body, const std::string& id = "Explore.Rules") {
  return "<DiscoveryContent id=\"" + id + "\">" + body + "</DiscoveryContent>";
}

std::string List(const std::string& rules) { return "<RuleList>" + rules + "</RuleList>"; }

std::string NestedNots(int depth) {
  std::string nested = "<Data>a</Data>";
  for (int i = 0; i < depth; ++i) nested = "<Not>" + nested + "</Not>";
  return nested;
}

std::vector<std::string> ErrorLines(const std::string& log) {
  std::vector<std::string> lines;
  for (std::string& line : test::Lines(log)) {
    if (line.starts_with("ERROR:")) lines.push_back(std::move(line));
  }
  return lines;
}

// What the conditions of the rule `name` wrote to the log, up to the next console message.
std::string TraceOfRule(const std::string& log, const std::string& name) {
  const std::size_t start = log.find("\n<Rule name=\"" + name + "\">");
  if (start == std::string::npos) return {};
  return log.substr(start, log.find("Console ", start) - start);
}

struct RuleFileTest : ::testing::Test {
  RuleFileTest() {
    Zanth::System::UserProfile::UsageDataUtilities::GetInstance();
    Zanth::KOG::IAnalytics::GetAnalytics().SetConsent(true);
    content->UpdateState(DiscoveryState::New);
  }

  // Reads `xml` for the content from a file of its own.
  bool Load(const std::string& xml) {
    path = test::WriteTempFile("rules" + std::to_string(++files) + ".xml", xml);
    return RuleLoader::LoadDiscoveryContentRulesFromFile(content.get(), path.c_str());
  }

  test::FakeClock clock{{2024, 3, 9, 12, 0, 0}};
  test::FakeEventLoop& loop = test::FakeEventLoop::Install();
  test::LogCapture log;
  SharedPtr<DiscoveryContent> content = std::make_shared<DiscoveryContent>("Explore.Rules");
  std::string path;
  int files = 0;
};

}  // namespace

TEST_F(RuleFileTest, BadFilesAreReportedLineByLine) {
  const struct {
    std::string xml;
    std::vector<std::string> errors;
  } cases[] = {
      {"<Other/>", {"Missing <DiscoveryContent>"}},
      {"<DiscoveryContent/>", {"<DiscoveryContent> Missing id attribute"}},
      {File("", "Explore"), {"<DiscoveryContent> Incorrect id"}},
      {File("<TranslationTable><text id=\"t\">a</text><text id=\"t\">b</text><text/>"
            "</TranslationTable>"),
       {"<text> Multiple translations for id t", "<text> Missing id",
        "<text> Missing text for translation with id "}},
      {File(List(RuleXml("<Data>a</Data>", "<TriggerContent/>", "new", "event:ui:dialog:ok", ""))),
       {"<Rule> Invalid rule name", "<Rule> Missing or invalid event-id attribute",
        "<Rule> Invalid states", "<Rule> Missing states"}},
      {File(List(RuleXml("<Data>a</Data>", "<TriggerContent/>", ""))), {"<Rule> Missing states"}},
      {File(List("<Rule name=\"R\" event-id=\"Event:UI:Dialog:OK\" states=\"New\"/>")),
       {"<Rule> Missing <Condition>", "<Rule> Missing <Action>"}},
      {File(List(RuleXml("<Data>a</Data><Foo/>"))), {"<Condition> Unknown child tag 'Foo'"}},
      {File(List(RuleXml("<Not><Data>a</Data><Data>b</Data></Not>"))),
       {"<Not> Only a single child element allowed."}},
      {File(List(RuleXml("<And/>"))), {"<And> Missing child elements"}},
      // A child that fails leaves its composite without a condition, which is reported as well.
      {File(List(RuleXml("<Or><And><Foo/></And></Or>"))),
       {"<And> Unknown child tag 'Foo'", "<And> Missing child elements",
        "<Or> Missing child elements"}},
      {File(List(RuleXml("<Not><Data/></Not>"))),
       {"<Data> Missing text for comparison string", "<Not> Only a single child element allowed."}},
      {File(List(RuleXml("<Data>{{i18n.zz}}</Data>"))), {"<Data> No translation for id zz"}},
      {File(List(RuleXml("<Data> </Data>"))), {"<Data> Missing text for comparison string"}},
      {File(List(RuleXml("<DiscoveryContentSuppressedDays content-id=\"X\"/>"))),
       {"<DiscoveryContentSuppressedDays> Missing/invalid days attribute"}},
      {File(List(RuleXml("<DiscoveryContentSuppressedDays days=\"0\"/>"))),
       {"<DiscoveryContentSuppressedDays> Missing/invalid content-id attribute",
        "<DiscoveryContentSuppressedDays> Missing/invalid days attribute"}},
      {File(List(RuleXml("<DateRange/>"))),
       {"<DateRange> Missing \"before\" / \"after\" attributes"}},
      {File(List(RuleXml("<DateRange before=\"2024-13-01\" after=\"2024-02-30\"/>"))),
       {"<DateRange> Invalid \"before\" attribute", "<DateRange> Invalid \"after\" attribute"}},
      {File(List(RuleXml("<Data>a</Data>", "<SetState state=\"new\"/>"))),
       {"<SetState> Invalid state name 'new'"}},
      {File(List(RuleXml("<Data>a</Data>", ""))), {"<Action> Missing child elements"}},
      {File(List(RuleXml("<Data>a</Data>", "<Go/>"))), {"<Action> Unknown child tag 'Go'"}},
  };
  for (const auto& c : cases) {
    log.Clear();
    EXPECT_FALSE(Load(c.xml)) << c.xml;
    std::vector<std::string> expected;
    for (const std::string& error : c.errors) expected.push_back("ERROR: " + error + " in " + path);
    EXPECT_EQ(ErrorLines(log.log()), expected) << c.xml;
  }
  EXPECT_TRUE(content->GetRules().empty());

  // The innermost element that may still hold conditions refuses to read its own; each element
  // around it is then left without its child.
  log.Clear();
  EXPECT_FALSE(Load(File(List(RuleXml(NestedNots(101))))));
  std::vector<std::string> nested = {"ERROR: <Not> Conditions nested too deeply in " + path};
  nested.resize(101, "ERROR: <Not> Only a single child element allowed. in " + path);
  EXPECT_EQ(ErrorLines(log.log()), nested);

  log.Clear();
  EXPECT_FALSE(Load("<DiscoveryContent>"));
  const std::vector<std::string> unreadable = ErrorLines(log.log());
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_TRUE(unreadable[0].ends_with(" in " + path)) << unreadable[0];
}

TEST_F(RuleFileTest, RulesBeforeAnErrorStayAndLaterRulesOfTheListAreOnlyChecked) {
  EXPECT_FALSE(Load(
      File(List(RuleXml("<Data>a</Data>", "<TriggerContent/>", "New", "Event:UI:Dialog:OK", "A") +
                RuleXml("<Data>b</Data>", "<TriggerContent/>", "New", "Event:UI:Dialog:OK", "B") +
                RuleXml("<Data>c</Data>", "<Bad/>", "New", "Event:UI:Dialog:OK", "C") +
                RuleXml("<Data>d</Data>", "<TriggerContent/>", "Old", "Event:UI:Dialog:OK", "D")) +
           List(RuleXml("<Data>e</Data>", "<TriggerContent/>", "Old")))));
  EXPECT_EQ(content->GetRules().size(), 2u);
  EXPECT_EQ(ErrorLines(log.log()),
            (std::vector<std::string>{"ERROR: <Action> Unknown child tag 'Bad' in " + path,
                                      "ERROR: <Rule> Invalid states in " + path,
                                      "ERROR: <Rule> Missing states in " + path}));
  // The rules made before the error still listen, since the content is New.
  EXPECT_TRUE(content->AreEventsActive());
  EXPECT_TRUE(RuleManager::Fire("Event:UI:Dialog:OK", "B"));
  EXPECT_EQ(content->GetNumTimesTriggered(), 1);
}

TEST_F(RuleFileTest, TranslationsAfterTheRulesAndStatesWithBlanksAreRead) {
  EXPECT_TRUE(
      Load(File(List(RuleXml("<Data count=\"3\">{{i18n.hole}}</Data>", "<TriggerContent/>",
                             " New , Normal ")) +
                "<TranslationTable><text id=\"hole\"> Hole wizard </text></TranslationTable>")));
  ASSERT_EQ(content->GetRules().size(), 1u);
  const std::vector<bool> expected = {false, false, true};
  for (bool triggers : expected) {
    RuleManager::Fire("Event:UI:Dialog:OK", "HOLE WIZARD");
    RuleManager::Fire("Event:UI:Dialog:OK", "hole wizard ");
    EXPECT_EQ(content->GetNumTimesTriggered(), triggers ? 1 : 0);
  }
  EXPECT_FALSE(content->AreEventsActive());
}

TEST_F(RuleFileTest, AContentListensOnlyWhenARuleNamesItsState) {
  RDEBUG_set_flag("RuleManager_events", 1);
  EXPECT_TRUE(Load(File(List(RuleXml("", "<TriggerContent/>", "Followed")))));
  EXPECT_EQ(content->GetRules().size(), 1u);
  EXPECT_FALSE(content->AreEventsActive());
  EXPECT_NE(log.log().find("Loaded rules for DiscoveryContent Explore.Rules - not listening for "
                           "events. No rule applied for state New\n"),
            std::string::npos);
  // A condition without children never fires, even while the content listens.
  content->UpdateState(DiscoveryState::Followed);
  content->SetEventsActive(true);
  RuleManager::Fire("Event:UI:Dialog:OK", "");
  EXPECT_EQ(content->GetNumTimesTriggered(), 0);
}

TEST_F(RuleFileTest, PartRequiredHoldsForTheLaterListsOfTheFile) {
  EXPECT_TRUE(
      Load(File(List(RuleXml("<Data>a</Data>")) + "<RuleList part-required=\"true\">" +
                RuleXml("<Data>b</Data>") + "</RuleList>" + List(RuleXml("<Data>c</Data>")))));
  ASSERT_EQ(content->GetRules().size(), 3u);
  EXPECT_TRUE(content->GetRules()[0]->GetStates().empty());
  EXPECT_THAT(content->GetRules()[1]->GetStates(), ElementsAre(-1, 1));
  EXPECT_THAT(content->GetRules()[2]->GetStates(), ElementsAre(-1, 1));
}

TEST_F(RuleFileTest, CountsAndAllHaveBeenTrueKeepTheirStateAcrossFirings) {
  EXPECT_TRUE(Load(File(
      List(RuleXml("<AllHaveBeenTrue><Data>a</Data><Data>b</Data></AllHaveBeenTrue>",
                   "<SetState state=\"Normal\"/>", "New, Normal", "Event:UI:Dialog:OK", "All") +
           RuleXml("<Data>x</Data><Data>x</Data>", "<SetState state=\"New\"/>", "New, Normal",
                   "Event:UI:Dialog:Apply", "Any")))));
  RuleManager::Fire("Event:UI:Dialog:OK", "a");
  EXPECT_EQ(content->GetDiscoveryState(), DiscoveryState::New);
  RuleManager::Fire("Event:UI:Dialog:OK", "b");
  EXPECT_EQ(content->GetDiscoveryState(), DiscoveryState::Normal);
  content->UpdateState(DiscoveryState::New);
  RuleManager::Fire("Event:UI:Dialog:OK", "neither");
  EXPECT_EQ(content->GetDiscoveryState(), DiscoveryState::Normal);
  const auto& records = Zanth::KOG::IAnalytics::GetAnalytics().GetRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(std::get<UString>(records[0].properties[1].second), "Rule:Normal");
  EXPECT_EQ(std::get<UString>(records[0].properties[2].second), "All:b");
  EXPECT_EQ(std::get<UString>(records[1].properties[2].second), "All:neither");
  // The first matching branch ends the any-of, and counts once on the rule.
  RuleManager::Fire("Event:UI:Dialog:Apply", "x");
  EXPECT_EQ(content->GetRules()[1]->GetConditionCount(), 1);
  EXPECT_EQ(content->GetDiscoveryState(), DiscoveryState::New);
}

// One file with every condition and both actions, read in the automatic-test mode.
TEST_F(RuleFileTest, EveryConditionAndBothActionsWorkTogether) {
  SetStateManagerEvaluator(
      [](const std::vector<int>& states) {
        return states == std::vector<int>{-1, 1};
      },
      nullptr);
  RuleLoaderDebug::SetAutoTestMode(true);
  RuleLoaderDebug::SetAutoTestDate("2024-06-15");
  auto other = std::make_shared<DiscoveryContent>("Explore.Other");
  DiscoveryManager::GetInstance()->AddContent(other);
  other->UpdateState(DiscoveryState::Suppressed);
  clock.Advance(5 * 86'400);  // the stamp is in March, long before the rule date

  EXPECT_TRUE(Load(
      File("<RuleList part-required=\"true\">" +
           RuleXml("<And><Data>ok</Data><DateRange after=\"2024-06-15\" before=\"2024-12-31\"/>"
                   "<Not><Data>no</Data></Not><Or><Data>x</Data><Data>ok</Data></Or>"
                   "<AllHaveBeenTrue><Data>ok</Data></AllHaveBeenTrue></And>",
                   "<SetState state=\"Normal\"/>", "New", "Event:UI:Dialog:OK", "ToNormal") +
           RuleXml("<DiscoveryContentSuppressedDays content-id=\"Explore.Other\" days=\"1\"/>",
                   "<TriggerContent/>", "Normal", "Event:UI:Dialog:Apply", "Suppressed") +
           RuleXml("<DateRange before=\"2024-06-14\"/>", "<SetState state=\"Dismissed\"/>",
                   "New, Normal", "Event:UI:Dialog:Cancel", "TooLate") +
           "</RuleList>")));
  EXPECT_TRUE(content->AreEventsActive());
  RuleManager::Fire("Event:UI:Dialog:Cancel", "");
  RuleManager::Fire("Event:UI:Dialog:OK", "no");
  EXPECT_EQ(content->GetDiscoveryState(), DiscoveryState::New);
  RDEBUG_set_flag("RuleManager_events", 1);
  log.Clear();
  RuleManager::Fire("Event:UI:Dialog:OK", "ok");
  EXPECT_EQ(content->GetDiscoveryState(), DiscoveryState::Normal);
  EXPECT_EQ(TraceOfRule(log.log(), "ToNormal"),
            "\n<Rule name=\"ToNormal\">:\n"
            "  - discovery content \"Explore.Rules\" in \"New\" state so rule applies.\n"
            "  - event data is \"ok\"\n"
            "  - AND (\n"
            "  - comparing event data with \"ok\" (match)\n"
            "  - checking if date \"2024-06-15\" is in range \"2024-06-15\" .. \"2024-12-31\"\n"
            "  - NOT (\n"
            "  - comparing event data with \"no\" (no match)\n"
            "  - ) NOT => check passed\n"
            "  - OR (\n"
            "  - comparing event data with \"x\" (no match)\n"
            "  - comparing event data with \"ok\" (match)\n"
            "  - ) OR => check passed\n"
            "  - AllHaveBeenTrue (\n"
            "  - comparing event data with \"ok\" (match)\n"
            "  - ) AllHaveBeenTrue => check passed\n"
            "  - ) AND => check passed\n");
  for (const std::string& part :
       {std::string("  * condition matched so setting discovery content to Normal state\n"),
        std::string("Set state of Explore.Rules to Normal"), "Rule ToNormal from " + path}) {
    EXPECT_NE(log.log().find(part), std::string::npos) << part;
  }
  log.Clear();
  RuleManager::Fire("Event:UI:Dialog:Apply", "");
  EXPECT_EQ(TraceOfRule(log.log(), "Suppressed"),
            "\n<Rule name=\"Suppressed\">:\n"
            "  - discovery content \"Explore.Rules\" in \"Normal\" state so rule applies.\n"
            "  - event data is \"\"\n"
            "DiscoveryContentSuppressedDays: contentId = Explore.Other, days = 1\n");
  RDEBUG_set_flag("RuleManager_events", 0);
  EXPECT_EQ(content->GetDiscoveryState(), DiscoveryState::New);
  EXPECT_EQ(content->GetNumTimesTriggered(), 1);
  EXPECT_FALSE(content->AreEventsActive());
  // Actions read in the automatic-test mode leave the analytics alone, even after it ends.
  RuleLoaderDebug::SetAutoTestMode(false);
  EXPECT_TRUE(Zanth::KOG::IAnalytics::GetAnalytics().GetRecords().empty());
}

TEST_F(RuleFileTest, DateRangesIncludeTheirBoundsAndTheTestDateLeavesWithTheMode) {
  RuleLoaderDebug::SetAutoTestMode(true);
  RuleLoaderDebug::SetAutoTestDate("2024-06-15");
  const struct {
    const char* range;
    bool passes;
  } cases[] = {
      {"before=\"2024-06-15\"", true},
      {"before=\"2024-06-14\"", false},
      {"after=\"2024-06-15\"", true},
      {"after=\"2024-06-16\"", false},
      {"after=\"2024-06-01\" before=\"2024-06-30\"", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    auto probe = std::make_shared<DiscoveryContent>("Explore.Probe" + std::to_string(n));
    probe->UpdateState(DiscoveryState::New);
    const std::string id = "Explore.Probe" + std::to_string(n++);
    path = test::WriteTempFile(
        id + ".xml", File(List(RuleXml(std::string("<DateRange ") + c.range + "/>",
                                       "<TriggerContent/>", "New", "Event:Autotest:Event:1")),
                          id));
    ASSERT_TRUE(RuleLoader::LoadDiscoveryContentRulesFromFile(probe.get(), path.c_str()));
    RuleManager::Fire("Event:Autotest:Event:1", "");
    EXPECT_EQ(probe->GetNumTimesTriggered(), c.passes ? 1 : 0) << c.range;
  }

  RuleLoaderDebug::SetAutoTestMode(false);
  log.Clear();
  RuleLoaderDebug::SetAutoTestDate("2024-06-15");
  EXPECT_NE(log.assertions().find("Always condition false: g_autotest"), std::string::npos);
}

TEST_F(RuleFileTest, TheTraceFollowsEveryStep) {
  RDEBUG_set_flag("RuleManager_events", 1);
  ASSERT_TRUE(Load(File(List(RuleXml("<Or><Data count=\"2\">a</Data></Or>")))));
  log.Clear();
  RuleManager::Fire("Event:UI:Dialog:OK", "A");
  const std::string trace = log.log();
  EXPECT_EQ(trace.substr(std::min(trace.find("\n<Rule"), trace.size())),
            "\n<Rule name=\"R\">:\n"
            "  - discovery content \"Explore.Rules\" in \"New\" state so rule applies.\n"
            "  - event data is \"A\"\n"
            "  - OR (\n"
            "  - comparing event data with \"a\" (match)\n"
            "  - match 1 out of 2\n"
            "  - ) OR => check failed\n"
            "  - nothing matched\n");

  log.Clear();
  RuleManager::Fire("Event:UI:Dialog:OK", "a");
  const std::string fired = log.log();
  for (const std::string& part :
       {std::string("  * condition matched so triggering discovery content\n"),
        std::string("Trigger Explore.Rules"), "Rule R from " + path,
        std::string("Discovery Triggered: Explore.Rules"),
        std::string("<Rule Event:UI:Dialog:OK>")}) {
    EXPECT_NE(fired.find(part), std::string::npos) << part;
  }
}

// Days are counted from the midnight that starts the rule date, in local time.
TEST_F(RuleFileTest, SuppressedDaysCountFromLocalMidnightFarFromUtc) {
  ENV_set_variable("TZ", "KIR-14");
  RuleLoaderDebug::SetAutoTestMode(true);
  RuleLoaderDebug::SetAutoTestDate("2024-03-09");
  // Local times, which the system's zone turns into the clock's: far from UTC where TZ sets the
  // zone, and in the machine's zone on Windows.
  const struct {
    date_s suppressedLocal;
    bool passes;
  } cases[] = {
      {{2024, 3, 8, 10, 0, 0}, false},  // 10:00 on the day before: 14 hours
      {{2024, 3, 7, 10, 0, 0}, true},   // 10:00 two days before: 38 hours
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string id = "Explore.Suppressed" + std::to_string(n++);
    clock.Set(test::UtcDateOf(c.suppressedLocal));
    auto suppressed = std::make_shared<DiscoveryContent>(id);
    DiscoveryManager::GetInstance()->AddContent(suppressed);
    suppressed->UpdateState(DiscoveryState::Suppressed);
    const std::string probeId = id + ".Probe";
    auto probe = std::make_shared<DiscoveryContent>(probeId);
    probe->UpdateState(DiscoveryState::New);
    path = test::WriteTempFile(
        probeId + ".xml",
        File(List(RuleXml("<DiscoveryContentSuppressedDays content-id=\"" + id + "\" days=\"1\"/>",
                          "<TriggerContent/>", "New", "Event:Autotest:Event:2")),
             probeId));
    ASSERT_TRUE(RuleLoader::LoadDiscoveryContentRulesFromFile(probe.get(), path.c_str()));
    RuleManager::Fire("Event:Autotest:Event:2", "");
    EXPECT_EQ(probe->GetNumTimesTriggered(), c.passes ? 1 : 0) << id;
  }
}

TEST_F(RuleFileTest, TheEnvironmentGivesTheRuleDateOutsideTheTestMode) {
  ENV_set_variable("DISCOVERY_RULE_TEST_DATE", "2024-06-15");
  RuleLoaderDebug::SetAutoTestMode(true);
  RuleLoaderDebug::SetAutoTestDate("2024-01-01");
  RuleLoaderDebug::SetAutoTestMode(false);
  RuleLoaderDebug::SetAutoTestMode(true);  // the test date is gone again
  EXPECT_TRUE(Load(File(List(RuleXml("<DateRange after=\"2024-06-15\" before=\"2024-06-15\"/>")))));
  RuleManager::Fire("Event:UI:Dialog:OK", "");
  EXPECT_EQ(content->GetNumTimesTriggered(), 1);
}
