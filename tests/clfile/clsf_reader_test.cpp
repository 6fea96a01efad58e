/*
 * Checks the reader that takes CLSF statements one by one from a text slot and resolves synonyms,
 * symbols, macros and copies. A test loads lines, resets the reader with ed143 and calls ed104
 * until edit.state is kReadNoLine; a nonzero result means a refused statement. Control statements
 * such as SYN/, COPY/ and CALL/ come back as kReadOther, and their handler has to run before the
 * next ed104. The outcome lies in global blocks such as edit, lathcs and ptpdis, which the tests
 * share, so some tests put values back.
 */
#include "qelutils/clfile/clsf_reader.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "korv/environment.h"
#include "pending_errors.h"
#include "qelmath/acom.h"
#include "qelmath/frames.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_replay.h"
#include "qelutils/clfile/edit_files.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/vaziver/listing_device.h"
#include "slot_text.h"
#include "support/clsf_statements.h"
#include "support/errors.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;

// The expectations write state 2 where the loop names kReadGoto. `values` holds the point as moved
// by the copies and stays empty for a statement without a point.
struct Read {
  int state;
  std::vector<double> values;
  bool operator==(const Read&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup and shows a mismatch as, say, "2: 1
// 0 0". For that it has to stay in the namespace of Read.
void PrintTo(const Read& read, std::ostream* os) {
  *os << read.state << ":";
  for (double v : read.values) *os << " " << v;
}

class ClsfReader : public testing::Test {
 protected:
  void SetUp() override {
    ENV_set_variable("RIZED_APT_VOC", test::SourcePath("data/apt.voc").c_str());
    clsdat.mode = kClsfListAtOnce - 1;
  }

  // The lines get numbers in tens, as the recorded errors show: the first is 10, the ninth 90.
  static void Load(const std::vector<std::string>& lines) { test::LoadSlot(lines); }

  // A macro file's name in a CALL ends at a blank, which the temporary folder's path may hold: the
  // file is written there and named from there, the working folder.
  static std::string MacroFile(const std::string& name, const std::string& contents) {
    test::WriteTempFile(name, contents);
    // The change of folder outlasts this call, since it holds for the whole process. The returned
    // name is relative to that folder.
    std::filesystem::current_path(test::TempPath());
    return name;
  }

  // The caller's loop: the statements read, with the points moved by the active copies.
  static std::vector<Read> ReadAll() {
    std::vector<Read> read;
    ed143();
    for (int guard = 0; guard < 100000; ++guard) {
      int result = 0;
      ed104(&result);
      // A refused statement gives no entry and reading goes on; its fault is looked up in
      // edit.errors.
      if (result != 0) continue;
      if (edit.state == kReadNoLine) break;
      if (edit.state == kReadOther) {
        // These statements give no entry either, but they must take effect here: a CALL/ or COPY/
        // decides which line ed104 reads next.
        test::HandleReaderStatement();
        continue;
      }
      Read statement{edit.state, {}};
      if (edit.state == kReadGoto || edit.state == kReadGotoAxis) {
        // The replay takes each point through the active copies.
        CLSF_motion_s motion{};
        CLSF_display_s display{};
        double point[3];
        int status = 0;
        const int draw = 0;
        ed182(point, &status, &display, &motion, &draw, nullptr);
        // A rotation leaves tiny errors, as the cosine of 90 degrees comes out near 6e-17, so the
        // point is rounded to nine decimals for an exact comparison. Adding 0.0 turns a negative
        // zero into zero, which keeps "-0" out of failure messages.
        for (double& v : motion.point) v = std::round(v * 1e9) / 1e9 + 0.0;
        statement.values.assign(motion.point, motion.point + 3);
      }
      read.push_back(statement);
    }
    return read;
  }
};

TEST_F(ClsfReader, StatementsOfAToolPathWithSynonymsMacrosAndCopies) {
  const std::string macro_file = MacroFile("macros/lift.cls", "MACRO/Z=1\nGOTO/8,8,Z\nTERMAC\n");
  Load({
      "SYN/GT,GOTO",
      "TOOL PATH/P1,TOOL,MILL",
      "TLDATA/MILL,10.0000,2.0000,50.0000,30.0000,60.0000",
      "GOTO/1,2,$",
      "  3",
      "GT/4,5,6",
      "SQ=MACRO/S=1",
      "GOTO/S,7,7",
      "TERMAC",
      "call/sq,s=3",  // words have no case, and the macro's name is one
      "INDEX/1",
      "GOTO/1,0,0",
      "INDEX/2",
      "GOTO/0,1,0",
      "INDEX/2,NOMORE",
      "COPY/2,XYROT,90,1",
      "INDEX/1,NOMORE",
      "COPY/1,TRANSL,10,0,0,2",
      "CALL/" + macro_file + ",Z=5",
      "END-OF-PATH",
  });
  // The copies nest. COPY/2 turns (0,1,0) by 90 degrees to (-1,0,0) inside the range of index 1,
  // so COPY/1 repeats three points twice, moved by 10 and then by 20: x is 11, 10, 9 and then 21,
  // 20, 19. The macros use the values of their calls, 3 and 5, instead of the default 1.
  const std::vector<Read> read = ReadAll();
  EXPECT_THAT(read, ElementsAre(Read{kReadToolPathWithTool, {}}, Read{kReadToolData, {}},
                                Read{2, {1, 2, 3}}, Read{2, {4, 5, 6}}, Read{2, {3, 7, 7}},
                                Read{2, {1, 0, 0}}, Read{2, {0, 1, 0}}, Read{2, {-1, 0, 0}},
                                Read{2, {11, 0, 0}}, Read{2, {10, 1, 0}}, Read{2, {9, 0, 0}},
                                Read{2, {21, 0, 0}}, Read{2, {20, 1, 0}}, Read{2, {19, 0, 0}},
                                Read{2, {8, 8, 5}}, Read{kReadEndOfPath, {}}));
  EXPECT_EQ(edit.error_count, 0);
  EXPECT_EQ(std::string(edit.name, 2), "P1");
}

TEST_F(ClsfReader, FaultsAreRecordedWithTheirLinesAndReadingGoesOn) {
  Load({"GOTO/1,2", "GOTO/1,A,3", "GOTOX/1,2,3", "GODLTA/1,0,0", "GOTO/1,2,3,4,5,6",
        "GOTOGOTO/1,2,3", "INDEX/4", "INDEX/4", "COPY/9,SAME,1", "CALL/missing.cls"});
  const std::vector<Read> read = ReadAll();
  EXPECT_THAT(read, ElementsAre(Read{2, {1, 0, 0}}, Read{kReadGotoAxis, {1, 2, 3}}));
  std::vector<std::pair<int, int>> errors;
  for (int i = 0; i < edit.error_count; ++i) {
    errors.emplace_back(edit.errors[i].line, edit.errors[i].code);
  }
  // GOTOX is no word; GODLTA has no position yet; GOTOGOTO is cut to GOTOGO, which is no word.
  EXPECT_THAT(errors,
              ElementsAre(std::pair{10, 14}, std::pair{20, 5}, std::pair{40, 18}, std::pair{60, 1},
                          std::pair{80, 6}, std::pair{90, 8}, std::pair{100, 11}));

  // Listed at once, with the numbers of their lines.
  const std::string listing = test::TempPath("faults.lis");
  FSPEC name(listing);
  int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
  int status = 0;
  g520(&code, &name.length, &kind, &status);
  clsdat.mode = kClsfListAtOnce;
  md1000(&clsdat.mode);
  const std::string listed = test::ReadFile(listing);
  for (const char* line :
       {"10      14        INCORRECT NO OF FIELDS\n", "20      5         INVALID FIELD\n",
        "40      18", "60      1 ", "80      6 ", "90      8 ", "100     11 "}) {
    EXPECT_THAT(listed, testing::HasSubstr(line));
  }
}

TEST_F(ClsfReader, ToolDataAndTheOlderToolPathFillTheTool) {
  Load({"TLDATA/TURN,BUTTON,RIGHT,OUTSIDE,Y,10.0000,4.0000,6.0000,-53.7",
        "TLDATA/MILL,10,2,50,30,60,6,7,8,9,10", "TLDATA/GROOVE,LEFT,INSIDE,TC,1,2,3,4,5,6,7",
        "TLDATA/DRILL,1,2,3,4,5", "TOOL PATH/T8,THREAD,RIGHT,FACE,Y,2,3,60,60,0.5,P2",
        "TOOL PATH/ab", "TOOL PATH/ab,TOOL,T1"});
  ed143();
  int result = -1;
  ed104(&result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(edit.state, kReadToolData);
  // The value -939 stands for what the statement does not give. tool[0] is the kind of tool and
  // tool[4] the machine, 2 for a lathe.
  EXPECT_THAT(std::vector<int>(edit.tool, edit.tool + 5), ElementsAre(3, 2, 2, -939, 2));
  EXPECT_EQ(edit.tool[18], 1);
  EXPECT_EQ(lathcs.y_flag, 1);
  EXPECT_THAT(std::vector<double>(edit.tool_numbers, edit.tool_numbers + 4),
              ElementsAre(10, 4, 6, -53.7));
  ed104(&result);
  ASSERT_EQ(result, 0);
  // Ten numbers do not fill the slots in a row: the first seven go to slots 0 to 6 and the last
  // three to slots 9 to 11, while 7 and 8 stay at -939.
  EXPECT_THAT(edit.tool_numbers, ElementsAre(10, 2, 50, 30, 60, 6, 7, -939, -939, 8, 9, 10));
  EXPECT_EQ(lathcs.y_flag, -1);
  ed104(&result);  // a groove tool with its last number left out
  ASSERT_EQ(result, 0);
  EXPECT_EQ(edit.tool[3], 2);
  EXPECT_EQ(edit.tool_numbers[7], -939);
  ed104(&result);  // a drill tool needs its machine word
  EXPECT_EQ(result, 1);

  ed104(&result);
  ASSERT_EQ(result, 0);
  // In this form the name of the tool comes first and that of the path last. tool[5] is 2 when a
  // tool name was given, and its characters start at tool[6].
  EXPECT_EQ(edit.state, kReadOlderToolPath);
  EXPECT_THAT(std::vector<int>(edit.tool, edit.tool + 6), ElementsAre(5, 2, 3, -939, 2, 2));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(edit.tool + 6), 2), "T8");
  EXPECT_EQ(std::string(edit.name, 3), "P2 ");
  // The statement gives five numbers. This slot is worked out from the first, 2, and an angle of
  // 60 degrees: 2 / tan(60) is about 1.1547.
  EXPECT_NEAR(edit.tool_numbers[6], 2 / std::tan(60 * std::numbers::pi / 180), 1e-12);
  ed104(&result);
  EXPECT_EQ(edit.state, kReadToolPathAlone);
  EXPECT_EQ(std::string(edit.name, 3), "ab ");
  ed104(&result);  // two characters of name and two of tool are enough
  ASSERT_EQ(result, 0);
  EXPECT_EQ(edit.state, kReadToolPathWithTool);
}

TEST_F(ClsfReader, ToolDataTakesTheNumbersThatTheWriterWritesForEachKind) {
  // The words of each kind, the numbers written for it; the last of them may be left out.
  const std::vector<std::pair<std::string, int>> kinds = {{"DRILL,MILL,", 5},
                                                          {"DRILL,LATHE,Y,", 5},
                                                          {"TURN,LEFT,INSIDE,", 6},
                                                          {"TURN,BUTTON,LEFT,FACE,", 4},
                                                          {"TURN,BORBAR,RIGHT,INSIDE,", 7},
                                                          {"GROOVE,LEFT,OUTSIDE,TR,", 8},
                                                          {"GROOVE,RING,RIGHT,FACE,TL,MCSZ,", 8},
                                                          {"THREAD,RIGHT,OUTSIDE,", 7},
                                                          {"THREAD,BUTTRESS,LEFT,INSIDE,", 8},
                                                          {"THREAD,ACME,LEFT,INSIDE,Y,", 8},
                                                          {"WEDM,", 3},
                                                          {"BARREL,", 8},
                                                          {"TCUTTER,", 6}};
  const auto numbers = [](int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += std::to_string(i) + (i < n ? "," : "");
    return text;
  };
  // Each kind is tried with two numbers too few, one too few, the full count and one too many. For
  // WEDM, with 3, that is 1, 2, 3 and 4 numbers, and the results are 1, 0, 0, 1.
  for (const auto& [words, count] : kinds) {
    std::vector<std::string> lines;
    for (int n = count - 2; n <= count + 1; ++n) lines.push_back("TLDATA/" + words + numbers(n));
    Load(lines);
    ed143();
    std::vector<int> results;
    for (int n = count - 2; n <= count + 1; ++n) {
      int result = -1;
      ed104(&result);
      results.push_back(result);
      if (n == count) {
        // The numbers written are 1 to n, so the last slot must hold the count itself.
        EXPECT_EQ(edit.tool_numbers[count - 1], count) << words;
      } else if (n == count - 1) {
        EXPECT_EQ(edit.tool_numbers[count - 1], -939.0) << words;
      }
    }
    EXPECT_THAT(results, ElementsAre(1, 0, 0, 1)) << words;
  }
  // A milling tool has 5, 7 or 10 numbers.
  std::vector<std::string> lines;
  for (int n = 4; n <= 11; ++n) lines.push_back("TLDATA/MILL,LATHE," + numbers(n));
  Load(lines);
  ed143();
  std::vector<int> results;
  for (int n = 4; n <= 11; ++n) {
    int result = -1;
    ed104(&result);
    results.push_back(result);
  }
  // Milling tools cannot leave out the last number: 5, 7 and 10 pass, while 4, 6 and 9 are
  // refused.
  EXPECT_THAT(results, ElementsAre(1, 0, 1, 0, 1, 1, 0, 1));
  EXPECT_EQ(edit.tool[4], 2);  // the machine of the last one read, a lathe
}

TEST_F(ClsfReader, TheOlderToolPathCarriesItsToolWithDefaultsOrFaults) {
  constexpr double u = -939.0;
  struct Case {
    std::string line;
    int kind;
    std::vector<double> numbers;  // P1 to P8
    int y_flag = -5;              // as left before the statement, where it is no lathe tool
  };
  // What a statement leaves out is filled in by kind: a plain TURN gets 270 as P6, BUTTON 270 as
  // P4 and BORBAR 180 as P7. GROOVE without RING has seven numbers and gets 0 as P6, so its sixth
  // number lands in P7. Without a kind word the kind is 0 and the missing numbers up to P7 are 0.
  const std::vector<Case> cases = {
      {"MILL,1,2,3,4,5,N", 1, {1, 2, 3, 4, 5, u, u, u}},
      {"T1,MILL,1,2,3,4,5,N", 1, {1, 2, 3, 4, 5, u, u, u}},
      {"DRILL,MILL,1,2,3,4,5,N", 2, {1, 2, 3, 4, 5, u, u, u}},
      {"D1,DRILL,LATHE,Y,1,2,3,4,5,N", 2, {1, 2, 3, 4, 5, u, u, u}, 1},
      {"TURN,LEFT,INSIDE,1,2,3,4,5,N", 3, {1, 2, 3, 4, 5, 270, u, u}, 0},
      {"TURN,LEFT,INSIDE,1,2,3,4,5,6,N", 3, {1, 2, 3, 4, 5, 6, u, u}, 0},
      {"TURN,BUTTON,LEFT,INSIDE,1,2,3,N", 3, {1, 2, 3, 270, u, u, u, u}, 0},
      {"TURN,BORBAR,LEFT,INSIDE,1,2,3,4,5,6,N", 3, {1, 2, 3, 4, 5, 6, 180, u}, 0},
      {"GROOVE,RIGHT,OUTSIDE,TC,1,2,3,4,5,6,7,N", 4, {1, 2, 3, 4, 5, 0, 6, 7}, 0},
      {"GROOVE,RING,RIGHT,OUTSIDE,TC,Y,1,2,3,4,5,6,7,8,N", 4, {1, 2, 3, 4, 5, 6, 7, 8}, 1},
      {"THREAD,BUTTRESS,LEFT,INSIDE,1,2,3,4,5,6,7,8,N", 5, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
      {"1,2,3,N", 0, {1, 2, 3, 0, 0, 0, 0, u}},
      {"1,2,3,4,5,N", 0, {1, 2, 3, 4, 5, 0, 0, u}},
  };
  for (const Case& c : cases) {
    Load({"TOOL PATH/" + c.line});
    ed143();
    // Set after the reset and right before the statement, so that a -5 found afterwards proves
    // that the reader left the flag alone.
    lathcs.y_flag = -5;
    int result = -1;
    ed104(&result);
    ASSERT_EQ(result, 0) << c.line;
    EXPECT_EQ(edit.state, kReadOlderToolPath) << c.line;
    EXPECT_EQ(edit.tool[0], c.kind) << c.line;
    EXPECT_EQ(std::vector<double>(edit.tool_numbers, edit.tool_numbers + 8), c.numbers) << c.line;
    EXPECT_EQ(lathcs.y_flag, c.y_flag) << c.line;
    EXPECT_EQ(std::string(edit.name, 2), "N ") << c.line;
  }
  lathcs.y_flag = -1;

  // A tool name only where a kind word follows it.
  Load({"TOOL PATH/T1,MILL,1,2,3,4,5,N", "TOOL PATH/DRILL,MILL,1,2,3,4,5,N"});
  ed143();
  int result = -1;
  ed104(&result);
  EXPECT_EQ(edit.tool[5], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(edit.tool + 6), 3), "T1 ");
  // DRILL is followed by a kind word just as T1 is, but it is a kind word itself. So it is no tool
  // name, and MILL behind it is the machine.
  ed104(&result);
  EXPECT_EQ(edit.tool[5], -939);
  EXPECT_EQ(edit.tool[4], 1);

  const std::vector<std::pair<std::string, int>> faults = {
      {"MILL,1,2,3,4,5", kClsfInvalidPunctuation},                // the name is missing
      {"MILL,1,2,3,4,5,N,X", kClsfIncorrectFieldCount},           // the statement goes on
      {"MILL/1,2,3,4,5,N", kClsfIncorrectFieldCount},             // no comma after the first field
      {"TURN,LEFT,1,2,3,4,5,N", kClsfInvalidField},               // no location
      {"GROOVE,LEFT,INSIDE,1,2,3,4,5,6,7,N", kClsfInvalidField},  // no corner
      {"T1,MILL,1,2,A,4,5,N", kClsfInvalidField},
      {"BORE,1,2,3,4,5,N", kClsfInvalidField},  // no kind word
  };
  for (const auto& [line, code] : faults) {
    // Clears the entries of the statement before, so that errors[0] belongs to this one.
    edit.error_count = 0;
    Load({"TOOL PATH/" + line});
    ed143();
    ed104(&result);
    EXPECT_EQ(result, 1) << line;
    ASSERT_EQ(edit.error_count, 1) << line;
    EXPECT_EQ(edit.errors[0].code, code) << line;
  }
}

// The body's GOTO/1,1,1 must not be read as a statement of the path, so no expectation holds it.
// In the last case no TERMAC ends the definition, which then takes in CALL/M1 and GOTO/2,2,2 as
// well and leaves a single error.
TEST_F(ClsfReader, AFaultyDefinitionIsPassedOverAndNotDefined) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<int> errors;
  };
  // After each: "CALL/M1", which finds no macro and no macro file, and "GOTO/2,2,2".
  const std::vector<Case> cases = {
      {{"M1=MACRO/S", "GOTO/1,1,1", "TERMAC"}, {kClsfInvalidPunctuation, kClsfUndefinedMacro}},
      {{"M1=MACRO/S=1;T=2", "GOTO/1,1,1", "TERMAC"},
       {kClsfInvalidPunctuation, kClsfUndefinedMacro}},
      {{"M1=MACRO/3=1", "GOTO/1,1,1", "TERMAC"}, {kClsfIllegalMacroDef, kClsfUndefinedMacro}},
      {{"M1=MACRO/S=1,T=", "GOTO/1,1,1", "TERMAC"}, {kClsfIllegalMacroDef, kClsfUndefinedMacro}},
      {{"SYN/M1,GOTO", "M1=MACRO", "GOTO/1,1,1", "TERMAC"},
       {kClsfSymbolDefined, kClsfUndefinedMacro}},
      {{"M1=MACRO/S=1,T=FROM", "GOTO/1,1,1"}, {kClsfMissingTermac}},  // the rest is passed over too
  };
  // Fatal codes are listed at once; the others when the reading is done.
  clsdat.mode = kClsfListAtOnce;
  const std::string listing = test::TempPath("definitions.lis");
  FSPEC name(listing);
  int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
  for (const Case& c : cases) {
    int status = 0;
    // Opened anew for each case, the file holds the errors of that case alone.
    g520(&code, &name.length, &kind, &status);
    std::vector<std::string> text = c.lines;
    text.insert(text.end(), {"CALL/M1", "GOTO/2,2,2"});
    Load(text);
    const std::vector<Read> read = ReadAll();
    md1000(&clsdat.mode);
    std::vector<int> codes;
    std::istringstream lines(test::ReadFile(listing));
    for (std::string line; std::getline(lines, line);) {
      int number = 0, error = 0;
      // The lines of entries begin with two numbers, the line and the code. Headings do not match
      // and are passed over.
      if (std::sscanf(line.c_str(), "%d %d", &number, &error) == 2) codes.push_back(error);
    }
    EXPECT_EQ(codes, c.errors) << c.lines[0];
    std::vector<Read> expected;
    // Two errors mean that the definition ended and CALL/M1 then failed, so GOTO/2,2,2 was
    // reached. One error is the missing TERMAC.
    if (c.errors.size() == 2) expected.push_back(Read{2, {2, 2, 2}});
    EXPECT_EQ(read, expected) << c.lines[0];
  }
}

