// Menu texts take any value into any field without writing past their text, and what a field
// answers fits its buffer. The first byte chooses the field, the next the width, the next line is
// a format of one conversion or none, and the rest is the menu text.
#include <string>

#include "fuzz.h"
#include "qelutils/clfile/menu_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const int field = input.Byte() % 8, width = input.Byte() % 48;
  const std::string format(input.Until('\n'));
  Zanth::CountedString<400> menu;
  menu.Assign(input.Rest());
  const std::string before(menu.view());
  int overflow = -1, length = -1;
  const double real = -1234.5678;
  const int integer = 42, decimals = 3;
  m050(&menu, &field, &real, &decimals, &width, &overflow);
  m062(&menu, &field, &integer, &width, &overflow);
  m052(&menu, &field, format.c_str(), &overflow);
  m066(&menu, &field, format.c_str(), &real, &overflow);
  m067(&menu, &field, format.c_str(), &integer, &overflow);
  fuzz::Require(overflow == 0 || overflow == 1, "an overflow flag");
  fuzz::Require(menu.view().size() == before.size(), "the text keeps its length");
  char value[41];
  m063(&menu, &field, value, &length, &overflow);
  fuzz::Require(length >= 0 && length <= 40, "a field fits its buffer");
  return 0;
}
