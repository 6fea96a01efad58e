#include "edit/edit_records.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "korv/legacy_text.h"
#include "korv/record_files.h"
#include "qelmath/acom.h"

namespace Zanth::Edit {

namespace {

constexpr Slot kSlots[10] = {{3, 21}, {27, 22}, {5, 38},  {6, 39},  {7, 40},
                             {8, 41}, {9, 43},  {14, 44}, {15, 45}, {16, 46}};
constexpr int kStateBits = 3;
constexpr int kHeaderIntegers = 20;
static_assert(offsetof(EDIT_header_s, name) == kHeaderIntegers * sizeof(std::int32_t));

// Where the slot's 3-bit state lies in `acom`.
std::pair<int*, int> StateField(int slot) {
  if (slot <= 2) return {&acom[Zanth::Acom::kLowerSlotStates], 3 * slot + 5};
  return {&acom[Zanth::Acom::kUpperSlotStates], 3 * (slot - 3)};
}

void Integers(int unit, int n, const int* data) { fm21(&unit, &n, data); }

}  // namespace

const Slot* SlotOf(int slot) { return slot >= 1 && slot <= 10 ? &kSlots[slot - 1] : nullptr; }

int StateOf(int slot) {
  const auto [word, position] = StateField(slot);
  return mbtex(word, &position, &kStateBits);
}

void SetState(int slot, int state) {
  const auto [word, position] = StateField(slot);
  mbtin(word, &position, &kStateBits, &state);
}

LineRecord ReadRecord(int unit, const int* address) {
  LineRecord record;
  fm05(&unit, address);
  int links[5] = {};
  const int five = 5, one = 1;
  fm11(&unit, &five, links);
  record.next = {links[0], links[1]};
  record.previous = {links[2], links[3]};
  record.kind = links[4];
  fm12(&unit, &one, &record.number);
  if (record.kind != kEditText) return record;
  int length = 0;
  fm11(&unit, &one, &length);
  length = std::clamp(length, 0, kEditLineChars);
  record.text.resize(length);
  if (length > 0) fm10(&unit, &length, record.text.data());
  return record;
}

void WriteRecord(int unit, const int* address, const LineRecord& record) {
  fm05(&unit, address);
  const int links[5] = {record.next[0], record.next[1], record.previous[0], record.previous[1],
                        record.kind};
  const int five = 5, one = 1;
  fm21(&unit, &five, links);
  fm22(&unit, &one, &record.number);
  if (record.kind != kEditText) return;
  const int length = std::min<int>(static_cast<int>(record.text.size()), kEditLineChars);
  fm21(&unit, &one, &length);
  if (length > 0) fm20(&unit, &length, record.text.data());
}

void WriteLinks(int unit, const int* address, const Address& next, const Address& previous) {
  fm05(&unit, address);
  const int links[4] = {next[0], next[1], previous[0], previous[1]};
  Integers(unit, 4, links);
}

void WriteNumber(int unit, const int* address, double number) {
  fm05(&unit, address);
  const int five = 5, one = 1;
  fm31(&unit, &five);
  fm22(&unit, &one, &number);
}

Address FirstRecord(int /*unit*/) { return {kRecordFileStart[0], kRecordFileStart[1]}; }

void WriteHeader(int unit, const EDIT_header_s& header, const double* reals) {
  const Address first = FirstRecord(unit);
  fm05(&unit, first.data());
  Integers(unit, kHeaderIntegers, header.start);
  const int chars = kEditNameChars, two = 2;
  fm20(&unit, &chars, header.name);
  fm22(&unit, &two, reals);
}

void ReadHeader(int unit, EDIT_header_s& header, double* reals) {
  const Address first = FirstRecord(unit);
  fm05(&unit, first.data());
  const int integers = kHeaderIntegers, chars = kEditNameChars, two = 2;
  fm11(&unit, &integers, header.start);
  fm10(&unit, &chars, header.name);
  fm12(&unit, &two, reals);
}

EDIT_line_s Counted(std::string_view text) {
  EDIT_line_s line{};
  line.length = static_cast<int>(std::min<std::size_t>(text.size(), kEditLineChars));
  std::memcpy(line.chars, text.data(), line.length);
  return line;
}

}  // namespace Zanth::Edit
