// The blocks that the numbered routines of the cutter-location tools share with the machining
// libraries, which read and set their fields directly. They belong to the UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qelutils/export.h"

/// The output transformation, and the handle of the "BNDSEL" work file.
struct TrnsfBlock {
  double matrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};  ///< Axes X, Y, Z, then the origin.
  double scale = 1;
  int selection_file = 0;  ///< 0 while there is none.
};

/// A frame as the lathe and absolute blocks keep it: an origin and three rows.
struct FrameBlock {
  double origin[3] = {0, 0, 0};
  double rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  ///< R0, R1, R2.
};

/// The lathe frame and the "Y" flag of the current tool.
struct LathcsBlock {
  FrameBlock frame;
  int y_flag = -1;  ///< -1 none, else 0 or 1.
};

/// The switches of CL generation.
struct ClsaveBlock {
  int generation_mode = 0;  ///< 2 translates the words of cycle statements.
  int pass_through = 0;     ///< Words that are passed through.
  int accept_bcl_header = 0;
};

/// The units of the files that the value copies read and write.
struct Cvp1Block {
  int input_unit = 0;
  int output_unit = 0;
};

/// Settings that other libraries share.
struct GlobapBlock {
  int bcl_scale = 0;  ///< Lengths of BCL files are multiples of 1 / scale; 0 counts as 1.
};

static_assert(offsetof(FrameBlock, rows) == 3 * sizeof(double));
static_assert(offsetof(LathcsBlock, y_flag) == 12 * sizeof(double));

extern QELUTILS_API TrnsfBlock trnsf;
extern QELUTILS_API LathcsBlock lathcs;
extern QELUTILS_API FrameBlock globat;
extern QELUTILS_API ClsaveBlock clsave;
extern QELUTILS_API Cvp1Block cvp1;
extern QELUTILS_API GlobapBlock globap;
