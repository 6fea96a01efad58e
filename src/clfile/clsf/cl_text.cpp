/*
 * Writes CL records as numbered text lines through three operations: open, write and close. A
 * written record is turned into a statement in the shared clfout block, then cut into lines with a
 * sequence number at the right. Text records skip the building step and use what clfout already
 * holds. During indexing no line is written, though arc records are still rearranged and text
 * lengths still set.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "clsf/fault.h"
#include "korv/file_channels.h"
#include "korv/file_types.h"
#include "korv/legacy_text.h"
#include "korv/numbered_files.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/decimal_place.h"
#include "qelutils/clfile/shared_blocks.h"

namespace {

using Zanth::Clsf::Fault;

// The CL records that become statements.
enum ClRecord : int {
  kRecordText = -1,
  kRecordEnd = 0,
  kRecordGoto = 2,
  kRecordArc = 3,
  kRecordGotoWithAxis = 4,
  kRecordFrom = 1026,
  kRecordFromWithAxis = 1028,
};

constexpr int kStatementColumns = 72;
// The bounds apply to the comma whose column the "$" takes, counted from 1.
constexpr int kLastCutColumn = 71;
constexpr int kFirstCutColumn = 4;
constexpr int kLineColumns = 80;
constexpr int kNumberWidth = 10;
constexpr int kAxisDecimals = 7;
constexpr int kFixedTextLength = -1;    ///< The fifth word of a text record: 72 characters.
constexpr int kCountedTextLength = -2;  ///< The first word is the length.

// Real `i` fills words 4 + 2i and 5 + 2i, so real 2 is in words 8 and 9. Copying bytes avoids
// relying on the alignment of a double inside an integer array.
double Real(const std::int32_t* record, int i) {
  double value;
  std::memcpy(&value, record + 4 + 2 * i, sizeof value);
  return value;
}

void SetReal(std::int32_t* record, int i, double value) {
  std::memcpy(record + 4 + 2 * i, &value, sizeof value);
}

// Builds "WORD/" and the numbers in clfout; a number that does not fit is error 2.
void Build(std::string_view word, const std::vector<double>& values, int axis_from) {
  std::memset(clfout.statement, ' ', kClfoutChars);
  std::memcpy(clfout.statement, word.data(), word.size());
  int position = static_cast<int>(word.size());
  const int width = kNumberWidth, limit = kClfoutChars;
  bool failed = false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0 && position < kClfoutChars) clfout.statement[position++] = ',';
    // Values from index `axis_from` on get seven decimals. With six values and 3, the first three
    // use the configured places; with 3 of 3 values, none get seven.
    const int decimals =
        static_cast<int>(i) >= axis_from ? kAxisDecimals : CP_ask_clsf_decimal_place();
    int status = 0;
    xlfs2(&values[i], &decimals, &width, &limit, &position, clfout.statement, &status);
    // Failures are gathered so that one statement raises the error once, after its length is set.
    failed |= status != kNumberFits;
  }
  clfout.length = position;
  if (failed) Fault(kClsfInvalidNumber);
}

// Columns 74 to 80: "0000000" with the digits of the sequence number from column 75.
std::string SequenceColumns(int sequence) {
  char number[8];
  const int width = 8;
  xlic(&sequence, &width, number);
  std::string columns(7, '0');
  std::size_t at = 1;
  // Blanks are dropped and the digits run from the left, so a blank-padded 42 gives "0420000".
  // Digits beyond the sixth are lost.
  for (char c : std::string_view(number, 8)) {
    if (c != ' ' && at < columns.size()) columns[at++] = c;
  }
  return columns;
}

void WriteLine(int unit, std::string_view text, const std::string& sequence) {
  std::string line(kLineColumns, ' ');
  line.replace(0, std::min<std::size_t>(text.size(), kStatementColumns),
               text.substr(0, kStatementColumns));
  // The sequence starts one column past the statement area, leaving column 73 blank.
  line.replace(kStatementColumns + 1, sequence.size(), sequence);
  int status = 0;
  fm1210(&unit, kLineColumns, line.data(), &status);
}

// Writes the statement of clfout as lines of 72 columns, each continued with "$".
void WriteStatement(int unit, int sequence_number) {
  const std::string sequence = SequenceColumns(sequence_number);
  std::string rest(clfout.statement, std::clamp(clfout.length, 0, kClfoutChars));
  while (static_cast<int>(rest.size()) > kStatementColumns) {
    // The comma may be at index 70 at most, so the "$" in its place stays within column 71. The
    // comma itself opens the next line: cut at index 65, 100 characters leave 35.
    const std::size_t comma = rest.rfind(',', kLastCutColumn - 1);
    // On a continuation the leading comma at index 0 would be found again and nothing would be
    // removed; this test ends that case, writing only two characters and "$".
    if (comma == std::string::npos || comma + 1 < kFirstCutColumn) {
      Fault(kClsfIllegalContinuation);
      std::string cut = rest.substr(0, 2);
      cut.resize(2, ' ');
      WriteLine(unit, cut + "$", sequence);
      return;
    }
    WriteLine(unit, rest.substr(0, comma) + "$", sequence);
    rest.erase(0, comma);
  }
  WriteLine(unit, rest, sequence);
}

void Write(int unit, std::int32_t* record) {
  const int type = record[2];
  const bool indexing = edit.major_word == kWordIndex;
  std::vector<double> values;
  const auto reals = [&](int n) {
    for (int i = 0; i < n; ++i) values.push_back(Real(record, i));
  };
  switch (type) {
    case kRecordGoto:
    case kRecordFrom:
      reals(3);
      if (!indexing) Build(type == kRecordGoto ? "GOTO/" : "FROM/", values, 3);
      break;
    case kRecordGotoWithAxis:
    case kRecordFromWithAxis:
      reals(6);
      if (!indexing) Build(type == kRecordGotoWithAxis ? "GOTO/" : "FROM/", values, 3);
      break;
    case kRecordArc: {
      reals(9);
      // The numbers are reordered, and the last is a product: values 3 and 4 of 2 and 45 give 90.
      // The result also replaces reals 0 to 7 of the caller's record, so passing the same record
      // again would rearrange it twice.
      const std::vector<double> arc = {values[0], values[1], values[2], values[6],
                                       values[7], values[8], values[5], values[3] * values[4]};
      for (std::size_t i = 0; i < arc.size(); ++i) SetReal(record, static_cast<int>(i), arc[i]);
      if (!indexing) Build("MOVARC/", arc, static_cast<int>(arc.size()));
      break;
    }
    case kRecordEnd:
      if (!indexing) Build("FINI", {}, 0);
      break;
    case kRecordText:
      // With other values in the fifth word, the length already in clfout stands; the clamp keeps
      // it inside the buffer.
      if (record[4] == kFixedTextLength) clfout.length = kStatementColumns;
      if (record[4] == kCountedTextLength) clfout.length = record[0];
      clfout.length = std::clamp(clfout.length, 0, kClfoutChars);
      break;
    default:
      // Type 1 is accepted silently during indexing only; nothing is written for it.
      if (!(indexing && type == 1)) Fault(kClsfInvalidMajorWord);
      return;
  }
  if (!indexing) WriteStatement(unit, record[3]);
}

}  // namespace

void ed148(const int* operation, int* unit_copy, int* unit, std::int32_t* record) {
  switch (*operation) {
    case kClsfTextOpen: {
      int channel = 0;
      // Both unit variables receive the channel, but writing and closing use only `unit`.
      fm1010(&ppcomc.clsf_file, CFI_ACCESS_REPLACE, CFI_TYPE_CLSF_OUTPUT, &channel);
      *unit_copy = *unit = channel;
      break;
    }
    case kClsfTextWrite:
      Write(*unit, record);
      break;
    case kClsfTextClose: {
      int status = 0;
      fm1400(unit, CFI_CLOSE_KEEP, &status);
      break;
    }
    default:
      break;
  }
}
