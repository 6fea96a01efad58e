// Toolbar files written along the keyword table: each pair of input bytes picks the next keyword
// among those that the present state allows, and what follows it on the line. Most such files
// get past the first lines and into the effects and the containers.
#include <map>
#include <string>
#include <vector>

#include "toolbar_reads.h"

namespace {

/// The rows of each state.
const std::map<int, std::vector<const TBR__keyword_row_s*>>& RowsByState() {
  static const auto* rows = [] {
    auto* byState = new std::map<int, std::vector<const TBR__keyword_row_s*>>;
    int count = 0;
    const TBR__keyword_row_s* table = TBR__ask_keyword_table(&count);
    for (int i = 0; i < count; ++i) (*byState)[table[i].state].push_back(&table[i]);
    return byState;
  }();
  return *rows;
}

constexpr const char* kTexts[] = {
    "",
    "name",
    "165",
    "-3",
    "FALSE",
    "PALETTE",
    "LARGE_IMAGE_AND_CONTROL",
    "MEDIUM_IMAGE_AND_TEXT",
    "TEXTONLY_MENU",
    "##123 translated",
    "${HOME}/icon.png",
    "$NO_SUCH_VARIABLE/icon.png",
    "run(\"a\", \"b \\\"c\\\"\", d)",
    "two words ! and a comment",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string name = input.Byte() % 2 == 0 ? "walk.tb" : "walk.gallery";
  std::string text;
  int state = 0;
  while (!input.IsEmpty()) {
    const auto& rows = RowsByState().at(state);
    const TBR__keyword_row_s* row = rows[input.Byte() % rows.size()];
    const std::uint8_t choice = input.Byte();
    text += row->keyword;
    if (choice & 0x80) text += "/FIXED_WIDTH";
    text += ' ';
    text += kTexts[choice % std::size(kTexts)];
    text += '\n';
    state = row->next;
  }
  fuzz::ReadToolbarFile(name.c_str(), text);
  return 0;
}
