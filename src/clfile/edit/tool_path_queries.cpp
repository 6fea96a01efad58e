// Reading the fields of a line, and finding a tool path with the header that holds there: its
// tool, frame and paint state.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "clsf/line_text.h"
#include "clsf/reader_state.h"
#include "clsf/tokens.h"
#include "edit/edit_records.h"
#include "edit/tool_path_walk.h"
#include "qelutils/app/temp_display.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/legacy_routines.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/tool_paths.h"

using namespace Zanth::Edit;

namespace {

constexpr int kMarkerColour = -2, kMarkerKind = 4, kMarkerValue = 0;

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
  const std::string after = AfterSlash(statement);
  // Without a comma rfind gives npos, and npos + 1 is 0, so the whole text is the name;
  // "A,1,2,ROUGH" gives "ROUGH".
  const std::string_view last = std::string_view(after).substr(after.rfind(',') + 1);
  return std::string(Zanth::Clsf::WithoutBlanks(last));
}

int KindAt(int unit, const Address& at) { return KindOf(ReadRecord(unit, at.data())); }

void IdentityFrame(double* origin, double* axes) {
  std::fill(origin, origin + 3, 0.0);
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::copy(identity, identity + 9, axes);
}

// What a walk from the first line knows when it reaches a "TOOL PATH/" line.
struct Header {
  double origin[3];
  double frame[9];
  // Painting counts as on until a "PAINT/" line says otherwise.
  int paint = 1;
  bool have_tool = false;
  decltype(edit.tool) tool;
  decltype(edit.tool_numbers) tool_values;
};

// The parsers leave their result in the shared `edit` block, so this must directly follow a
// successful parse, before another one overwrites it.
void TakeTool(Header& header) {
  std::ranges::copy(edit.tool, header.tool);
  std::ranges::copy(edit.tool_numbers, header.tool_values);
  header.have_tool = true;
}

// Walks from the first line to the "TOOL PATH/" line for which `wanted` holds; answers its
// address and the header there.
template <class Wanted>
std::optional<Address> WalkToPath(int unit, const EDIT_header_s& file, Header& header,
                                  Wanted wanted) {
  IdentityFrame(header.origin, header.frame);
  // The start record serves as an anchor: its link is followed, its own content is not looked at.
  LineRecord record = ReadRecord(unit, file.start);
  for (Address at = record.next;; at = record.next) {
    record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) return std::nullopt;
    const int kind = KindOf(record);
    if (kind == kLineFrame) {
      FrameOf(Statement(unit, at), header.origin, header.frame);
    } else if (kind == kLinePaint) {
      // A "PAINT/" line with a word other than ON or OFF gives 0 and leaves the state as it was.
      if (const int state = PaintState(record)) header.paint = state;
    } else if (kind == kLineToolData) {
      if (Zanth::Clsf::ParseToolData(AfterSlash(Statement(unit, at))) == 0) TakeTool(header);
    } else if (OpensToolPath(kind) && wanted(at, kind, Statement(unit, at))) {
      const std::string statement = Statement(unit, at);
      // The tool of the path itself goes before one met earlier: the older form carries it in its
      // own statement, the others in a tool data line directly below. When that cannot be read,
      // the earlier tool stays.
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
  // With no tool met, the caller's `tool` and `tool_values` keep their contents.
  if (found.have_tool) {
    std::ranges::copy(found.tool, tool);
    std::ranges::copy(found.tool_values, tool_values);
  }
  std::copy(found.origin, found.origin + 3, origin);
  std::copy(found.frame, found.frame + 9, frame);
}

bool NameMatches(int kind, const std::string& statement, std::string_view name) {
  // The older form is matched on ten characters at most: a request for "ROUGHING_OP_1" finds a
  // path whose last field is "ROUGHING_O".
  if (kind == kLineToolPathOlder) return OlderName(statement) == name.substr(0, 10);
  return NameOfPath(statement).name == name;
}

}  // namespace