TEST_F(ClsfReader, EndingAMacroFileGoesOnAfterItsCall) {
  const std::string file = MacroFile("macros/early.cls", "MACRO\nGOTO/1,1,1\nGOTO/9,9,9\nTERMAC\n");
  Load({"CALL/" + file, "GOTO/2,2,2"});
  ed143();
  int result = -1, status = -1;
  const int ignored = 0;
  // Stops at the first point of the macro file, so that ed115 is called while the macro still
  // runs.
  for (int guard = 0; guard < 10 && edit.state != kReadGoto; ++guard) {
    ed104(&result);
    if (result == 0 && edit.state == kReadOther && edit.major_word == kWordCall) ed122();
  }
  ASSERT_EQ(edit.state, kReadGoto);
  EXPECT_EQ(edit.values[0], 1);
  EXPECT_EQ(edit.input, 1);
  // Leaves the rest of the macro file unread: GOTO/9,9,9 is skipped and reading goes on behind the
  // CALL/. edit.input is 1 while the macro file is read and 0 for the slot.
  ed115(&ignored, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(edit.input, 0);
  ed104(&result);
  EXPECT_EQ(edit.state, kReadGoto);
  EXPECT_EQ(edit.values[0], 2);
  ed115(&ignored, &status);  // no macro runs
  EXPECT_EQ(status, 1);
  ed104(&result);
  EXPECT_EQ(edit.state, kReadNoLine);
  EXPECT_EQ(edit.error_count, 0);
}

TEST_F(ClsfReader, ACopyRepeatsItsRangeAsManyTimesAsItsCount) {
  // Index 1 holds one point with x 1, and the last GOTO has x 5, so the values between them are
  // the copies. The moves add up: TRANSL by 2, three times, gives 3, 5, 7, and XYROT by 180 gives
  // -1 and then 1. A faulty copy adds no point, and reading still reaches 5.
  const auto copied = [&](const std::string& copy) {
    Load({"INDEX/1", "GOTO/1,0,0", "INDEX/1,NOMORE", copy, "GOTO/5,5,5"});
    std::vector<double> xs;
    for (const Read& read : ReadAll()) xs.push_back(read.values[0]);
    return std::pair{xs, test::PendingErrorCodes()};
  };
  using Copied = std::pair<std::vector<double>, std::vector<int>>;
  EXPECT_EQ(copied("COPY/1,SAME,0"), (Copied{{1, 5}, {}}));
  EXPECT_EQ(copied("COPY/1,SAME,1"), (Copied{{1, 1, 5}, {}}));
  EXPECT_EQ(copied("COPY/1,TRANSL,2,0,0,3"), (Copied{{1, 3, 5, 7, 5}, {}}));
  EXPECT_EQ(copied("COPY/1,XYROT,180,2"), (Copied{{1, -1, 1, 5}, {}}));
  EXPECT_EQ(copied("COPY/1,SAME,-1"), (Copied{{1, 5}, {kClsfInvalidCopy}}));
  EXPECT_EQ(copied("COPY/2,SAME,1"), (Copied{{1, 5}, {kClsfUndefinedIndex}}));
  EXPECT_EQ(copied("COPY/1,TRANSL,1,2"), (Copied{{1, 5}, {kClsfIncorrectFieldCount}}));
  EXPECT_EQ(copied("COPY/1,FROM,1"), (Copied{{1, 5}, {kClsfInvalidField}}));
  // Numbers beyond an integer's range are no index and no count.
  EXPECT_EQ(copied("COPY/6666666661,SAME,1"), (Copied{{1, 5}, {kClsfInvalidField}}));
  EXPECT_EQ(copied("COPY/1,SAME,6666666661"), (Copied{{1, 5}, {kClsfInvalidField}}));
  EXPECT_EQ(copied("COPY/1;SAME,1"), (Copied{{1, 5}, {kClsfInvalidPunctuation}}));
}

TEST_F(ClsfReader, SynonymsAndArgumentsBindThePairedCodesOfMinorWords) {
  Load({"SYN/A1,COOL", "PAINT/A1", "SQ=MACRO/S=1", "PAINT/S", "TERMAC", "CALL/SQ,S=UPPER",
        "PAINT/COOL"});
  ed143();
  std::vector<int> codes;
  // The loop is written out here because the field behind PAINT/ has to be taken with ed130 while
  // its statement is the current one.
  for (int guard = 0; guard < 20; ++guard) {
    int result = 0;
    ed104(&result);
    if (edit.state == kReadNoLine) break;
    if (result != 0 || edit.state != kReadOther) continue;
    if (edit.major_word == kWordSyn) ed126();
    // The body is passed over at its definition, so PAINT/S is read once, by the call that sets S
    // to UPPER.
    if (edit.major_word == kWordMacro) ed121();
    if (edit.major_word == kWordCall) ed122();
    if (edit.major_word == 3000) {  // PAINT
      ed130();
      codes.push_back(edit.field_code);
    }
  }
  // COOL (170) binds 1011 and UPPER (316) binds 2; the word itself keeps its code.
  EXPECT_THAT(codes, ElementsAre(1011, 2, 170));
  EXPECT_EQ(edit.error_count, 0);
}

TEST_F(ClsfReader, AMacroThatCallsItselfFillsTheTablesAndEnds) {
  clsdat.mode = kClsfListAtOnce;
  const std::string listing = test::TempPath("full.lis");
  FSPEC name(listing);
  int code = LISTDEV_FILE, kind = LISTDEV_KIND_REPLACE;
  int status = 0;
  g520(&code, &name.length, &kind, &status);
  Load({"LOOP=MACRO", "CALL/LOOP", "TERMAC", "CALL/LOOP", "GOTO/1,1,1"});
  const std::vector<Read> read = ReadAll();
  EXPECT_THAT(read, ElementsAre(Read{2, {1, 1, 1}}));
  // The fatal error was listed at once, with the line of the call that filled the tables.
  EXPECT_THAT(test::ReadFile(listing), testing::HasSubstr("20      102       TABLES FULL"));
}

TEST_F(ClsfReader, TheFirstLineTellsTheKindOfText) {
  int kind = -1;
  const int ignored = 0;
  for (const auto& [first, expected] :
       {std::pair{"$$bcl header", 1}, {"$$ISO", 2}, {"GOTO/1,2,3", 0}}) {
    Load({first});
    m151(&ignored, &kind);
    EXPECT_EQ(kind, expected) << first;
  }
  // The last text was a plain one, so the mode is 1 for that kind too.
  EXPECT_EQ(edit.reader_mode, 1);
}

}  // namespace

