// The blocks that the numbered routines of the cutter-location tools share with the machining
// libraries, which read and set their fields directly. They belong to the UI thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korv/numbered_files.h"
#include "qelutils/export.h"

/// What a real or an integer of the blocks, and of the tool parameters that statements carry,
/// holds where no value was given.
inline constexpr double kClsfUnset = -939.0;
inline constexpr int kClsfUnsetInteger = -939;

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

inline constexpr int kClsfHeapInts = 4000;
inline constexpr int kClsfTextChars = 400;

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

  /// Where lines come from: 0 edit slot 1; the depth of macro files opened by "CALL/"; below 0
  /// while a macro defined in the text is replayed.
  int input = 0;
  int macro_unit = 0;            ///< The channel of the innermost macro file.
  int suspended_units[10] = {};  ///< Those of the macro files that called it.
  int line[2] = {};              ///< The line record being read.
  int next_line[2] = {};         ///< The next one to read.
  int cl_number = 0;             ///< The sequence number as the CL records carry it.
  int line_state = 0;            ///< 3 a line was read, 2 there is none.
  int text_length = 0;           ///< The line read; for a text statement, its rest.
  char text[kClsfTextChars] = {};

  char token[20] = {};     ///< The last token, blank-filled.
  int field_kind = 0;      ///< 0 invalid, 1 major word, 2 minor word, 3 number, 4 symbol.
  int field_code = 0;      ///< The word's code.
  double field_value = 0;  ///< The number's value.
  int delimiter = 0;       ///< After the field: 1 end, 4 comma, 5 slash, 6 equals, 0 other.

  int state = 0;           ///< The kind of the last statement (qelutils/clfile/clsf_reader.h).
  double values[11] = {};  ///< Its numbers; kClsfUnset when unset.
  double last_position[3] = {};
  int position_known = 0;

  /// The tool: kind, side, location, corner, machine; the tool name's length and 24 characters;
  /// the subtype last.
  int tool[19] = {};
  double tool_numbers[12] = {};  ///< In the order written.
  int new_tool = 0;              ///< Set when a tool was read, until a replay takes it.
  double tool_sequence = 0;      ///< The sequence number of that tool statement.

  int display_switch = 0;  ///< Set by the callers: above 0, motions are not taken.
  int tool_switch = 0;     ///< Set by the callers: 1 marks new tools in the display block.
  int end_flag = 0;        ///< Set by the callers: above 0, the replay's end is marked.
  int motion_kind = 0;     ///< 1 "GOTO/" with 3 values, 2 with 6.

  int copies = 0;                  ///< Copies active.
  double transformation[12] = {};  ///< Their product, axes then origin; the identity when none.

  int heap_used = 0;
  std::int32_t heap[kClsfHeapInts] = {};
};

/// A point-to-point cycle as the reader last read it, and the feed rate that the replay wrote
/// last.
struct PtpdisBlock {
  int kind = 0;  ///< 1 off, 2 on, 3 other, 4 drill, 8 ream, 9 bore, 14 deep, 15 break chip, 16 tap.
  int count = 0;  ///< Parameters below.
  struct {
    int word;  ///< The minor word that selects it.
    int n;     ///< Numbers given.
    double values[3];
  } parameters[20] = {};
  double last_feed = 0;
  int feed_written = 0;
};

/// The current tool, as the machining libraries read it: kClsfUnset and kClsfUnsetInteger where
/// it has no value.
struct MdcmtBlock {
  double reals[15];           ///< Real 1 is P1, reals 2 to 12 P2 to P12.
  std::int32_t integers[15];  ///< Integer 2 the tool kind, 7 the subtype, 10 the side.
};

/// Settings of the machine that the machining libraries share.
struct MachspBlock {
  std::int32_t words[26] = {};
  std::int32_t tool[5] = {};  ///< The first five tool integers of the current tool.
  std::int32_t more[9] = {};
};

static_assert(offsetof(MdcmtBlock, integers) == 15 * sizeof(double));
static_assert(offsetof(MachspBlock, tool) == 26 * sizeof(std::int32_t));

/// The settings of a point-to-point cycle that mpg0004 resets.
struct Pt2pttBlock {
  int setting = 0;  ///< The first setting, as mpg0004 was given it.
  int counters[2] = {1, 0};
  double values[2] = {0.0, 1.0};
  int codes[2] = {37, 42};
};

/// The lengths of a point-to-point cycle, which pe0026 scales, and its other settings.
struct Pt2ptpBlock {
  double lengths[8] = {};       ///< Clearance, depth, retract, step, offsets and the like.
  int length_integers[5] = {};  ///< Lengths kept as whole numbers.
  int codes[4] = {};            ///< Settings that are no lengths.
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
extern QELUTILS_API PtpdisBlock ptpdis;
extern QELUTILS_API MdcmtBlock mdcmt;
extern QELUTILS_API MachspBlock machsp;
extern QELUTILS_API Pt2pttBlock pt2ptt;
extern QELUTILS_API Pt2ptpBlock pt2ptp;
