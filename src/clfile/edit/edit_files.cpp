#include <algorithm>
#include <cstring>

#include "edit/edit_records.h"
#include "korv/legacy_report.h"
#include "korv/record_files.h"
#include "qelmath/acom.h"
#include "qelutils/app/ui_hooks.h"

using namespace Zanth::Edit;

namespace {

constexpr int kBadRecordError = 1549066;
constexpr int kDamagedFile = 2;
constexpr double kFirstIncrement = 10.0;
constexpr int kWalkLines = 5;

bool MayOpen(int slot) { return slot > 2 || StateOf(slot) >= kEditClsf; }

}  // namespace

void ed01(const int* slot, const char* name, const int* state, int* status) {
  const Slot* file = SlotOf(*slot);
  if (file == nullptr || (*slot <= 2 && StateOf(*slot) == kEditUnavailable)) return;
  const int create = kRecordFileCreate;
  fm01(&file->unit, &file->file_id, &create, status);
  EDIT_header_s header{};
  std::memcpy(header.name, name, kEditNameChars);
  double reals[2] = {0, kFirstIncrement};
  WriteHeader(file->unit, header, reals);
  const Address start = Tell(file->unit);
  WriteRecord(file->unit, start.data(), {{}, {}, kEditStart, 0, {}});
  const Address end = Tell(file->unit);
  WriteRecord(file->unit, end.data(), {{}, start, kEditEnd, 0, {}});
  const Address free_tail = Tell(file->unit);
  WriteRecord(file->unit, start.data(), {end, {}, kEditStart, 0, {}});
  SetAddress(header.start, start);
  SetAddress(header.end, end);
  SetAddress(header.current, start);
  SetAddress(header.free_tail, free_tail);
  SetAddress(header.mark, start);
  SetAddress(header.successor, start);
  WriteHeader(file->unit, header, reals);
  fm02(&file->unit, status);
  if (*state >= kEditCreated && *state <= kEditListing) SetState(*slot, *state);
}

void ed02(const int* slot, int* state, EDIT_header_s* header, double* reals) {
  *state = kEditUnavailable;
  const Slot* file = SlotOf(*slot);
  if (file == nullptr) return;
  if (MayOpen(*slot)) {
    int status = 0;
    const int open = kRecordFileOpen;
    fm01(&file->unit, &file->file_id, &open, &status);
    ReadHeader(file->unit, *header, reals);
  }
  *state = StateOf(*slot);
}

void ed03(const int* slot, const EDIT_header_s* header, const double* reals, int* status) {
  if (SlotOf(*slot) == nullptr) return;
  WriteHeader(UnitOf(slot), *header, reals);
  fm02(&SlotOf(*slot)->unit, status);
}

void ed04(const int* slot, int* state, EDIT_header_s* header, double* reals) {
  ed02(slot, state, header, reals);
  if (*state > kEditCreated) ed11(slot, header, reals);
}

void ed05(const int* slot, EDIT_header_s* header, double* reals, int* status) {
  ed12(slot, header, reals);
  ed03(slot, header, reals, status);
}

void ed06(const int* slot, EDIT_header_s* header, double* reals) {
  if (SlotOf(*slot) == nullptr) return;
  std::copy_n(header->start, 2, header->current);
  reals[0] = 0;
}

void ed07(const int* slot, EDIT_header_s* header, double* reals) {
  if (SlotOf(*slot) == nullptr) return;
  const LineRecord end = ReadRecord(UnitOf(slot), header->end);
  const LineRecord last = ReadRecord(UnitOf(slot), end.previous.data());
  SetAddress(header->current, end.previous);
  reals[0] = last.number;
}

void ed08(const int* slot, const EDIT_header_s* header, const double* reals, int* address,
          double* number) {
  if (SlotOf(*slot) == nullptr) return;
  std::copy_n(header->current, 2, address);
  *number = reals[0];
}

void ed09(const int* slot, EDIT_header_s* header, double* reals, const int* address,
          const double* number) {
  if (SlotOf(*slot) == nullptr) return;
  std::copy_n(address, 2, header->current);
  reals[0] = *number;
}

void ed11(const int* slot, EDIT_header_s* header, double* /*reals*/) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const LineRecord current = ReadRecord(unit, header->current);
  SetAddress(header->successor, current.next);
  WriteLinks(unit, header->current, AddressAt(header->free_tail), current.previous);
}

void ed12(const int* slot, EDIT_header_s* header, double* reals) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const LineRecord successor = ReadRecord(unit, header->successor);
  WriteLinks(unit, header->successor, successor.next, AddressAt(header->current));
  const LineRecord current = ReadRecord(unit, header->current);
  WriteLinks(unit, header->current, AddressAt(header->successor), current.previous);
  if (successor.kind == kEditText) {
    const int mode = 2;
    const double start = 0, increment = 1.0;
    ed33(slot, header, reals, &mode, &start, &increment);
  }
}

void ed13(const int* slot) {
  if (SlotOf(*slot) != nullptr) SetState(*slot, kEditCreated);
}

void ed14(const int* slot, EDIT_header_s* header, double* /*reals*/) {
  if (SlotOf(*slot) != nullptr) std::copy_n(header->current, 2, header->mark);
}

void ed15(const int* slot, const int* address, int* kind, int* next, int* previous,
          double* number) {
  if (SlotOf(*slot) == nullptr) return;
  const LineRecord record = ReadRecord(UnitOf(slot), address);
  *kind = record.kind;
  SetAddress(next, record.next);
  SetAddress(previous, record.previous);
  *number = record.number;
}

