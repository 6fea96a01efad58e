// The blocks that the numbered routines of the cutter-location tools share with the machining
// libraries, which read and set their fields directly. They belong to the UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korv/numbered_files.h"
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

/// What the CLSF reader keeps of the statement it read last, which its callers read directly.
struct EditBlock {
  int reader_mode = 0;       ///< 1 while a CL file is generated from edit slot 1.
  int major_word = 0;        ///< The word code of the last statement's major word.
  double sequence = 0;       ///< The sequence number of the line being read.
  double end_sequence = -1;  ///< The last sequence number to read; -1 reads to the end.
  char name[20] = {};        ///< The tool-path name of the last "TOOL PATH/", blank-filled.
  int error_count = 0;       ///< Errors recorded and not yet listed.
  int error_limit = 30;      ///< The most that are kept; the last kept becomes "MAX NO OF ERRORS".
  struct {
    int code;
    int line;  ///< The whole part of the line's sequence number.
  } errors[30] = {};
};

/// Settings of CL generation.
struct ClsdatBlock {
  int mode = 0;  ///< See ClsfMode.
};

/// The modes of CL generation, which decide what happens to the errors recorded.
enum ClsfMode : int {
  kClsfListAtOnce = 3,  ///< Listed without asking.
  kClsfGenerating = 4,  ///< Listed with the long heading, after asking.
  kClsfNoErrors = 5,    ///< Not recorded; a fatal error abandons the operation.
};

inline constexpr int kClfoutChars = 396;

/// The statement that the writer of CLSF text from CL records builds.
struct ClfoutBlock {
  int length = 0;  ///< Kept for the next text record.
  char statement[kClfoutChars] = {};
};

/// The files of post-processing.
struct PpcomcBlock {
  FSPEC clsf_file;  ///< The CLSF text that CL records are written to.
  FSPEC cl_file;    ///< The CL file being generated, named in the error list.
};

/// How errors reach a running program of the legacy language. The block goes with every code
/// raised.
struct IferrBlock {
  std::int32_t reserved[2] = {};
  std::int32_t handled_by_program = 0;  ///< Not 0: the program handles errors itself.
};

static_assert(offsetof(IferrBlock, handled_by_program) == 2 * sizeof(std::int32_t));
static_assert(offsetof(FrameBlock, rows) == 3 * sizeof(double));
static_assert(offsetof(LathcsBlock, y_flag) == 12 * sizeof(double));

extern QELUTILS_API TrnsfBlock trnsf;
extern QELUTILS_API LathcsBlock lathcs;
extern QELUTILS_API FrameBlock globat;
extern QELUTILS_API ClsaveBlock clsave;
extern QELUTILS_API Cvp1Block cvp1;
extern QELUTILS_API GlobapBlock globap;
extern QELUTILS_API EditBlock edit;
extern QELUTILS_API ClsdatBlock clsdat;
extern QELUTILS_API ClfoutBlock clfout;
extern QELUTILS_API PpcomcBlock ppcomc;
extern QELUTILS_API IferrBlock iferr;
