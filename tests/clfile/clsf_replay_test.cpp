/*
 * Replays CLSF statements from an edit slot and checks the motions, stored records and tools that
 * result. test::LoadSlot supplies the lines, ed143 starts the reading, and ed104 leaves one
 * decoded statement in the global edit block. ed182 and ed183 then take motions, ed184 and ed125
 * handle INDEX and COPY, and ed185 takes tool data. The first test also sends its motions to a
 * record file and reads them back through the mp cursors. Part of the result lands in globals such
 * as acom, mdcmt and machsp, so a statement must be read before it is taken.
 */
#include "qelutils/clfile/clsf_replay.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "korv/environment.h"
#include "korv/record_files.h"
#include "pending_errors.h"
#include "qelmath/acom.h"
#include "qelutils/clfile/boundary_records.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/edit_files.h"
#include "qelutils/clfile/record_streams.h"
#include "qelutils/clfile/shared_blocks.h"
#include "slot_text.h"
#include "support/files.h"

namespace {

using namespace Zanth::Boundary;
using testing::ElementsAre;

constexpr int kUnit = 11;
constexpr int kFileId = 60;

// Each test gets a new fixture object, so the motion and display blocks start from zero, while
// globals such as clsdat and edit outlive a test; the mode is therefore set again in SetUp.
class Replay : public testing::Test {
 protected:
  void SetUp() override {
    ENV_set_variable("RIZED_APT_VOC", test::SourcePath("data/apt.voc").c_str());
    clsdat.mode = kClsfGenerating;
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::copy(identity, identity + 9, m_motion.frame_rows);
    // These values can be recognised in the stored records: 250 comes back as the single real of
    // the first record, and the closing values 7 and 8 as the tenth and eleventh reals of the move
    // record.
    m_motion.feed = 250;
    m_motion.closing_values[0] = 7, m_motion.closing_values[1] = 8;
  }

