/*
 * Plays tool-path statements held in the shared `edit` block, updating the caller's display and
 * motion and, when drawing is on, writing display records. ed182 plays a position and marks the
 * replay as running; ed183 plays a move that ends at the GOTO read after it, and falls back to
 * ed182 when no replay is running. ed185 turns the numbers of a tool statement into tool values in
 * radians and fills the shared tool blocks. It also raises edit.new_tool, which ed182 passes to
 * the display once and clears.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "clsf/cl_values.h"
#include "clsf/fault.h"
#include "clsf/tool_block.h"
#include "qelmath/acom.h"
#include "qelmath/frames.h"
#include "qelmath/planar.h"
#include "qelmath/tolerance.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/clsf_replay.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/record_streams.h"
#include "qelutils/clfile/shared_blocks.h"

namespace {

using Zanth::Clsf::Fault;
using Zanth::Clsf::kRadiansPerDegree;

// Slightly below the kHalfTurn used in ToolValues, differing in the last digit, so the two
// constants are not interchangeable.
constexpr double kWireAngle = 3.141592653589791;
constexpr double kMoveTolerance = 0.01;

// The kind tells how many reals the record carries: 3 for a motion, 14 for a move, 6 for a motion
// with axis, 1 for a feed.
enum DisplayRecord : int {
  kMotionRecord = 2,
  kMoveRecord = 3,
  kMotionAxisRecord = 4,
  kFeedRecord = 5
};

bool Replaying() { return acom[Zanth::Acom::kReplayRunning] > 0; }

// The point and axis moved by the reader's active copies; the axis is only turned.
void ThroughCopies(double* point, double* axis) {
  // Either pointer may be null. The mapping is done in place, so a caller that still needs the
  // unmapped values must take them first.
  if (edit.copies <= 0) return;
  if (point) h956(point, edit.transformation, point);
  if (axis) h100(axis, edit.transformation, axis);
}

void WriteFeed(int* stream, const CLSF_motion_s& motion) {
  // A feed is written when it is the first or differs from the last one written. The flag is
  // tested first because last_feed means nothing until a feed has gone out.
  if (ptpdis.feed_written && h805(motion.feed, ptpdis.last_feed) == 1) return;
  const int kind = kFeedRecord, n = 1, m = 1, one = 1;
  m6150(stream, &kind, &n, &m, &one, &motion.feed);
  ptpdis.last_feed = motion.feed;
  ptpdis.feed_written = 1;
}

// The motion record of a point, and of its axis when there is one, in the tool frame.
void WriteMotion(int* stream, const CLSF_motion_s& motion, const double* point,
                 const double* axis) {
  // The feed record goes before the motion it applies to.
  WriteFeed(stream, motion);
  double reals[6];
  m513(motion.frame_origin, motion.frame_rows, point, reals);
  if (axis) h100(axis, motion.frame_rows, reals + 3);
  const int kind = axis ? kMotionAxisRecord : kMotionRecord, n = 0, m = axis ? 6 : 3;
  m6150(stream, &kind, &n, &m, nullptr, reals);
}

double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

void ed182(double* point, int* status, CLSF_display_s* display, CLSF_motion_s* motion,
           const int* draw, int* stream) {
  *status = 0;
  // The caller's point and last_position get the position as programmed. The copies'
  // transformation is applied further down to `p` and `axis`, which go to the motion and its
  // record.
  std::copy(edit.values, edit.values + 3, point);
  std::copy(edit.values, edit.values + 3, edit.last_position);
  acom[Zanth::Acom::kReplayRunning] = 1;
  edit.motion_kind = edit.state / 2;
  // With display_switch above zero the position is still recorded, but status stays 0 and neither
  // the motion nor a record is written.
  if (edit.display_switch <= 0) {
    *status = 1;
    double p[3], axis[3];
    std::copy(edit.values, edit.values + 3, p);
    std::copy(edit.values + 3, edit.values + 6, axis);
    ThroughCopies(p, axis);
    const bool with_axis = edit.state == kReadGotoAxis;
    display->motion_kind = with_axis ? 1 : 0;
    std::copy(p, p + 3, motion->point);
    // A GOTO without an axis leaves the motion's earlier axis in force.
    if (with_axis) std::copy(axis, axis + 3, motion->axis);
    if (*draw == 1) WriteMotion(stream, *motion, p, with_axis ? axis : nullptr);
  }
  if (edit.new_tool != 0 && edit.tool_switch == 1) {
    edit.new_tool = 0;
    display->new_tool = 1;
    motion->tool_sequence = edit.tool_sequence;
  }
}

void ed183(double* point, CLSF_display_s* display, CLSF_motion_s* motion, const int* draw,
           int* stream) {
  // ed104 brings the next statement into edit.values, so the values of the current one are saved
  // before the call.
  double before[6];
  std::copy(edit.values, edit.values + 6, before);
  double current_axis[3], passed[3];
  std::copy(motion->axis, motion->axis + 3, current_axis);
  std::copy(point, point + 3, passed);

  int result = 0;
  ed104(&result);
  if (result != 0) return;
  if (edit.state != kReadGoto && edit.state != kReadGotoAxis) return Fault(kClsfGotoMissing);
  const bool with_axis = edit.state == kReadGotoAxis;
  // Both tool axes must make the same angle with the saved axis. With (0,0,1) saved, going from
  // (0.6,0,0.8) to (0,0.6,0.8) passes, as both products are 0.8.
  if (with_axis && !eqz(Dot(edit.values + 3, before + 3) - Dot(current_axis, before + 3))) {
    Fault(kClsfIncorrectConeRecord);
  }
  // A move needs a start point. Without a running replay the GOTO just read is played as a first
  // position instead.
  if (!Replaying()) {
    Fault(kClsfGotoMissing);
    int status = 0;
    return ed182(point, &status, display, motion, draw, stream);
  }
  // Must come before the copies are applied, since ThroughCopies changes edit.values in place and
  // `point` is the unmapped start of the next move.
  std::copy(edit.values, edit.values + 3, point);
  std::copy(edit.values, edit.values + 3, edit.last_position);
  if (edit.display_switch <= 0) {
    double previous[3], previous_axis[3], axis[3];
    std::copy(before, before + 3, previous);
    std::copy(before + 3, before + 6, previous_axis);
    std::copy(edit.values + 3, edit.values + 6, axis);
    if (edit.copies > 0) {
      ThroughCopies(edit.values, nullptr);
      ThroughCopies(previous, previous_axis);
      ThroughCopies(nullptr, axis);
    }
    std::copy(previous, previous + 3, motion->previous_point);
    std::copy(previous_axis, previous_axis + 3, motion->previous_axis);
    // Distance from the point on entry to the saved one, both before any copies: (3,4,0) and
    // (0,0,0) give 5.
    const double d[3] = {passed[0] - before[0], passed[1] - before[1], passed[2] - before[2]};
    motion->length = std::sqrt(Dot(d, d));
    std::copy(edit.values, edit.values + 3, motion->point);
    if (with_axis) std::copy(edit.values + 3, edit.values + 6, motion->axis);
    if (*draw == 1) {
      // Layout: previous point, previous axis, length, the tolerance twice, two closing values,
      // three move values. The end point follows as a motion record of its own.
      double move[14];
      m513(motion->frame_origin, motion->frame_rows, previous, move);
      h100(previous_axis, motion->frame_rows, move + 3);
      move[6] = motion->length;
      move[7] = move[8] = kMoveTolerance;
      std::copy(motion->closing_values, motion->closing_values + 2, move + 9);
      std::copy(motion->move_values, motion->move_values + 3, move + 11);
      const int kind = kMoveRecord, n = 0, m = 14;
      m6150(stream, &kind, &n, &m, nullptr, move);
      WriteMotion(stream, *motion, edit.values, with_axis ? axis : nullptr);
    }
  }
  if (edit.end_flag > 0) {
    edit.end_flag = 0;
    display->running = 0;
  }
}

namespace {

double Radians(double degrees) { return degrees * kRadiansPerDegree; }
// An angle that was not given stays unset.
double RadiansOrUnset(double degrees) {
  // The unset mark is compared exactly and passed on, since scaling it would make it look like a
  // real angle.
  return degrees == kClsfUnset ? kClsfUnset : Radians(degrees);
}

// The tool values P1 to P12 in `p[1]` to `p[12]` from the numbers as written, `r[1]` to `r[12]`.
void ToolValues(int kind, int subtype, const double* r, double size, double* p) {
  // ed185 has already copied `r` into `p`, so each case sets only the values that differ; the rest
  // stay as written.
  constexpr double kHalfTurn = 3.141592653589793, kQuarterTurn = kHalfTurn / 2;
  switch (kind) {
    case kToolDrill:
      p[4] = 0.0, p[5] = Radians(r[4]), p[6] = r[5];
      break;
    case kToolTurn:
      if (subtype == 0 || subtype == 2) {
        p[3] = Radians(r[3]), p[4] = Radians(r[4]), p[6] = r[5];
        if (subtype == 2)
          p[7] = r[6], p[10] = RadiansOrUnset(r[7]);
        else
          p[10] = RadiansOrUnset(r[6]);
        // The three angles add up to 90 degrees: 5 and 35 as written leave 50.
        p[5] = kQuarterTurn - p[3] - p[4];
      } else if (subtype == 1) {
        p[10] = RadiansOrUnset(r[4]), p[6] = r[3];
        // The angle `a` comes from the ratio of the second number to the first. P5 keeps the
        // 90-degree sum, since 90 - a - (a + 90) is -2a, and P2 becomes half the written number.
        const double a = h055(r[2] / r[1]);
        p[3] = a, p[4] = a + kQuarterTurn, p[5] = -2 * a, p[2] = r[2] / 2;
      }
      break;
    case kToolGroove:
      if (subtype == 0) p[5] = Radians(r[5]);
      if (subtype == 1) {
        // A ring tool's numbers are in another order: the third goes to P4, the fourth to P5 and
        // the fifth to P3, cut to whole degrees, so 12.7 counts as 12.
        p[4] = r[3], p[5] = Radians(r[4]), p[3] = Radians(std::trunc(r[5]));
      }
      p[10] = Radians(r[6]), p[6] = r[7], p[7] = r[8];
      break;
    case kToolThread:
      if (subtype == 0) {
        p[3] = Radians(r[3]), p[4] = Radians(r[4]), p[6] = r[5], p[7] = r[6], p[10] = r[7];
        // Here the angles add up to 180 degrees: 60 and 60 leave 60.
        p[5] = kHalfTurn - p[3] - p[4];
      } else if (subtype == 1 || subtype == 2) {
        p[3] = Radians(r[3]), p[4] = Radians(r[4]), p[10] = r[8];
      }
      break;
    case kToolWedm:
      p[2] = 0.0, p[3] = size, p[4] = 0.0, p[5] = kWireAngle, p[6] = r[2], p[7] = r[3];
      break;
    case kToolBarrel:
    case kToolTCutter:
      break;
    default:
      p[4] = Radians(r[4]), p[5] = Radians(r[5]);
      break;
  }
}

}  // namespace

void ed185(int* tool, double* values, const int* draw, CLSF_display_s* /*display*/, int* loop,
           const double* size) {
  // Index 0 is unused in both arrays so that the indices match P1 onwards. P13 to P15 have no
  // written number and are marked unset.
  double r[13], p[16];
  std::copy(edit.tool_numbers, edit.tool_numbers + 12, r + 1);
  std::copy(r + 1, r + 13, p + 1);
  std::fill(p + 13, p + 16, kClsfUnset);
  // Kind 0 comes from the tool statement given as bare numbers. It becomes a mill whose P1 is
  // twice the first number, so 5 gives 10; this precedes the copy to `tool`, which must show the
  // final kind.
  if (edit.tool[0] == 0) {
    p[1] = 2 * r[1];
    edit.tool[0] = kToolMill;
  }
  std::ranges::copy(edit.tool, tool);
  const int kind = tool[0], subtype = tool[18];
  ToolValues(kind, subtype, r, *size, p);
  std::copy(p + 1, p + 16, values);

  if (*draw == 1) {
    // m6131 takes this copy of the sixteen integers beside `loop` itself, so the two arguments do
    // not overlap.
    int stream[16];
    std::copy(loop, loop + 16, stream);
    char blank_name[20];
    std::memset(blank_name, ' ', sizeof blank_name);
    m6131(stream, loop, blank_name, values, tool);
  }
  edit.tool_sequence = edit.sequence;
  edit.new_tool = 1;
  std::copy(tool, tool + 5, machsp.tool);

  // The block is reset before its reals are filled, because for TCUTTER some places are not
  // written below.
  Zanth::Clsf::ResetToolBlock(kind, subtype, tool[1]);
  mdcmt.reals[0] = p[1];
  // A TCUTTER skips indices 1 and 6: P2 to P5 go to 2 to 5, P6 and P7 to 7 and 8. For other kinds
  // Pn goes to index n - 1.
  if (kind == kToolTCutter) {
    std::copy(p + 2, p + 6, mdcmt.reals + 2);
    std::copy(p + 6, p + 8, mdcmt.reals + 7);
  } else {
    std::copy(p + 2, p + 13, mdcmt.reals + 1);
  }
  if (lathcs.y_flag == 0 || lathcs.y_flag == 1) ml099(values + 15, values + 18);
}
