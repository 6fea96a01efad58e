// Finding a line by tool path, text or nearest motion, and deleting, copying or moving the range
// of lines that ends at one.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clsf/line_text.h"
#include "edit/edit_records.h"
#include "edit/tool_path_walk.h"
#include "qelmath/acom.h"
#include "qelmath/work_frame.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/tool_paths.h"

using namespace Zanth::Edit;

namespace {

// Nearest takes strictly smaller distances, so a motion this far off or farther is not chosen.
constexpr double kFarthest = 999999.0;
// Status of ed461, ed453 and ed454 when there is no usable end. ed450 answers 2 for a failed
// search and 3 for an unknown path, and ed454 passes those on.
constexpr int kNotFound = 4;

// The frame of the part, as an origin and rows X, Y and Z.
void PartFrame(double* origin, double* rows) {
  const auto frame = Zanth::Part::IAcomParameterAccess::GetAcomParameterAccess()->GetFrame();
  std::copy(frame.begin(), frame.begin() + 9, rows);
  std::copy(frame.begin() + 9, frame.end(), origin);
}

// The "GOTO/" line after `from` nearest to `point`; within the tool path of `from` when asked.
std::optional<Address> Nearest(int unit, const Address& from, const double* point, bool in_path) {
  double origin[3], rows[9], target[3];
  // The part frame holds until the walk meets an "MSYS/" line; each readable one replaces it for
  // the motions that follow.
  PartFrame(origin, rows);
  mappaw(point, target);
  std::optional<Address> best;
  double best_distance = kFarthest;
  int open = 0;
  LineRecord record = ReadRecord(unit, from.data());
  for (Address at = record.next;; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) break;
    const int kind = KindOf(record);
    // Nested paths are counted so that their ends do not stop the search: one of them takes `open`
    // to 1 and its end back to 0, and the next end gives -1, which closes the path of `from`.
    if (in_path && OpensToolPath(kind)) ++open;
    if (in_path && kind == kLineEndOfPath && --open < 0) break;
    if (kind == kLineFrame) {
      FrameOf(Statement(unit, at), origin, rows);
    } else if (kind == kLineGoto) {
      const auto values = Reals(AfterSlash(Statement(unit, at)), 6);
      if (!values || values->size() < 3) continue;
      double mapped[3];
      m513(origin, rows, values->data(), mapped);
      mappaw(mapped, mapped);
      // The distance is the sum of the axis differences, not the straight line: an offset of (3,
      // 4, 0) counts as 7, so a motion 6 away along one axis is preferred to it.
      const double distance = std::fabs(mapped[0] - target[0]) + std::fabs(mapped[1] - target[1]) +
                              std::fabs(mapped[2] - target[2]);
      // With equal distances the earlier motion stays.
      if (distance < best_distance) best_distance = distance, best = at;
    }
  }
  return best;
}

// The next line after `from` that holds the text; within the tool path of `from` when asked.
std::optional<Address> NextWithText(int unit, const Address& from, const EDIT_line_s& text,
                                    bool in_path) {
  int open = 0;
  // `from` is read for its link alone, so a search repeated from the line it found moves on to the
  // next match.
  LineRecord record = ReadRecord(unit, from.data());
  for (Address at = record.next;; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return std::nullopt;
    const int kind = KindOf(record);
    if (in_path && OpensToolPath(kind)) ++open;
    // The end is checked before the text, so the "END-OF-PATH" line that closes the path is not a
    // match.
    if (in_path && kind == kLineEndOfPath && --open < 0) return std::nullopt;
    const EDIT_line_s line = Counted(record.text);
    int found = 0;
    ed46(&line, &text, &found);
    if (found == 1) return at;
  }
}

std::string CountedName(const EDIT_line_s* name) {
  return std::string(Zanth::Clsf::WithoutBlanks(Zanth::Clsf::View(name)));
}