namespace {

// Reads the one statement of `line` and runs `handler` on it, as the caller's loop does.
template <class Handler>
void Handle(const std::string& line, Handler handler) {
  // The handler takes its fields from the statement that ed104 has just read, so nothing may be
  // read in between. A failed ASSERT_ leaves this function but not the test: the handler does not
  // run, and the calling test goes on.
  edit.error_count = 0;
  test::LoadSlot({line});
  ed143();
  int result = -1;
  ed104(&result);
  ASSERT_EQ(result, 0) << line;
  ASSERT_EQ(edit.state, kReadOther) << line;
  handler();
}

TEST_F(ClsfReader, TheResetTakesTheOutputFrameFromThePartsWorkFrame) {
  auto* access = Zanth::Part::IAcomParameterAccess::GetAcomParameterAccess();
  const auto kept = access->GetFrame();
  const TrnsfBlock kept_block = trnsf;
  // Nine numbers give the axes, turned by 90 degrees, and the last three the origin. ed143 is
  // expected to put all twelve into trnsf.matrix unchanged.
  const Zanth::Part::IAcomParameterAccess::Frame quarter_turn = {0, 1, 0, -1, 0, 0,
                                                                 0, 0, 1, 5,  6, 7};
  access->SetFrame(quarter_turn);
  Load({"GOTO/1,2,3"});
  ed143();
  // The matrix is copied before trnsf is put back, which overwrites it. Frame and block are both
  // restored, as the tests that follow use them too.
  const std::vector<double> matrix(trnsf.matrix, trnsf.matrix + 12);
  access->SetFrame(kept);
  trnsf = kept_block;
  EXPECT_EQ(matrix, std::vector<double>(quarter_turn.begin(), quarter_turn.end()));

  // A GODLTA/ before any position of this reading moves from the origin, not from where an
  // earlier reading ended.
  Load({"GOTO/8,8,5"});
  ReadAll();
  // Moving from the end of the earlier reading would give (9,8,5).
  Load({"GODLTA/1,0,0"});
  EXPECT_THAT(ReadAll(), ElementsAre(Read{2, {1, 0, 0}}));
}

TEST_F(ClsfReader, HandlersOfSingleValuesPointsAndCycles) {
  int value = 0;
  Handle("PAINT/BLUE", [&] { ed173(&value); });
  EXPECT_EQ(value, 4);
  // The fraction is cut off, so 12.7 gives 12. GOTO below is a known word but no value for PAINT/,
  // hence the invalid field.
  Handle("PAINT/12.7", [&] { ed173(&value); });
  EXPECT_EQ(value, 12);
  Handle("PAINT/GOTO", [&] { ed173(&value); });
  EXPECT_EQ(edit.errors[0].code, kClsfInvalidField);

  int status = -1;
  // ed186a answers with a status, while ed186 is checked by the error it records; ed126a and ed126
  // below are paired in the same way. Six numbers turn FROM/ into a point with an axis.
  Handle("FROM/1,2,3,0,0,1", [&] { ed186a(&status); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(edit.state, kReadGotoAxis);
  Handle("FROM/1,2", [&] { ed186(); });
  EXPECT_EQ(edit.errors[0].code, kClsfIncorrectFieldCount);

  // ed189 answers 0 for NOMORE, 1 for a statement in good form without it, the empty one included,
  // and -1 for a fault. Setting `answer` to 5 shows that the value comes from the call.
  int answer = 5;
  Handle("PATH/3,NOMORE", [&] { ed189(&answer); });
  EXPECT_EQ(answer, 0);
  Handle("PATH/3,4", [&] { ed189(&answer); });
  EXPECT_EQ(answer, 1);
  for (const char* faulty : {"PATH/3/4", "PATH/3,QQQQ", "PATH/3,"}) {
    answer = 5;
    Handle(faulty, [&] { ed189(&answer); });
    EXPECT_EQ(answer, -1) << faulty;
  }
  Handle("PATH/", [&] { ed189(&answer); });
  EXPECT_EQ(answer, 1);

  // DRILL gives the kind. Each word behind it opens a parameter and the numbers that follow are
  // its values: DEPTH has 5, FEDRAT has 10 and 20, so there are two parameters.
  Handle("CYCLE/DRILL,DEPTH,5,FEDRAT,10,20", [&] { ed1870(); });
  EXPECT_EQ(ptpdis.kind, 4);
  ASSERT_EQ(ptpdis.count, 2);
  EXPECT_EQ(ptpdis.parameters[1].n, 2);
  EXPECT_EQ(ptpdis.parameters[1].values[1], 20);
  Handle("CYCLE/XOFF", [&] { ed1870(); });
  EXPECT_EQ(ptpdis.kind, 3);

  // SYN/ takes pairs of a name and what it stands for. The status tells the faults apart: 2 when
  // the name is to stand for CALL, 4 when nothing follows the comma.
  Handle("SYN/A1,COOL,A2,3", [&] { ed126a(&status); });
  EXPECT_EQ(status, 0);
  Handle("SYN/A1,CALL", [&] { ed126a(&status); });
  EXPECT_EQ(status, 2);
  Handle("SYN/A1,", [&] { ed126a(&status); });
  EXPECT_EQ(status, 4);
  Handle("SYN/A1,", [&] { ed126(); });
  ASSERT_EQ(edit.error_count, 1);
  EXPECT_EQ(edit.errors[0].code, kClsfInvalidPunctuation);
  // The first pair defines A1, so the second, in the same statement, finds the name taken.
  Handle("SYN/A1,GOTO,A1,FROM", [&] { ed126(); });
  EXPECT_EQ(edit.errors[0].code, kClsfSymbolDefined);
}

// Without an error list a full parameter table abandons the statement; the cycle's processing
// mode must not outlive it.
TEST_F(ClsfReader, AnAbandonedCycleLeavesTheProcessorModeAsItWas) {
  std::string line = "CYCLE/DRILL";
  // XOFF takes up one parameter without a number, so the line holds one more than the table has
  // room for.
  for (int i = 0; i < static_cast<int>(std::size(ptpdis.parameters)) + 1; ++i) line += ",XOFF";
  acom[Zanth::Acom::kProcessorMode] = 0;
  clsdat.mode = kClsfNoErrors;
  // In this mode the fatal code is raised, so control leaves ed1870 in the middle of the
  // statement.
  Handle(line, [&] { EXPECT_EQ(test::RaisedCode([] { ed1870(); }), 895172); });
  EXPECT_EQ(ptpdis.count, static_cast<int>(std::size(ptpdis.parameters)));
  EXPECT_EQ(acom[Zanth::Acom::kProcessorMode], 0);
}

TEST_F(ClsfReader, CycleWordsAreTranslatedWhileACLFileIsGenerated) {
  clsave.generation_mode = 2;
  const int ignored = 0;
  int kind = 0;
  Load({"D=4", "CYCLE/BORE,DRAG,RAPTO,1,RAPTO,2,IPM,5,XOFF,3,FEDTO,D"});
  m151(&ignored, &kind);
  ed143();
  int result = -1;
  // The first call reads the definition of D as 4, the second the CYCLE/ statement.
  ed104(&result);
  ed104(&result);
  ASSERT_EQ(edit.major_word, 1152);
  std::vector<double> fields;  // word codes, and numbers as they stand
  // Each ed130 takes the next field: kind 3 is a number, and delimiter 1 marks the last field.
  // XOFF is dropped without its number, so the 3 stays between 5 and 403, and D arrives as its
  // value, 4.
  for (int i = 0; i < 20; ++i) {
    ed130();
    fields.push_back(edit.field_kind == 3 ? edit.field_value : edit.field_code);
    if (edit.delimiter == 1) break;
  }
  // BORE stays before DRAG, which goes; RAPTO is CLEAR once; IPM is PERMIN; XOFF goes. The
  // symbol D is found before the cycle words, which would drop it as a word they do not know.
  EXPECT_THAT(fields, ElementsAre(82, 405, 1, 404, 2, 408, 5, 3, 403, 4));
  // Both settings are global and would change how the tests after this one read, so they are set
  // to 0.
  clsave.generation_mode = 0;
  edit.reader_mode = 0;
}

}  // namespace
