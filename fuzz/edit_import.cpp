// An edit file takes any text, and what it exports reads back to the same export. The first byte
// chooses whether lines carry sequence numbers; the rest is the text.
#include <string>

#include "fuzz.h"
#include "qelutils/clfile/edit_files.h"
#include "support/files.h"

namespace {

// Reads `from` into the slot and writes it to `to`; answers the status of the first that fails.
int RoundTrip(int slot, const std::string& from, const std::string& to, int sequenced) {
  ed2090(&slot);
  const FSPEC source(from), target(to);
  const int type = 49, read = 1 << 1 | sequenced << 5, write = 1 << 4 | sequenced << 5;
  int status = 0;
  ed2000(&source, &type, &read, &status);
  if (status != 0) return status;
  ed2010(&target, &write, &status);
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const int sequenced = input.Byte() & 1;
  const std::string source = test::WriteTempFile("fuzz.cls", input.Rest());
  const std::string first = test::TempPath("first.cls"), second = test::TempPath("second.cls");
  const int status = RoundTrip(4, source, first, sequenced);
  fuzz::Require(status <= 0, "a status is 0 or a failure");
  if (status != 0) return 0;
  fuzz::Require(RoundTrip(5, first, second, sequenced) == 0, "an export reads back");
  fuzz::Require(test::ReadFile(first) == test::ReadFile(second), "and writes the same again");
  return 0;
}
