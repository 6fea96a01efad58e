// Any bytes can be read as a toolbar file. Raw bytes rarely pass the first two lines, so the
// dictionary offers the keywords; toolbar_walks follows the keyword table instead.
#include <iterator>

#include "toolbar_reads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  // The first byte picks the file type, and with it the kind of the toolbar.
  constexpr const char* kNames[] = {"input.tb",       "input.group",   "input.gallery",
                                    "input.dropdown", "input.cascade", "input.tb288",
                                    "input.tb366",    "input.tb367"};
  fuzz::ReadToolbarFile(kNames[input.Byte() % std::size(kNames)], input.Rest());
  return 0;
}
