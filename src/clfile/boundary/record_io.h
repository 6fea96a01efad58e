// Small helpers over the record file for the boundary routines.
#pragma once

#include <algorithm>
#include <array>

#include "korv/record_files.h"
#include "qelutils/clfile/boundary_records.h"
#include "record_address.h"

namespace Zanth::Boundary {

using RecordFile::Address;
using RecordFile::AddressAt;
using RecordFile::SetAddress;
using RecordFile::Tell;
using Header = std::array<int, kHeaderWords>;

/// The record file that a cursor walks.
inline int Unit(const int* cursor) { return cursor[kUnit]; }

inline void Seek(int unit, const Address& address) { fm05(&unit, address.data()); }
inline void Seek(int unit, const int* address) { fm05(&unit, address); }

inline void ReadIntegers(int unit, int n, int* data) {
  if (n > 0) fm11(&unit, &n, data);
}
inline void ReadReals(int unit, int n, double* data) {
  if (n > 0) fm12(&unit, &n, data);
}
inline void WriteIntegers(int unit, int n, const int* data) {
  if (n > 0) fm21(&unit, &n, data);
}
inline void WriteReals(int unit, int n, const double* data) {
  if (n > 0) fm22(&unit, &n, data);
}
inline void SkipIntegers(int unit, int n) {
  if (n > 0) fm31(&unit, &n);
}
inline void SkipReals(int unit, int n) {
  if (n > 0) fm32(&unit, &n);
}

inline Header ReadHeader(int unit) {
  Header header{};
  ReadIntegers(unit, kHeaderWords, header.data());
  return header;
}

/// Sets the cursor on a list head just written at `head`; the next record goes where the file is.
inline void SetOnNewHead(int* cursor, int unit, const Header& header, const Address& head) {
  std::copy(header.begin(), header.end(), cursor);
  cursor[kUnit] = unit;
  SetAddress(cursor + kCurrent, head);
  SetAddress(cursor + kHead, head);
  SetAddress(cursor + kReserved, Tell(unit));
}

}  // namespace Zanth::Boundary
