#include "korv/bit_mask.h"

#include <limits>
#include <string>

#include "korv/storage.h"

void BITS_ask_bits_set_string(const unsigned* bits, unsigned count, char** text) {
  constexpr unsigned kWordBits = std::numeric_limits<unsigned>::digits;
  std::string numbers;
  for (unsigned bit = 0; bit < count; ++bit) {
    if ((bits[bit / kWordBits] >> bit % kWordBits & 1) == 0) continue;
    if (!numbers.empty()) numbers += ',';
    numbers += std::to_string(bit);
  }
  *text = SM_string_copy(numbers);
}