// Whether `end` lies at or after the line after `from`, walking forward.
bool IsAfter(int unit, const Address& from, const Address& end) {
  LineRecord record = ReadRecord(unit, from.data());
  for (Address at = record.next;; at = record.next) {
    // Matching the address is not enough: the record that stops the walk carries no text and
    // cannot end a range.
    if (at == end) return ReadRecord(unit, at.data()).kind == kEditText;
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return false;
  }
}

// The line that ed450 finds, and the status of the search.
std::pair<std::optional<Address>, int> Find(const int* slot, EDIT_header_s* header, double* reals,
                                            int mode, const EDIT_line_s* name,
                                            const EDIT_line_s* text, const double* point) {
  const int unit = UnitOf(slot);
  const Address current = AddressAt(header->current);
  if (mode == kFindCurrent) return {current, 1};
  if (mode == kFindText) {
    const auto found = NextWithText(unit, current, *text, false);
    return {found, found ? 1 : 2};
  }
  if (mode == kFindNearest) {
    const auto found = Nearest(unit, current, point, false);
    return {found, found ? 1 : 2};
  }
  // The named tool path first.
  const std::string wanted = CountedName(name);
  const int length = static_cast<int>(wanted.size()), no_marker = 0;
  int status = 0;
  decltype(edit.tool) tool;
  decltype(edit.tool_numbers) values;
  double origin[3], frame[9];
  // ed301 makes the path line current when it finds one; the copies let a search inside the path
  // put the caller's position back.
  EDIT_header_s kept = *header;
  double kept_reals[2] = {reals[0], reals[1]};
  ed301(slot, header, reals, wanted.data(), &length, &no_marker, &status, tool, values, origin,
        frame);
  // Other values are the paint state at the path, 1 or 2, which does not matter here.
  if (status == 3) {
    *header = kept;
    std::copy(kept_reals, kept_reals + 2, reals);
    return {std::nullopt, 3};
  }
  // Must be read before `header` is restored, as ed301 hands over the path through the current
  // line.
  const Address path = AddressAt(header->current);
  if (mode == kFindPath) return {path, 1};
  const auto found = mode == kFindNearestInPath ? Nearest(unit, path, point, true)
                                                : NextWithText(unit, path, *text, true);
  *header = kept;
  std::copy(kept_reals, kept_reals + 2, reals);
  return {found, found ? 1 : 2};
}

}  // namespace

void ed450(const int* slot, EDIT_header_s* header, double* reals, const int* direction,
           const int* mode, const EDIT_line_s* name, const EDIT_line_s* text, const double* point,
           int* status) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  // A mode outside the known range is treated as a text search inside the named path.
  const int chosen = *mode >= kFindPath && *mode <= kFindCurrent ? *mode : kFindTextInPath;
  const auto [found, answer] = Find(slot, header, reals, chosen, name, text, point);
  *status = answer;
  if (!found) return;
  const LineRecord record = ReadRecord(unit, found->data());
  // Direction -1 makes the line before the match current, so that an insertion after the current
  // line lands ahead of the match. Its number is calculated from the step in reals[1]: a match at
  // 20 with step 1 gives 19.
  if (*direction == -1) {
    SetAddress(header->current, record.previous);
    reals[0] = record.number - reals[1];
  } else {
    MakeCurrent(unit, header, reals, *found);
  }
}

void ed461(const int* slot, EDIT_header_s* header, double* reals, const int* mode, const int* count,
           const double* point, int* status, int* end, double* end_number) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const Address current = AddressAt(header->current);
  std::optional<Address> found;
  if (*mode == kRangeToEndOfPath) {
    found = EndOfPath(unit, current, nullptr);
  } else if (*mode == kRangeNearest) {
    found = Nearest(unit, current, point, false);
  } else {
    const double number = (*count - 1) * reals[1] + reals[0];
    int line[2] = {}, flag = 0;
    const int one = 1;
    ed31(slot, header, reals, &one, &number, line, &flag);
    found = AddressAt(line);
  }
  *status = found ? 1 : kNotFound;
  if (!found) return;
  SetAddress(end, *found);
  *end_number = ReadRecord(unit, found->data()).number;
}

