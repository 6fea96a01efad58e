// Writing cutter-location source (CLSF) statements: a major word with a slash, then fields
// separated by commas, such as "GOTO/1.0000,2.5000,-3.0000". Coordinates, lengths and feed rates
// take the CLSF decimal place (qelutils/clfile/decimal_place.h), axes and frames 7 decimals.
//
//   const double point[3] = {1, 2.5, -3};
//   const int type = kClsfGoto;
//   EDIT_line_s line;
//   CLSF_format_statement(&type, nullptr, point, &line);   // "GOTO/1.0000,2.5000,-3.0000"
//   ed29(&slot, &header, reals, &type, nullptr, point);     // the same, into an open edit file
//
// A statement line holds at most 120 characters of numbers; what does not fit loses decimals, and
// a statement that cannot be made to fit records error kClsfInvalidNumber
// (qelutils/clfile/clsf_errors.h).
#pragma once

#include <cstdint>

#include "qelutils/clfile/edit_files.h"
#include "qelutils/export.h"

/// The statements of CLSF_format_statement; any other number is kClsfGoto.
enum CLSF_statement_e : int {
  kClsfGoto = 1,          ///< x, y, z.
  kClsfGotoWithAxis = 2,  ///< x, y, z, then the tool axis i, j, k.
  kClsfGodlta = 3,        ///< dx, dy, dz.
  kClsfGodltaSix = 4,     ///< Six values.
  kClsfCircle = 5,        ///< Centre, axis, then five values from the radius on: eleven.
  kClsfToolPath = 6,      ///< "TOOL PATH/" with the names of the record (CLSF_tool_path_s).
  kClsfEndOfPath = 7,     ///< "END-OF-PATH".
  kClsfText = 8,          ///< The record's counted text (EDIT_line_s) as it stands.
  kClsfFrame = 9,         ///< "MSYS/" and nine values.
  kClsfFeedRate = 10,     ///< "FEDRAT/" and the feed rate, or the statement "RAPID" for 0.
  kClsfToolData = 11,     ///< "TLDATA/" from the tool record and twelve parameters.
};

inline constexpr int kClsfToolPathNameChars = 56;

/// The record of a "TOOL PATH/" statement, as CLSF_format_statement reads it from its integers.
struct CLSF_tool_path_s {
  std::int32_t name_length;
  char name[kClsfToolPathNameChars];
  std::int32_t tool_length;  ///< 0: the statement names no tool.
  char tool[kClsfToolPathNameChars];
};

/// The integers of the tool record that a "TLDATA/" statement is written from (26 in all),
/// counted from 0.
enum CLSF_tool_integer_e : int {
  kToolUse = 0,       ///< 2 with a machine of 2: a milling tool used on a lathe.
  kToolSide = 1,      ///< 2 right, else left.
  kToolLocation = 2,  ///< 1 inside, 2 outside, 3 face.
  kToolCorner = 3,    ///< 2 centre, 3 right, else left.
  kToolMachine = 4,   ///< 2 lathe, 1 mill.
  kToolSubtype = 23,  ///< 1 or 2 for the variants of turning, grooving and threading tools.
  kToolYFlag = 24,    ///< 1 adds "Y,".
  kToolKind = 25,     ///< CLSF_tool_kind_e.
  kToolIntegers = 26,
};

enum CLSF_tool_kind_e : int {
  kToolMill = 1,
  kToolDrill = 2,
  kToolTurn = 3,
  kToolGroove = 4,
  kToolThread = 5,
  kToolWedm = 6,
  kToolBarrel = 7,
  kToolTCutter = 8,
};

/// Builds one statement into `line`, blank-filled first; its length becomes the characters
/// written. `record` is read by the types 6, 8 and 11 only (as CLSF_tool_path_s, EDIT_line_s and
/// the 26 tool integers); `values` holds the reals of the statement, for type 11 the twelve tool
/// parameters with angles in radians (kClsfUnset where unset, qelutils/clfile/shared_blocks.h).
QELUTILS_API void CLSF_format_statement(const int* type, const int* record, const double* values,
                                        EDIT_line_s* line);

