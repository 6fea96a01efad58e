#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "clsf/reader_state.h"
#include "clsf/tokens.h"
#include "edit/edit_records.h"
#include "edit/tool_path_walk.h"
#include "korv/legacy_text.h"
#include "qelmath/acom.h"
#include "qelmath/frames.h"
#include "qelmath/work_frame.h"
#include "qelutils/app/temp_display.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/tool_paths.h"

using namespace Zanth::Edit;

namespace {

constexpr int kMostContinued = 40;
constexpr double kFarthest = 999999.0;
constexpr int kNotFound = 4;
constexpr int kMarkerColour = -2, kMarkerKind = 4, kMarkerValue = 0;

// The statement of the line at `at`, with the lines that "$" continues it on.
std::string Statement(int unit, Address at) {
  std::string statement;
  for (int lines = 0; lines < kMostContinued; ++lines) {
    const LineRecord record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) break;
    std::string text = record.text;
    const std::size_t dollar = text.find('$');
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

// Reals separated by commas up to the end; none when one is no number.
std::optional<std::vector<double>> Reals(const std::string& fields, std::size_t most) {
  std::vector<double> values;
  EDIT_line_s line = Counted(fields);
  int position = 1, status = 0;
  while (position <= line.length && values.size() < most) {
    double value = 0;
    ed252(&position, &line, &value, &status);
    if (status != 0) return std::nullopt;
    values.push_back(value);
  }
  return values;
}

std::string Trimmed(std::string text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The name of a "TOOL PATH/" line and what follows it.
struct PathName {
  std::string name;
  Zanth::Clsf::Token next;
};

PathName NameOfPath(const std::string& statement) {
  Zanth::Clsf::Scanner scanner(AfterSlash(statement) + "!");
  PathName path{scanner.Name(), {}};
  path.next = scanner.Next(20);
  return path;
}

// The last field of the older form, which names the path.
std::string OlderName(const std::string& statement) {
  std::string after = AfterSlash(statement);
  const std::size_t comma = after.rfind(',');
  return Trimmed(comma == std::string::npos ? after : after.substr(comma + 1));
}

int KindAt(int unit, const Address& at) { return KindOf(ReadRecord(unit, at.data())); }

// The frame of an "MSYS/" line: origin, then the axes X, Y and Z.
bool FrameOf(const std::string& statement, double* origin, double* axes) {
  EDIT_line_s line = Counted(AfterSlash(statement));
  int position = 1, status = 0;
  double o[3], a[9];
  ed228(&position, &line, o, a, &status);
  if (status != 0) return false;
  std::copy(o, o + 3, origin);
  std::copy(a, a + 9, axes);
  return true;
}

void IdentityFrame(double* origin, double* axes) {
  std::fill(origin, origin + 3, 0.0);
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::copy(identity, identity + 9, axes);
}

// What a walk from the first line knows when it reaches a "TOOL PATH/" line.
struct Header {
  double origin[3];
  double frame[9];
  int paint = 1;
  bool have_tool = false;
  int tool[19];
  double tool_values[12];
};

void TakeTool(Header& header) {
  std::copy(edit.tool, edit.tool + 19, header.tool);
  std::copy(edit.tool_numbers, edit.tool_numbers + 12, header.tool_values);
  header.have_tool = true;
}

// Walks from the first line to the "TOOL PATH/" line for which `wanted` holds; answers its
// address and the header there.
template <class Wanted>
std::optional<Address> WalkToPath(int unit, const EDIT_header_s& file, Header& header,
                                  Wanted wanted) {
  IdentityFrame(header.origin, header.frame);
  LineRecord record = ReadRecord(unit, file.start);
  for (Address at = record.next;; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return std::nullopt;
    const int kind = KindOf(record);
    if (kind == kLineFrame) {
      FrameOf(Statement(unit, at), header.origin, header.frame);
    } else if (kind == kLinePaint) {
      if (const int state = PaintState(record)) header.paint = state;
    } else if (kind == kLineToolData) {
      if (Zanth::Clsf::ParseToolData(AfterSlash(Statement(unit, at))) == 0) TakeTool(header);
    } else if (OpensToolPath(kind) && wanted(at, kind, Statement(unit, at))) {
      const std::string statement = Statement(unit, at);
      if (kind == kLineToolPathOlder) {
        if (Zanth::Clsf::ParseOlderToolPath(AfterSlash(statement)) == 0) TakeTool(header);
      } else if (KindAt(unit, record.next) == kLineToolData &&
                 Zanth::Clsf::ParseToolData(AfterSlash(Statement(unit, record.next))) == 0) {
        TakeTool(header);
      }
      return at;
    }
  }
}

void Answer(const Header& found, int* status, int* tool, double* tool_values, double* origin,
            double* frame) {
  *status = found.paint;
  if (found.have_tool) {
    std::copy(found.tool, found.tool + 19, tool);
    std::copy(found.tool_values, found.tool_values + 12, tool_values);
  }
  std::copy(found.origin, found.origin + 3, origin);
  std::copy(found.frame, found.frame + 9, frame);
}

bool NameMatches(int kind, const std::string& statement, std::string_view name) {
  if (kind == kLineToolPathOlder) return OlderName(statement) == name.substr(0, 10);
  return NameOfPath(statement).name == name;
}

// The frame of the part, as an origin and rows X, Y and Z.
void PartFrame(double* origin, double* rows) {
  const auto frame = Zanth::Part::IAcomParameterAccess::GetAcomParameterAccess()->GetFrame();
  std::copy(frame.begin(), frame.begin() + 9, rows);
  std::copy(frame.begin() + 9, frame.end(), origin);
}

// The "GOTO/" line after `from` nearest to `point`; within the tool path of `from` when asked.
std::optional<Address> Nearest(int unit, const Address& from, const double* point, bool in_path) {
  double origin[3], rows[9], target[3];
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
      const double distance = std::fabs(mapped[0] - target[0]) + std::fabs(mapped[1] - target[1]) +
                              std::fabs(mapped[2] - target[2]);
      if (distance < best_distance) best_distance = distance, best = at;
    }
  }
  return best;
}

// The next line after `from` that holds the text; within the tool path of `from` when asked.
std::optional<Address> NextWithText(int unit, const Address& from, const EDIT_line_s& text,
                                    bool in_path) {
  int open = 0;
  LineRecord record = ReadRecord(unit, from.data());
  for (Address at = record.next;; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return std::nullopt;
    const int kind = KindOf(record);
    if (in_path && OpensToolPath(kind)) ++open;
    if (in_path && kind == kLineEndOfPath && --open < 0) return std::nullopt;
    const EDIT_line_s line = Counted(record.text);
    int found = 0;
    ed46(&line, &text, &found);
    if (found == 1) return at;
  }
}

std::string CountedName(const EDIT_line_s* name) {
  return Trimmed(std::string(name->chars, std::clamp(name->length, 0, kEditLineChars)));
}

// Whether `end` lies at or after the line after `from`, walking forward.
bool IsAfter(int unit, const Address& from, const Address& end) {
  LineRecord record = ReadRecord(unit, from.data());
  for (Address at = record.next;; at = record.next) {
    if (at == end) return ReadRecord(unit, at.data()).kind == kEditText;
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return false;
  }
}

}  // namespace