void ed17(const int* slot, const int* address, int* kind, EDIT_line_s* text, double* number) {
  if (SlotOf(*slot) == nullptr) return;
  const LineRecord record = ReadRecord(UnitOf(slot), address);
  *kind = record.kind;
  *number = record.number;
  text->length = static_cast<int>(record.text.size());
  std::copy(record.text.begin(), record.text.end(), text->chars);
  if (record.kind >= kEditStart && record.kind <= kEditText) return;
  acom[Zanth::Acom::kFailureLevel] = kDamagedFile;
  if ((acom[Zanth::Acom::kErrorsToProgram] & 0xFF) != 0) {
    const int zero = 0;
    zolper(&kBadRecordError, &kBadRecordError, &zero, &zero);
    return;
  }
  static constexpr Zanth::CountedString kBadRecord("BAD REC IN EDIT FILE");
  tserr(&kBadRecord);
  s002();
}

void ed18(const int* slot, EDIT_header_s* header, double* reals, int* kind, EDIT_line_s* text,
          double* number) {
  if (SlotOf(*slot) == nullptr) return;
  const LineRecord current = ReadRecord(UnitOf(slot), header->current);
  ed17(slot, current.next.data(), kind, text, number);
  if (*kind == kEditEnd) return;
  SetAddress(header->current, current.next);
  reals[0] = *number;
}

void ed25(const int* slot, const int* address, const int* next, const int* previous,
          const double* number) {
  if (SlotOf(*slot) == nullptr) return;
  WriteLinks(UnitOf(slot), address, AddressAt(next), AddressAt(previous));
  WriteNumber(UnitOf(slot), address, *number);
}

void ed28(const int* slot, EDIT_header_s* header, double* reals, const EDIT_line_s* text,
          const double* number) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  const double numbered = *number > 0 ? *number : reals[0] + reals[1];
  const Address line = AddressAt(header->free_tail);
  const int length = std::clamp(text->length, 0, kEditLineChars);
  LineRecord record{
      {}, AddressAt(header->current), kEditText, numbered, std::string(text->chars, length)};
  WriteRecord(unit, line.data(), record);
  const Address free_tail = Tell(unit);
  WriteLinks(unit, line.data(), free_tail, record.previous);
  SetAddress(header->free_tail, free_tail);
  SetAddress(header->current, line);
  reals[0] = numbered;
}

namespace {

struct Found {
  Address address;
  int flag;
};

// The line of `number`: mode 1 takes a greater neighbour, mode 2 the line before it.
Found Find(int unit, const EDIT_header_s& header, double number, int mode) {
  constexpr int kExact = 1, kNeighbour = 2;
  Address previous = AddressAt(header.start);
  LineRecord record = ReadRecord(unit, header.start);
  Address at = record.next;
  for (record = ReadRecord(unit, at.data()); record.kind == kEditText;
       previous = at, at = record.next, record = ReadRecord(unit, at.data())) {
    if (record.number == 0) {
      if (mode == 1) continue;
      if (number <= 0) return {at, kExact};
      continue;
    }
    if (record.number == number) return {at, kExact};
    if (record.number > number) return {mode == 1 ? at : previous, kNeighbour};
  }
  const LineRecord end = ReadRecord(unit, header.end);
  return {end.previous, kNeighbour};
}

}  // namespace

void ed31(const int* slot, EDIT_header_s* header, double* /*reals*/, const int* count,
          const double* numbers, int* addresses, int* flags) {
  if (SlotOf(*slot) == nullptr) return;
  const int n = std::abs(*count);
  for (int i = 0; i < n; ++i) {
    const int mode = i == 0 && *count > 0 ? 1 : 2;
    const Found found = Find(UnitOf(slot), *header, numbers[i], mode);
    SetAddress(addresses + 2 * i, found.address);
    flags[i] = found.flag;
  }
}

void ed19(const int* slot, EDIT_header_s* header, double* reals, const double* number,
          const int* direction, double* result) {
  if (SlotOf(*slot) == nullptr) return;
  const int one = 1, unit = UnitOf(slot);
  int address[2] = {}, flag = 0;
  ed31(slot, header, reals, &one, number, address, &flag);
  LineRecord record = ReadRecord(unit, address);
  for (int i = 0; i < kWalkLines; ++i) {
    const Address next = *direction == -1 ? record.previous : record.next;
    record = ReadRecord(unit, next.data());
    if (record.kind != kEditText) {
      *result = 0;
      return;
    }
  }
  *result = record.number;
}

void ed33(const int* slot, EDIT_header_s* header, double* reals, const int* mode,
          const double* start, const double* increment) {
  if (SlotOf(*slot) == nullptr) return;
  const int unit = UnitOf(slot);
  if (*mode == 2) {
    double previous = ReadRecord(unit, header->current).number;
    Address at = ReadRecord(unit, header->current).next;
    for (LineRecord record = ReadRecord(unit, at.data()); record.kind == kEditText;
         at = record.next, record = ReadRecord(unit, at.data())) {
      const double proposed = previous + *increment;
      if (record.number > proposed) return;
      WriteNumber(unit, at.data(), proposed);
      previous = proposed;
    }
    return;
  }
  double numbered = *start;
  Address at = ReadRecord(unit, header->start).next;
  for (LineRecord record = ReadRecord(unit, at.data()); record.kind == kEditText;
       at = record.next, record = ReadRecord(unit, at.data()), numbered += *increment) {
    WriteNumber(unit, at.data(), numbered);
    if (at == AddressAt(header->current)) reals[0] = numbered;
  }
}
