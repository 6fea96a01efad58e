// Reads a short cutter-location source file into the part's edit file, looks its words up in the
// APT vocabulary and writes it out again with sequence numbers; writes a tool path statement by
// statement, exports it, reads it back and lists the fault planted in it; then keeps the outline
// of a pocket as a boundary in a record file of its own, finds its middle, and shows that the
// part's CLSF is still there.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "korv/environment.h"
#include "korv/file_system.h"
#include "korv/file_types.h"
#include "korv/record_files.h"
#include "qelutils/clfile/boundary_records.h"
#include "qelutils/clfile/clsf_errors.h"
#include "qelutils/clfile/clsf_reader.h"
#include "qelutils/clfile/clsf_writer.h"
#include "qelutils/clfile/edit_files.h"
#include "qelutils/clfile/shared_blocks.h"
#include "qelutils/clfile/vocabulary.h"
#include "scenes.h"
#include "support/files.h"

namespace {

// The ten edit slots own the units 3, 27, 5 to 9 and 14 to 16 and their file ids (slot 1, unit 3
// and file id 21, holds the part's CLSF); creating one of those files empties that slot, so the
// outline keeps a record file of its own.
constexpr int kOutlineUnit = 11;
constexpr int kOutlineFileId = 60;

int WordNumber(const char* word) {
  char text[6] = {' ', ' ', ' ', ' ', ' ', ' '};
  for (int i = 0; i < 6 && word[i] != '\0'; ++i) text[i] = word[i];
  int kind = CLF_VOC_APT;
  return CLF_vocsch(&kind, reinterpret_cast<const int*>(text));
}

void ToolPath() {
  const std::string source = TemporaryPath("pocket.cls");
  Require(CFI_write_file(source.c_str(),
                         "TOOL PATH/POCKET,TOOL,MILL\nFEDRAT/250.0000\nGOTO/1.0000,2.5000,-3.0000\n"
                         "GOTO/4.0000,2.5000,-3.0000\nEND-OF-PATH\n") == 0);
  const int part_slot = 1, type = CFI_TYPE_CLSF, read_clsf = kEditImportClsf;
  ed2090(&part_slot);
  const FSPEC name(source);
  int status = 0;
  ed2000(&name, &type, &read_clsf, &status);
  Require(status == 0 && QELUTILS_clsf_active_check());

  const std::string numbered_name = TemporaryPath("pocket.num");
  const FSPEC numbered(numbered_name);
  const int replace_with_numbers = kEditExportReplace | kEditExportWithNumbers;
  ed2010(&numbered, &replace_with_numbers, &status);
  Require(status == 0);
  std::printf("%s", ReadWholeFile(numbered_name).c_str());
  std::printf("GOTO is word %d, FEDRAT word %d\n", WordNumber("goto/"), WordNumber("FEDRAT"));
}

void Write(int type, const int* record, const double* values) {
  static const int slot = 1;
  static int state = 0;
  static EDIT_header_s header;
  static double reals[2];
  if (type == 0) {
    ed04(&slot, &state, &header, reals);
    return;
  }
  if (type < 0) {
    int status = 0;
    ed05(&slot, &header, reals, &status);
    Require(status == 0);
    return;
  }
  ed29(&slot, &header, reals, &type, record, values);
}

// Exports the edit file of slot 1 to a text file and answers the text.
std::string PartClsf(const char* name) {
  const int slot = 1, replace = kEditExportReplace;
  const std::string path = TemporaryPath(name);
  const FSPEC exported(path);
  int status = 0;
  ed2090(&slot);
  ed2010(&exported, &replace, &status);
  Require(status == 0);
  return ReadWholeFile(path);
}

std::string WrittenToolPath() {
  const int slot = 1, clsf = kEditClsf;
  const std::string blank(kEditNameChars, ' ');
  int status = 0;
  ed01(&slot, blank.data(), &clsf, &status);
  Write(0, nullptr, nullptr);
  CLSF_tool_path_s names{};
  names.name_length = 4, names.tool_length = 5;
  std::copy_n("SLOT", 4, names.name);
  std::copy_n("END10", 5, names.tool);
  Write(kClsfToolPath, reinterpret_cast<const int*>(&names), nullptr);
  int tool[kToolIntegers] = {};
  tool[kToolKind] = kToolMill;
  const double unset = kClsfUnset;
  const double mill[12] = {10, 1, 50, 0, 0, unset, unset, unset, unset, unset, unset, unset};
  Write(kClsfToolData, tool, mill);
  const double feed = 250, start[3] = {1, 2.5, -3}, end[3] = {4, 2.5, -3};
  Write(kClsfFeedRate, nullptr, &feed);
  Write(kClsfGoto, nullptr, start);
  EDIT_line_s planted{};
  planted.length = 8;
  std::copy_n("GOTO/1,2", 8, planted.chars);  // one number short
  Write(kClsfText, reinterpret_cast<const int*>(&planted), nullptr);
  Write(kClsfGoto, nullptr, end);
  Write(kClsfEndOfPath, nullptr, nullptr);
  Write(-1, nullptr, nullptr);

  const std::string text = PartClsf("slot.cls");
  std::printf("%s", text.c_str());
  const FSPEC exported(TemporaryPath("slot.cls"));
  const int type = CFI_TYPE_CLSF, read_clsf = kEditImportClsf;
  ed2000(&exported, &type, &read_clsf, &status);
  Require(status == 0);

  clsdat.mode = kClsfListAtOnce;
  int motions = 0;
  ed143();
  for (int result = 0;;) {
    ed104(&result);
    if (result != 0) continue;
    if (edit.state == kReadNoLine) break;
    motions += edit.state == kReadGoto;
  }
  Require(motions == 2 && edit.error_count == 1);
  std::printf("Read back %d motions; the error list:\n", motions);
  md1000(&clsdat.mode);
  return text;
}

void PocketOutline() {
  const int unit = kOutlineUnit, none = 0, four = 4, two = 2, three = 3;
  const int line = Zanth::Boundary::kLineElement;
  int status = 0;
  fm01v(unit, kOutlineFileId, kRecordFileCreate, &status);
  int list[Zanth::Boundary::kCursorWords], loop[Zanth::Boundary::kCursorWords], links[4];
  ba900(&unit, &none, nullptr, list);
  ba910(list, &four, &none, links, nullptr, loop);
  for (const auto& corner : {std::pair{10.0, 0.0}, {30.0, 0.0}, {30.0, 20.0}, {10.0, 20.0}}) {
    const int integers[2] = {0, 0};
    const double reals[3] = {corner.first, corner.second, 0};
    ba912(loop, &line, &two, &three, integers, reals);
  }
  ba911(list, loop);
  ba901(list);
  double middle[2] = {};
  fm05(&unit, kRecordFileStart);
  ba604(&unit, middle);
  fm02(&unit, &status);
  Require(middle[0] == 20 && middle[1] == 10);
  std::printf("The pocket's middle is (%g, %g)\n", middle[0], middle[1]);
}

}  // namespace

void ClfileScene() {
  // An installed library finds its vocabularies in share/qelutils beside its folder; run from the
  // build, the host names the one of the checkout.
  ENV_set_variable("RIZED_APT_VOC", test::SourcePath("data/apt.voc").c_str());
  ToolPath();
  const std::string part_clsf = WrittenToolPath();
  PocketOutline();
  Require(PartClsf("part.cls") == part_clsf);
}
