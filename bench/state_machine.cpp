/*
 * Measures how the time of STATE_MACH_read_file grows with a menu file made of one repeated line.
 * ReadMenuscript writes the file and sets up the tables outside the clock; CountWords, the handler
 * of state 1, adds what it reads to the total that ReadMenuscript passes in.
 */
#include "qelutils/app/state_machine.h"

#include "bench.h"
#include "korv/file_types.h"
#include "support/files.h"

namespace {

int CountWords(STATE_MACH_line_reader_s* reader, int, const char*, int*, void* count) {
  static STATE_MACH_id_data_s kOptions[] = {{1, "SIZE"}};
  const char* text = nullptr;
  const char** values = nullptr;
  int id = 0;
  int words = 0;
  // Sets `words` to the number of values, 2 for (16,24), and the loop counts the remaining tokens
  // on from there.
  STATE_MACH_get_option_w_values(reader, 1, kOptions, &text, &id, &words, &values, false);
  while (STATE_MACH_get_token(reader, &text, true)) ++words;
  *static_cast<std::size_t*>(count) += words;
  return 0;
}

void ReadMenuscript(bench::Timer& timer, std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i)
    text += "  BUTTON/SIZE=(16,24) \"Open a part\" open_part\r\n";
  std::string path = test::WriteTempFile("menus.men", text);

  STATE_MACH_token_decoder_s keywords[] = {{0, "BUTTON", 1}, {1, nullptr, 0}};
  STATE_MACH_state_data_s states[] = {{0, nullptr}, {1, CountWords}};
  int finalState = 1;
  STATE_MACH_machine_s machine = {"Menus", 0, 0, 1, &finalState, 2, keywords, 2, states};
  std::size_t words = 0;
  int result = -1;
  timer.Measure(
      [&] { result = STATE_MACH_read_file(path.data(), CFI_TYPE_ANY, &machine, &words); });
  // Each line gives 16, 24, the quoted text and open_part, hence 4.
  bench::Require(result == 0 && words == 4 * lines, "every token and value is read");
}

const bench::GrowthRow kRead({.area = bench::Area::kStartUpAndEvents,
                              .name = "app/read a menuscript",
                              .run = ReadMenuscript,
                              .size = 10'000,
                              .limit = 25});

}  // namespace