  CLSF_motion_s m_motion{};
  CLSF_display_s m_display{};
};

TEST_F(Replay, MotionsAreDrawnIntoTheStreamAndReadBackThroughTheCursors) {
  test::LoadSlot({"GOTO/1,0,0,0,0,1", "GOTO/2,0,0,0,0,1", "GOTO/3,0,0,0,1,0", "FEDRAT/10"});
  int status = 0;
  fm01v(kUnit, kFileId, kRecordFileCreate, &status);
  std::array<int, 2> address = {-888, 0};
  int state = 2;
  mp001(&kUnit, &kFileId, address.data(), &state);
  int list[kCursorWords] = {}, stream[kCursorWords] = {};
  const int one = 1, two = 2, head_integers[1] = {1}, loop_integers[2] = {0, 0};
  const double head_reals[1] = {0}, loop_reals[1] = {0};
  mp110(&kUnit, address.data(), &one, &one, head_integers, head_reals, list);
  mp115(list, &two, &one, loop_integers, loop_reals, stream);

  ed143();
  int result = 0;
  ed104(&result);
  ASSERT_EQ(edit.state, kReadGotoAxis);
  double point[3] = {};
  const int draw = 1;
  // Only the first motion needs an ed104 before it; ed183 reads the following statement itself, so
  // the calls below stand next to each other.
  ed182(point, &status, &m_display, &m_motion, &draw, stream);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(acom[Zanth::Acom::kReplayRunning], 1);
  EXPECT_EQ(m_display.motion_kind, 1);
  // The length of a move runs from the point handed in to the point read before.
  const double handed_in[3] = {1, 3, 4};
  // From (1, 3, 4) to the point read before, (1, 0, 0), the length is sqrt(0 + 9 + 16) = 5.
  std::copy(handed_in, handed_in + 3, point);
  ed183(point, &m_display, &m_motion, &draw, stream);
  EXPECT_TRUE(test::PendingErrorCodes().empty());
  EXPECT_THAT(point, ElementsAre(2, 0, 0));
  EXPECT_EQ(m_motion.length, 5);
  ed183(point, &m_display, &m_motion, &draw, stream);
  // The axis turned; the motion is drawn all the same.
  EXPECT_THAT(test::PendingErrorCodes(), ElementsAre(kClsfIncorrectConeRecord));
  EXPECT_THAT(m_motion.axis, ElementsAre(0, 1, 0));
  // The statement that follows is FEDRAT, so ed183 reports the missing GOTO and the point stays at
  // (3, 0, 0). Looking at the pending errors does not empty them, which is why the cone error is
  // still listed first.
  ed183(point, &m_display, &m_motion, &draw, stream);
  EXPECT_THAT(test::PendingErrorCodes(), ElementsAre(kClsfIncorrectConeRecord, kClsfGotoMissing));
  EXPECT_THAT(point, ElementsAre(3, 0, 0));
  mp195(list, stream);
  mp190(list);
  mp005(&kUnit, &status);

  state = 0;
  mp001(&kUnit, &kFileId, address.data(), &state);
  int loop[kCursorWords] = {}, integers[8] = {};
  double reals[16] = {};
  mp010(&kUnit, address.data(), list, integers, reals);
  mp015(list, loop, integers, reals);
  std::vector<int> kinds;
  std::vector<std::vector<double>> data;
  mp035(loop, integers, reals);
  // The walk ends when the cursor is back at the loop head; the guard turns a chain that misses
  // the head into a failed comparison instead of an endless loop.
  for (int guard = 0; loop[kKind] != kLoopHead && guard < 20;
       ++guard, mp035(loop, integers, reals)) {
    kinds.push_back(loop[kKind]);
    data.emplace_back(reals, reals + loop[kRealCount]);
  }
  EXPECT_THAT(kinds, ElementsAre(5, 4, 3, 4, 3, 4));
  EXPECT_THAT(data[0], ElementsAre(250));
  EXPECT_THAT(data[1], ElementsAre(1, 0, 0, 0, 0, 1));
  EXPECT_THAT(data[2], ElementsAre(1, 0, 0, 0, 0, 1, 5, 0.01, 0.01, 7, 8, 0, 0, 0));
  EXPECT_THAT(data[5], ElementsAre(3, 0, 0, 0, 1, 0));
}

TEST_F(Replay, CopiesMoveTheMotionsTakenAndTheHeldBackSwitchKeepsThemOut) {
  test::LoadSlot({"INDEX/1", "GOTO/1,0,0", "INDEX/1,NOMORE", "COPY/1,TRANSL,0,0,5,1"});
  ed143();
  double point[3] = {};
  int status = 0, result = 0;
  const int draw = 0;
  std::vector<std::vector<double>> taken;
  // After ed125 has handled COPY, ed104 serves the GOTO between the two INDEX lines once more, and
  // ed182 returns it moved by the translation: (1, 0, 0) becomes (1, 0, 5).
  for (int guard = 0; guard < 20; ++guard) {
    ed104(&result);
    if (result != 0) continue;
    if (edit.state == kReadNoLine) break;
    if (edit.state == kReadOther) {
      if (edit.major_word == kWordIndex) ed184();
      if (edit.major_word == kWordCopy) ed125();
      continue;
    }
    ed182(point, &status, &m_display, &m_motion, &draw, nullptr);
    taken.emplace_back(m_motion.point, m_motion.point + 3);
  }
  EXPECT_THAT(taken, ElementsAre(ElementsAre(1, 0, 0), ElementsAre(1, 0, 5)));

  test::LoadSlot({"GOTO/4,4,4"});
  ed143();
  ed104(&result);
  edit.display_switch = 1;
  // A value that the statement cannot give, so an untouched motion block shows; the caller's point
  // is still filled with (4, 4, 4).
  m_motion.point[0] = -1;
  ed182(point, &status, &m_display, &m_motion, &draw, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(m_motion.point[0], -1);
  EXPECT_THAT(point, ElementsAre(4, 4, 4));
}

TEST_F(Replay, ToolsBecomeTheCurrentToolWithAnglesInRadians) {
  test::LoadSlot({"TLDATA/TURN,BUTTON,LEFT,INSIDE,Y,10,4,6,30", "TLDATA/WEDM,0.25,3,4",
                  "TLDATA/TURN,RIGHT,OUTSIDE,10,2,30,40,6"});
  ed143();
  int result = 0, tool[19] = {};
  double values[27] = {};
  values[15] = 5;  // the tool frame: origin (5, 0, 0), identity rows
  values[18] = values[22] = values[26] = 1;
  const int draw = 0;
  const double size = 2.5;
  ed104(&result);
  ed185(tool, values, &draw, &m_display, nullptr, &size);
  // The BUTTON line holds no such angles, so they follow from its sizes: 0.4 is 4 / 10, and the
  // third angle is pi/2 less the other two, pi/2 - a - (a + pi/2) = -2a. The written 4 is halved
  // to 2.
  const double a = std::asin(0.4);
  EXPECT_EQ(tool[0], 3);
  EXPECT_EQ(tool[18], 1);
  EXPECT_THAT(std::vector<double>(values, values + 6),
              ElementsAre(10, 2, a, a + std::numbers::pi / 2, -2 * a, 6));
  EXPECT_DOUBLE_EQ(values[9], 30 * 0.01745329251994328);
  EXPECT_EQ(mdcmt.integers[1], 3);
  EXPECT_EQ(mdcmt.integers[6], 1);
  EXPECT_EQ(mdcmt.integers[9], 1);
  for (int i : {0, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14}) EXPECT_EQ(mdcmt.integers[i], -939) << i;
  for (int i : {12, 13, 14}) EXPECT_EQ(mdcmt.reals[i], -939.0) << i;
  EXPECT_EQ(mdcmt.reals[1], 2);
  EXPECT_THAT(machsp.tool, ElementsAre(3, 1, 1, -939, 2));
  EXPECT_EQ(lathcs.frame.origin[0], 5);  // the "Y" flag takes the tool frame into the lathe frame
  EXPECT_EQ(edit.new_tool, 1);

  ed104(&result);
  ed185(tool, values, &draw, &m_display, nullptr, &size);
  // The size argument 2.5 lands in the third place, and the written 3 and 4 move to the sixth and
  // seventh. The angle is slightly below std::numbers::pi, which would fail this exact comparison.
  EXPECT_THAT(std::vector<double>(values, values + 7),
              ElementsAre(0.25, 0, 2.5, 0, 3.141592653589791, 3, 4));

  // A turning tool without its last angle keeps it unset.
  ed104(&result);
  ed185(tool, values, &draw, &m_display, nullptr, &size);
  EXPECT_EQ(values[9], -939.0);
  // Again pi/2 less the two written angles: 90 - 30 - 40 = 20 degrees.
  EXPECT_DOUBLE_EQ(values[4], std::numbers::pi / 2 - 70 * 0.01745329251994328);
}

}  // namespace
