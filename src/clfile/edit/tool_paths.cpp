// Walking tool paths and changing them: deleting lines, blanking, unblanking and deleting a path,
// and the automatic numbers and decimals that their lines carry.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "clsf/line_text.h"
#include "edit/edit_records.h"
#include "edit/tool_path_walk.h"
#include "korv/legacy_report.h"
#include "korv/legacy_text.h"
#include "qelutils/app/ui_hooks.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/tool_paths.h"

using namespace Zanth::Edit;

namespace {

void ReportBadPointer() {
  static constexpr Zanth::CountedString kBadPointer("BAD POINTER--ED35");
  tserr(&kBadPointer);
  s002();
}

// The number that a name "P<n>" carries, when the name is that and nothing else.
std::optional<int> AutomaticNumber(std::string_view name) {
  name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
  if (!name.starts_with('P') || name.size() < 2) return std::nullopt;
  int n = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return n;
}

// The automatic number of a "TOOL PATH/" line, by its form.
std::optional<int> ToolPathNumber(const std::string& text, int kind) {
  std::string_view rest(text);
  rest.remove_prefix(rest.find('/') + 1);
  if (kind == kLineToolPathWithTool) return AutomaticNumber(rest.substr(0, rest.find(',')));
  if (kind == kLineToolPathOlder) rest.remove_prefix(rest.rfind(',') + 1);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  return AutomaticNumber(rest);
}

// The decimals of the first value of a "GOTO/" line, or none when it is no number.
std::optional<int> FirstValueDecimals(const std::string& text) {
  std::string_view value(text);
  value.remove_prefix(value.find('/') + 1);
  value = Zanth::Clsf::WithoutBlanks(value.substr(0, value.find(',')));
  double number = 0;
  int status = 0;
  const int n = static_cast<int>(value.size());
  xlsr1(value.data(), &n, &number, &status);
  if (status != 0 || value.empty()) return std::nullopt;
  const std::size_t point = value.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(value.size() - point - 1);
}

constexpr int kMostCountedGotos = 50;
constexpr int kHighestAutomatic = 32767;

}  // namespace

void ed35(const int* slot, EDIT_header_s* header, double* reals, const int* first,
          const int* last) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const LineRecord from = ReadRecord(unit, first), to = ReadRecord(unit, last);
  if (from.kind != kEditText || to.kind != kEditText) return ReportBadPointer();
  const LineRecord before = ReadRecord(unit, from.previous.data());
  const LineRecord after = ReadRecord(unit, to.next.data());
  WriteLinks(unit, from.previous.data(), to.next, before.previous);
  WriteLinks(unit, to.next.data(), after.next, from.previous);
  MakeCurrent(unit, header, reals, from.previous);
}

void ed305(const int* slot, EDIT_header_s* header, double* reals, int* status) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  *status = 1;
  LineRecord record = ReadRecord(unit, header->current);
  for (Address at = record.next;; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return;
    if (OpensToolPath(KindOf(record))) {
      MakeCurrent(unit, header, reals, at);
      *status = 0;
      return;
    }
  }
}

void ed306a(const int* slot, EDIT_header_s* header, double* reals, int* status, int* depth) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const std::optional<Address> end = EndOfPath(unit, AddressAt(header->current), depth);
  *status = end ? 0 : 1;
  if (end) MakeCurrent(unit, header, reals, *end);
}

void ed306(const int* slot, EDIT_header_s* header, double* reals, int* status) {
  int depth = 0;
  ed306a(slot, header, reals, status, &depth);
}

void ed310(const int* slot, EDIT_header_s* header, double* reals) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const Address path = AddressAt(header->current);
  const std::optional<Address> end = EndOfPath(unit, path, nullptr);
  const LineRecord start = ReadRecord(unit, path.data());
  if (PaintState(ReadRecord(unit, start.previous.data())) != kPaintOff) {
    InsertAfter(slot, header, reals, start.previous, "PAINT/OFF");
  }
  if (end && PaintState(ReadRecord(unit, ReadRecord(unit, end->data()).next.data())) != kPaintOn) {
    InsertAfter(slot, header, reals, *end, "PAINT/ON");
  }
  MakeCurrent(unit, header, reals, path);
}

namespace {

// Walks from the line next to `from` in the direction over motions and other statements to a
// "PAINT/" line, which is deleted when it has the state wanted. False when the walk met a line of
// a tool path's frame, or a "PAINT/" line of the other state, which ends the unblanking.
bool DeletePaint(const int* slot, EDIT_header_s* header, double* reals, const Address& from,
                 bool backward, int wanted) {
  const int unit = UnitOf(slot);
  LineRecord record = ReadRecord(unit, from.data());
  for (Address at = backward ? record.previous : record.next;;
       at = backward ? record.previous : record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return false;
    const int kind = KindOf(record);
    if (OpensToolPath(kind) || kind == kLineEndOfPath || kind == kLineToolData) return false;
    if (kind != kLinePaint) continue;
    if (PaintState(record) != wanted) return false;
    ed35(slot, header, reals, at.data(), at.data());
    return true;
  }
}

}  // namespace

void ed320(const int* slot, EDIT_header_s* header, double* reals) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const Address path = AddressAt(header->current);
  if (!DeletePaint(slot, header, reals, path, true, kPaintOff)) {
    MakeCurrent(unit, header, reals, path);
    return;
  }
  const std::optional<Address> end = EndOfPath(unit, path, nullptr);
  if (end) DeletePaint(slot, header, reals, *end, false, kPaintOn);
  MakeCurrent(unit, header, reals, path);
}

void ed330(const int* slot, EDIT_header_s* header, double* reals) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  Address first = AddressAt(header->current);
  const std::optional<Address> end = EndOfPath(unit, first, nullptr);
  if (!end) return;
  Address last = *end;
  const Address before = ReadRecord(unit, first.data()).previous;
  if (PaintState(ReadRecord(unit, before.data())) == kPaintOff) {
    first = before;
    const Address after = ReadRecord(unit, last.data()).next;
    if (PaintState(ReadRecord(unit, after.data())) == kPaintOn) last = after;
  }
  ed35(slot, header, reals, first.data(), last.data());
}

void ed512(const int* slot, EDIT_header_s* header, double* /*reals*/, int* number) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  LineRecord record = ReadRecord(unit, header->start);
  for (Address at = record.next;; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return;
    const int kind = KindOf(record);
    if (!OpensToolPath(kind)) continue;
    const std::optional<int> n = ToolPathNumber(record.text, kind);
    if (n && *n < kHighestAutomatic && *n >= *number) *number = *n + 1;
  }
}

void edecpl(const int* slot, EDIT_header_s* /*header*/, double* /*reals*/, const int* address,
            int* decimals, int* status) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  *decimals = 0;
  *status = 3;
  bool begun = false;
  int counted = 0;
  LineRecord record = ReadRecord(unit, address);
  for (Address at = AddressAt(address); counted < kMostCountedGotos; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind == kEditEnd) return;
    if (record.kind == kEditStart) continue;
    if (record.kind != kEditText) {
      *status = 2;
      return;
    }
    const int kind = KindOf(record);
    if (OpensToolPath(kind)) {
      std::string_view name(record.text);
      name.remove_prefix(name.find('/') + 1);
      begun |= !name.starts_with("ORPHAN");
    } else if (kind == kLineGoto && begun) {
      const std::optional<int> places = FirstValueDecimals(record.text);
      if (!places) {
        *status = 2;
        return;
      }
      *decimals = std::max(*decimals, *places);
      *status = 1;
      ++counted;
    }
  }
}
