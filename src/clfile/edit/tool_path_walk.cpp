/*
 * Turns linked edit records into statements and values that searches over tool paths can work on,
 * and keeps the header in step when a line is made current. Walks follow the `next` links and end
 * at the first record that holds no text. A statement is first joined from its continued lines,
 * then cut after its slash, then read as numbers or as a frame. The header's current address and
 * reals[0] belong together and are set as a pair.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clsf/tokens.h"
#include "edit/edit_records.h"
#include "edit/tool_path_walk.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/tool_paths.h"

namespace {

constexpr int kMostContinued = 40;

}  // namespace

namespace Zanth::Edit {

int KindOf(const LineRecord& record) {
  if (record.kind != kEditText) return 0;
  const EDIT_line_s line = Counted(record.text);
  int kind = 0, position = 0;
  ed220(&line, &kind, &position);
  return kind;
}

bool OpensToolPath(int kind) {
  return kind == kLineToolPathOlder || kind == kLineToolPath || kind == kLineToolPathWithTool ||
         kind == kLineToolPathValid;
}

int PaintState(const LineRecord& record) {
  if (KindOf(record) != kLinePaint) return 0;
  const std::size_t slash = record.text.find('/');
  Clsf::Scanner scanner(record.text.substr(slash + 1));
  const Clsf::Token word = scanner.Next(6);
  if (word.kind != Clsf::kTokenWord) return 0;
  return word.text == "ON" ? kPaintOn : word.text == "OFF" ? kPaintOff : 0;
}

std::optional<Address> EndOfPath(int unit, const Address& from, int* depth) {
  // `from` is not classified, so when it opens a path, its own end brings `open` to -1 and is the
  // answer. `depth` leaves that path out: with one path nested in it the depth is 1.
  int open = 0;
  if (depth) *depth = 0;
  LineRecord record = ReadRecord(unit, from.data());
  for (Address at = record.next;; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return std::nullopt;
    const int kind = KindOf(record);
    if (OpensToolPath(kind)) {
      ++open;
      if (depth) *depth = std::max(*depth, open);
    } else if (kind == kLineEndOfPath && --open < 0) {
      return at;
    }
  }
}

void MakeCurrent(int unit, EDIT_header_s* header, double* reals, const Address& at) {
  SetAddress(header->current, at);
  reals[0] = ReadRecord(unit, at.data()).number;
}

void InsertAfter(const int* slot, EDIT_header_s* header, double* reals, const Address& after,
                 std::string_view text) {
  // Callers must pass a slot that SlotOf knows.
  const int unit = SlotOf(*slot)->unit;
  MakeCurrent(unit, header, reals, after);
  ed11(slot, header, reals);
  const EDIT_line_s line = Counted(text);
  const double automatic = 0;
  ed28(slot, header, reals, &line, &automatic);
  ed12(slot, header, reals);
}

std::string Statement(int unit, Address at) {
  std::string statement;
  for (int lines = 0; lines < kMostContinued; ++lines) {
    const LineRecord record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) break;
    std::string text = record.text;
    const std::size_t dollar = text.find('$');
    // A single "$" continues the line and "$$" does not: "GOTO/1,2,$" followed by "3" is joined to
    // "GOTO/1,2,3".
    const bool continued = dollar != std::string::npos && text.compare(dollar, 2, "$$") != 0;
    statement += continued ? text.substr(0, dollar) : text;
    if (!continued) break;
    at = record.next;
  }
  return statement;
}

std::string AfterSlash(const std::string& statement) {
  const std::size_t slash = statement.find('/');
  return slash == std::string::npos ? std::string() : statement.substr(slash + 1);
}

std::optional<std::vector<double>> Reals(const std::string& fields, std::size_t most) {
  std::vector<double> values;
  EDIT_line_s line = Counted(fields);
  int position = 1, status = 0;
  // Empty fields give an empty list, not a failure; numbers past `most` are left unread.
  while (position <= line.length && values.size() < most) {
    double value = 0;
    ed252(&position, &line, &value, &status);
    if (status != 0) return std::nullopt;
    values.push_back(value);
  }
  return values;
}

bool FrameOf(const std::string& statement, double* origin, double* axes) {
  EDIT_line_s line = Counted(AfterSlash(statement));
  int position = 1, status = 0;
  // Read into locals first, so that a failed read leaves the caller's frame as it was.
  double o[3], a[9];
  ed228(&position, &line, o, a, &status);
  if (status != 0) return false;
  std::copy(o, o + 3, origin);
  std::copy(a, a + 9, axes);
  return true;
}

}  // namespace Zanth::Edit