void ed221(const int* slot, const int* address, const int* kind, double* values, char* name,
           int* name_length, int* result) {
  if (SlotOf(*slot) == nullptr) return;
  const std::string statement = Statement(UnitOf(slot), AddressAt(address));
  const std::string fields = AfterSlash(statement);
  *result = 0;
  // The answer is `first` plus the place of the matching count: a "GOTO/" line with 3 numbers
  // gives 1, with 6 gives 2, with 4 or 5 gives 0. The numbers are copied before the count is
  // judged, so `values` needs room for `most` and may change even when the result is 0.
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
      // ed252 moves `position` on, so each turn reads the next field; those read before a bad one
      // stay in `values`.
      for (int i = 0; i < 9 && status == 0; ++i) ed252(&position, &line, &values[i], &status);
      *result = status == 0 ? 1 : 0;
      break;
    }
    case kLinePaint: {
      // PaintState wants a record, so one is built around the joined statement; without the text
      // kind it would answer 0.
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
      // The name goes out padded with blanks and without a terminator; a longer one is cut, and
      // `name_length` counts the characters kept.
      std::memset(name, ' ', kToolPathNameChars);
      const std::size_t n = std::min<std::size_t>(path.name.size(), kToolPathNameChars);
      std::memcpy(name, path.name.data(), n);
      *name_length = static_cast<int>(n);
      const bool with_tool = *kind == kLineToolPathWithTool;
      // The token after the name checks the form: a path with a tool needs a comma there, the
      // other two forms the end.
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
  // The clamp turns a negative length into an empty name and stops reading at kEditNameChars.
  const std::string wanted(name, std::clamp(*name_length, 0, kEditNameChars));
  Header found;
  const std::optional<Address> at =
      WalkToPath(unit, *header, found, [&](const Address&, int kind, const std::string& statement) {
        return NameMatches(kind, statement, wanted);
      });
  // 3 cannot be mistaken for a paint state, which is 1 or 2; the position and the other outputs
  // stay as they were.
  if (!at) {
    *status = 3;
    return;
  }
  Answer(found, status, tool, tool_values, origin, frame);
  MakeCurrent(unit, header, reals, *at);
  // ed304 writes the state and frame at the first motion into its arguments, so it gets copies;
  // `origin` and `frame` go on describing the path line.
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
  // Walking back, an "END-OF-PATH" adds one and an opening line takes one away; the opening line
  // met at 0 holds the line. If path B opened and closed inside path A before the line, the end of
  // B gives 1, its start brings back 0, and the start of A is the answer.
  int closed = 0;
  for (Address at = AddressAt(line);;) {
    const LineRecord record = ReadRecord(unit, at.data());
    if (record.kind != kEditText) break;
    const int kind = KindOf(record);
    // An "END-OF-PATH" asked for by number belongs to the path it closes, so it is not counted.
    if (kind == kLineEndOfPath && at != AddressAt(line)) ++closed;
    if (OpensToolPath(kind) && closed-- == 0) {
      path = at;
      break;
    }
    at = record.previous;
  }
  Header found;
  // The header depends on the lines before the path, which the backward walk does not gather, so a
  // second walk runs from the first line to the same address.
  const std::optional<Address> at =
      path ? WalkToPath(unit, *header, found,
                        [&](const Address& here, int, const std::string&) { return here == *path; })
           : std::nullopt;
  if (!at) {
    *status = 3;
    return;
  }
  Answer(found, status, tool, tool_values, origin, frame);
  // The path's opening line becomes current, not the line asked for.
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
      // `state`, `frame` and `origin` are updated in place, so the caller gets the values in force
      // where the walk stops.
      FrameOf(Statement(unit, at), origin, frame);
    } else if (kind == kLinePaint) {
      if (const int paint = PaintState(record)) *state = paint;
    } else if (kind == kLineGoto) {
      const auto values = Reals(AfterSlash(Statement(unit, at)), 6);
      // The first motion ends the walk in any case; with painting off or fewer than three readable
      // coordinates nothing is drawn.
      if (*state == 1 && values && values->size() >= 3) {
        double point[3];
        m513(origin, frame, values->data(), point);
        gt502(&kMarkerColour, &kMarkerKind, point, &kMarkerValue);
      }
      return;
    }
  }
}
