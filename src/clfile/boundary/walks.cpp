/*
 * Runs whole-boundary calculations from the list head at the file position: the mean of its
 * elements' points, and a shift of their coordinates. Both first survey the links without changing
 * the file, which gives the array sizes and shows whether an address repeats; an unsound boundary
 * is not walked. The survey returns the file to the list head, where the cursor walk must begin.
 */
#include <unordered_set>
#include <vector>

#include "boundary/record_io.h"
#include "qelutils/clfile/boundary_records.h"

using namespace Zanth::Boundary;

namespace {

std::int64_t Key(const Address& address) {
  // The low word goes through an unsigned type so that a negative value is not sign-extended over
  // the high half; otherwise {1, -1} and {2, -1} would share a key.
  return static_cast<std::int64_t>(address[0]) << 32 | static_cast<std::uint32_t>(address[1]);
}

// What a walk of the boundary at the file position will meet, found without a cursor, so that the
// walk can size its arrays and cannot circle in a damaged list.
struct Survey {
  bool has_loop = false;
  bool sound = true;
  int head_reals = 0;
  int integers = 0;  ///< The most that one record holds.
  int reals = 0;
  // Counts loop heads and elements, but not the list head.
  std::size_t records = 0;
};

Survey Look(int unit) {
  Survey survey;
  const Address list_head = Tell(unit);
  std::unordered_set<std::int64_t> seen{Key(list_head)};
  const auto visit = [&](const Address& address, Header& header) {
    // A second meeting with an address means the links circle without returning to their head;
    // this also bounds the survey by the number of distinct records.
    if (!seen.insert(Key(address)).second) return false;
    Seek(unit, address);
    header = ReadHeader(unit);
    survey.integers = std::max(survey.integers, header[kIntegerCount]);
    survey.reals = std::max(survey.reals, header[kRealCount]);
    ++survey.records;
    return true;
  };
  const Header head = ReadHeader(unit);
  survey.head_reals = std::max(head[kRealCount], 0);
  Address loop_head = AddressAt(head.data() + kNext);
  Header header{};
  while (loop_head != list_head && survey.sound) {
    if (!visit(loop_head, header)) survey.sound = false;
    if (!survey.sound || header[kKind] != kLoopHead) break;
    survey.has_loop = true;
    int links[4] = {};
    ReadIntegers(unit, 4, links);
    // Saved now because the element walk reuses `header`. An empty loop links to its own head, so
    // the inner loop does not run.
    const Address next_loop = AddressAt(header.data() + kNext);
    for (Address at = AddressAt(links + 2); at != loop_head;
         at = AddressAt(header.data() + kNext)) {
      if (!visit(at, header)) {
        survey.sound = false;
        break;
      }
    }
    loop_head = next_loop;
  }
  Seek(unit, list_head);
  return survey;
}

// Arrays for the data of any record that the survey met.
struct Scratch {
  explicit Scratch(const Survey& survey)
      : head_reals(survey.head_reals + 1),
        integers(survey.integers + 4),
        previous(survey.integers + 4),
        reals(survey.reals + 3) {}
  std::vector<double> head_reals;
  std::vector<int> integers;
  std::vector<int> previous;
  std::vector<double> reals;
  double element[11] = {};
};

}  // namespace

// Gives the plain mean of the elements' first two values, not weighted by length: (0, 0), (4, 0),
// (4, 2) and (0, 2) give (2, 1). Without a loop, or with unsound links, the point stays at zero.
void ba604(const int* unit, double* point) {
  point[0] = point[1] = 0;
  const Survey survey = Look(*unit);
  if (!survey.has_loop || !survey.sound) return;
  Scratch scratch(survey);
  int list[kCursorWords] = {}, element_cursor[kCursorWords] = {};
  ba850(unit, list, element_cursor, scratch.head_reals.data());
  double sum[2] = {};
  std::size_t elements = 0;
  int state = kLoopStart, status = 0;
  // Each record is passed at most once per call, and each call passes one at least.
  while (state != kWalked && elements <= survey.records) {
    ba855(list, element_cursor, scratch.integers.data(), scratch.reals.data(),
          scratch.previous.data(), scratch.element, &status, &state);
    sum[0] += scratch.element[0];
    sum[1] += scratch.element[1];
    ++elements;
  }
  point[0] = sum[0] / static_cast<double>(elements);
  point[1] = sum[1] / static_cast<double>(elements);
}

// Subtracts the offset from the first two reals of the element records and writes them back in
// place: (5, 3) with offset (2, 1) becomes (3, 2). Skipped records, those with fewer than two
// reals, and the reals of loop and list heads keep their values.
void ba605(const int* unit, const double* offset) {
  const Survey survey = Look(*unit);
  if (!survey.sound) return;
  Scratch scratch(survey);
  int list[kCursorWords] = {}, element_cursor[kCursorWords] = {};
  ba800(unit, list, scratch.head_reals.data());
  int kind = 0;
  ba802(list, &kind);
  while (kind == kLoopHead) {
    ba810(list, element_cursor);
    int element_kind = 0;
    ba812(element_cursor, &element_kind);
    while (element_kind != kLoopHead) {
      ba805(element_cursor, scratch.integers.data(), scratch.reals.data());
      if (element_kind != kSkippedRecord && element_cursor[kRealCount] >= 2) {
        scratch.reals[0] -= offset[0];
        scratch.reals[1] -= offset[1];
        // Reading the data has moved the file past it; ba907 seeks back to the record before
        // writing.
        ba907(element_cursor, scratch.integers.data(), scratch.reals.data());
      }
      ba812(element_cursor, &element_kind);
    }
    ba811(list, element_cursor);
    ba802(list, &kind);
  }
  ba801(list);
}
