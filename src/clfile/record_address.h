// Places in a record file: the two integers that fm04 answers and fm05 takes, as records and
// headers keep them in their words.
#pragma once

#include <array>

#include "korv/record_files.h"

namespace Zanth::RecordFile {

using Address = std::array<int, kRecordAddressWords>;

inline Address AddressAt(const int* words) { return {words[0], words[1]}; }
inline void SetAddress(int* words, const Address& address) {
  words[0] = address[0];
  words[1] = address[1];
}

/// Where the next record of `unit` goes.
inline Address Tell(int unit) {
  Address address{};
  fm04(&unit, address.data());
  return address;
}

}  // namespace Zanth::RecordFile
