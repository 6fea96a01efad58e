// The CLSF reader ends on any text, with macros in files of its own folder: every statement read
// has a known kind, the faults it records stay within the list, and the fields of every line read
// back. The input is the text of the part's CLSF, then after a line "%%" that of a macro file,
// which the text may call as "M1". Calls of any other file are taken out, so that the reader
// opens nothing outside its temporary folder.
#include <string>
#include <vector>

#include "fuzz.h"
#include "korv/environment.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/edit_files.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/tool_paths.h"
#include "support/clsf_statements.h"
#include "support/files.h"

namespace {

constexpr int kMostStatements = 5000;

// Leaves out the lines that call a file by a name that could lie outside the folder.
std::string Confined(std::string_view text, const std::string& macro) {
  std::string kept;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string line(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    std::string upper = line;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find("CALL") != std::string::npos) {
      if (upper.find("CALL/M1") == std::string::npos) continue;
      line = line.substr(0, upper.find("CALL/M1")) + "CALL/" + macro +
             line.substr(upper.find("CALL/M1") + 7);
      if (line.find_first_of("\\\\~") != std::string::npos) continue;
    }
    kept += line + "\n";
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool once = [] {
    ENV_set_variable("RIZED_APT_VOC", test::SourcePath("data/apt.voc").c_str());
    return true;
  }();
  (void)once;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t split = all.find("\n%%\n");
  const std::string macro = test::TempPath("m1.cls");
  test::WriteTempFile("m1.cls",
                      std::string(split == std::string_view::npos ? "" : all.substr(split + 4)));
  const std::string text = Confined(all.substr(0, split), macro);
  const std::string source = test::WriteTempFile("fuzz.cls", text);

  const int slot = 1, type = 49, clsf = 1 << 1;
  ed2090(&slot);
  const FSPEC file(source);
  int status = 0;
  ed2000(&file, &type, &clsf, &status);
  if (status != 0) return 0;

  clsdat.mode = kClsfGenerating - 1;
  ed143();
  int statements = 0;
  for (int result = 0; statements < kMostStatements; ++statements) {
    ed104(&result);
    fuzz::Require(edit.error_count >= 0 && edit.error_count <= 30, "the list keeps its size");
    fuzz::Require(edit.heap_used >= 0 && edit.heap_used <= kClsfHeapInts,
                  "the heap keeps its size");
    if (result != 0) continue;
    if (edit.state == kReadNoLine) break;
    fuzz::Require(edit.state >= kReadOther && edit.state <= kReadToolPathWithTool, "a known kind");
    if (edit.state != kReadOther) continue;
    test::HandleReaderStatement();
  }
  while (edit.input != 0) {
    const int zero = 0;
    ed115(&zero, &status);
  }

  // The fields of every line, by its kind.
  int state = 0;
  EDIT_header_s header;
  double reals[2];
  ed02(&slot, &state, &header, reals);
  ed06(&slot, &header, reals);
  for (int kind = 0, line = 0; line < kMostStatements; ++line) {
    EDIT_line_s read{};
    double number = 0;
    ed18(&slot, &header, reals, &kind, &read, &number);
    if (kind != kEditText) break;
    int statement = 0, position = 0, name_length = 0, answer = -1;
    ed220(&read, &statement, &position);
    double values[11];
    char name[kToolPathNameChars];
    ed221(&slot, header.current, &statement, values, name, &name_length, &answer);
    fuzz::Require(answer >= 0 && answer <= 2, "a field result");
    fuzz::Require(name_length >= 0 && name_length <= kToolPathNameChars, "a name in its field");
  }
  ed03(&slot, &header, reals, &status);
  return 0;
}