/// Builds the statement and adds it to the open edit file after the current line, numbered
/// automatically (ed28).
QELUTILS_API void ed29(const int* slot, EDIT_header_s* header, double* reals, const int* type,
                       const int* record, const double* values);

/// The motions of ed343.
enum CLSF_motion_e : int {
  kMotionCircle = 1,
  kMotionGotoWithAxis = 2,
  kMotionGoto = 3,
  kMotionCircleScaled = 4,  ///< A circle whose axis and radius follow the sign of the scale.
  kMotionGodlta = 5,
};

/// Maps a motion into the output frame of `trnsf` and writes it with ed29. `frame` holds an origin
/// and a rotation (3 + 9 reals) in which `values` are given: a point is rotated and moved into it,
/// mapped by the output matrix, and brought back; axes are only rotated. The axes of types 2 and 4
/// are divided by the size of the scale. Other motion types write nothing.
QELUTILS_API void ed343(const int* slot, EDIT_header_s* header, double* reals, const int* motion,
                        const double* values, const double* frame);

/// The operations of ed148.
enum CLSF_text_operation_e : int { kClsfTextOpen = 0, kClsfTextWrite = 1, kClsfTextClose = 2 };

/// Writes CL records as the lines of a CLSF text. Open: the file that `ppcomc.clsf_file` names
/// is created (file type 96), and both `*unit_copy` and `*unit` answer its channel. Write: the
/// integers of `record` are its word count, an unused word, its type and its sequence number, and
/// reals follow from the fifth word on; the lines are 80 characters: the statement in columns 1
/// to 72, cut after the last comma before column 72 with "$" and continued, and the sequence number
/// in columns 74 to 80. A statement without such a comma records error 101 and keeps only its
/// first two columns, with "$" in column 3. Close: closes the channel.
QELUTILS_API void ed148(const int* operation, int* unit_copy, int* unit, std::int32_t* record);

/// The kinds of ed42.
enum CLSF_generation_kind_e : int {
  kGenToolPath = 1,
  kGenEndOfPath = 2,
  kGenMacroFile = 3,   ///< "CALL/" of a file; the name is answered.
  kGenInnerMacro = 4,  ///< "CALL/" of a name defined earlier in the text.
  kGenBadCall = 5,     ///< "CALL/" of a name too long, or that can name no file.
  kGenOther = 6,
  kGenToolData = 7,
  kGenFrame = 8,
};

inline constexpr int kClsfCallNameChars = 131;

/// Classifies one line for CL generation; words count in any case. In mode 1 a "CALL/" answers
/// the name called in `name` (131 characters, blank-filled). A line that defines a name ("AB=...")
/// adds the name to the work file `*names`, whose entries are a length and the characters, and
/// `*count` grows by one.
QELUTILS_API void ed42(const EDIT_line_s* line, const int* names, int* count, const int* mode,
                       int* kind, char* name);

/// The kinds of ed220.
enum CLSF_line_kind_e : int {
  kLineToolPathOlder = 1,  ///< "TOOL PATH/" that carries its tool.
  kLineEndOfPath = 2,
  kLineGoto = 3,
  kLineCircle = 4,
  kLinePaint = 5,
  kLineFeedRate = 6,
  kLineRapid = 7,
  kLineFrame = 8,
  kLineOther = 9,
  kLineToolData = 10,
  kLineToolPath = 11,          ///< "TOOL PATH/" and a name alone.
  kLineToolPathWithTool = 12,  ///< "TOOL PATH/name,TOOL,...".
};

/// Classifies an edit-file line by its major word, after leading blanks; `*position` answers the
/// column (from 1) after the word and its slash. Only a copy of the line is scanned.
QELUTILS_API void ed220(const EDIT_line_s* line, int* kind, int* position);
