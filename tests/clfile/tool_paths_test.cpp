/*
 * Tests the editing of tool paths in an edit file: finding a path or a line, walking to a path's
 * end, blanking, deleting, copying and moving, and reading the fields of lines. The fixture works
 * on one slot through m_header, which carries the current record, and m_reals, whose first value
 * is the number of the current line. Calls start from that position and may leave a new one, so
 * their order matters. Lines are loaded with the numbers 10, 20, ..., which the expectations use.
 * The tests outside the fixture read single lines and need no file.
 */
#include "qelutils/clfile/tool_paths.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

#include "qelutils/app/ui_hooks.h"
#include "qelutils/clfile/clsf_writer.h"
#include "slot_text.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;

// An open edit file of slot 5 that holds the lines given, numbered 10, 20, ...
class ToolPaths : public testing::Test {
 protected:
  // LoadSlot writes the lines and closes the slot, ed02 opens it again for this fixture, and ed06
  // goes to the start record, before the first line. A second call in a test replaces the lines of
  // the first.
  void Load(const std::vector<std::string>& lines) {
    test::LoadSlot(lines, m_slot);
    int state = 0;
    ed02(&m_slot, &state, &m_header, m_reals);
    ed06(&m_slot, &m_header, m_reals);
  }

  // Reads on copies of the header and the reals, so the current line of the test stays where it
  // is. ed18 steps on before it reads; the first record that is no text ends the list.
  std::vector<std::string> Lines() {
    EDIT_header_s header = m_header;
    double reals[2] = {m_reals[0], m_reals[1]};
    ed06(&m_slot, &header, reals);
    std::vector<std::string> lines;
    for (int kind = 0;;) {
      EDIT_line_s text{};
      double number = 0;
      ed18(&m_slot, &header, reals, &kind, &text, &number);
      if (kind != kEditText) return lines;
      lines.emplace_back(text.chars, text.length);
    }
  }

  // A record without text comes back as its kind in angle brackets, so a failed comparison with a
  // line shows where the position is.
  std::string Current() {
    int address[2], kind = 0;
    double number = 0;
    ed08(&m_slot, &m_header, m_reals, address, &number);
    EDIT_line_s text{};
    ed17(&m_slot, address, &kind, &text, &number);
    return kind == kEditText ? std::string(text.chars, text.length)
                             : "<" + std::to_string(kind) + ">";
  }

  // Makes the next "TOOL PATH/" line current `n` times from the start.
  void GoToPath(int n) {
    ed06(&m_slot, &m_header, m_reals);
    int status = 0;
    // Checking the last status is enough: where no path follows, ed305 reports 1 and stays, so a
    // failure on the way repeats at the end.
    for (int i = 0; i < n; ++i) ed305(&m_slot, &m_header, m_reals, &status);
    ASSERT_EQ(status, 0);
  }

  int m_slot = 5;
  EDIT_header_s m_header{};
  double m_reals[2] = {};
};

// By line number, P1 runs from 10 to 70 with INNER, 30 to 50, inside it; P7 runs from 80 to 100.
const std::vector<std::string> kThreePaths = {
    "TOOL PATH/P1,TOOL,MILL",
    "GOTO/0,0,0",
    "TOOL PATH/INNER",
    "GOTO/1,1,1",
    "END-OF-PATH",
    "GOTO/2,2,2",
    "END-OF-PATH",
    "TOOL PATH/P7",
    "GOTO/3,3,3",
    "END-OF-PATH",
};

