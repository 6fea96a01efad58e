/*
 * Writes boundaries to a record file and reads them back through the walking, averaging, moving
 * and classifying calls. A boundary is a ring of loop heads under a list head, and each loop is a
 * ring of element records. Build writes one into a new file and returns the address of its start;
 * a test then opens the file, seeks that address with fm05 and starts reading there. Cursors and
 * the file position carry over between calls, so the order of seeks and reads matters.
 */
#include "qelutils/clfile/boundary_records.h"

#include <gmock/gmock.h>

#include <array>
#include <vector>

#include "korv/record_files.h"
#include "qelmath/planar.h"

namespace {

using namespace Zanth::Boundary;
using testing::ElementsAre;
using Point = std::array<double, 2>;

constexpr int kUnit = 3;
constexpr int kFileId = 21;

// Holds the end of an element but not its start, which is known only from the record before it in
// the loop.
struct Element {
  int kind = kLineElement;
  Point end;
  double radius = 0;
  int flags = 0;
};

void Open(int mode) {
  int status = -1;
  fm01v(kUnit, kFileId, mode, &status);
  // ASSERT_EQ returns from Open alone, so the caller goes on after a failed open.
  ASSERT_EQ(status, 0);
}

std::array<int, 2> Tell() {
  std::array<int, 2> address{};
  fm04(&kUnit, address.data());
  return address;
}

// Writes a boundary of closed loops at the start of a new file, and closes the file. Each loop
// names its elements by the points where they end; the first closes the loop.
std::array<int, 2> Build(const std::vector<std::vector<Element>>& loops) {
  Open(kRecordFileCreate);
  // Taken before ba900 writes, so this is the address of the list head.
  const auto start = Tell();
  int list[kCursorWords] = {};
  const int none = 0;
  ba900(&kUnit, &none, nullptr, list);
  for (const auto& elements : loops) {
    int loop[kCursorWords] = {}, links[4] = {};
    const int four = 4;
    ba910(list, &four, &none, links, nullptr, loop);
    for (const Element& element : elements) {
      const int integers[2] = {7, element.flags};
      const double reals[3] = {element.end[0], element.end[1], element.radius};
      const int two = 2, three = 3;
      ba912(loop, &element.kind, &two, &three, integers, reals);
    }
    ba911(list, loop);
  }
  ba901(list);
  int status = -1;
  fm02(&kUnit, &status);
  EXPECT_EQ(status, 0);
  return start;
}

// The first record's end is the corner where a walk begins: (0, 0) to (2, 0) is walked first and
// (0, 2) to (0, 0) last.
const std::vector<Element> kSquare = {
    {.end = {0, 0}}, {.end = {2, 0}}, {.end = {2, 2}}, {.end = {0, 2}}};
const std::vector<Element> kTriangle = {{.end = {5, 5}}, {.end = {6, 5}}, {.end = {5, 6}}};

struct Walked {
  Point start, end;
  int status;
};

std::vector<Walked> Walk(const std::array<int, 2>& start) {
  Open(kRecordFileOpen);
  fm05(&kUnit, start.data());
  int list[kCursorWords] = {}, element_cursor[kCursorWords] = {};
  double head_reals[1] = {}, point[3] = {}, element[11] = {};
  int integers[4] = {}, previous[4] = {};
  ba850(&kUnit, list, element_cursor, head_reals);
  std::vector<Walked> walked;
  // The call that sets kWalked also delivers the last element, so recording comes before the next
  // test of state. The limit of 50 ends a walk that never gets round.
  for (int state = kLoopStart; state != kWalked && walked.size() < 50;) {
    int status = -1;
    ba855(list, element_cursor, integers, point, previous, element, &status, &state);
    walked.push_back({{element[0], element[1]}, {element[5], element[6]}, status});
  }
  return walked;
}

// Compares points exactly, which suits line ends, as they are stored values; computed arc ends
// need a tolerance.
MATCHER_P2(Runs, from, to, "") { return arg.start == from && arg.end == to && arg.status == 0; }

TEST(BoundaryRecords, AReopenedBoundaryGivesEveryElementOnceLoopByLoop) {
  const auto start = Build({kSquare, kTriangle});
  EXPECT_THAT(Walk(start),
              ElementsAre(Runs(Point{0, 0}, Point{2, 0}), Runs(Point{2, 0}, Point{2, 2}),
                          Runs(Point{2, 2}, Point{0, 2}), Runs(Point{0, 2}, Point{0, 0}),
                          Runs(Point{5, 5}, Point{6, 5}), Runs(Point{6, 5}, Point{5, 6}),
                          Runs(Point{5, 6}, Point{5, 5})));

  // The list runs through its loop heads and back to the head both ways.
  int list[kCursorWords] = {}, kind = -1;
  double none[1];
  // Walk left the file open, so a seek is enough here.
  fm05(&kUnit, start.data());
  ba800(&kUnit, list, none);
  std::vector<int> forward, backward;
  for (int i = 0; i < 3; ++i) {
    ba802(list, &kind);
    forward.push_back(kind);
  }
  // The forward steps ended on the list head, so three steps back go round the same ring.
  for (int i = 0; i < 3; ++i) {
    ba807(list, &kind);
    backward.push_back(kind);
  }
  EXPECT_THAT(forward, ElementsAre(kLoopHead, kLoopHead, kListHead));
  EXPECT_THAT(backward, ElementsAre(kLoopHead, kLoopHead, kListHead));
}

TEST(BoundaryRecords, TheMeanMovesByMinusTheOffset) {
  const auto start = Build({kSquare});
  Open(kRecordFileOpen);
  double mean[2] = {};
  fm05(&kUnit, start.data());
  ba604(&kUnit, mean);
  EXPECT_THAT(mean, ElementsAre(1, 1));

  const double offset[2] = {0.5, -3};
  // ba604 and ba605 start at the current file position, so each call gets its own seek to the list
  // head.
  fm05(&kUnit, start.data());
  ba605(&kUnit, offset);
  fm05(&kUnit, start.data());
  ba604(&kUnit, mean);
  // The offset is subtracted: 1 - 0.5 and 1 + 3.
  EXPECT_THAT(mean, ElementsAre(0.5, 4));
  EXPECT_THAT(Walk(start)[1], Runs(Point{1.5, 3}, Point{1.5, 5}));
}

TEST(BoundaryRecords, AListWithoutALoopHasTheMeanZero) {
  const auto start = Build({});
  Open(kRecordFileOpen);
  // Starting from 9 shows that ba604 writes the zeros itself.
  double mean[2] = {9, 9};
  fm05(&kUnit, start.data());
  ba604(&kUnit, mean);
  EXPECT_THAT(mean, ElementsAre(0, 0));
}

TEST(BoundaryRecords, AnArcIsBuiltFromItsStartAndItsRecord) {
  // A half turn counter-clockwise from (2, 0) to (0, 0) about (1, 0), then a line back.
  const auto start = Build({{{.end = {2, 0}}, {.kind = kArcElement, .end = {0, 0}, .radius = 1}}});
  const auto walked = Walk(start);
  ASSERT_EQ(walked.size(), 2u);
  // The arc is the second record but the first element walked: the first record only gives its
  // start, and that record's line closes the loop.
  EXPECT_EQ(walked[0].start, (Point{2, 0}));
  EXPECT_NEAR(walked[0].end[0], 0, 1e-12);
  EXPECT_NEAR(walked[0].end[1], 0, 1e-12);
  EXPECT_EQ(walked[0].status, Zanth::Math::kArcBuilt);
  EXPECT_THAT(walked[1], Runs(Point{0, 0}, Point{2, 0}));
}

TEST(BoundaryRecords, ElementReadsPassOverSkippedRecordsAndTellOfLoops) {
  const auto start = Build({{{.end = {1, 1}},
                             {.kind = kSkippedRecord, .end = {8, 8}},
                             {.end = {9, 9}, .flags = kSkippedElementBit},
                             {.kind = kArcElement, .end = {2, 2}, .radius = 1}},
                            {{.kind = kSkippedRecord, .end = {3, 3}}}});
  Open(kRecordFileOpen);
  int list[kCursorWords] = {}, element_cursor[kCursorWords] = {};
  double head_reals[1] = {}, reals[3] = {};
  int integers[4] = {}, kind = -1, passed = 0;
  fm05(&kUnit, start.data());
  ba850(&kUnit, list, element_cursor, head_reals);

  ba863(element_cursor, &kind, integers, reals, &passed);
  EXPECT_EQ(kind, kLineElement);
  EXPECT_THAT(reals, ElementsAre(1, 1, 0));
  // Passes over the skipped kind and the line with kSkippedElementBit, landing on the arc. passed
  // stays 0 until a read goes by the loop head.
  ba863(element_cursor, &kind, integers, reals, &passed);
  EXPECT_EQ(kind, kArcElement);
  EXPECT_EQ(passed, 0);
  ba863(element_cursor, &kind, integers, reals, &passed);
  EXPECT_EQ(kind, kLineElement);  // round the loop again
  EXPECT_EQ(passed, 1);

  // A loop of skipped records only ends on its head after one circuit.
  int second[kCursorWords] = {};
  // The list cursor stood on the first loop, so one step brings the head of the second.
  ba802(list, &kind);
  ASSERT_EQ(kind, kLoopHead);
  ba810(list, second);
  passed = 0;
  ba863(second, &kind, integers, reals, &passed);
  EXPECT_EQ(kind, kLoopHead);
  EXPECT_EQ(passed, 1);
}

TEST(BoundaryRecords, ElementsAreClassifiedAndTheirEndsTaken) {
  const auto start = Build({{{.end = {1, 1}},
                             {.kind = kArcElement, .end = {2, 2}, .radius = 1},
                             {.kind = kArcElement, .end = {3, 3}, .radius = -1}}});
  Open(kRecordFileOpen);
  int list[kCursorWords] = {}, element_cursor[kCursorWords] = {};
  double head_reals[1] = {}, reals[7] = {}, element[11] = {};
  int integers[4] = {}, element_integers[4] = {}, element_class = -1, passed = 0, first = 1;
  fm05(&kUnit, start.data());
  ba850(&kUnit, list, element_cursor, head_reals);
  std::vector<int> classes;
  std::vector<Point> ends;
  for (int i = 0; i < 3; ++i) {
    // The class belongs to the record read, the end to the record after it: the line at (1, 1)
    // answers (2, 2), and the third goes round the loop to (1, 1). A positive radius gives the
    // counter-clockwise class, a negative one the clockwise class.
    ba866(element_cursor, integers, reals, element_integers, element, &element_class, &passed,
          &first);
    classes.push_back(element_class);
    ends.push_back({element[3], element[4]});
  }
  EXPECT_EQ(first, 0);
  EXPECT_THAT(classes, ElementsAre(kLineClass, kCounterClockwiseArcClass, kClockwiseArcClass));
  EXPECT_THAT(ends, ElementsAre(Point{2, 2}, Point{3, 3}, Point{1, 1}));

  // Other kinds keep their further reals at 7 to 10; the moves may overlap.
  int shifted[kCursorWords] = {kShiftedArcElement};
  double r[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ba865(shifted, r, &element_class);
  EXPECT_THAT(std::vector(r + 7, r + 11), ElementsAre(5, 6, 7, 8));
  EXPECT_EQ(element_class, kCounterClockwiseArcClass);
  int other[kCursorWords] = {99};
  double s[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // For this kind reals 4 to 7 move instead, overlapping at place 7 only, and the class is that of
  // a line.
  ba865(other, s, &element_class);
  EXPECT_THAT(std::vector(s + 7, s + 11), ElementsAre(4, 5, 6, 7));
  EXPECT_EQ(element_class, kLineClass);
}

TEST(BoundaryRecords, AnchorsAdvanceAndLinksAreRewritten) {
  Open(kRecordFileCreate);
  const auto anchor = Tell();
  ba001(&kUnit, anchor.data());
  const auto first_end = Tell();
  ba002(&kUnit, anchor.data());
  const auto second_end = Tell();
  fm05(&kUnit, anchor.data());
  int words[7] = {};
  const int seven = 7;
  // One count and three addresses of two words each. ba002 has raised the count to 1 and put the
  // position after its own write into the last address.
  fm11(&kUnit, &seven, words);
  // {c + 1, L, P, N}: L was the first end, P the anchor itself.
  EXPECT_THAT(words, ElementsAre(1, first_end[0], first_end[1], anchor[0], anchor[1], second_end[0],
                                 second_end[1]));

  // Words 5-6 take the file position; the old ones are answered.
  int old[2] = {};
  // This seek sets the position ba015 is to store. It equals the address already in words 5 and 6,
  // so the anchor keeps its contents.
  fm05(&kUnit, second_end.data());
  ba015(&kUnit, anchor.data(), old);
  EXPECT_THAT(old, ElementsAre(second_end[0], second_end[1]));
  EXPECT_EQ(Tell(), second_end);

  // ba008 follows the address in words 1-2 (the first end, where ba002 wrote two zeros).
  const int value = 44;
  // The value goes into the second word of the pair; the first keeps its 0.
  ba008(&kUnit, anchor.data(), &value);
  fm05(&kUnit, first_end.data());
  int pair[2] = {-1, -1};
  const int two = 2;
  fm11(&kUnit, &two, pair);
  EXPECT_THAT(pair, ElementsAre(0, 44));
}

}  // namespace
