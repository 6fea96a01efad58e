// A vocabulary file of any text loads, its lines looked up stay within their words, and the
// built-in words keep their numbers. The input is the file's text.
#include <sstream>
#include <string>

#include "fuzz.h"
#include "korv/environment.h"
#include "qelutils/clfile/vocabulary.h"
#include "support/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string text(input.Rest());
  // A kind once loaded is never read again, so each input is loaded as two kinds in turn: asking
  // for the other kind reloads the file.
  const std::string path = test::WriteTempFile("fuzz.voc", text);
  ENV_set_variable("RIZED_APT_VOC", path.c_str());
  ENV_set_variable("RIZED_BCL_VOC", path.c_str());
  const char goto_word[6] = {'G', 'O', 'T', 'O', '/', ' '};
  for (const int loaded : {CLF_VOC_APT, CLF_VOC_BCL}) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      char word[6] = {' ', ' ', ' ', ' ', ' ', ' '};
      line.copy(word, std::min<std::size_t>(line.size(), 6));
      int kind = loaded;
      CLF_vocsch(&kind, reinterpret_cast<const int*>(word));
    }
    int kind = loaded;
    fuzz::Require(CLF_vocsch(&kind, reinterpret_cast<const int*>(goto_word)) == 4001,
                  "built-in words win");
  }
  return 0;
}
