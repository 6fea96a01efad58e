// The replay of a tool path for display: the motions that the CLSF reader
// (qelutils/clfile/clsf_reader.h) reads are taken one at a time into the caller's motion block and
// drawn as records of a display stream (qelutils/clfile/record_streams.h); and the tool of a
// "TLDATA/" statement becomes the current tool.
//
//   ed104(&result);                                        // a "GOTO/" statement
//   ed182(point, &status, &display, &motion, &draw, stream);
//   for (;;) ed183(point, &display, &motion, &draw, stream);  // until the caller's end
//
// Points are drawn mapped by the tool frame of the motion block, and moved by the active copies
// of the reader.
#pragma once

#include "qelutils/export.h"

/// What the callers keep of the motions replayed.
struct CLSF_motion_s {
  double move_values[3];  ///< The last three reals of every move record.
  double point[3];
  double axis[3];
  double previous_point[3];
  double previous_axis[3];
  double length;         ///< Of the last move.
  double tool_sequence;  ///< The sequence number of the last tool statement.
  double feed;
  double frame_origin[3];  ///< The tool frame: origin, then rows.
  double frame_rows[9];
  double closing_values[2];  ///< Two reals of every move record, after the tolerances.
};

/// What the callers keep of the drawing.
struct CLSF_display_s {
  int motion_kind;  ///< 0 a point, 1 a point and an axis.
  int new_tool;
  int running;  ///< Cleared when the caller's end flag (`edit.end_flag`) is met.
};

/// Takes the statement just read as the first motion of a replay; `*status` is 1 when it was
/// taken, 0 when the display switch of `edit` held it back. With `*draw` 1 the motion is written
/// to the stream.
QELUTILS_API void ed182(double* point, int* status, CLSF_display_s* display, CLSF_motion_s* motion,
                        const int* draw, int* stream);

/// Reads the next statement and takes it as the next motion. What is not a "GOTO/" records error
/// 18, and a change of the tool axis error 23 (the motion is taken all the same).
QELUTILS_API void ed183(double* point, CLSF_display_s* display, CLSF_motion_s* motion,
                        const int* draw, int* stream);

/// Makes the tool of the "TLDATA/" statement just read the current tool: the 19 tool integers,
/// and 27 tool values (P1 to P15, angles in radians, then the tool frame: origin and rows). With
/// `*draw` 1 the tool's loop is opened in the stream that `loop` holds, and `loop` answers the
/// loop's cursor. `*size` is the size that a wire tool takes. Sets `mdcmt` and `machsp`, and the
/// lathe frame when the tool has a "Y" flag.
QELUTILS_API void ed185(int* tool, double* values, const int* draw, CLSF_display_s* display,
                        int* loop, const double* size);