void ed221(const int* slot, const int* address, const int* kind, double* values, char* name,
           int* name_length, int* result) {
  if (SlotOf(*slot) == nullptr) return;
  const std::string statement = Statement(UnitOf(slot), AddressAt(address));
  const std::string fields = AfterSlash(statement);
  *result = 0;
  const auto reals = [&](std::size_t most, std::initializer_list<std::size_t> counts, int first) {
    const auto read = Reals(fields, most);
    if (!read) return;
    std::copy(read->begin(), read->end(), values);
    int answer = first;
    for (const std::size_t count : counts) {
      if (read->size() == count) *result = answer;
      ++answer;
    }
  };
  switch (*kind) {
    case kLineGoto:
      reals(6, {3, 6}, 1);
      break;
    case kLineCircle:
      reals(11, {11}, 1);
      break;
    case kLineFeedRate:
      reals(1, {1}, 1);
      break;
    case kLineFrame: {
      EDIT_line_s line = Counted(fields);
      int position = 1, status = 0;
      for (int i = 0; i < 9 && status == 0; ++i) ed252(&position, &line, &values[i], &status);
      *result = status == 0 ? 1 : 0;
      break;
    }
    case kLinePaint: {
      LineRecord record;
      record.kind = kEditText;
      record.text = statement;
      *result = PaintState(record);
      break;
    }
    case kLineToolPath:
    case kLineToolPathValid:
    case kLineToolPathWithTool: {
      const PathName path = NameOfPath(statement);
      std::memset(name, ' ', kToolPathNameChars);
      const std::size_t n = std::min<std::size_t>(path.name.size(), kToolPathNameChars);
      std::memcpy(name, path.name.data(), n);
      *name_length = static_cast<int>(n);
      const bool with_tool = *kind == kLineToolPathWithTool;
      const auto wanted = with_tool ? Zanth::Clsf::kTokenComma : Zanth::Clsf::kTokenEnd;
      *result = path.next.kind == wanted ? 1 : 0;
      break;
    }
    case kLineToolPathOlder:
      *result = Zanth::Clsf::ParseOlderToolPath(fields) == 0 ? 1 : 0;
      break;
    default:
      *result = 1;
      break;
  }
}