TEST_F(ToolPaths, WalksCountThePathsInside) {
  Load(kThreePaths);
  int status = -1, depth = -1;
  GoToPath(1);
  EXPECT_EQ(Current(), "TOOL PATH/P1,TOOL,MILL");
  ed306a(&m_slot, &m_header, m_reals, &status, &depth);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(m_reals[0], 70);  // the outer END-OF-PATH
  ed305(&m_slot, &m_header, m_reals, &status);
  EXPECT_EQ(Current(), "TOOL PATH/P7");
  ed306a(&m_slot, &m_header, m_reals, &status, &depth);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(m_reals[0], 100);
  ed305(&m_slot, &m_header, m_reals, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(m_reals[0], 100);

  Load({"TOOL PATH/OPEN", "GOTO/1,2,3"});
  GoToPath(1);
  ed306(&m_slot, &m_header, m_reals, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Current(), "TOOL PATH/OPEN");

  // The nesting is the deepest one, not the number of paths inside.
  Load({"TOOL PATH/A", "TOOL PATH/B", "END-OF-PATH", "TOOL PATH/C", "TOOL PATH/D", "END-OF-PATH",
        "END-OF-PATH", "END-OF-PATH"});
  GoToPath(1);
  // B lies one deep and is closed again, then D lies two deep inside C: three paths inside, depth
  // 2.
  ed306a(&m_slot, &m_header, m_reals, &status, &depth);
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(m_reals[0], 80);
}

TEST_F(ToolPaths, UnblankingWalksOverMotionsAndStopsAtAPaintLineOfTheOtherState) {
  const struct {
    std::vector<std::string> lines;
    std::vector<std::string> unblanked;
  } cases[] = {
      {{"PAINT/OFF", "FEDRAT/10", "TOOL PATH/A", "GOTO/1,2,3", "END-OF-PATH", "GOTO/4,5,6",
        "PAINT/ON"},
       {"FEDRAT/10", "TOOL PATH/A", "GOTO/1,2,3", "END-OF-PATH", "GOTO/4,5,6"}},
      // Shown already: nothing changes, not even the line after the path.
      {{"PAINT/ON", "TOOL PATH/A", "END-OF-PATH", "PAINT/ON"},
       {"PAINT/ON", "TOOL PATH/A", "END-OF-PATH", "PAINT/ON"}},
      // The walk after the path stops at a line that blanks.
      {{"PAINT/OFF", "TOOL PATH/A", "END-OF-PATH", "PAINT/OFF", "PAINT/ON"},
       {"TOOL PATH/A", "END-OF-PATH", "PAINT/OFF", "PAINT/ON"}},
  };
  for (const auto& c : cases) {
    Load(c.lines);
    GoToPath(1);
    // ed320 looks from the path both ways for the paint line to take out, past lines such as
    // FEDRAT and GOTO. In the third case the "PAINT/OFF" before the path goes, but behind it
    // another "PAINT/OFF" is met first, so the "PAINT/ON" stays.
    ed320(&m_slot, &m_header, m_reals);
    EXPECT_EQ(Lines(), c.unblanked) << c.lines.size();
    EXPECT_EQ(Current(), "TOOL PATH/A");
  }
}

TEST_F(ToolPaths, BlankingWrapsOncePaintLinesAndUnblankingOrDeletingTakesThemAway) {
  Load(kThreePaths);
  GoToPath(3);
  ed310(&m_slot, &m_header, m_reals);
  EXPECT_EQ(Current(), "TOOL PATH/P7");
  // The path is blanked already, so the second call adds no further pair.
  ed310(&m_slot, &m_header, m_reals);
  const std::vector<std::string> blanked = Lines();
  EXPECT_THAT(std::vector<std::string>(blanked.begin() + 7, blanked.end()),
              ElementsAre("PAINT/OFF", "TOOL PATH/P7", "GOTO/3,3,3", "END-OF-PATH", "PAINT/ON"));

  ed320(&m_slot, &m_header, m_reals);
  EXPECT_EQ(Lines(), kThreePaths);
  EXPECT_EQ(Current(), "TOOL PATH/P7");

  ed310(&m_slot, &m_header, m_reals);
  // The paint lines go with the path, and the line before them becomes current.
  ed330(&m_slot, &m_header, m_reals);
  EXPECT_EQ(Lines(), std::vector<std::string>(kThreePaths.begin(), kThreePaths.begin() + 7));
  EXPECT_EQ(Current(), "END-OF-PATH");

  // The inner path: unblanking stops at the outer path's lines and changes nothing.
  GoToPath(2);
  ed320(&m_slot, &m_header, m_reals);
  EXPECT_EQ(Lines().size(), 7u);
  ed330(&m_slot, &m_header, m_reals);
  EXPECT_THAT(Lines(),
              ElementsAre("TOOL PATH/P1,TOOL,MILL", "GOTO/0,0,0", "GOTO/2,2,2", "END-OF-PATH"));
}

TEST_F(ToolPaths, DeletingFromARecordThatIsNoLineIsRefused) {
  Load({"GOTO/1,2,3"});
  int stopped = 0;
  // The hook is a plain function pointer, to which a lambda converts only without captures, so the
  // counter is reached through a static pointer.
  static int* count = &stopped;
  STUB_register_s002_fp([] { ++*count; });
  int first[2], last[2], kind = 0;
  double number = 0;
  EDIT_line_s text{};
  // The range begins at the start record, which has no text. ed35 then calls the hook and deletes
  // nothing.
  std::copy_n(m_header.start, 2, first);
  ed18(&m_slot, &m_header, m_reals, &kind, &text, &number);
  ed08(&m_slot, &m_header, m_reals, last, &number);
  ed35(&m_slot, &m_header, m_reals, first, last);
  EXPECT_EQ(stopped, 1);
  EXPECT_THAT(Lines(), ElementsAre("GOTO/1,2,3"));
  // The hook writes to the local counter, so it must be gone before the test returns.
  STUB_register_s002_fp(nullptr);
}

TEST_F(ToolPaths, TheNextAutomaticNumberFollowsTheLargestInUse) {
  Load({"TOOL PATH/P1", "TOOL PATH/P7,TOOL,MILL", "TOOL PATH/ MILL,10,2,0,0,0,P12",
        "TOOL PATH/P40 X", "TOOL PATH/Q50", "GOTO/P99"});
  // P12 is the largest that counts: "P40 X" has more behind its number, Q50 another letter, and
  // P99 stands in a GOTO line. 12 + 1 is 13, and a given number is kept if larger, as 20 is.
  for (const auto& [given, expected] : {std::pair{1, 13}, {20, 20}, {8, 13}}) {
    int number = given;
    ed512(&m_slot, &m_header, m_reals, &number);
    EXPECT_EQ(number, expected) << given;
  }
}

TEST_F(ToolPaths, DecimalsInUseAreCountedOnlyAfterAPathHasBegun) {
  Load({"GOTO/1.123456,0,0", "TOOL PATH/ORPHAN1", "GOTO/1.12345,0,0", "TOOL PATH/P1",
        "GOTO/1.12,0,0", "GOTO/2.123,0,0", "END-OF-PATH"});
  int decimals = -1, status = 0;
  // The six and five decimals of the first two motions are left out; 2.123 in P1 decides.
  edecpl(&m_slot, &m_header, m_reals, m_header.start, &decimals, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(decimals, 3);

  Load({"TOOL PATH/P1", "GOTO/A,0,0"});
  edecpl(&m_slot, &m_header, m_reals, m_header.start, &decimals, &status);
  EXPECT_EQ(status, 2);
  Load({"TOOL PATH/P1", "FEDRAT/10"});
  edecpl(&m_slot, &m_header, m_reals, m_header.start, &decimals, &status);
  EXPECT_EQ(status, 3);
}

TEST(ToolPathFields, NumbersOfALineAreReadFieldByField) {
  const EDIT_line_s line = test::CountedLine("GOTO/1.5, -2 ,+.25,12345678901,,x");
  // Positions count from 1, so 6 is the character after "GOTO/". ed252 moves the position past the
  // field also when it fails, which gives 0 and status 1, as for the eleven digits, the empty
  // field and the letter.
  int position = 6, status = -1;
  double value = 0;
  const struct {
    double value;
    int status;
  } expected[] = {{1.5, 0}, {-2, 0}, {0.25, 0}, {0, 1}, {0, 1}, {0, 1}};
  for (const auto& field : expected) {
    ed252(&position, &line, &value, &status);
    EXPECT_EQ(value, field.value);
    EXPECT_EQ(status, field.status);
  }

  double values[6];
  int found = 0, count = 0;
  const EDIT_line_s axis = test::CountedLine("GOTO/1,2,3,0,0,1");
  // The assignment resets the position and is an lvalue, so its address can be passed.
  ed232(&axis, &(position = 6), values, &found, &count);
  EXPECT_EQ(found, 1);
  EXPECT_THAT(values, ElementsAre(1, 2, 3, 0, 0, 1));
  // Reading stops at the eleven digits, after three good fields; the six that the line with an
  // axis has are not reached.
  ed232(&line, &(position = 6), values, &found, &count);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(count, 3);

  const EDIT_line_s frame = test::CountedLine("MSYS/1,2,3,0,1,0,-1,0,0");
  double origin[3], axes[9];
  position = 6;
  // The line gives the X and Y axes; Z is their cross product, (0, 1, 0) x (-1, 0, 0) = (0, 0, 1).
  // Parallel axes, as below, have the product zero and give status 2.
  ed228(&position, &frame, origin, axes, &status);
  EXPECT_EQ(status, 0);
  EXPECT_THAT(origin, ElementsAre(1, 2, 3));
  EXPECT_THAT(axes, ElementsAre(0, 1, 0, -1, 0, 0, 0, 0, 1));
  const EDIT_line_s parallel = test::CountedLine("MSYS/0,0,0,1,0,0,2,0,0");
  ed228(&(position = 6), &parallel, origin, axes, &status);
  EXPECT_EQ(status, 2);
}

TEST(ToolPathFields, WordsTextsAndBits) {
  int kind = 0, position = 0, found = 0;
  const EDIT_line_s from = test::CountedLine("  FROM/1,2,3"), delta = test::CountedLine("GODLTA/1"),
                    other = test::CountedLine("GOTO/1");
  ed231(&from, &kind, &position);
  EXPECT_EQ(kind, kMoveFrom);
  EXPECT_EQ(position, 8);
  ed231(&delta, &kind, &position);
  EXPECT_EQ(kind, kMoveGodlta);
  ed231(&other, &kind, &position);
  EXPECT_EQ(kind, kMoveOther);

  const EDIT_line_s text = test::CountedLine("TOOL PATH/Rough"),
                    pattern = test::CountedLine("rOUGH"), none = test::CountedLine("x");
  ed46(&text, &pattern, &found);
  EXPECT_EQ(found, 1);
  ed46(&text, &none, &found);
  EXPECT_EQ(found, 0);

  std::int32_t word = -1;
  const int bit = 20, count = 30, start = 4;
  ed230(&word, &bit, &count, &start);
  EXPECT_EQ(static_cast<std::uint32_t>(word), 0xFFFE000Fu);  // 4 to 16 cleared, 20 set anyway
}

}  // namespace

namespace {

// Numbered from 10, ROUGH runs from 30 to 90 and INNER from 60 to 80 inside it. ROUGH has its tool
// in the "TLDATA/" line, the last path in its "TOOL PATH/" line, where T1 comes first and the name
// FINISH last.
const std::vector<std::string> kHeaders = {
    "MSYS/1,2,3,0,1,0,-1,0,0",
    "PAINT/OFF",
    "TOOL PATH/ROUGH,TOOL,MILL",
    "TLDATA/MILL,10,2,50,30,60",
    "GOTO/1,0,0",
    "TOOL PATH/INNER",
    "GOTO/5,5,5",
    "END-OF-PATH",
    "END-OF-PATH",
    "PAINT/ON",
    "TOOL PATH/T1,MILL,12,2,0,0,0,FINISH",
    "GOTO/2,0,0",
    "GOTO/0,2,0",
    "END-OF-PATH",
};

EDIT_line_s Named(const std::string& name) { return test::CountedLine(name); }

TEST_F(ToolPaths, APathIsFoundByNameWithTheHeaderBeforeIt) {
  Load(kHeaders);
  int status = 0, tool[19] = {};
  double values[12] = {}, origin[3] = {}, frame[9] = {};
  const int no_marker = 0, five = 5, six = 6, four = 4;
  ed301(&m_slot, &m_header, m_reals, "ROUGH", &five, &no_marker, &status, tool, values, origin,
        frame);
  // ROUGH, with its tool in "TLDATA/", gives 2 and FINISH, with the tool in its own line, 1. A
  // name that is not found gives 3 and leaves the position.
  EXPECT_EQ(status, 2);
  EXPECT_EQ(Current(), "TOOL PATH/ROUGH,TOOL,MILL");
  EXPECT_THAT(origin, ElementsAre(1, 2, 3));
  EXPECT_THAT(frame, ElementsAre(0, 1, 0, -1, 0, 0, 0, 0, 1));
  EXPECT_EQ(tool[0], 1);
  EXPECT_THAT(std::vector<double>(values, values + 5), ElementsAre(10, 2, 50, 30, 60));

  ed301(&m_slot, &m_header, m_reals, "FINISH", &six, &no_marker, &status, tool, values, origin,
        frame);
  EXPECT_EQ(status, 1);
  // The tool's name is stored as characters in the integer words from index 6 on.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(tool + 6), 2), "T1");
  EXPECT_EQ(values[0], 12);

  ed301(&m_slot, &m_header, m_reals, "ROUG", &four, &no_marker, &status, tool, values, origin,
        frame);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(Current(), "TOOL PATH/T1,MILL,12,2,0,0,0,FINISH");

  // The path of a line: the inner one for its motion, the outer one after the inner has ended.
  const double inner_motion = 70, outer_end = 90;
  ed302(&m_slot, &m_header, m_reals, &inner_motion, &status, tool, values, origin, frame);
  EXPECT_EQ(Current(), "TOOL PATH/INNER");
  ed302(&m_slot, &m_header, m_reals, &outer_end, &status, tool, values, origin, frame);
  EXPECT_EQ(Current(), "TOOL PATH/ROUGH,TOOL,MILL");
}

TEST_F(ToolPaths, LinesAreFoundByTextAndTheNearestMotionIsTheFirstOfEqualOnes) {
  Load(kHeaders);
  int status = 0;
  const int forward = 1, backward = -1;
  const EDIT_line_s name = Named("FINISH"), text = test::CountedLine("goto/0,2"),
                    none = test::CountedLine("nowhere");
  const double point[3] = {1, 1, 0};
  for (const auto& [mode, expected] :
       {std::pair<int, const char*>{kFindPath, "TOOL PATH/T1,MILL,12,2,0,0,0,FINISH"},
        {kFindTextInPath, "GOTO/0,2,0"},
        {kFindNearestInPath, "GOTO/2,0,0"}}) {
    ed06(&m_slot, &m_header, m_reals);
    ed450(&m_slot, &m_header, m_reals, &forward, &mode, &name, &text, point, &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Current(), expected) << mode;
  }
  // In the frame of "MSYS/", which holds for the rest of the file, (1, 0, 0) is (1, 3, 3), at 5
  // from the point; (2, 0, 0) and (0, 2, 0) of the last path are both at 6.
  ed06(&m_slot, &m_header, m_reals);
  const int nearest = kFindNearest;
  // The distance is the sum of the coordinate differences. From (1, 1, 0), the point (1, 3, 3) is
  // at 0 + 2 + 3 = 5; (2, 0, 0) becomes (1, 4, 3), at 0 + 3 + 3 = 6, and (0, 2, 0) becomes (-1, 2,
  // 3), at 2 + 1 + 3 = 6. In a straight line those two would not be equally far.
  ed450(&m_slot, &m_header, m_reals, &forward, &nearest, &name, &text, point, &status);
  EXPECT_EQ(Current(), "GOTO/1,0,0");
  ed450(&m_slot, &m_header, m_reals, &backward, &nearest, &name, &text, point, &status);
  EXPECT_EQ(Current(), "TOOL PATH/T1,MILL,12,2,0,0,0,FINISH") << "before the first of the two";

  const int in_path = kFindTextInPath;
  // Status 2 tells that the path was found but not the text in it, and 3 below that there is no
  // such path.
  ed450(&m_slot, &m_header, m_reals, &forward, &in_path, &name, &none, point, &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(Current(), "TOOL PATH/T1,MILL,12,2,0,0,0,FINISH");
  const EDIT_line_s unknown = Named("NONE");
  ed450(&m_slot, &m_header, m_reals, &forward, &in_path, &unknown, &text, point, &status);
  EXPECT_EQ(status, 3);
}

TEST_F(ToolPaths, RangesAreCopiedMovedAndDeletedButNeverIntoThemselves) {
  Load({"A", "B", "C", "D", "E"});
  const auto at = [&](double number) {
    int address[2], flag = 0;
    const int one = 1;
    ed31(&m_slot, &m_header, m_reals, &one, &number, address, &flag);
    ed09(&m_slot, &m_header, m_reals, address, &number);
  };
  int status = 0;
  const int by_count = kRangeByCount, text_mode = kFindText;
  const EDIT_line_s none = test::CountedLine(""), e = test::CountedLine("E");
  const double origin[3] = {0, 0, 0};

  at(10);  // the range ends at the line numbered 10 + (3 - 1) x 10: B and C
  const int three = 3, copy[2] = {2, 1}, move[2] = {1, 1};
  // To E: copied after it.
  ed454(&m_slot, &m_header, m_reals, &by_count, &text_mode, copy, &three, origin, &none, &e, origin,
        &status);
  EXPECT_EQ(status, 1);
  EXPECT_THAT(Lines(), ElementsAre("A", "B", "C", "D", "E", "B", "C"));

  // Moved after a line inside the range: refused.
  at(10);
  const EDIT_line_s b = test::CountedLine("B");
  ed454(&m_slot, &m_header, m_reals, &by_count, &text_mode, move, &three, origin, &none, &b, origin,
        &status);
  EXPECT_NE(status, 1);
  EXPECT_EQ(Current(), "A");
  // Moved after D.
  const EDIT_line_s d = test::CountedLine("D");
  // The refused move has left A current, so the range is again B and C without another at(10).
  ed454(&m_slot, &m_header, m_reals, &by_count, &text_mode, move, &three, origin, &none, &d, origin,
        &status);
  EXPECT_EQ(status, 1);
  EXPECT_THAT(Lines(), ElementsAre("A", "D", "B", "C", "E", "B", "C"));

  // Deleting to a count that ends before the range deletes nothing.
  at(40);
  const int zero = 0, minus = -3;
  // D has kept the number 40. The counts -3 and 0 end the range at 40 + (-3 - 1) x 10 = 0 and 40 +
  // (0 - 1) x 10 = 30, both before D.
  ed453(&m_slot, &m_header, m_reals, &by_count, &minus, origin, &status);
  EXPECT_EQ(status, 4);
  ed453(&m_slot, &m_header, m_reals, &by_count, &zero, origin, &status);
  EXPECT_EQ(status, 4);
  const int with_text = kRangeWithText;
  // In this mode the argument for the count points to the text of the line that ends the range,
  // hence the cast. That line is deleted too.
  ed453(&m_slot, &m_header, m_reals, &with_text, reinterpret_cast<const int*>(&e), origin, &status);
  EXPECT_EQ(status, 1);  // after D, the moved B and C, and E went; the copies stay
  EXPECT_THAT(Lines(), ElementsAre("A", "D", "B", "C"));
}

TEST_F(ToolPaths, FieldsOfLinesByTheirKind) {
  Load({"GOTO/1,2,3,0,0,1", "CIRCLE/1,2,3,0,0,1,5,0,0,0,0", "PAINT/ OFF", "FEDRAT/250",
        "MSYS/0,0,0,1,0,0,0,1,0", "TOOL PATH/Pocket-2", "TOOL PATH/P1,TOOL,MILL", "GOTO/1,2,$", "3",
        "GOTO/1,x,3"});
  struct Case {
    int kind;
    int result;
  };
  // One entry for each line, in order, since ed18 steps once per turn. A GOTO with an axis gives
  // 2, one with three numbers 1, and one with a field that is no number 0.
  const Case cases[] = {{kLineGoto, 2},
                        {kLineCircle, 1},
                        {kLinePaint, 2},
                        {kLineFeedRate, 1},
                        {kLineFrame, 1},
                        {kLineToolPath, 1},
                        {kLineToolPathWithTool, 1},
                        {kLineGoto, 1},
                        {kLineOther, 1},
                        {kLineGoto, 0}};
  ed06(&m_slot, &m_header, m_reals);
  std::vector<std::string> names;
  for (const Case& c : cases) {
    int kind = 0;
    EDIT_line_s text{};
    double number = 0;
    ed18(&m_slot, &m_header, m_reals, &kind, &text, &number);
    double values[11] = {};
    char name[kToolPathNameChars];
    int length = 0, result = -1;
    ed221(&m_slot, m_header.current, &c.kind, values, name, &length, &result);
    EXPECT_EQ(result, c.result) << std::string(text.chars, text.length);
    if (c.kind == kLineToolPath || c.kind == kLineToolPathWithTool)
      names.emplace_back(name, length);
    if (number == 80) {
      EXPECT_THAT(std::vector<double>(values, values + 3), ElementsAre(1, 2, 3));
    }
  }
  EXPECT_THAT(names, ElementsAre("Pocket-2", "P1"));
}

}  // namespace

namespace {

TEST_F(ToolPaths, EditsOfThreePathsSurviveAReopeningAndWalkTheSameBothWays) {
  Load({"TOOL PATH/ONE", "GOTO/1,0,0", "TOOL PATH/TWO", "GOTO/2,0,0", "END-OF-PATH", "END-OF-PATH",
        "TOOL PATH/THREE", "GOTO/3,0,0", "END-OF-PATH"});
  int status = 0, tool[19];
  double values[12], origin[3], frame[9];
  const int no_marker = 0, five = 5, three = 3, two = 2;
  ed301(&m_slot, &m_header, m_reals, "THREE", &five, &no_marker, &status, tool, values, origin,
        frame);
  ed310(&m_slot, &m_header, m_reals);
  ed320(&m_slot, &m_header, m_reals);
  // TWO stands before THREE, and ed301 finds it although the position is already past it.
  ed301(&m_slot, &m_header, m_reals, "TWO", &three, &no_marker, &status, tool, values, origin,
        frame);
  ed330(&m_slot, &m_header, m_reals);
  // The lines of THREE after its "TOOL PATH/" up to the number 10 on, after the renumbering of
  // the blanking, its END-OF-PATH: copied after the "TOOL PATH/" line of ONE.
  ed301(&m_slot, &m_header, m_reals, "THREE", &five, &no_marker, &status, tool, values, origin,
        frame);
  const int by_count = kRangeByCount, by_name = kFindPath, copy[2] = {2, 1};
  const EDIT_line_s none = test::CountedLine(""), one = test::CountedLine("ONE");
  const double point[3] = {};
  // The range is GOTO/3 and END-OF-PATH, the latter being (2 - 1) x 10 after the line of THREE.
  // The file then reads ONE, GOTO/3, END-OF-PATH, GOTO/1, END-OF-PATH, THREE, GOTO/3, END-OF-PATH.
  ed454(&m_slot, &m_header, m_reals, &by_count, &by_name, copy, &two, point, &one, &none, point,
        &status);
  ASSERT_EQ(status, 1);
  // The lines of ONE up to the END-OF-PATH that now closes it move after its motion.
  ed301(&m_slot, &m_header, m_reals, "ONE", &three, &no_marker, &status, tool, values, origin,
        frame);
  const int to_end = kRangeToEndOfPath, by_text = kFindText, move[2] = {1, 1};
  const EDIT_line_s motion = test::CountedLine("GOTO/1");
  // GOTO/3 and the END-OF-PATH after it move behind GOTO/1, which leaves two END-OF-PATH lines in
  // a row.
  ed454(&m_slot, &m_header, m_reals, &to_end, &by_text, move, &two, point, &none, &motion, point,
        &status);
  ASSERT_EQ(status, 1);
  int closed = -1;
  ed03(&m_slot, &m_header, m_reals, &closed);
  ASSERT_EQ(closed, 0);

  int state = 0;
  ed02(&m_slot, &state, &m_header, m_reals);
  const std::vector<std::string> expected = {"TOOL PATH/ONE", "GOTO/1,0,0",  "GOTO/3,0,0",
                                             "END-OF-PATH",   "END-OF-PATH", "TOOL PATH/THREE",
                                             "GOTO/3,0,0",    "END-OF-PATH"};
  EXPECT_EQ(Lines(), expected);
  const FSPEC exported(test::TempPath("three.cls"));
  const int replace = kEditExportReplace;
  ed2090(&m_slot);
  ed2010(&exported, &replace, &status);
  ASSERT_EQ(status, 0);
  std::string text;
  for (const std::string& line : expected) text += line + "\n";
  EXPECT_EQ(test::ReadFile(test::TempPath("three.cls")), text);

  // Backward from the end record over the previous links.
  ed02(&m_slot, &state, &m_header, m_reals);
  std::vector<std::string> backward;
  int at[2] = {m_header.end[0], m_header.end[1]};
  // Eight lines with the start and end records make 10 steps; the bound of 20 ends the loop if the
  // links run in a circle.
  for (int guard = 0; guard < 20; ++guard) {
    int kind = 0, next[2], previous[2];
    double number = 0;
    ed15(&m_slot, at, &kind, next, previous, &number);
    if (kind == kEditStart) break;
    if (kind == kEditText) {
      EDIT_line_s line{};
      ed17(&m_slot, at, &kind, &line, &number);
      backward.insert(backward.begin(), std::string(line.chars, line.length));
    }
    at[0] = previous[0], at[1] = previous[1];
  }
  EXPECT_EQ(backward, expected);
}

}  // namespace
