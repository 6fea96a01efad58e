// Any file can be read as a menuscript, whichever token and option routines the actions call: each
// byte of the input's first line picks one, and the rest is the file.
#include "qelutils/app/state_machine.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "fuzz.h"
#include "korv/file_types.h"
#include "korv/storage.h"
#include "support/files.h"

namespace {

using Reader = STATE_MACH_line_reader_s;

STATE_MACH_token_decoder_s kWords[] = {{0, "ON", 1}, {0, "OFF", 2}, {1, nullptr, 3}};
STATE_MACH_id_data_s kOptions[] = {{1, "OPT"}, {2, "O"}, {3, ""}};

// A null text passes, as a routine may find nothing. An empty text at `line_end` passes too, since
// the terminator may stand there.
void RequireInLine(const Reader& reader, const char* text) {
  fuzz::Require(
      text == nullptr || (text >= reader.line && text + std::strlen(text) <= reader.line_end),
      "a text lies within the line");
}

// The low three bits pick the routine, with 6 and 7 sharing the last one, and the next bit is the
// flag. The character '9' is 57, so it picks case 1 with the flag set.
void CallRoutine(Reader* reader, unsigned choice) {
  const bool flag = (choice & 8) != 0;
  const char* text = nullptr;
  const char** values = nullptr;
  int id = 0;
  int count = 0;
  switch (choice % 8) {
    case 0:
      STATE_MACH_get_token(reader, &text, flag);
      break;
    case 1:
      // Here the result goes into the reader's own field, which the routine may be using
      // meanwhile. `text` stays null and passes the check below.
      STATE_MACH_get_token(reader, &reader->token, flag);
      break;
    case 2:
      STATE_MACH_get_token_text(reader, flag ? &text : &reader->token);
      break;
    case 3:
      STATE_MACH_get_valid_token(reader, std::size(kWords), kWords, flag, &text, &id);
      break;
    case 4:
      STATE_MACH_get_valid_option(reader, std::size(kOptions), kOptions, &text, &id, flag);
      break;
    case 5:
      STATE_MACH_extract_option(reader, flag ? "OPT" : "");
      break;
    default:
      STATE_MACH_get_option_w_values(reader, std::size(kOptions), kOptions, &text, &id, &count,
                                     &values, flag);
  }
  RequireInLine(*reader, text);
  RequireInLine(*reader, reader->rest);
  // Other routines leave the count at zero. The values are not freed here, so any block they take
  // in the two counted areas has to be released by the read itself.
  for (int i = 0; i < count; ++i) RequireInLine(*reader, values[i]);
}

// The script is only viewed, so each call runs the same choices from the start, on whatever line
// the reader then holds.
int Act(Reader* reader, int, const char*, int*, void* script) {
  for (const char choice : *static_cast<std::string_view*>(script)) CallRoutine(reader, choice);
  return 0;
}

std::size_t LiveBlocks() {
  return SM_ask_live_blocks(SM_TRANSIENT_AREA) + SM_ask_live_blocks(SM_PERSISTENT_AREA);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kMaxCallsPerLine = 16;
  fuzz::Input input(data, size);
  // Characters of the first line beyond the limit are dropped and do not become part of the file.
  std::string_view script = input.Until('\n').substr(0, kMaxCallsPerLine);
  std::string path = test::WriteTempFile("input.men", input.Rest());

  STATE_MACH_token_decoder_s keywords[] = {
      {0, "MENU", 1}, {1, "", 2}, {2, "END", 0}, {2, nullptr, 3}, {3, "*", 2}};
  STATE_MACH_state_data_s states[] = {{0, nullptr}, {1, Act}, {2, Act}, {3, nullptr}};
  int finals[] = {0};
  STATE_MACH_machine_s machine = {
      "Fuzz", 0, 0, std::size(finals), finals, std::size(keywords), keywords, std::size(states),
      states};
  machine.display = [](const char*, const char*) {};

  // Counted just before the read, so that only blocks the read leaves behind can make a
  // difference.
  const std::size_t blocks = LiveBlocks();
  const int result = STATE_MACH_read_file(path.data(), CFI_TYPE_ANY, &machine, &script);
  std::remove(path.c_str());  // overwriting a file is far slower than making a new one
  fuzz::Require(result == 0 || result == STATE_MACH_ERROR_SYNTAX, "only syntax can be wrong");
  fuzz::Require(LiveBlocks() == blocks, "the read frees what it took");
  return 0;
}
