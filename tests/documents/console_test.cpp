/*
 * Drives the static Console interface and checks what reaches the log and an attached writer. A
 * message is logged and, if its priority is to be displayed, becomes a numbered row in a page that
 * the writer is offered on Refresh. The fake writer records the page, its text, the severity and
 * the notifications, and can refuse, take or replace things while a call is running. Through its
 * observer the tests reach the style sheet, the debug token flags and the clear command.
 */
#include "qelutils/vaziver/console.h"

#include <regex>

#include "documents/helpers.h"
#include "korv/environment.h"
#include "support/fakes/windows.h"

namespace {

using namespace Zanth::Vaziver;
using test::FakeConsoleWriter;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Pair;
using testing::StartsWith;
using testing::UnorderedElementsAre;
using Priority = Console::Priority;

// The frozen time as the console prints it; expected strings hold it literally, so they match only
// while the clock is frozen.
const std::string kNow = "14:05:09 09-Mar-2024";

class ConsoleTest : public testing::Test {
 protected:
  ConsoleTest() {
    test::FreezeClock();
    // Without this variable only information would pass, and most expectations below would find no
    // rows.
    ENV_set_variable("DISPLAY_CONSOLE", "1");
  }

  test::LogCapture log;
  std::shared_ptr<FakeConsoleWriter> writer = FakeConsoleWriter::Attach();
};

TEST_F(ConsoleTest, EachPriorityHasItsLogLineClassAndSeverity) {
  // A null table class marks a message that is logged but not displayed: no row, and severity 3,
  // the value for nothing to show. The same developer priority is hidden at checking level 0 and
  // displayed at level 1.
  const struct {
    int level, priority;
    const char *prefix, *tableClass;
    int severity;
  } cases[] = {
      {0, 0, "Console Error:", "VyrnErrorTable", 0},
      {0, 1, "Console Info:", "VyrnInfoTable", 1},
      {0, 2, "Console Warning:", "VyrnWarningTable", 2},
      {0, 3, "Console Error Developer:", nullptr, 3},
      {0, 4, "", nullptr, 3},
      {1, 3, "Console Error Developer:", "VyrnDevMsgTable", 0},
      {1, 1, "Console Info:", "VyrnInfoTable", 1},
  };
  int number = 0;
  for (const auto& c : cases) {
    MACH__checking_level = c.level;
    log.Clear();
    // The text contains a format specifier to prove that it is written literally and never used as
    // a format.
    Console::Write(Priority(c.priority), "100%s", "more", "token");
    EXPECT_EQ(log.log(), c.prefix + kNow + " 100%s\n    more\n");
    const char* rows =
        c.level == 0 ? "%d    100%%s %s \n  more  \n\n" : "%d    100%%s %s token \n  more   \n\n";
    // The number is raised only for displayed messages, since the other branch does not evaluate
    // it: the first three rows are 1 to 3, the two hidden messages use none, and the last two rows
    // are 4 and 5.
    EXPECT_EQ(writer->Refresh(), c.tableClass ? Zanth::Format(rows, ++number, kNow) : "");
    EXPECT_EQ(writer->lastSeverity, c.severity);
    if (c.tableClass) {
      EXPECT_THAT(writer->page, HasSubstr(Zanth::Format(R"("%s Vyrntable")", c.tableClass)));
    }
  }
  // All seven writes notify, including the two that were not displayed.
  EXPECT_EQ(writer->notifications, 7);
  EXPECT_THAT(writer->page,
              ContainsRegex("\"CountColumn\".*\"ImageColumn\".*\"PrimaryStringColumn\".*"
                            "\"DateTimeColumn\".*\"DebugTokenColumn FirstRowDebugTokenCol\".*"
                            "\"SecondaryStringColumn\""));
}

TEST_F(ConsoleTest, OnlyInformationPassesUnlessTheConsoleIsEnabled) {
  ENV_set_variable("DISPLAY_CONSOLE", nullptr);
  Console::Write(Priority::Error, "hidden", "");
  EXPECT_EQ(writer->notifications, 0);
  // A filtered table message still notifies the writer, unlike the filtered plain message above,
  // though neither is logged.
  Console::WriteTable(Priority::Warning, "hidden", "", "t");
  EXPECT_EQ(writer->notifications, 1);
  EXPECT_EQ(log.log() + log.assertions(), "");
  Console::Write(Priority::Information, "shown", "");
  // The row has number 1, so the filtered messages used up no numbers.
  EXPECT_EQ(writer->Refresh(), "1    shown " + kNow + " \n\n");

  EXPECT_FALSE(Console::IsDisplayConsoleOnlyEnabled());
  ENV_set_variable("DISPLAY_ONLY_IN_CONSOLE", "1");
  EXPECT_TRUE(Console::IsDisplayConsoleOnlyEnabled());
}

TEST_F(ConsoleTest, AStackMessageShowsRealFrames) {
  MACH__checking_level = 1;
  Console::Write(Priority::DeveloperWithStack, "here", "");
  // The message row comes first with a placeholder as its secondary text, and the frames follow as
  // numbered lines. The pattern below is anchored to the end, so frame 5 must also be the last
  // one.
  EXPECT_THAT(writer->Refresh(), StartsWith("\n1    here " + kNow + "  \n  . . .   \n\n[1]  "));
  // The standard library's regular expressions read alike on every system.
  EXPECT_TRUE(std::regex_search(writer->text, std::regex("\n\\[5\\]  [^\n]+\\\\[^\n]+ : -1 \n\n$")))
      << writer->text;
  EXPECT_EQ(writer->lastSeverity, 3);
}

TEST_F(ConsoleTest, ATableIsWrittenOnceInsideAGroup) {
  Console::CreateTable("t")->AddRow()->AddTextCell("replaced");
  // Creating a table under an id that is still waiting replaces the earlier one, so "replaced"
  // never appears in the text.
  Console::CreateTable("t")->AddRow()->AddTextCell("cell");
  Console::WriteTable(Priority::Developer, "first", "", "t");
  EXPECT_EQ(log.assertions(), "");
  // The first WriteTable used up the entry for "t". This lookup therefore fails and is reported,
  // but the message row is still written, without a table.
  Console::WriteTable(Priority::Warning, "second", "", "t");
  EXPECT_EQ(log.assertions(),
            "Always condition false: tableEntry != m_TableIdToTableElementMap.end()\n");
  EXPECT_EQ(writer->Refresh(),
            "1    first " + kNow + " \n\ncell \n\n2    second " + kNow + " \n\n");
  EXPECT_EQ(writer->lastSeverity, 0);
  EXPECT_EQ(test::Occurrences(writer->page, R"(<table class="VyrnDevMsgTable Vyrntable")"), 2);
  EXPECT_EQ(test::Occurrences(writer->page, R"(VyrnGroupBody_ExpandedOdd">)"), 2);
}

TEST_F(ConsoleTest, AnInvalidPriorityIsLoggedAndReportedAndAddsNoRows) {
  const std::string report = "WriteToConsole has received an invalid priority\n";
  Console::WriteTable(Priority(7), "odd", "", "t");
  EXPECT_EQ(writer->Refresh(), "");
  Console::Write(Priority(-1), "odd", "");
  EXPECT_EQ(writer->Refresh(), "\n");
  // Both messages reach the log without a priority prefix, even though they add no rows.
  EXPECT_EQ(log.log(), test::Repeat(kNow + " odd\n    \n", 2));
  EXPECT_EQ(log.assertions(), report + report);
  EXPECT_NE(log.logFile().find("invalid priority [Vaziver_Console:"), std::string::npos);
  EXPECT_EQ(Console::GetClassNameOfPriority(Priority(7)), "");
}

TEST_F(ConsoleTest, MessagesAndSeverityStayUntilTheWriterTakesThem) {
  Console::Write(Priority::Warning, "a", "");
  Console::Write(Priority::Information, "b", "");
  // A refused offer must lose nothing: the next Refresh offers the same text and the context still
  // counts as new. Once taken, the text is empty and the severity falls back to 3.
  writer->takes = false;
  const std::string offered = writer->Refresh();
  writer->takes = true;
  EXPECT_EQ(writer->Refresh(), offered);
  EXPECT_TRUE(writer->wasNewContext);
  // Severities are not ranked by number: the information message (1) written after the warning (2)
  // leaves the result at 2.
  EXPECT_EQ(writer->lastSeverity, 2);
  EXPECT_EQ(writer->Refresh(), "");
  EXPECT_FALSE(writer->wasNewContext);
  EXPECT_EQ(writer->lastSeverity, 3);

  MACH__checking_level = 1;
  // None of these tables is ever written, so three entries pile up and the check that there are
  // fewer than 3 fails.
  for (const char* id : {"a", "b", "c"}) Console::CreateTable(id);
  writer->Refresh();
  EXPECT_EQ(log.assertions(), "m_TableIdToTableElementMap.size() < 3\n");
}

TEST_F(ConsoleTest, ClearingRestartsNumbersAndDebugTokens) {
  MACH__checking_level = 1;
  const auto observer = writer->observer.lock();
  // The flag is set before any message uses the token, and later messages must not switch it back
  // on. A repeated token gives one entry and an empty token gives none.
  observer->SetDebugTokenFlag({"off", false});
  for (const char* token : {"on", "off", "on", ""}) Console::Write(Priority::Error, "", "", token);
  EXPECT_THAT(observer->GetDebugTokenFlags(),
              UnorderedElementsAre(Pair("on", true), Pair("off", false)));
  observer->HandleEvent(IConsoleEventObserver::kClear);
  EXPECT_TRUE(observer->GetDebugTokenFlags().empty());
  Console::Write(Priority::Error, "again", "");
  EXPECT_EQ(writer->Refresh(), "1    again " + kNow + "  \n\n");
}

TEST_F(ConsoleTest, AnEmptyStyleSheetRestoresTheDefault) {
  const auto observer = writer->observer.lock();
  const Zanth::UString standard = observer->AskStyleSheet();
  EXPECT_TRUE(standard.starts_with("body {"));
  observer->SetStyleSheet("p{}");
  EXPECT_EQ(observer->AskStyleSheet(), "p{}");
  observer->SetStyleSheet("");
  EXPECT_EQ(observer->AskStyleSheet(), standard);
}

TEST_F(ConsoleTest, TheWriterMayTakeTheContextOrReplaceTheConsoleMidCall) {
  // The writer may move the context out of the console. Until a message makes another one there is
  // no style sheet to ask for, hence the empty answer.
  writer->onTake = [](test::ContextPtr& context) { context.reset(); };
  writer->Refresh();
  EXPECT_EQ(writer->observer.lock()->AskStyleSheet(), "");
  Console::Write(Priority::Error, "a", "");

  std::shared_ptr<FakeConsoleWriter> next;
  // Writing "b" notifies, the notification refreshes, and the refresh attaches another writer, all
  // inside one Write. The console must survive being replaced while its own call is still running;
  // the old observer then expires and the new one starts without messages.
  writer->onTake = [&](test::ContextPtr&) { next = FakeConsoleWriter::Attach(); };
  writer->onNotify = [&] { writer->Refresh(); };
  Console::Write(Priority::Error, "b", "");
  EXPECT_EQ(writer->text, "1    a " + kNow + " \n\n2    b " + kNow + " \n\n");
  EXPECT_TRUE(writer->wasNewContext);
  EXPECT_TRUE(writer->observer.expired());
  EXPECT_EQ(next->Refresh(), "");
}

TEST_F(ConsoleTest, OnlyMessagesMakeATakenContextAgain) {
  const auto observer = writer->observer.lock();
  const Zanth::UString standard = observer->AskStyleSheet();
  writer->onTake = [](test::ContextPtr& context) { context.reset(); };
  writer->Refresh();
  writer->onTake = nullptr;
  // With the context gone there is nothing to hold this sheet, so it is lost: the context made
  // later has the default again.
  observer->SetStyleSheet("p{}");
  EXPECT_EQ(observer->AskStyleSheet(), "");

  ENV_set_variable("DISPLAY_CONSOLE", nullptr);
  // Even a filtered table message makes the context, though it adds no row.
  Console::WriteTable(Priority::Warning, "filtered", "", "t");
  EXPECT_EQ(observer->AskStyleSheet(), standard);
  EXPECT_EQ(writer->Refresh(), "");
  EXPECT_TRUE(writer->wasNewContext);
}

TEST(ConsoleWithoutHost, MessagesAreOnlyLogged) {
  test::LogCapture log;
  EXPECT_EQ(Console::CreateTable("t"), nullptr);
  Console::WriteTable(Priority::Information, "a", "", "t");
  // The returned pointer is dropped at once, so the next message finds no writer and goes only to
  // the log.
  FakeConsoleWriter::Attach();
  Console::Write(Priority::Information, "b", "");
  EXPECT_EQ(test::Occurrences(log.log(), "Console Info:"), 2);
  EXPECT_EQ(log.assertions(), "");
}

}  // namespace
