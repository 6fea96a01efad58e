// The state of the CLSF reader that its callers do not read: the scanner over the statement, the
// open edit file of slot 1, and the entries of the symbol heap.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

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

/// Reads the next line of the current input into `text`; false when there is none. Moves the
/// reader's place, and not its scanner.
bool ReadLine(std::string& text);
/// Where the next line of the current input starts, and a move there.
Position Tell();
void Seek(const Position& position);

/// The next token, with its faults recorded (ed160).
Token NextToken(int length);

/// Records an error of the list.
void Fault(int code);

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

/// Reads the rest of a "TLDATA/" statement (ed110a), or of the older "TOOL PATH/" that carries its
/// tool, from a text of its own; the reader's place stays. Answers ed110a's status, or the code of
/// the older form's fault (0 when none). The tool goes where the reader puts it.
int ParseToolData(const std::string& after_slash);
int ParseOlderToolPath(const std::string& after_slash);

/// Recomputes `edit.transformation` from the active copies.
void ComposeCopies();

}  // namespace Zanth::Clsf

#include "clsf/reader_heap.inl"
