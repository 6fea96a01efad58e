// The state of the CLSF reader that its callers do not read: the scanner over the statement, the
// open edit file of slot 1, and the entries of the symbol heap.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "clsf/fault.h"
#include "clsf/tokens.h"
#include "qelutils/clfile/edit_files.h"

namespace Zanth::Clsf {

/// Where a line lies: the input it comes from, and a record address or a byte position.
struct Position {
  int input = 0;
  int a = 0, b = 0;
};

struct Reader {
  Scanner scanner{""};
  EDIT_header_s header{};
  double reals[2] = {};
  bool slot_open = false;
  Position line_start;        ///< Of the line last read.
  Position statement_start;   ///< Of the line where the statement began.
  std::string defined_name;   ///< Of "NAME=..." while its handler runs.
  bool expect_macro = false;  ///< A macro was entered: its first statement must be MACRO.
  bool rapto_seen = false;    ///< In the current CYCLE statement.
};

Reader& State();

/// The kinds of field in `edit.field_kind`.
enum FieldKind : int {
  kFieldInvalid = 0,
  kFieldMajor = 1,
  kFieldMinor = 2,
  kFieldNumber = 3,
  kFieldSymbol = 4
};
/// The delimiters in `edit.delimiter`.
enum Delimiter : int {
  kDelimOther = 0,
  kDelimEnd = 1,
  kDelimComma = 4,
  kDelimSlash = 5,
  kDelimEquals = 6
};
/// What `edit.line_state` tells of the line last asked for.
enum LineState : int { kLineMissing = 2, kLineRead = 3 };
/// `edit.reader_mode` while a CL file is generated from slot 1.
inline constexpr int kReaderGenerating = 1;
/// How many characters of a word the reader keeps.
inline constexpr int kWordLength = 6;
/// The minor word that an unknown word stands for as a macro argument or a synonym's value.
inline constexpr int kUnknownArgument = 1999;

/// Reads the next line of the current input into `text`; false when there is none. Moves the
/// reader's place, and not its scanner.
bool ReadLine(std::string& text);
/// Where the next line of the current input starts, and a move there.
Position Tell();
void Seek(const Position& position);

/// The next token, with its faults recorded (ed160).
Token NextToken(int length);

/// Marks the statement's numbers unset.
void ResetValues();
/// Marks the tool and its numbers unset.
void ClearTool();

// The heap: entries of a kind, a size and a payload of integers.
enum HeapKind : int {
  kHeapScalar = 1,
  kHeapSynonym,
  kHeapMacro,
  kHeapArgument,
  kHeapIndex,
  kHeapCopy,
  kHeapCall,
};

/// A field as the heap keeps a value: its kind, code and number.
struct Value {
  int kind = 0;
  int code = 0;
  double number = 0;
};

using Name = std::array<std::int32_t, 2>;
Name NameOf(std::string_view word);

/// Adds an entry and answers its offset; a full heap records error 102 and answers none.
std::optional<int> HeapAdd(HeapKind kind, const std::vector<std::int32_t>& payload);
/// The offset of the last entry of the kind for which `match` holds.
template <class Match>
std::optional<int> HeapFindLast(HeapKind kind, Match match);
std::int32_t* Payload(int entry);
/// Cuts the heap back to `used` integers.
void HeapCut(int used);

void PutValue(std::vector<std::int32_t>& payload, const Value& value);
Value GetValue(const std::int32_t* payload);
void PutPosition(std::vector<std::int32_t>& payload, const Position& position);
Position GetPosition(const std::int32_t* payload);
double GetReal(const std::int32_t* payload);

/// The symbol or argument that a word stands for.
std::optional<Value> LookUpSymbol(std::string_view word);
/// The word's code in the APT vocabulary, or -1.
int VocabularyCode(std::string_view word);
/// The code that macro arguments and synonyms bind for a minor word.
int PairedCode(int code);

/// The delimiter that a token is, or kDelimOther.
int DelimiterOf(const Token& token);
bool IsDelimiterToken(const Token& token);
/// Whether the reader generates CL, as against reading it.
bool GeneratingCl();
/// The value of a number token; false for another token, or a number that does not convert.
bool Number(const Token& token, double* value);
/// Reads the next field as a value, as macro arguments and synonyms bind it: a word by its paired
/// code. None for an unknown word when `unknown_is_error`.
std::optional<Value> BoundValue(bool unknown_is_error);

/// Reads the rest of "TOOL PATH/": the name alone, the valid form with ",TOOL,", or the older
/// form. Answers 0 or the fault.
int ReadToolPath(std::string_view statement);
/// Reads the first statement of a macro, which must be MACRO, and the defaults that the call left
/// unbound. Answers 0 or the fault.
int ReadMacroStatement(const Token& first);

/// Reads the rest of a "TLDATA/" statement (ed110a), or of the older "TOOL PATH/" that carries its
/// tool, from a text of its own; the reader's place stays. Answers ed110a's status, or the code of
/// the older form's fault (0 when none). The tool goes where the reader puts it.
int ParseToolData(const std::string& after_slash);
int ParseOlderToolPath(const std::string& after_slash);

/// Recomputes `edit.transformation` from the active copies.
void ComposeCopies();

}  // namespace Zanth::Clsf

#include "clsf/reader_heap.inl"
