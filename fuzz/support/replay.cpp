// fuzz_<name> FILE_OR_FOLDER...: stands in for libFuzzer and gives the target each input once.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <vector>

#include "fuzz.h"
#include "support/files.h"

extern "C" [[gnu::weak]] int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

std::set<fs::path> FindInputs(std::span<char*> places) {
  std::set<fs::path> inputs;
  for (const fs::path place : places) {
    if (fs::is_regular_file(place)) {
      inputs.insert(fs::absolute(place));
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(fs::absolute(place))) {
      if (entry.is_regular_file()) inputs.insert(entry.path());
    }
  }
  return inputs;
}

void Replay(const fs::path& input) {
  std::fprintf(stderr, "Replaying %s\n", input.c_str());
  const std::string text = test::ReadFile(input);
  // Without a terminator or spare room, so that the sanitizer sees a read past the end.
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  static constexpr std::uint8_t kNothing = 0;
  LLVMFuzzerTestOneInput(bytes.empty() ? &kNothing : bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  const std::set<fs::path> inputs = FindInputs(std::span(argv, argc).subspan(1));
  fuzz::Require(!inputs.empty(), "there is an input to replay");
  for (const fs::path& input : inputs) Replay(input);
  return EXIT_SUCCESS;
}
