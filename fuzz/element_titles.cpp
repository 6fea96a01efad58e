// Array element titles: any text decodes or fails cleanly, and what decodes encodes back.
#include "qelutils/attributes/element_titles.h"
#include "fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const bool legacy = (input.Byte() & 1) != 0;
  const Zanth::UString text(std::string(input.Rest()));
  namespace A = Zanth::Attr;
  // The setting outlasts the call, so each run sets it anew. Decoding is also given the choice as
  // an argument, while encoding is not.
  A::SetUseLegacyNumbering(legacy);
  for (A::ArrayIndexFormat format :
       {A::ArrayIndexBrackets, A::ArrayIndexColon, A::ArrayIndexNumber, A::ArrayIndexLetters}) {
    Zanth::UString base;
    unsigned index = 0;
    if (!A::DecodeArrayElementTitle(text, format, legacy, &base, &index)) continue;
    // The index is unsigned but must fit a signed 32-bit integer.
    fuzz::Require(index <= 2147483647u, "indexes stay in range");
    const Zanth::UString again = A::EncodeArrayElementTitle(base, format, index);
    Zanth::UString base2;
    unsigned index2 = 0;
    // Base and index are compared, not the titles, so `again` may be spelled differently from the
    // input as long as it decodes to the same pair.
    fuzz::Require(A::DecodeArrayElementTitle(again, format, legacy, &base2, &index2) &&
                      base2 == base && index2 == index,
                  "an encoded title decodes to what made it");
  }
  return 0;
}
