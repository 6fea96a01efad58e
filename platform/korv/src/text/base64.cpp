#include "korv/base64.h"

#include <algorithm>
#include <string>

#include "korv/storage.h"

namespace Zanth::System::Base64 {

int Encode(const unsigned char* bytes, std::size_t count, char** text, std::size_t* length) {
  constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  if (bytes == nullptr && count != 0) return 1;

  std::string encoded;
  for (std::size_t start = 0; start < count; start += 3) {
    const std::size_t taken = std::min<std::size_t>(count - start, 3);
    unsigned group = 0;
    for (std::size_t i = 0; i < 3; ++i) group = group << 8 | (i < taken ? bytes[start + i] : 0);
    for (std::size_t i = 0; i < 4; ++i) {
      encoded += i <= taken ? kDigits[group >> (18 - 6 * i) & 0x3F] : '=';
    }
  }
  *text = SM_string_copy(encoded);
  *length = encoded.size();
  return 0;
}

}  // namespace Zanth::System::Base64
