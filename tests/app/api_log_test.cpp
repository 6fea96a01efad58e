/*
 * Covers the call log of a toolkit and the debug switches of the engines. A log is created under a
 * name, opened by WriteHeader, fed by pairs of StartLog and DumpLog, and ended by CloseAPILog,
 * which adds the summary of times and counts. Since times vary, the files are compared with line
 * patterns that ExpectLog turns into regular expressions. The switches can come from setters or
 * environment variables, and tests of the variables use new processes to start from unsettled
 * values.
 */
#include "qelutils/app/api_log.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "korv/environment.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using namespace Zanth::Log;
using Zanth::UString;

// Takes trailing blanks along, as the numbers may be padded to a column.
constexpr const char* kNumber = R"([-+0-9.e]+ *)";

/// Compares the file's lines with patterns in which "#" stands for a time and "@" for the date;
/// lines of the time section that name an API with some cpu time may be there or not, since a
/// short call may take no measurable time.
void ExpectLog(const std::vector<std::string>& lines, const std::vector<std::string>& patterns) {
  std::size_t line = 0;
  for (const std::string& written : patterns) {
    const bool optional = written.starts_with("?");
    const std::string pattern = optional ? written.substr(1) : written;
    std::string expression;
    for (const char c : pattern) {
      if (c == '#') {
        expression += kNumber;
      } else if (c == '@') {
        expression += R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)";
      } else if (std::string_view("[]().*+?^$\\|{}").find(c) != std::string_view::npos) {
        // Brackets, dots and the like stand for themselves in a pattern; "[sec]" would otherwise
        // match a single letter.
        expression += std::string("\\") + c;
      } else {
        expression += c;
      }
    }
    if (optional) {
      // Moves on only after a match. If the optional line is absent, the same line is tried
      // against the next pattern.
      if (line < lines.size() && std::regex_match(lines[line], std::regex(expression))) ++line;
      continue;
    }
    // Leaves only this helper, not the calling test, and keeps the next line from reading past the
    // end.
    ASSERT_LT(line, lines.size()) << pattern;
    EXPECT_TRUE(std::regex_match(lines[line], std::regex(expression)))
        << "line " << line << ": " << lines[line] << "\nexpected: " << pattern;
    ++line;
  }
  // Finds lines left over after the last pattern.
  EXPECT_EQ(line, lines.size());
}