void ed453(const int* slot, EDIT_header_s* header, double* reals, const int* mode,
           const int* count_or_text, const double* point, int* status) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const Address current = AddressAt(header->current);
  std::optional<Address> end;
  if (*mode == kRangeWithText) {
    // In this mode the argument that otherwise holds the count points to a line of text.
    end = NextWithText(unit, current, *reinterpret_cast<const EDIT_line_s*>(count_or_text), false);
  } else if (*mode == kRangeNearestMotion) {
    end = Nearest(unit, current, point, false);
  } else {
    const int range_mode = *mode == kRangeToEndOfPath ? kRangeToEndOfPath : kRangeByCount;
    int address[2] = {}, found = 0;
    double number = 0;
    ed461(slot, header, reals, &range_mode, count_or_text, point, &found, address, &number);
    if (found == 1) end = AddressAt(address);
  }
  *status = kNotFound;
  // The end must lie ahead of the current line, or ed35 would get a range whose end cannot be
  // reached from its start.
  if (!end || !IsAfter(unit, current, *end)) return;
  // The current line stays; removal starts with the one after it.
  const Address first = ReadRecord(unit, current.data()).next;
  ed35(slot, header, reals, first.data(), end->data());
  *status = 1;
}

void ed454(const int* slot, EDIT_header_s* header, double* reals, const int* end_mode,
           const int* destination_mode, const int* operation, const int* count,
           const double* end_point, const EDIT_line_s* destination_name,
           const EDIT_line_s* destination_text, const double* destination_point, int* status) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const Address current = AddressAt(header->current);
  const double current_number = reals[0];
  int end[2] = {};
  double end_number = 0;
  ed461(slot, header, reals, end_mode, count, end_point, status, end, &end_number);
  if (*status != 1 || !IsAfter(unit, current, AddressAt(end))) {
    *status = kNotFound;
    return;
  }
  // The lines of the range, and whether the destination lies inside it before its last line.
  const Address first = ReadRecord(unit, current.data()).next;
  std::vector<Address> range;
  // The loop ends because IsAfter has shown that `end` lies ahead.
  for (Address at = first;; at = ReadRecord(unit, at.data()).next) {
    range.push_back(at);
    if (at == AddressAt(end)) break;
  }
  // `operation` is a pair: the first value chooses the action, the second is the direction for
  // ed450. The search starts at the header's position, so it may land inside the range.
  ed450(slot, header, reals, operation + 1, destination_mode, destination_name, destination_text,
        destination_point, status);
  const Address destination = AddressAt(header->current);
  // The last line is left out of the test, since inserting after it puts the lines behind the
  // range, not into it. The range holds at least one line, so end() - 1 is valid.
  const bool inside = std::find(range.begin(), range.end() - 1, destination) != range.end() - 1;
  if (*status != 1 || inside) {
    if (*status == 1) *status = kNotFound;
    SetAddress(header->current, current);
    reals[0] = current_number;
    return;
  }
  std::vector<std::string> texts;
  for (const Address& at : range) texts.push_back(ReadRecord(unit, at.data()).text);
  ed11(slot, header, reals);
  // Inserted lines are numbered in steps of 1, whatever reals[1] holds: from 20, three lines
  // become 21, 22 and 23.
  double number = reals[0];
  for (const std::string& text : texts) {
    const EDIT_line_s line = Counted(text);
    number += 1.0;
    ed28(slot, header, reals, &line, &number);
  }
  ed12(slot, header, reals);
  // Operation 2 copies. Other values move: the originals go after the insertion, by the addresses
  // noted earlier.
  if (operation[0] != 2) ed35(slot, header, reals, first.data(), end);
  *status = 1;
}
