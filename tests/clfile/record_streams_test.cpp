/*
 * Writes a small display stream into a record file and reads it back through cursors, forward,
 * backward and by address. WriteStream builds the file and closes it; the tests open it again at
 * the returned address, place a list cursor on the list head with mp010 and derive a loop cursor
 * from it with mp015 before they walk the loop. A cursor is an array of ints that carries the
 * header of the record it stands on, so kind and counts are read from there. The reads reuse the
 * same data buffers, so results are taken out before the next call.
 */
#include "qelutils/clfile/record_streams.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <vector>

#include "korv/record_files.h"
#include "qelutils/clfile/boundary_records.h"

namespace {

using namespace Zanth::Boundary;
using testing::ElementsAre;

constexpr int kUnit = 5;
constexpr int kFileId = 38;

struct Read {
  int kind;
  std::vector<int> integers;
  std::vector<double> reals;
};

// Cuts the buffers to the counts in the cursor. The integer count of a head includes its link
// words, 2 for a list head and 4 for a loop head, which `links` takes off: the loop head written
// with 7 and 8 counts 6, and 6 - 4 leaves these two.
Read Take(const int* cursor, const int* integers, const double* reals, int links = 0) {
  return {cursor[kKind], std::vector(integers, integers + cursor[kIntegerCount] - links),
          std::vector(reals, reals + cursor[kRealCount])};
}

// A display stream: a list head with one integer and one real, then one loop with a tool record,
// a motion and a state record that the replay would write.
std::array<int, 2> WriteStream() {
  int status = 0;
  fm01v(kUnit, kFileId, kRecordFileCreate, &status);
  std::array<int, 2> address = {-888, 0};
  int state = 2;
  mp001(&kUnit, &kFileId, address.data(), &state);
  int list[kCursorWords] = {}, loop[kCursorWords] = {};
  const int one = 1, two = 2, head_integers[1] = {42}, loop_integers[2] = {7, 8};
  const double head_reals[1] = {0.5}, loop_reals[1] = {1.5};
  mp110(&kUnit, address.data(), &one, &one, head_integers, head_reals, list);
  mp115(list, &two, &one, loop_integers, loop_reals, loop);

  // m3347 and m3348 compare with the last value written and update it, so a repeated tool or state
  // adds no record. Both start at 0, which differs from tool 3 and state 1.
  int last_tool = 0, last_state = 0;
  const int tool = 3, motion = 2, moving = 2, cutting = 1, value = 9;
  m3347(loop, &tool, &last_tool);
  m3347(loop, &tool, &last_tool);  // the same tool again writes nothing
  const int motion_kind = 2, three = 3, none = 0;
  const double point[3] = {1, 2, 3};
  m6150(loop, &motion_kind, &none, &three, nullptr, point);
  const double state_reals[4] = {4, 5, 6, 7};
  m3348(loop, &motion, &moving, &last_state, state_reals, &value);  // counts as 0: nothing
  m3348(loop, &motion, &cutting, &last_state, state_reals, &value);
  EXPECT_EQ(last_tool, 3);
  EXPECT_EQ(last_state, 1);
  mp195(list, loop);
  mp190(list);
  mp005(&kUnit, &status);
  EXPECT_EQ(status, 0);
  return address;
}

TEST(RecordStreams, AReplayIsReadBackThroughTheCursors) {
  auto address = WriteStream();
  int state = 0;
  mp001(&kUnit, &kFileId, address.data(), &state);
  EXPECT_EQ(state, 2);
  int list[kCursorWords] = {}, loop[kCursorWords] = {}, integers[8] = {};
  double reals[8] = {};
  mp010(&kUnit, address.data(), list, integers, reals);
  const Read head = Take(list, integers, reals, 2);
  EXPECT_THAT(head.integers, ElementsAre(42));
  EXPECT_THAT(head.reals, ElementsAre(0.5));

  mp015(list, loop, integers, reals);
  const Read loop_head = Take(loop, integers, reals, 4);
  EXPECT_EQ(loop_head.kind, kLoopHead);
  EXPECT_THAT(loop_head.integers, ElementsAre(7, 8));
  EXPECT_THAT(loop_head.reals, ElementsAre(1.5));

  std::vector<int> kinds;
  std::vector<std::vector<double>> data;
  // The loop is a ring: three records, then its head again. The repeated tool and the state that
  // counts as 0 have left no trace.
  for (int i = 0; i < 4; ++i) {
    mp035(loop, integers, reals);
    const Read record = Take(loop, integers, reals, loop[kKind] == kLoopHead ? 4 : 0);
    kinds.push_back(record.kind);
    data.push_back(record.reals);
  }
  EXPECT_THAT(kinds, ElementsAre(16, 2, 29, kLoopHead));
  EXPECT_THAT(data[1], ElementsAre(1, 2, 3));
  EXPECT_THAT(data[2], ElementsAre(4, 5, 6, 7));

  // Backward through the loop mirrors the walk forward.
  std::vector<int> back;
  for (int i = 0; i < 3; ++i) {
    mp040(loop, integers, reals);
    back.push_back(loop[kKind]);
  }
  EXPECT_THAT(back, ElementsAre(29, 2, 16));

  // Rewriting a record in place.
  int motion[2] = {};
  // The walk back ended on the tool record, kind 16, so one step on is the motion, whose address
  // mp100 notes.
  mp020(loop, integers, reals);
  mp100(loop, motion);
  const double moved[3] = {-1, -2, -3};
  const int reals_only = 2;
  // The value 2 rewrites the reals alone, so no integers are handed over.
  mp140(&kUnit, motion, &reals_only, nullptr, moved);
  // mp105 moves the cursor to the address and brings just the header; the data comes with mp045.
  mp105(loop, motion);
  EXPECT_EQ(loop[kKind], 2);
  mp045(loop, motion, integers, reals);
  EXPECT_THAT(std::vector(reals, reals + 3), ElementsAre(-1, -2, -3));
}

TEST(RecordStreams, ARecordIsLinkedInBetweenTwoOthers) {
  auto address = WriteStream();
  int state = 0;
  mp001(&kUnit, &kFileId, address.data(), &state);
  int list[kCursorWords] = {}, loop[kCursorWords] = {}, integers[8] = {};
  double reals[8] = {};
  // A second list after the first, where the first one's end address points.
  std::array<int, 2> second_list = {-888, 0};
  mp001(&kUnit, &kFileId, second_list.data(), &state);
  const int one_mark = 1, marks[1] = {77};
  const double mark[1] = {2.5};
  mp110(&kUnit, second_list.data(), &one_mark, &one_mark, marks, mark, list);
  mp190(list);

  mp010(&kUnit, address.data(), list, integers, reals);
  mp015(list, loop, integers, reals);
  int first[2] = {}, second[2] = {};
  mp035(loop, integers, reals);
  mp100(loop, first);
  mp035(loop, integers, reals);
  mp100(loop, second);

  int other[kCursorWords] = {};
  const int kind = 5, one = 1, none = 0, feed[1] = {1};
  // The new record is placed by the addresses of its two neighbours, whatever the loop cursor
  // stands on. It has one integer and no reals, hence the null pointer.
  mp145(list, other, first, second, &kind, &one, &none, feed, nullptr);
  mp045(loop, first, integers, reals);
  std::vector<int> kinds;
  // Each kind is noted before the step, so the cursor ends one record past the motion, on the
  // state record. From there two steps back reach the new record.
  for (int i = 0; i < 3; ++i) {
    kinds.push_back(loop[kKind]);
    mp035(loop, integers, reals);
  }
  EXPECT_THAT(kinds, ElementsAre(16, 5, 2));
  // The successor links back to the new record.
  mp040(loop, integers, reals);
  mp040(loop, integers, reals);
  EXPECT_EQ(loop[kKind], 5);
  EXPECT_THAT(std::vector(integers, integers + 1), ElementsAre(1));

  // The new record went to the end of the file: the second list is as it was.
  int next[kCursorWords] = {};
  mp010(&kUnit, second_list.data(), next, integers, reals);
  EXPECT_EQ(next[kKind], kListHead);
  // One integer and two links. The count is asserted because Take subtracts the links from it, and
  // a count below 2 would give a range that ends before it begins.
  ASSERT_EQ(next[kIntegerCount], 3);
  EXPECT_THAT(Take(next, integers, reals, 2).integers, ElementsAre(77));
  EXPECT_THAT(Take(next, integers, reals).reals, ElementsAre(2.5));
}

TEST(RecordStreams, CursorsGoByAddressBackwardAndFromOneCursorToAnother) {
  auto address = WriteStream();
  int state = 0;
  mp001(&kUnit, &kFileId, address.data(), &state);
  int list[kCursorWords] = {}, loop[kCursorWords] = {}, integers[8] = {};
  double reals[8] = {};
  mp010(&kUnit, address.data(), list, integers, reals);
  int head[2] = {}, loop_head[2] = {};
  mp100(list, head);

  // Along the list: the loop head without its four links, the list head without its two.
  mp020(list, integers, reals);
  mp100(list, loop_head);
  EXPECT_THAT(Take(list, integers, reals, 4).integers, ElementsAre(7, 8));
  mp020(list, integers, reals);
  EXPECT_EQ(list[kKind], kListHead);
  EXPECT_THAT(Take(list, integers, reals, 2).integers, ElementsAre(42));
  // The list ring has two records, its head and one loop head, so backward and forward lead to the
  // same neighbour.
  mp025(list, integers, reals);
  EXPECT_EQ(list[kKind], kLoopHead);
  EXPECT_THAT(Take(list, integers, reals, 4).integers, ElementsAre(7, 8));

  mp090(list);
  int back[2] = {};
  mp100(list, back);
  EXPECT_THAT(back, ElementsAre(head[0], head[1]));
  mp015(list, loop, integers, reals);
  int tool[2] = {}, motion[2] = {};
  mp035(loop, integers, reals);
  mp100(loop, tool);
  mp035(loop, integers, reals);
  mp100(loop, motion);
  int other[kCursorWords] = {};
  std::copy_n(list, kCursorWords, other);
  mp030(other, tool, integers, reals);
  EXPECT_EQ(other[kKind], 16);
  EXPECT_THAT(Take(other, integers, reals).integers, ElementsAre(3));

  // A cursor handed the loop head by another walks that loop from the record at address 2.
  int handed[kCursorWords] = {};
  mp050(list, handed, motion, loop_head, integers, reals);
  EXPECT_THAT(std::vector(handed + kHead, handed + kHead + 2),
              ElementsAre(loop_head[0], loop_head[1]));
  EXPECT_THAT(Take(handed, integers, reals).reals, ElementsAre(1, 2, 3));
  std::vector<int> kinds;
  for (int i = 0; i < 3; ++i) {
    mp035(handed, integers, reals);
    kinds.push_back(handed[kKind]);
  }
  EXPECT_THAT(kinds, ElementsAre(29, kLoopHead, 16));

  // A header written over the current record.
  mp045(loop, motion, integers, reals);
  int header[kHeaderWords];
  // The header is copied whole and just the kind is changed, so the counts stay valid. The other
  // cursor then reads the new kind from the record, with the reals untouched.
  std::copy_n(loop, kHeaderWords, header);
  header[kKind] = 4;
  m3314(loop, header);
  mp045(other, motion, integers, reals);
  EXPECT_EQ(other[kKind], 4);
  EXPECT_THAT(Take(other, integers, reals).reals, ElementsAre(1, 2, 3));
}

}  // namespace
