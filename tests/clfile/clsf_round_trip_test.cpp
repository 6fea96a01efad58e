// Tool paths written statement by statement, exported, imported and read back.
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "korv/environment.h"
#include "korv/file_types.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/clsf_replay.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/decimal_place.h"
#include "qelutils/clfile/edit_files.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/tool_paths.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Radians in one degree. Tool angles are held in radians but mostly written in degrees, so 30 *
// kDegree leaves as 30.0000 where the statement takes degrees.
constexpr double kDegree = 0.01745329251994328;
// Word codes of the shipped APT vocabulary.
constexpr int kMsys = 1900, kFedrat = 1150, kRapid = 1151;

// One tool to write and what to expect of it. The integers go into the tool record, the twelve
// values are passed as they stand, and -939 marks a value that is not set.
struct Tool {
  int kind, subtype, machine;
  double p[12];
  std::vector<int> exact;  ///< The values that come back as written (from 0); P5 of turning and
                           ///< threading tools is derived from their angles.
};

// Holds edit slot 1 while a tool path is built in it. The constructor opens the slot for writing,
// Add appends statements, and ExportAndImport ends the writing, so no Add may follow it; FeedLines
// opens the slot again and belongs after the import. The header and the two reals carry the slot's
// position from call to call, which is why they are members.
class Written {
 public:
  Written() {
    const int slot = 1, state = kEditClsf;
    const std::string blank(kEditNameChars, ' ');
    int status = 0, opened = 0;
    ed01(&slot, blank.data(), &state, &status);
    ed04(&slot, &opened, &m_header, m_reals);
  }
  // Either pointer may be null when the statement does not use it: a GOTO has no record, a tool
  // path name has no values, and END-OF-PATH has neither.
  void Add(int type, const int* record, const double* values) {
    const int slot = 1;
    ed29(&slot, &m_header, m_reals, &type, record, values);
  }
  std::string ExportAndImport() {
    const int slot = 1;
    int status = 0;
    // The writing has to end before the export, so that the file is made from the finished slot.
    // The same file is then imported, so later reads see statements that have passed through text.
    // The returned string is that file's content.
    ed05(&slot, &m_header, m_reals, &status);
    const std::string path = test::TempPath("round.cls");
    const FSPEC file(path);
    const int replace = kEditExportReplace, type = CFI_TYPE_CLSF, clsf = kEditImportClsf;
    ed2090(&slot);
    ed2010(&file, &replace, &status);
    EXPECT_EQ(status, 0);
    ed2000(&file, &type, &clsf, &status);
    EXPECT_EQ(status, 0);
    return test::ReadFile(path);
  }
  // The kinds of the imported feed-rate lines, and the feed rate that each gives (-1 for none).
  std::vector<std::pair<int, double>> FeedLines() {
    const int slot = 1;
    int state = 0, kind = 0, status = 0;
    ed02(&slot, &state, &m_header, m_reals);
    ed06(&slot, &m_header, m_reals);
    std::vector<std::pair<int, double>> lines;
    for (;;) {
      EDIT_line_s text{};
      double number = 0;
      ed18(&slot, &m_header, m_reals, &kind, &text, &number);
      if (kind != kEditText) break;
      int line_kind = 0, position = 0;
      ed220(&text, &line_kind, &position);
      if (line_kind != kLineFeedRate && line_kind != kLineRapid) continue;
      // Only the first element becomes -1, the rest are zero. RAPID carries no number and leaves
      // it alone, so -1 in the result means that no feed rate was given.
      double values[11] = {-1};
      char name[kToolPathNameChars];
      int length = 0, result = -1;
      ed221(&slot, m_header.current, &line_kind, values, name, &length, &result);
      EXPECT_EQ(result, 1) << std::string(text.chars, text.length);
      lines.emplace_back(line_kind, values[0]);
    }
    ed03(&slot, &m_header, m_reals, &status);
    return lines;
  }

 private:
  EDIT_header_s m_header{};
  double m_reals[2] = {};
};

