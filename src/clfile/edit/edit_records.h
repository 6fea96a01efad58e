// The records of an edit file, and its slots.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "qelutils/clfile/edit_files.h"
#include "record_address.h"

namespace Zanth::Edit {

using RecordFile::Address;
using RecordFile::AddressAt;
using RecordFile::SetAddress;
using RecordFile::Tell;

struct Slot {
  int unit;
  int file_id;
};

/// The slot's record file; null outside 1 to 10.
const Slot* SlotOf(int slot);
/// The unit of a slot that exists.
inline int UnitOf(const int* slot) { return SlotOf(*slot)->unit; }

int StateOf(int slot);
void SetState(int slot, int state);

/// A line record. Its text is empty but for kind 3.
struct LineRecord {
  Address next{};
  Address previous{};
  int kind = 0;
  double number = 0;
  std::string text;
};

/// `text` as a counted line, cut to the longest that a line holds.
EDIT_line_s Counted(std::string_view text);

LineRecord ReadRecord(int unit, const int* address);
/// Writes the links, kind and number, and for kind 3 the text.
void WriteRecord(int unit, const int* address, const LineRecord& record);
void WriteLinks(int unit, const int* address, const Address& next, const Address& previous);
void WriteNumber(int unit, const int* address, double number);

/// The address where the first record of the slot's file lies.
Address FirstRecord(int unit);
void WriteHeader(int unit, const EDIT_header_s& header, const double* reals);
void ReadHeader(int unit, EDIT_header_s& header, double* reals);

}  // namespace Zanth::Edit