std::string Padded(std::string text, std::size_t width) {
  // Fills up with blanks but never cuts: with a width of 10, "2" grows to ten characters, and a
  // text longer than its width stays whole.
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// Builds the patterns of the two closing tables. Names in `timed` become optional lines, while
// each entry of `counts` must appear, with the name padded to 40 and the number to 10 characters.
std::vector<std::string> Summary(const std::vector<std::string>& timed,
                                 const std::vector<std::pair<std::string, int>>& counts) {
  std::vector<std::string> lines = {"", "*************** TIME-MEASUREMENT *****************", ""};
  for (const std::string& name : timed) lines.push_back("?" + Padded(name, 40) + "# [sec]");
  for (const char* total : {"", "API total cpu time:", "API total real time:", "",
                            "Vyrn total cpu time:", "Vyrn total real time:"}) {
    // An empty entry stands for a blank line between the groups of totals.
    lines.push_back(*total == '\0' ? "" : Padded(total, 40) + "# [sec]");
  }
  for (const char* line : {"", "********************* END ************************", "", "",
                           "************ Number of Function calls *************", ""}) {
    lines.emplace_back(line);
  }
  for (const auto& [name, count] : counts) {
    lines.push_back(Padded(name, 40) + Padded(std::to_string(count), 10));
  }
  for (const char* line : {"", "********************* END ************************", "", ""}) {
    lines.emplace_back(line);
  }
  return lines;
}

TEST(ApiLog, WritesOutermostCallsOfIncludedApisAndASummaryOfTimesAndCounts) {
  const std::string path = test::TempPath("collision_api.log");
  CreateAPIDump("collision", path, {"Inner", "Unused"}, {"Outer"});
  // The name is taken, so this call changes nothing, and its file must not exist at the end.
  CreateAPIDump("collision", test::TempPath("other.log"), {}, {});
  ToolkitApiRegister* dump = GetAPIDump("collision");
  ASSERT_NE(dump, nullptr);
  dump->RegisterIncludeAPI("Loose");

  dump->StartLog("Outer");  // before the header: nothing is open yet
  dump->DumpLog("early", "Outer");
  WriteHeader("collision", "bracket.prt");
  // No call has been started since the header, so this writes no line.
  dump->DumpLog("unmatched", "Outer");
  dump->StartLog("Outer");
  dump->StartLog("Inner");
  dump->DumpLog("inner", "Inner");
  // Ends the call of Outer. The line gets the API's name from StartLog and the label in brackets
  // from here; the nested Inner has no line of its own.
  dump->DumpLog("p=1", "OuterLabel");
  dump->StartLog("Loose");  // included but never timed: no line, and none for the next call
  dump->DumpLog("loose", "Loose");
  dump->StartLog("Inner");
  dump->DumpLog("alone", "Inner");
  dump->StartLog("Outer");
  dump->DumpLog("p=2", "Again");
  CloseAPILog("collision");

  std::vector<std::string> expected = {
      "Name of workpart: bracket.prt",
      "Local date and time: @",
      "",
      Padded("Start calling Outer ", 60) + "[OuterLabel] --> Run time: # [msec] Parameter: p=1",
      Padded("Start calling Outer ", 60) + "[Again] --> Run time: # [msec] Parameter: p=2",
  };
  // Inner is started twice after the header but counted once, Outer twice. Unused was never called
  // and has no line.
  const std::vector<std::string> summary =
      Summary({"Inner", "Outer"}, {{"Inner", 1}, {"Outer", 2}});
  expected.insert(expected.end(), summary.begin(), summary.end());
  ExpectLog(test::Lines(test::ReadFile(path)), expected);
  EXPECT_FALSE(std::filesystem::exists(test::TempPath("other.log")));

  // A later header appends a new log, whose counts start again from 0.
  WriteHeader("collision", "second.prt");
  dump->StartLog("Inner");
  dump->DumpLog("", "Inner");
  CloseAPILog("collision");
  const std::vector<std::string> second = {"Name of workpart: second.prt", "Local date and time: @",
                                           ""};
  // Added to the first log's patterns, because the whole file is compared again and the earlier
  // part must have stayed as it was.
  expected.insert(expected.end(), second.begin(), second.end());
  const std::vector<std::string> secondSummary = Summary({"Inner"}, {{"Inner", 1}});
  expected.insert(expected.end(), secondSummary.begin(), secondSummary.end());
  ExpectLog(test::Lines(test::ReadFile(path)), expected);
}

TEST(ApiLog, ASummaryWrittenDuringACallForgetsThatCallsLine) {
  const std::string path = test::TempPath("cut.log");
  CreateAPIDump("cut", path, {"Timed"}, {"Cut"});
  ToolkitApiRegister* dump = GetAPIDump("cut");
  WriteHeader("cut", "first.prt");
  dump->StartLog("Cut");
  // Closes the log while Cut is still running; the DumpLog after it comes too late and must leave
  // nothing behind for the next log.
  CloseAPILog("cut");
  dump->DumpLog("late", "Cut");
  // The next log's timed call is not included: it writes no line, least of all the cut one's.
  WriteHeader("cut", "second.prt");
  dump->StartLog("Timed");
  dump->DumpLog("timed", "Timed");
  CloseAPILog("cut");
  EXPECT_THAT(test::ReadFile(path), testing::Not(testing::HasSubstr("Start calling")));
}

TEST(ApiLog, ReleasingADumpClosesItsFileWithoutASummary) {
  const std::string path = test::TempPath("released.log");
  CreateAPIDump("released", path, {}, {"Api"});
  WriteHeader("released", "part");
  EXPECT_TRUE(test::IsFileOpen(path));
  ReleaseAPIDump("released");
  // Releasing a name that has no dump must do no harm.
  ReleaseAPIDump("never made");
  EXPECT_FALSE(test::IsFileOpen(path));
  EXPECT_EQ(GetAPIDump("released"), nullptr);
  // The header's three lines are all there is, as only CloseAPILog writes the summary.
  ExpectLog(test::Lines(test::ReadFile(path)),
            {"Name of workpart: part", "Local date and time: @", ""});
  // With the dump gone, both calls by its name must simply return.
  CloseAPILog("released");
  WriteHeader("released", "part");
}

TEST(ApiLog, AFileThatCannotBeOpenedLeavesEveryCallInert) {
  const std::string folder = test::TempPath("folder");
  std::filesystem::create_directories(folder);
  // The path is an existing folder, so opening it as a file fails. The dump itself still exists,
  // and the calls below use it without a null check.
  CreateAPIDump("blocked", folder, {"Api"}, {"Api"});
  WriteHeader("blocked", "part");
  GetAPIDump("blocked")->StartLog("Api");
  GetAPIDump("blocked")->DumpLog("", "Api");
  CloseAPILog("blocked");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(ApiLog, InitialisingTakesTheApiMapsVariablesAndSwitches) {
  ENV_set_variable("YVADE_LOG_API", "yvtk.log");
  ENV_set_variable("OSTRIM_JOURNAL_DIR", "/tmp/journals");
  ApiMap yvtk = {{"1", "Zeta"}, {"2", "alpha"}, {"1", "Beta"}};
  ApiMap ignored = {{"1", "Other"}};
  RegisterAPIMap("YVTK", &yvtk);
  // The first map registered for a toolkit stays, which is why "Other" does not turn up in the
  // names below.
  RegisterAPIMap("YVTK", &ignored);
  IPW_ENGINE_set_log_state(3);
  IPW_ENGINE_set_box_scale(2.5);
  COLLISION_CHECK_ENGINE_set_log_state(4);

  ToolkitAPIData& data = GetApiDebugData();
  // Sorted without regard to case; by character codes "alpha" would come last.
  EXPECT_THAT(*data.GetAPIVector("YVTK"), testing::ElementsAre("alpha", "Beta", "Zeta"));
  // A known toolkit without a map has an empty list, an unknown one none at all.
  EXPECT_TRUE(data.GetAPIVector("QRMTK")->empty());
  EXPECT_EQ(data.GetAPIVector("VTK"), nullptr);
  EXPECT_EQ(*data.GetAPILogName("YVTK"), "yvtk.log");
  EXPECT_EQ(*data.GetAPILogName("QRMTK"), "");
  EXPECT_EQ(data.GetAPILogLevel("QRMTK"), 3);
  EXPECT_EQ(data.GetAPILogStatus("YVTK"), 3);
  EXPECT_EQ(data.GetGougeCheckerType(), 32);
  EXPECT_EQ(data.GetFringePlotMergeType(), 2);
  EXPECT_EQ(data.GetRGEScale(), 2.5);
  EXPECT_EQ(data.GetCollPairDump(), 4);
  EXPECT_EQ(data.GetJournalFolder(), "/tmp/journals");

  // Filled beforehand to show the difference: a toolkit without a map leaves the list alone, while
  // YVTK replaces it with the names under key "1".
  std::vector<UString> level = {"kept"};
  API_RegisterLogLevel("QRMTK", "1", level);
  EXPECT_THAT(level, testing::ElementsAre("kept"));
  API_RegisterLogLevel("YVTK", "1", level);
  EXPECT_THAT(level, testing::ElementsAre("Beta", "Zeta"));

  data.SetCollPairFolder("/tmp/pairs");
  data.SetAPILogName("Nothing", "x");
  // Not everything goes back to zero: the scale returns to 1.0, and the merge type and the pair
  // folder keep their values.
  ResetAPILogData(data);
  EXPECT_EQ(*data.GetAPILogName("YVTK"), "");
  EXPECT_EQ(data.GetAPILogLevel("YVTK"), 0);
  EXPECT_EQ(data.GetGougeCheckerType(), 0);
  EXPECT_EQ(data.GetFringePlotMergeType(), 2);
  EXPECT_EQ(data.GetRGEScale(), 1.0);
  EXPECT_EQ(data.GetCollPairDump(), 0);
  EXPECT_EQ(data.GetJournalFolder(), "");
  EXPECT_EQ(data.GetCollPairFolder(), "/tmp/pairs");
}

TEST(EngineSwitches, TheCheckerTypeIsSettledFromTheToolPathFlagsAndTheQvmVariable) {
  // The text is read as a number with C prefixes, in which 1 switches on the first use and 2 the
  // second. So "0x1" gives the first alone, and "010" is octal 8 and gives neither, where a
  // decimal 10 would contain the 2.
  const struct {
    const char* exact;
    const char* qvm;
    int checker;
    bool forOnt;
    bool forProcessors;
  } cases[] = {
      {nullptr, nullptr, 32, true, true}, {"", "1", 4, true, true},
      {"2", nullptr, 0, false, true},     {"0x1", nullptr, 32, true, false},
      {"010", "off", 0, false, false},
  };
  for (const auto& c : cases) {
    // Each case needs a process of its own, because the type is settled once and would carry over
    // to the next case.
    test::InNewProcess([&] {
      ENV_set_variable("RIZED_CAM_GC_USE_EXACT", c.exact);
      ENV_set_variable("RIZED_CAM_GC_USE_QVM", c.qvm);
      EXPECT_EQ(GOUGE_CHECK_ENGINE_ask_checker_type(), c.checker) << c.exact;
      EXPECT_EQ(CAM_isTpGcActiveForOnt(), c.forOnt) << c.exact;
      EXPECT_EQ(CAM_isTpGcActiveForProcessors(), c.forProcessors) << c.exact;
      // A type set by hand replaces the one settled from the variables.
      GOUGE_CHECK_ENGINE_set_checker_type(OPR_check_types_t{7});
      EXPECT_EQ(GOUGE_CHECK_ENGINE_ask_checker_type(), 7);
    });
  }
  GOUGE_CHECK_ENGINE_set_checker_type(OPR_check_types_t{9});
  EXPECT_EQ(GOUGE_CHECK_ENGINE_ask_checker_type(), 9);
}

TEST(EngineSwitches, DebugVariablesOverrideWhatIsSet) {
  test::InNewProcess([] {
    ENV_set_variable("OSTRIM_DO_JOURNALING", "");
    ENV_set_variable("OSTRIM_JOURNAL_DIR", "/tmp/theirs");
    QRMTK_DEBUG_SetJournal(false);
    EXPECT_TRUE(QRMTK_DEBUG_DoJournaling());
    // Repeated after a read, to show that the variable wins each time and not only at first.
    QRMTK_DEBUG_SetJournal(false);
    EXPECT_TRUE(QRMTK_DEBUG_DoJournaling());
    QRMTK_DEBUG_SetJournalDir("/tmp/mine");
    EXPECT_STREQ(QRMTK_DEBUG_GetJournalDir(), "/tmp/theirs");
  });
  // Back in the parent process, where the variables set above do not exist, so the setters take
  // effect.
  EXPECT_FALSE(QRMTK_DEBUG_DoJournaling());
  QRMTK_DEBUG_SetFrlDump(true);
  EXPECT_TRUE(QRMTK_DEBUG_DoFrlDump());
  EXPECT_EQ(QRMTK_DEBUG_GetJournalDir(), nullptr);
  QRMTK_DEBUG_SetJournalDir("/tmp/mine");
  EXPECT_STREQ(QRMTK_DEBUG_GetJournalDir(), "/tmp/mine");
  EXPECT_EQ(FRINGEPLOT_MERGE_ENGINE_ask_merge_type(), 2);
  EXPECT_EQ(IPW_ENGINE_ask_box_scale(), 1.0);
}

}  // namespace