// Writes one statement after another, sends them through export and import, and compares what
// ed104 and ed185 decode with the values that went in.
TEST(ClsfRoundTrip, WrittenStatementsReadBackToTheDecimalsWritten) {
  ENV_set_variable("RIZED_APT_VOC", test::SourcePath("data/apt.voc").c_str());
  // Four decimals allow a rounding error of at most 0.00005, which is the tolerance used for the
  // tool values below.
  CP_set_clsf_decimal_place(4);
  const double a = 30 * kDegree, b = 20 * kDegree, c = 15 * kDegree;
  // The index lists leave out what cannot survive the text. The first turning tool has 0 as P5 but
  // is read back with 90 - 30 - 20 = 40 degrees, so index 4 is missing. A BUTTON tool's P2 of 3 is
  // written doubled as 6 and halved on reading, so it does count as exact.
  const std::vector<Tool> tools = {
      {kToolMill,
       0,
       1,
       {10, 2, 50, a, b, -939, -939, -939, -939, -939, -939, -939},
       {0, 1, 2, 3, 4}},
      {kToolMill,
       0,
       1,
       {10, 2, 50, a, b, 6, 7, -939, -939, 8, 9, 10.5},
       {0, 1, 2, 3, 4, 5, 6, 9, 10, 11}},
      {kToolDrill,
       0,
       2,
       {8, 0.5, 40, 0, 2 * a, 3, -939, -939, -939, -939, -939, -939},
       {0, 1, 2, 3, 4, 5}},
      {kToolTurn, 0, 2, {12, 0.8, a, b, 0, 6, -939, -939, -939, c, -939, -939}, {0, 1, 2, 3, 5, 9}},
      {kToolTurn, 1, 2, {12, 3, 0, 0, 0, 6, -939, -939, -939, c, -939, -939}, {0, 1, 5, 9}},
      {kToolTurn, 2, 2, {12, 0.8, a, b, 0, 6, 7, -939, -939, c, -939, -939}, {0, 1, 2, 3, 5, 6, 9}},
      {kToolGroove,
       0,
       2,
       {4, 0.2, 10, 3, a, 6, 7, -939, -939, b, -939, -939},
       {0, 1, 2, 3, 4, 5, 6, 9}},
      // A ring tool's angle P3 comes back cut to whole degrees (below).
      {kToolGroove,
       1,
       2,
       {4, 0.2, 30.6 * kDegree, 3, a, 6, 7, -939, -939, b, -939, -939},
       {0, 1, 3, 4, 5, 6, 9}},
      {kToolThread,
       0,
       2,
       {2, 0.1, a, a, 0, 6, 7, -939, -939, 1.5, -939, -939},
       {0, 1, 2, 3, 5, 6, 9}},
      {kToolThread, 2, 2, {2, 0.1, a, b, 0.3, 6, 7, -939, -939, 1.5, -939, -939}, {0, 1, 2, 3, 9}},
      // A wire's values are read into other places: only its diameter comes back as it was.
      {kToolWedm, 0, 1, {0.25, 3, 4, -939, -939, -939, -939, -939, -939, -939, -939, -939}, {0}},
      {kToolBarrel,
       0,
       1,
       {1, 2, 3, 4, 5, 6, 7, 8, -939, -939, -939, -939},
       {0, 1, 2, 3, 4, 5, 6, 7}},
      {kToolTCutter,
       0,
       1,
       {1, 2, 3, 4, 5, 6, -939, -939, -939, -939, -939, -939},
       {0, 1, 2, 3, 4, 5}},
  };
  Written written;
  CLSF_tool_path_s names{};
  names.name_length = 5;
  std::memcpy(names.name, "Rough", 5);
  written.Add(kClsfToolPath, reinterpret_cast<const int*>(&names), nullptr);
  const double frame[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  written.Add(kClsfFrame, nullptr, frame);
  for (const Tool& tool : tools) {
    int integers[kToolIntegers] = {};
    integers[kToolKind] = tool.kind, integers[kToolSubtype] = tool.subtype;
    // Side 2 and location 1 become the words RIGHT and INSIDE for the kinds that write them; kinds
    // that do not, such as a plain mill, ignore them.
    integers[kToolMachine] = tool.machine, integers[kToolSide] = 2, integers[kToolLocation] = 1;
    written.Add(kClsfToolData, integers, tool.p);
  }
  // The axis has length 1, as 0.36 + 0.64 = 1, and the numbers need no more decimals than are
  // written, so the checks below can compare exactly. GOTO without an axis uses the first three
  // values only.
  const double point[6] = {1, 2.5, -3, 0, 0.6, 0.8};
  written.Add(kClsfGoto, nullptr, point);
  written.Add(kClsfGotoWithAxis, nullptr, point);
  const double circle[11] = {1, 2, 3, 0, 0, 1, 5, 0, 0, 0, 0};
  written.Add(kClsfCircle, nullptr, circle);
  // A feed rate of zero is written as RAPID, not as FEDRAT/0.0000, so the two calls below give two
  // kinds of line.
  const double feed = 250, no_feed = 0;
  written.Add(kClsfFeedRate, nullptr, &feed);
  written.Add(kClsfFeedRate, nullptr, &no_feed);
  written.Add(kClsfEndOfPath, nullptr, nullptr);
  const std::string text = written.ExportAndImport();
  EXPECT_THAT(text, testing::HasSubstr("\nGOTO/1.0000,2.5000,-3.0000\n"));
  EXPECT_THAT(text, testing::HasSubstr("\nFEDRAT/250.0000\nRAPID\nEND-OF-PATH"));
  EXPECT_THAT(written.FeedLines(),
              ElementsAreArray({std::pair{kLineFeedRate, 250.0}, std::pair{kLineRapid, -1.0}}));
  EXPECT_THAT(text, testing::HasSubstr("\nMSYS/0.0000000,1.0000000,0.0000000,-1.0000000,"
                                       "0.0000000,0.0000000,0.0000000,0.0000000,1.0000000\n"));

  ed143();
  std::vector<int> states, major_words;
  std::size_t next_tool = 0;
  // A failed line stops the test at once and names its sequence number. The guard is well above
  // the 21 statements expected, so it matters only if the end is not reported.
  for (int result = 0, guard = 0; guard < 100; ++guard) {
    ed104(&result);
    ASSERT_EQ(result, 0) << "line " << edit.sequence;
    if (edit.state == kReadNoLine) break;
    states.push_back(edit.state);
    if (edit.state == kReadOther) major_words.push_back(edit.major_word);
    if (edit.state == kReadToolData) {
      // at() throws if more tool lines are read than were written, instead of reading past the
      // table.
      const Tool& tool = tools.at(next_tool++);
      int integers[19];
      double values[27] = {};
      const int draw = 0;
      const double size = 0;
      CLSF_display_s display{};
      ed185(integers, values, &draw, &display, nullptr, &size);
      EXPECT_EQ(integers[0], tool.kind);
      EXPECT_EQ(integers[18], tool.subtype);
      for (const int i : tool.exact) {
        EXPECT_NEAR(values[i], tool.p[i], 5e-5) << "tool " << next_tool << " P" << i + 1;
      }
      if (tool.kind == kToolGroove && tool.subtype == 1) {
        // P3 was written as 30.6 degrees; rounding to the nearest degree would give 31 and fail
        // here. The tolerance can be narrow because a whole number of degrees carries no rounding
        // from the text.
        EXPECT_NEAR(values[2], 30 * kDegree, 1e-12);
      }
    }
    if (edit.state == kReadGoto) {
      EXPECT_THAT(std::vector<double>(edit.values, edit.values + 3),
                  ElementsAreArray(point, point + 3));
    }
    if (edit.state == kReadGotoAxis) {
      EXPECT_THAT(std::vector<double>(edit.values, edit.values + 6), ElementsAreArray(point));
    }
    if (edit.state == kReadCircle) {
      EXPECT_THAT(std::vector<double>(edit.values, edit.values + 11), ElementsAreArray(circle));
    }
  }
  // TOOL PATH has a state of its own because the name came without a tool. MSYS, FEDRAT and RAPID
  // all read as kReadOther, so their major words are collected separately to tell them apart and
  // to check their order.
  std::vector<int> expected = {kReadToolPathAlone, kReadOther};
  expected.insert(expected.end(), tools.size(), kReadToolData);
  expected.insert(expected.end(),
                  {kReadGoto, kReadGotoAxis, kReadCircle, kReadOther, kReadOther, kReadEndOfPath});
  EXPECT_THAT(states, ElementsAreArray(expected));
  EXPECT_THAT(major_words, ElementsAre(kMsys, kFedrat, kRapid));
  EXPECT_EQ(edit.error_count, 0);
}

}  // namespace
