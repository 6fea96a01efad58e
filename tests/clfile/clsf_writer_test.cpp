/*
 * Checks how CLSF statements are turned into text and how lines are recognised again. Format sends
 * one statement through CLSF_format_statement, ed343 maps motions into the output frame before
 * writing them to a slot, and ed148 writes CL records to a file as numbered 72-column lines. The
 * last two tests go the other way: ed42 and ed220 sort lines by kind. The decimal place, trnsf,
 * clfout and edit.major_word are globals that steer the output, so a test that changes one has to
 * consider the tests after it.
 */
#include "qelutils/clfile/clsf_writer.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

#include "korv/numbered_files.h"
#include "korv/record_files.h"
#include "pending_errors.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/decimal_place.h"
#include "qelutils/clfile/shared_blocks.h"
#include "slot_text.h"
#include "support/files.h"

namespace {

// Formats one statement and returns its text. The buffer starts full of 'x', so the check proves
// that the formatter itself fills the rest of the line with blanks.
std::string Format(int type, const double* values, const int* record = nullptr) {
  EDIT_line_s line;
  std::memset(line.chars, 'x', sizeof line.chars);
  CLSF_format_statement(&type, record, values, &line);
  EXPECT_TRUE(std::all_of(line.chars + line.length, line.chars + kEditLineChars,
                          [](char c) { return c == ' '; }));
  return std::string(line.chars, line.length);
}

class ClsfWriter : public testing::Test {
 protected:
  // The decimal place is global and one test lowers it to 2; setting it to 4 here keeps the order
  // of the tests from mattering.
  void SetUp() override {
    clsdat.mode = kClsfGenerating;  // kept, and declined when a fatal error lists them
    edit.error_count = 0;
    CP_set_clsf_decimal_place(4);
  }
};

TEST_F(ClsfWriter, WritesMotionsAtTheDecimalPlaceAndAxesAtSeven) {
  const double goto_values[6] = {1, 2.5, -3, 0, -0.6, 0.8};
  EXPECT_EQ(Format(kClsfGoto, goto_values), "GOTO/1.0000,2.5000,-3.0000");
  EXPECT_EQ(Format(kClsfGotoWithAxis, goto_values),
            "GOTO/1.0000,2.5000,-3.0000,0.0000000,-0.6000000,0.8000000");
  // Type 0 is written as a plain GOTO too.
  EXPECT_EQ(Format(0, goto_values), "GOTO/1.0000,2.5000,-3.0000");
  EXPECT_EQ(Format(kClsfGodlta, goto_values), "GODLTA/1.0000,2.5000,-3.0000");
  const double feed[1] = {250};
  EXPECT_EQ(Format(kClsfFeedRate, feed), "FEDRAT/250.0000");
  // Zero stands for rapid travel and is written as a word without a number.
  const double rapid[1] = {0};
  EXPECT_EQ(Format(kClsfFeedRate, rapid), "RAPID");
  // The decimal place governs the coordinates alone; the axis keeps seven decimals.
  CP_set_clsf_decimal_place(2);
  EXPECT_EQ(Format(kClsfGotoWithAxis, goto_values),
            "GOTO/1.00,2.50,-3.00,0.0000000,-0.6000000,0.8000000");
  EXPECT_EQ(Format(kClsfEndOfPath, nullptr), "END-OF-PATH");
}

TEST_F(ClsfWriter, NamesAToolPathAndCopiesTextAsItStands) {
  // Zeroed, so tool_length is 0 at first and the TOOL part is left out; it appears once a tool
  // length is set.
  CLSF_tool_path_s names{};
  names.name_length = 6;
  std::memcpy(names.name, "Pocket", 6);
  const int* record = reinterpret_cast<const int*>(&names);
  EXPECT_EQ(Format(kClsfToolPath, nullptr, record), "TOOL PATH/Pocket");
  names.tool_length = 5;
  std::memcpy(names.tool, "END12", 5);
  EXPECT_EQ(Format(kClsfToolPath, nullptr, record), "TOOL PATH/Pocket,TOOL,END12");

  EDIT_line_s text{};
  text.length = 9;
  std::memcpy(text.chars, "PAINT/OFF", 9);
  EXPECT_EQ(Format(kClsfText, nullptr, reinterpret_cast<const int*>(&text)), "PAINT/OFF");
}

TEST_F(ClsfWriter, FrameDropsDecimalsUntilEveryValueFits) {
  const double frame[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(Format(kClsfFrame, frame),
            "MSYS/1.0000000,0.0000000,0.0000000,0.0000000,1.0000000,0.0000000,0.0000000,"
            "0.0000000,1.0000000");
  // At seven decimals 123.2500000 takes 11 characters, while 123.250000 takes 10. The lost decimal
  // applies to the whole frame, so even the zeros come out with six.
  const double wide[9] = {123.25, 0, 0, 0, 1, 0, 0, 0, -1};
  // 123.25 needs three whole digits: the frame is written again with 6 decimals.
  EXPECT_EQ(Format(kClsfFrame, wide),
            "MSYS/123.250000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,"
            "-1.000000");
}

TEST_F(ClsfWriter, CircleTooLongForTheLineLosesDecimalsInsteadOfBeingCut) {
  // At four decimals the eleven values need 124 characters.
  const double circle[11] = {-12345.678, -23456.789, -34567.891, -0.5773503, -0.5773503, -0.5773503,
                             -45678.912, -1111.2222, -2222.2222, -3333.3333, -4444.4444};
  // With its word the line would be 131 characters long. One decimal less on each of the eleven
  // values, axis included, makes it exactly 120, the limit that the tool data test checks too.
  // Shortening a line this way records no error.
  const std::string line = Format(kClsfCircle, circle);
  EXPECT_EQ(line,
            "CIRCLE/-12345.678,-23456.789,-34567.891,-0.577350,-0.577350,-0.577350,-45678.912,"
            "-1111.222,-2222.222,-3333.333,-4444.444");
  EXPECT_TRUE(test::PendingErrorCodes().empty());

  const double normal[11] = {1, 2, 3, 0, 0, 1, 5, 0, 0, 0, 0};
  EXPECT_EQ(Format(kClsfCircle, normal),
            "CIRCLE/1.0000,2.0000,3.0000,0.0000000,0.0000000,1.0000000,5.0000,0.0000,0.0000,"
            "0.0000,0.0000");
}

// The integers of one tool record and the line expected from them; the twelve parameters are
// shared by all cases.
struct ToolCase {
  int kind, subtype, machine, side, location, corner, use, y;
  std::string expected;
};

TEST_F(ClsfWriter, ToolDataWritesTheWordsAndParametersOfEachKind) {
  const double r = 0.5235987755982988;  // 30 degrees
  // Since the cases share these values, a number may land where an angle is expected. 50 taken as
  // radians prints as 2864.7890 degrees, and the unset -939 as -53800.737, with three decimals
  // because a fourth would make it 11 characters long. P4 prints as 30.0000 where it is an angle
  // and as 0.5236 where it is written unconverted.
  const double p[12] = {10, 2, 50, r, 2 * r, 6, 7, 8, 9, -939.0, -939.0, -939.0};
  // The cases also show when words appear: Y is set for the first mill but written only with LATHE
  // in the second, BUTTON writes P2 doubled as 4.0000, and RING writes P4 before P5 and P3. The
  // unknown kind 42 falls back to MILL and its parameters, yet keeps the side, location and corner
  // words.
  const ToolCase cases[] = {
      {kToolMill, 0, 1, 0, 0, 0, 0, 1,
       "TLDATA/MILL,10.0000,2.0000,50.0000,30.0000,60.0000,6.0000,7.0000"},
      {kToolMill, 0, 2, 0, 0, 0, 2, 1,
       "TLDATA/MILL,LATHE,Y,10.0000,2.0000,50.0000,30.0000,60.0000,6.0000,7.0000"},
      {kToolDrill, 0, 2, 0, 0, 0, 0, 0, "TLDATA/DRILL,LATHE,10.0000,2.0000,50.0000,60.0000,6.0000"},
      {kToolDrill, 0, 1, 0, 0, 0, 0, 1, "TLDATA/DRILL,MILL,10.0000,2.0000,50.0000,60.0000,6.0000"},
      {kToolTurn, 0, 2, 2, 2, 0, 0, 1,
       "TLDATA/TURN,RIGHT,OUTSIDE,Y,10.0000,2.0000,2864.7890,30.0000,6.0000,-53800.737"},
      {kToolTurn, 1, 2, 1, 3, 0, 0, 0,
       "TLDATA/TURN,BUTTON,LEFT,FACE,10.0000,4.0000,6.0000,-53800.737"},
      {kToolTurn, 3, 2, 1, 1, 0, 0, 0, "TLDATA/TURN,LEFT,INSIDE,"},
      {kToolGroove, 1, 2, 2, 1, 3, 0, 0,
       "TLDATA/GROOVE,RING,RIGHT,INSIDE,TR,10.0000,2.0000,0.5236,60.0000,2864.7890,-53800.737,"
       "6.0000,7.0000"},
      {kToolThread, 2, 2, 1, 2, 0, 0, 0,
       "TLDATA/THREAD,ACME,LEFT,OUTSIDE,10.0000,2.0000,2864.7890,30.0000,1.0472,6.0000,7.0000,"
       "-939.0000"},
      {kToolWedm, 0, 1, 0, 0, 0, 0, 1, "TLDATA/WEDM,10.0000,2.0000,50.0000"},
      {kToolTCutter, 0, 1, 0, 0, 0, 0, 0,
       "TLDATA/TCUTTER,10.0000,2.0000,50.0000,0.5236,1.0472,6.0000"},
      {42, 0, 2, 2, 1, 2, 0, 1,
       "TLDATA/MILL,LATHE,RIGHT,INSIDE,TC,Y,10.0000,2.0000,50.0000,30.0000,60.0000,6.0000,7.0000"},
  };
  for (const ToolCase& c : cases) {
    int tool[kToolIntegers] = {};
    tool[kToolKind] = c.kind, tool[kToolSubtype] = c.subtype, tool[kToolMachine] = c.machine;
    tool[kToolSide] = c.side, tool[kToolLocation] = c.location, tool[kToolCorner] = c.corner;
    tool[kToolUse] = c.use, tool[kToolYFlag] = c.y;
    EXPECT_EQ(Format(kClsfToolData, p, tool), c.expected) << c.kind << "/" << c.subtype;
  }
}

// Covers both outcomes for a line that is too long: it fits after giving up decimals, or its
// numbers cannot be made short enough and an error is recorded.
TEST_F(ClsfWriter, ToolDataTooLongRetriesWithFewerDecimalsAndThenRecordsTheError) {
  int tool[kToolIntegers] = {};
  tool[kToolKind] = kToolMill;
  // Ten values of ten characters and the words pass the limit by one.
  const double p[12] = {11111.111,
                        22222.222,
                        33333.333,
                        -174.53292519943297,
                        -174.53292519943297,
                        66666.666,
                        77777.777,
                        0,
                        0,
                        10000.5,
                        11111.5,
                        12121.5};
  const std::string fitted = Format(kClsfToolData, p, tool);
  EXPECT_LE(fitted.size(), 120u);
  EXPECT_THAT(fitted, testing::StartsWith("TLDATA/MILL,11111.111,22222.222,33333.333,-10000.000,"));
  EXPECT_TRUE(test::PendingErrorCodes().empty());

  // -1000000000 takes 11 characters even without decimals, so dropping them cannot help. The line
  // still keeps within 120 characters, and the pending list holds a single error although all the
  // written values are too wide.
  const double q[12] = {-1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9, 0, 0, -1e9, -1e9, -1e9};
  EXPECT_LE(Format(kClsfToolData, q, tool).size(), 120u);
  EXPECT_THAT(test::PendingErrorCodes(), testing::ElementsAre(kClsfInvalidNumber));
}

// Writes motions through ed343 under a changed output frame, then reads slot 6 back as text.
TEST_F(ClsfWriter, MotionsAreMappedIntoTheOutputFrame) {
  const int slot = 6;
  const std::string blank(kEditNameChars, ' ');
  int state = kEditClsf, status = 0;
  ed01(&slot, blank.data(), &state, &status);
  EDIT_header_s header;
  double reals[2];
  ed04(&slot, &state, &header, reals);

  // trnsf is shared by the whole program, so it is saved here and put back once the motions are
  // written.
  const TrnsfBlock kept = trnsf;
  // The output frame turns 90 degrees about Z and moves by (10, 0, 0), and mirrors: scale -1.
  const double matrix[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 0, 0};
  std::copy(matrix, matrix + 12, trnsf.matrix);
  trnsf.scale = -2;
  // The motion's frame has its origin at (0, 0, 5) and no rotation.
  const double frame[12] = {0, 0, 5, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  const double point[6] = {1, 2, 3, 0, 0, 2};
  const double circle[11] = {1, 0, 0, 0, 0, 1, 4, 0, 0, 0, 0};
  // The last motion, 9, is not a known kind and writes nothing, so five calls give four lines.
  for (const int motion :
       std::vector<int>{kMotionGoto, kMotionGotoWithAxis, kMotionCircleScaled, kMotionGodlta, 9}) {
    ed343(&slot, &header, reals, &motion, motion == kMotionCircleScaled ? circle : point, frame);
  }
  trnsf = kept;
  ed05(&slot, &header, reals, &status);

  std::vector<std::string> lines;
  // The slot can be opened for reading because ed05 has ended the writing; ed18 then gives one
  // line per call until the kind is no longer text.
  ed02(&slot, &state, &header, reals);
  ed06(&slot, &header, reals);
  for (int kind = 0;;) {
    EDIT_line_s text{};
    double number = 0;
    ed18(&slot, &header, reals, &kind, &text, &number);
    if (kind != kEditText) break;
    lines.push_back(std::string(text.chars, text.length));
  }
  // Tracing the point (1, 2, 3): the quarter turn gives (-2, 1, 3), and adding (10, 0, 0) gives
  // (8, 1, 3). The axis (0, 0, 2) comes out with length 1, whereas the circle's axis becomes -0.5,
  // that is 1 / -2, and its radius changes sign from 4 to -4.
  EXPECT_THAT(lines, testing::ElementsAre(
                         "GOTO/8.0000,1.0000,3.0000",
                         "GOTO/8.0000,1.0000,3.0000,0.0000000,0.0000000,1.0000000",
                         "CIRCLE/10.0000,1.0000,0.0000,0.0000000,0.0000000,-0.5000000,-4.0000,"
                         "0.0000,0.0000,0.0000,0.0000",
                         "GODLTA/8.0000,1.0000,3.0000"));
}

// CL records as the writer of CLSF text reads them: count, unused, type, sequence, then reals.
std::vector<std::int32_t> ClRecord(int type, int sequence, const std::vector<double>& reals) {
  // A real fills two 32-bit words, so three reals give 4 + 6 + 2 = 12 words. The two spare words
  // let a record without reals still hold a value at index 4, which the text record below relies
  // on. The reals are copied bytewise because the words are stored as integers.
  std::vector<std::int32_t> record(4 + 2 * reals.size() + 2);
  record[0] = static_cast<std::int32_t>(record.size());
  record[2] = type, record[3] = sequence;
  if (!reals.empty()) std::memcpy(record.data() + 4, reals.data(), reals.size() * sizeof(double));
  return record;
}

TEST_F(ClsfWriter, ClRecordsBecomeLinesOfSeventyTwoColumnsContinuedWithDollar) {
  const std::string path = test::TempPath("records.cls");
  // The file name reaches ed148 through this global, not as an argument, so it must be set before
  // the open operation.
  ppcomc.clsf_file.Assign(path);
  int unit = 0, copy = 0, operation = kClsfTextOpen;
  ed148(&operation, &copy, &unit, nullptr);
  ASSERT_GT(unit, 0);
  EXPECT_EQ(copy, unit);

  operation = kClsfTextWrite;
  // The sequence number becomes seven digits: a 0, then its digits from the left, filled with
  // zeros or cut. So 12 is written as 0120000 and 1234567 as 0123456.
  auto go = ClRecord(2, 12, {1, 2.5, -3});
  ed148(&operation, &copy, &unit, go.data());
  auto axis = ClRecord(4, 1234567, {-1234.5678, -2345.6789, -3456.7891, 0.6, 0, -0.8});
  ed148(&operation, &copy, &unit, axis.data());
  // Nine reals become eight in the output: the fourth and fifth are replaced by their product, 4 *
  // 5 = 20, which goes last, and the sixth moves behind the last three.
  auto arc = ClRecord(
      3, 13,
      {-1111.1111, -2222.2222, -3333.3333, 4, 5, -6666.6666, -7777.7777, -8888.8888, -9999.9999});
  ed148(&operation, &copy, &unit, arc.data());
  // An unknown type adds no line to the file and records only the error.
  auto unknown = ClRecord(77, 14, {});
  ed148(&operation, &copy, &unit, unknown.data());
  EXPECT_THAT(test::PendingErrorCodes(), testing::ElementsAre(kClsfInvalidMajorWord));
  // For type -1 the text comes from clfout.statement, and the record's first word is the number of
  // characters to take, here 19, instead of the record's size.
  std::memset(clfout.statement, ' ', kClfoutChars);
  std::memcpy(clfout.statement, "PPRINT THIS IS TEXT", 19);
  auto text = ClRecord(-1, 15, {});
  text[0] = 19, text[4] = -2;
  ed148(&operation, &copy, &unit, text.data());
  std::memset(clfout.statement, 'A', kClfoutChars);
  text[0] = 80;
  ed148(&operation, &copy, &unit, text.data());
  EXPECT_TRUE(test::PendingErrorCodes().empty());
  edit.major_word = 2504;  // INDEX: nothing is written, and an unknown record passes
  auto first = ClRecord(1, 16, {});
  ed148(&operation, &copy, &unit, first.data());
  ed148(&operation, &copy, &unit, go.data());
  // The major word is global; with INDEX left in it, motions such as the one above would go on
  // being dropped. The type 0 record then writes FINI.
  edit.major_word = 0;
  auto end = ClRecord(0, 17, {});
  ed148(&operation, &copy, &unit, end.data());
  // Closed before the file is read back, so that the comparison sees the finished text.
  operation = kClsfTextClose;
  ed148(&operation, &copy, &unit, nullptr);

  const std::string pad(72, ' ');
  // Builds an expected line: the text padded to 72 columns, a blank and the seven-digit number.
  const auto line = [&](const std::string& text, const std::string& number) {
    return (text + pad).substr(0, 72) + " " + number + "\n";
  };
  EXPECT_EQ(
      test::ReadFile(path),
      line("GOTO/1.0000,2.5000,-3.0000", "0120000") +
          line("GOTO/-1234.5678,-2345.6789,-3456.7891,0.6000000,0.0000000,-0.8000000", "0123456") +
          line("MOVARC/-1111.1111,-2222.2222,-3333.3333,-7777.7777,-8888.8888$", "0130000") +
          line(",-9999.9999,-6666.6666,20.0000", "0130000") +
          line("PPRINT THIS IS TEXT", "0150000") + line("AA$", "0150000") +
          line("FINI", "0170000"));
  EXPECT_TRUE(test::PendingErrorCodes()
                  .empty());  // the fatal continuation error listed them, and began anew
  // ed148 rearranges the arc inside the caller's record, so a record passed for writing no longer
  // holds its first values and must not be written again as if it did.
  double moved[8];
  std::memcpy(moved, arc.data() + 4, sizeof moved);
  EXPECT_THAT(moved, testing::ElementsAre(-1111.1111, -2222.2222, -3333.3333, -7777.7777,
                                          -8888.8888, -9999.9999, -6666.6666, 20));
}

// The order of the lines matters here: names and count are handed to each ed42 call, so a name
// defined by one line changes how a later CALL is judged.
TEST(ClsfLineKinds, GenerationKindsAndTheNamesThatLinesDefine) {
  int names = 0;
  wf120("CALLED", &names);
  int count = 0;
  char name[kClsfCallNameChars];
  const auto kind = [&](const std::string& text, int mode) {
    const EDIT_line_s line = test::CountedLine(text);
    int answer = 0;
    ed42(&line, &names, &count, &mode, &answer, name);
    return answer;
  };
  EXPECT_EQ(kind("   tool path/P1,TOOL,MILL", 1), kGenToolPath);
  EXPECT_EQ(kind("TLDATA/MILL,10", 1), kGenToolData);
  EXPECT_EQ(kind("TLDATA/", 1), kGenOther);  // too short to be looked at
  EXPECT_EQ(kind("MSYS/1,0,0,0", 1), kGenFrame);
  EXPECT_EQ(kind("END-OF-PATH", 1), kGenEndOfPath);
  // ABC is not defined yet, so the call is taken as one to a macro file. Once the MACRO line below
  // has defined it, the same name gives an inner macro.
  EXPECT_EQ(kind("CALL/ABC", 1), kGenMacroFile);
  EXPECT_EQ(kind("ABC = MACRO/", 1), kGenOther);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(kind("ab cd= 3", 1), kGenOther);   // inner blank: no name
  EXPECT_EQ(kind("P/Q=1", 1), kGenOther);      // slash first: no name
  EXPECT_EQ(kind("ABCDEFG=1", 1), kGenOther);  // seven letters: no name
  EXPECT_EQ(count, 1);
  // Blanks before the name are skipped, the arguments after the comma are cut off, and the match
  // with ABC ignores case, while the returned name keeps the letters as written.
  EXPECT_EQ(kind("CALL/  abc,X=1", 1), kGenInnerMacro);
  EXPECT_EQ(std::string(name, 4), "abc ");
  // With mode 0 the same CALL is not looked into, although ABC is defined by now.
  EXPECT_EQ(kind("CALL/ABC", 0), kGenOther);
  EXPECT_EQ(kind("CALL/macros/drill.cls", 1), kGenMacroFile);
  EXPECT_EQ(std::string(name, 16), "macros/drill.cls");
  // The path ends in a slash and leaves no file name to call.
  EXPECT_EQ(kind("CALL/deep/dir/", 1), kGenBadCall);
}

// The position counts from 1 and points behind the slash: in "  TLDATA/MILL,10" the slash is
// character 9, so the answer is 10. Without a slash it is one past the word, 6 for RAPID, and a
// line of no known kind gives 1. A tool path with an inner blank or with parameters not led by
// TOOL counts as the older form, but a trailing blank does no harm.
TEST(ClsfLineKinds, EditLinesByMajorWordWithTheToolPathForms) {
  const struct {
    const char* text;
    int kind, position;
  } cases[] = {
      {"  TLDATA/MILL,10", kLineToolData, 10},
      {"TOOL PATH/P1", kLineToolPath, 11},
      {"TOOL PATH/ROUGH-2.a ", kLineToolPath, 11},
      {"TOOL PATH/P1,TOOL,MILL", kLineToolPathWithTool, 11},
      {"TOOL PATH/T1,MILL,10,2,0,0,0,P1", kLineToolPathOlder, 11},
      {"TOOL PATH/P1 X", kLineToolPathOlder, 11},
      {"END-OF-PATH", kLineEndOfPath, 12},
      {"GOTO/1,2,3", kLineGoto, 6},
      {"CIRCLE/1", kLineCircle, 8},
      {"PAINT/OFF", kLinePaint, 7},
      {" FEDRAT/10", kLineFeedRate, 9},
      {"RAPID", kLineRapid, 6},
      {"MSYS/1", kLineFrame, 6},
      {"GOTO", kLineOther, 1},
      {"", kLineOther, 1},
  };
  for (const auto& c : cases) {
    const EDIT_line_s line = test::CountedLine(c.text);
    int kind = 0, position = 0;
    ed220(&line, &kind, &position);
    EXPECT_EQ(kind, c.kind) << c.text;
    EXPECT_EQ(position, c.position) << c.text;
  }
  EXPECT_EQ(edit.error_count, 0);
}

}  // namespace
