// The reader of the cutter-location source file (CLSF) in edit slot 1. It reads statement by
// statement, follows "$" continuations, macros ("CALL/"), synonyms ("SYN/") and repetitions
// ("INDEX/", "COPY/"), and records every fault in the error list (qelutils/clfile/clsf_errors.h).
// What it read lies in the `edit` block (qelutils/clfile/shared_blocks.h).
//
// The loop that calls the statement handlers is the caller's:
//
//   ed143();
//   for (int result = 0;;) {
//     ed104(&result);
//     if (result != 0) continue;            // an empty or faulty statement
//     if (edit.state == kReadNoLine) break;
//     if (edit.state == kReadOther) {
//       switch (edit.major_word) {
//         case kWordCall: ed122(); break;   // and MACRO, INDEX, COPY, SYN, ...
//       }
//     }
//     Use(edit.state, edit.values);
//   }
//
// The reader opens slot 1 when it starts and keeps it open. Lines of macro files are read with
// the file layer; a macro file is opened as a CLSF text (file type 49) by the name given, which
// is what calling it means. Points are left as read: `edit.transformation` holds the product of
// the active copies, which the replay (ed182, ed183) applies.
#pragma once

#include "qelutils/export.h"

/// The kinds of statements that ed104 tells apart (`edit.state`).
enum CLSF_state_e : int {
  kReadOther = 1,          ///< Left to the statement handlers by `edit.major_word`.
  kReadGoto = 2,           ///< "GOTO/" (or "GODLTA/") with 3 values.
  kReadCircle = 3,         ///< "CIRCLE/" with 11 values.
  kReadGotoAxis = 4,       ///< "GOTO/" with a point and a tool axis.
  kReadBclHeader = 5,      ///< "$$BCL".
  kReadOlderToolPath = 7,  ///< "TOOL PATH/" that carries its tool; `edit.tool` holds it.
  kReadEndOfPath = 9,
  kReadNoLine = 10,
  kReadToolData = 11,          ///< "TLDATA/"; `edit.tool` and `edit.tool_numbers` hold it.
  kReadToolPathAlone = 12,     ///< "TOOL PATH/" and a name.
  kReadToolPathWithTool = 13,  ///< A valid "TOOL PATH/name,TOOL,...".
};

/// Word codes that the reader and its handlers act on.
enum CLSF_word_e : int {
  kWordSame = 54,    ///< SAME: copies that are not moved.
  kWordNomore = 53,  ///< NOMORE: the end of an INDEX range.
  kWordTransl = 29,
  kWordXyrot = 34,
  kWordCall = 2501,
  kWordMacro = 2502,
  kWordTermac = 2503,
  kWordIndex = 2504,
  kWordCopy = 2505,
  kWordSyn = 2506,
  kWordGoto = 4001,
  kWordGodlta = 4002,
  kWordCircle = 4003,
  kWordUnits = 5129,
};

/// Prepares reading slot 1 and resets the reader (ed102).
QELUTILS_API void ed143();
/// Resets the reader: no errors (at most 30), input from slot 1 at its first line, sequence 0,
/// to the end, no symbols, no copies; the output transformation of `trnsf` becomes the part's
/// work frame (IAcomParameterAccess).
QELUTILS_API void ed102();
/// Reads the next line: `edit.line_state` 3, or 2 when there is none. In slot 1 reading ends at
/// the line numbered `edit.end_sequence`, unless `edit.reader_mode` is 1.
QELUTILS_API void ed103();
/// Reads one statement and tells its kind in `edit.state`. `*result` is 0 for a statement, 1
/// when the line was empty or its statement faulty (recorded), so that the caller reads on.
QELUTILS_API void ed104(int* result);
/// Reads the next field and the delimiter after it into `edit`.
QELUTILS_API void ed130();
/// Reads the next token into `edit.token`; words keep `*length` characters, and a length above
/// 20 reads a file name, which is checked.
QELUTILS_API void ed160(const int* length);
/// The class (1 to 12) and code of the character at the scan position, upper-cased unless
/// `*keep_case` is 1.
QELUTILS_API void ed161(const int* keep_case, int* character_class, int* character);
/// Reads the rest of a "TLDATA/" statement: status 0, or 3 for an unexpected word or a missing
/// number.
QELUTILS_API void ed110a(int* status);
/// Ends the innermost macro, a file or one defined in the text, and goes on with its caller.
/// `*status` is 0, or 1 when no macro runs. The argument is not read.
QELUTILS_API void ed115(const int* argument, int* status);

// Statement handlers, for kReadOther by the major word; each records its faults.

/// "NAME=MACRO/...": remembers the macro and passes over its lines up to TERMAC.
QELUTILS_API void ed121();
/// "CALL/name,ARG=value,...": a macro defined before, or a macro file.
QELUTILS_API void ed122();
/// "COPY/n,SAME|TRANSL,x,y,z|XYROT,a,k".
QELUTILS_API void ed125();
/// "INDEX/n" and "INDEX/n,NOMORE".
QELUTILS_API void ed184();
/// "SYN/name,value,...".
QELUTILS_API void ed126();
/// The same; `*status` 0 done, 1 an unknown value, 2 CALL as a value, 3 a name defined already,
/// 4 a wrong delimiter, and nothing recorded.
QELUTILS_API void ed126a(int* status);
/// One value: a number's whole part, or the number of a colour word.
QELUTILS_API void ed173(int* value);
/// A point: 3 numbers give kReadGoto, 6 kReadGotoAxis. ed186a answers the error code (0 when
/// none) instead of recording it.
QELUTILS_API void ed186();
QELUTILS_API void ed186a(int* status);
/// A statement that may end with NOMORE: `*answer` 0 when it does, 1 when it ends without it, -1
/// on a fault.
QELUTILS_API void ed189(int* answer);
/// A point-to-point cycle statement, into `ptpdis`.
QELUTILS_API void ed1870();

/// Reads the first statement of slot 1 for CL generation and closes it again: 1 when the text
/// begins "$$BCL", 2 "$$ISO", 0 otherwise.
QELUTILS_API void m151(const int* ignored, int* kind);