void ed301(const int* slot, EDIT_header_s* header, double* reals, const char* name,
           const int* name_length, const int* marker, int* status, int* tool, double* tool_values,
           double* origin, double* frame) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const std::string wanted(name, std::clamp(*name_length, 0, kEditNameChars));
  Header found;
  const std::optional<Address> at =
      WalkToPath(unit, *header, found, [&](const Address&, int kind, const std::string& statement) {
        return NameMatches(kind, statement, wanted);
      });
  if (!at) {
    *status = 3;
    return;
  }
  Answer(found, status, tool, tool_values, origin, frame);
  MakeCurrent(unit, header, reals, *at);
  if (*marker == 1) {
    int state = found.paint;
    double number = reals[0];
    double marked_frame[9], marked_origin[3];
    std::copy(found.frame, found.frame + 9, marked_frame);
    std::copy(found.origin, found.origin + 3, marked_origin);
    ed304(slot, header, reals, &state, at->data(), &number, marked_frame, marked_origin);
  }
}

void ed302(const int* slot, EDIT_header_s* header, double* reals, const double* number, int* status,
           int* tool, double* tool_values, double* origin, double* frame) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  int line[2] = {}, flag = 0;
  const int one = 1;
  ed31(slot, header, reals, &one, number, line, &flag);
  // Back over the paths that end before the line to the one that holds it.
  std::optional<Address> path;
  int closed = 0;
  for (Address at = AddressAt(line);;) {
    const LineRecord record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) break;
    const int kind = KindOf(record);
    if (kind == kLineEndOfPath && at != AddressAt(line)) ++closed;
    if (OpensToolPath(kind) && closed-- == 0) {
      path = at;
      break;
    }
    at = record.previous;
  }
  Header found;
  const std::optional<Address> at =
      path ? WalkToPath(unit, *header, found,
                        [&](const Address& here, int, const std::string&) { return here == *path; })
           : std::nullopt;
  if (!at) {
    *status = 3;
    return;
  }
  Answer(found, status, tool, tool_values, origin, frame);
  MakeCurrent(unit, header, reals, *at);
}

void ed304(const int* slot, EDIT_header_s* header, double* reals, int* state, const int* address,
           const double* number, double* frame, double* origin) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  SetAddress(header->current, AddressAt(address));
  reals[0] = *number;
  LineRecord record = ReadRecord(unit, address);
  for (Address at = record.next;; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return;
    const int kind = KindOf(record);
    if (kind == kLineFrame) {
      FrameOf(Statement(unit, at), origin, frame);
    } else if (kind == kLinePaint) {
      if (const int paint = PaintState(record)) *state = paint;
    } else if (kind == kLineGoto) {
      const auto values = Reals(AfterSlash(Statement(unit, at)), 6);
      if (*state == 1 && values && values->size() >= 3) {
        double point[3];
        m513(origin, frame, values->data(), point);
        gt502(&kMarkerColour, &kMarkerKind, point, &kMarkerValue);
      }
      return;
    }
  }
}

namespace {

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
  int status = 0, tool[19];
  double values[12], origin[3], frame[9];
  EDIT_header_s kept = *header;
  double kept_reals[2] = {reals[0], reals[1]};
  ed301(slot, header, reals, wanted.data(), &length, &no_marker, &status, tool, values, origin,
        frame);
  if (status == 3) {
    *header = kept;
    std::copy(kept_reals, kept_reals + 2, reals);
    return {std::nullopt, 3};
  }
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
  const int chosen = *mode >= kFindPath && *mode <= kFindCurrent ? *mode : kFindTextInPath;
  const auto [found, answer] = Find(slot, header, reals, chosen, name, text, point);
  *status = answer;
  if (!found) return;
  const LineRecord record = ReadRecord(unit, found->data());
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
  if (*mode == kRangeNearest) {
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
  if (!end || !IsAfter(unit, current, *end)) return;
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
  for (Address at = first;; at = ReadRecord(unit, at.data()).next) {
    range.push_back(at);
    if (at == AddressAt(end)) break;
  }
  ed450(slot, header, reals, operation + 1, destination_mode, destination_name, destination_text,
        destination_point, status);
  const Address destination = AddressAt(header->current);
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
  double number = reals[0];
  for (const std::string& text : texts) {
    const EDIT_line_s line = Counted(text);
    number += 1.0;
    ed28(slot, header, reals, &line, &number);
  }
  ed12(slot, header, reals);
  if (operation[0] != 2) ed35(slot, header, reals, first.data(), end);
  *status = 1;
}
